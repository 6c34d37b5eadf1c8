#!/usr/bin/env bash
# Runs every native suite (tests/native/<suite>/run.sh) against build/nestkeep.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
app="$here/../../build/nestkeep"
passed=0
failed=0
for suite in "$here"/*/run.sh; do
  name=$(basename "$(dirname "$suite")")
  if timeout 1200 bash "$suite" "$app"; then
    passed=$((passed + 1)); echo "ok   native › $name"
  else
    failed=$((failed + 1)); echo "FAIL native › $name"
  fi
done
echo "native: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
