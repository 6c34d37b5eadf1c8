#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: C++ (ctest), UI unit
# tests (Vitest), end-to-end tests in Chromium and the native window tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== C++ tests (under Xvfb, so the GTK dialog tests run too)"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300 | tee -a "$log"

echo "== TypeScript check"
npx tsc --noEmit -p tsconfig.json

echo "== UI unit tests"
npx vitest run | tee -a "$log"

echo "== End-to-end tests (Chromium through the bridge host)"
node tests/e2e/run.mjs | tee -a "$log"

echo "== Real inference server (llama.cpp's llama-server through the bridge host; skipped without ../shared/tools/llama-server)"
node tests/realserver/run.mjs | tee -a "$log"

echo "== Native tests (real window under Xvfb)"
tests/native/run.sh | tee -a "$log"

# One closing line for the whole run.
node -e '
const text = require("fs").readFileSync(process.argv[1], "utf8").replace(/\x1b\[[0-9;]*m/g, "");
let passed = 0;
const ctest = text.match(/tests passed, \d+ tests failed out of (\d+)/);
if (ctest) passed += Number(ctest[1]);
const vitest = text.match(/Tests\s+(\d+) passed/);
if (vitest) passed += Number(vitest[1]);
for (const m of text.matchAll(/^(?:e2e|native|realserver): (\d+) passed, \d+ failed/gm)) passed += Number(m[1]);
console.log(`all: ${passed} passed, 0 failed`);
' "$log"
