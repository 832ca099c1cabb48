#!/bin/sh
# The Python a release's Emscripten runs (platform/web/release.sh names it as EMSDK_PYTHON, which
# Emscripten's launchers start). Emscripten 3.1.69 orders some of the page's names as a set of
# strings comes, which Python's hashing, seeded afresh on each run, reorders; and its launcher
# starts Python with -E, which would ignore PYTHONHASHSEED. So the hashing is seeded alike on
# every run, without -E, as nothing in a release sets Python up otherwise.
[ "$1" != -E ] || shift
PYTHONHASHSEED=0 exec python3 "$@"
