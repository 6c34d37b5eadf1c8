#!/usr/bin/env bash
# The real window stays responsive while a market-data request stalls: the page
# keeps drawing frames and other commands answer, and the stalled request ends
# at its (shortened) time-out with its exact text.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
node "$here/drive.mjs" "$APP" "$here/probe.js"
