#!/usr/bin/env bash
# Usage: xsession_tied.sh COMMAND [ARGUMENT...]
# For a test written in another language than the shell (the WebKit page tests, in Node): runs
# COMMAND on a private X session of its own (xsession.sh; X_SESSION_SCREEN gives its screen) until
# this script's standard input closes or COMMAND ends, then ends COMMAND with every process it
# started, and the session. The caller holds the other end of that pipe, which closes however the
# caller ends, a test's timeout killing it included, so that nothing it started outlives it. Exits
# with COMMAND's exit code where COMMAND ended first.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
start_x_session

# COMMAND leads a process group of its own, which its children (a driver's browser and the
# browser's helper processes) join, so that one signal ends them all.
setsid "$@" </dev/null &
command_pid=$!
exec 3<&0
cat <&3 >/dev/null &
caller_pid=$!
rc=0
wait -n "$command_pid" "$caller_pid" || rc=$?
exec 2>/dev/null
kill -- "-$command_pid" "$caller_pid" || true
wait "$command_pid" || true
exit $rc
