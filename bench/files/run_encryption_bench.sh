#!/usr/bin/env bash
# Builds and runs the encryption benchmark (50 MB document; unlock and save
# against raw libsodium and one raw Argon2id derivation in the same run).
#   bench/files/run_encryption_bench.sh [build folder]   (default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-$root/build}"
cmake --build "$build" --target nk_bench_encryption >/dev/null
LOCALAPPDATA="$(mktemp -d)" "$build/nk_bench_encryption"
