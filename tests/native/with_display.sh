#!/usr/bin/env bash
# Runs one command on a fresh Xvfb display with openbox; cleans up after it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
start_display
"$@" &
child=$!
trap 'kill $child ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true' EXIT TERM INT
wait $child
