#!/usr/bin/env bash
# Builds and runs the market-data request benchmark against the HTTPS stand-in.
#   bench/market/run_request_bench.sh [build folder]   (default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-$root/build}"
cmake --build "$build" --target nk_bench_market_request >/dev/null
"$build/nk_bench_market_request"
