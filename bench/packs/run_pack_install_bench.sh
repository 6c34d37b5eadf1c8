#!/usr/bin/env bash
# Pack installation against curl + sha256sum on the same stand-in files.
# Usage: bench/packs/run_pack_install_bench.sh [megabytes=500]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build build -j6 --target nk_bench_pack_install >/dev/null
exec build/nk_bench_pack_install "${1:-500}"
