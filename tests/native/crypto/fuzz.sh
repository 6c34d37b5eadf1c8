#!/usr/bin/env bash
# Builds the libFuzzer target over the encrypted-file reader with clang
# (AddressSanitizer and UBSan on) and runs it for a bounded time, seeded with
# the golden encrypted files. Fails on any crash, leak, sanitizer report or
# broken invariant. Skips (exit 0) when no clang with libFuzzer is installed.
#
#   tests/native/crypto/fuzz.sh [seconds]     (default 25)
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
seconds="${1:-25}"
here="$root/tests/native/crypto"
out="$root/build-fuzz"

cxx=""
for candidate in clang++ clang++-14 clang++-15 clang++-16; do
  if command -v "$candidate" >/dev/null 2>&1; then cxx="$candidate"; break; fi
done
if [[ -z "$cxx" ]]; then
  echo "fuzz: skipped (no clang++ with libFuzzer installed)"
  exit 0
fi

mkdir -p "$out"
flags=(-std=c++2b -O1 -g -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I "$here/compat" -I "$root/src")
# shellcheck disable=SC2207
deps=($(pkg-config --cflags --libs libsodium libargon2 libcrypto))
"$cxx" "${flags[@]}" \
  "$root/src/files/fuzz/encrypted_format_fuzz.cpp" \
  "$root/src/files/encrypted_format.cpp" \
  "$root/src/platform/secure_random.cpp" \
  "$root/src/platform/file_error.cpp" \
  "${deps[@]}" -o "$out/encrypted_format_fuzz"

# A fresh corpus each run, seeded with the golden files and a few edge sizes,
# so that runs are comparable and nothing accumulates in the tree.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/src/files/tests/golden/*.nestkeep "$corpus/"
printf 'NKPENC01' >"$corpus/magic-only"
head -c 103 "$root/src/files/tests/golden/encrypted_v1_lanes1.nestkeep" >"$corpus/short-103"
head -c 104 /dev/zero >"$corpus/zeros-104"

# libFuzzer writes any crashing input to crash-* in the current folder.
cd "$out"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ./encrypted_format_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -seed=1 "$corpus"
echo "fuzz: encrypted format reader ran ${seconds}s without a failure"
