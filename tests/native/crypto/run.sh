#!/usr/bin/env bash
# Native suite of the encrypted document format: a bounded libFuzzer run over
# the encrypted-file reader, then the password commands end to end through
# the bridge host. Called by tests/native/run.sh with the application's path.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
app="${1:-$here/../../../build/nestkeep}"
build="$(cd "$(dirname "$app")" && pwd)"
"$here/fuzz.sh" "${FUZZ_SECONDS:-25}"
"$here/e2e_bridge.sh" "$build"
