#!/usr/bin/env bash
# Start-up benchmark: time from process start to the page's first paint for
# build/nestkeep under Xvfb, against two floors measured in the same run, in
# turn: the boot floor (the application itself with a page that does the
# page's boot and services, then renders one `div`: bench/startup/floor,
# built here into build/boot-floor and nk_bench_boot_floor) and a minimal
# WebKitGTK window loading an empty page. Prints medians and the ratios
# (goal: within 1.1x of the boot floor), and the size of the page's first
# script chunk (the one dist/index.html loads; goal: no chunk over 1 MB).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/native/xvfb.sh"
start_display
runs=${RUNS:-7}
work=$(mktemp -d)
# The boot floor: its page built like the application's, then embedded in the application.
(cd "$root" && npx vite build --logLevel error --config bench/startup/floor/vite.config.ts)
cmake --build "$root/build" --target nk_bench_boot_floor -j"${NK_BUILD_JOBS:-4}" >/dev/null
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# measure_app PROGRAM: first paint of that build of the application, on a profile of its own.
measure_app() {
  local start out program=$1
  start=$(date +%s%3N)
  NESTKEEP_TEST_PAGE_PROBE="$root/bench/startup/probe.js" LOCALAPPDATA="$work/data-$program" \
    "$root/build/$program" >"$work/app.out" 2>/dev/null &
  local pid=$!
  for _ in $(seq 1 600); do grep -q '^NESTKEEP_PROBE ' "$work/app.out" && break; sleep 0.01; done
  out=$(grep '^NESTKEEP_PROBE ' "$work/app.out" | cut -d' ' -f2)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  node -e "console.log(Math.round(Number(process.argv[1]) - Number(process.argv[2])))" "$out" "$start"
}

measure_empty() {
  local start out
  start=$(date +%s%3N)
  out=$("$root/build/nk_bench_empty_window" 2>/dev/null | grep '^FIRST_PAINT' | cut -d' ' -f2)
  node -e "console.log(Math.round(Number(process.argv[1]) - Number(process.argv[2])))" "$out" "$start"
}

app=(); floor=(); empty=()
for _ in $(seq 1 "$runs"); do
  empty+=("$(measure_empty)")
  floor+=("$(measure_app nk_bench_boot_floor)")
  app+=("$(measure_app nestkeep)")
done
node -e '
const median = (xs) => { const s = xs.map(Number).sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const app = process.argv[1].split(" "), floor = process.argv[2].split(" "), empty = process.argv[3].split(" ");
const a = median(app), f = median(floor), e = median(empty);
console.log(`startup: nestkeep first paint ${a} ms, boot floor ${f} ms, empty WebKitGTK page ${e} ms (medians of ${app.length})`);
console.log(`startup: first paint / boot floor ${(a / f).toFixed(2)}x (goal: at most 1.10x); boot floor / empty page ${(f / e).toFixed(2)}x; first paint / empty page ${(a / e).toFixed(2)}x`);
' "${app[*]}" "${floor[*]}" "${empty[*]}"
# The built UI the bridge embeds: its first chunk and its largest chunk.
node -e '
const fs = require("node:fs"), path = require("node:path");
const dist = process.argv[1];
const first = /<script[^>]*src="\.\/(assets\/[^"]+\.js)"/.exec(fs.readFileSync(path.join(dist, "index.html"), "utf8"))?.[1];
const chunks = fs.readdirSync(path.join(dist, "assets")).filter((name) => name.endsWith(".js")).map((name) => [name, fs.statSync(path.join(dist, "assets", name)).size]);
const largest = chunks.reduce((a, b) => (b[1] > a[1] ? b : a));
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
console.log(`startup: first chunk ${first} ${kb(fs.statSync(path.join(dist, first)).size)}; largest chunk ${largest[0]} ${kb(largest[1])} (goal: none over 1 MB)`);
' "$root/dist"
