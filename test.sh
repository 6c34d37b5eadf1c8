#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: C++ (ctest), UI unit
# tests (Vitest), end-to-end tests in Chromium and the native window tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

echo "== C++ tests"
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300

echo "== TypeScript check"
npx tsc --noEmit -p tsconfig.json

echo "== UI unit tests"
npx vitest run

echo "== End-to-end tests (Chromium through the bridge host)"
node tests/e2e/run.mjs

echo "== Native tests (real window under Xvfb)"
tests/native/run.sh
echo "test.sh: all suites passed"
