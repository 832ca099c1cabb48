#!/usr/bin/env bash
# Usage: xsession_tied.sh COMMAND [ARGUMENT...]
# For a test written in another language than the shell (the WebKit page tests, in Node): runs
# COMMAND on a private X session of its own (xsession.sh; X_SESSION_SCREEN gives its screen) until
# this script's standard input closes, then ends COMMAND with every process it started and the
# session. The caller holds the other end of that pipe, which closes however the caller ends, a
# test's timeout killing it included, so that nothing it started outlives it.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
start_x_session

# COMMAND leads a process group of its own, which its children (a driver's browser and the
# browser's helper processes) join, so that one signal ends them all.
setsid "$@" </dev/null &
command_pid=$!
read -r _ || true
kill -- "-$command_pid" 2>/dev/null || true
wait "$command_pid" 2>/dev/null || true
