#!/usr/bin/env bash
# Amounts typed in the real WebKitGTK window, in German and in English: the
# missing-rate prompt, a budget balance and entry, the manual update grid, a
# deposit and an asset's balance are stored as the language wrote them, and a
# text that is not a number keeps each dialog open on its field with the hint.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
shots="$here/../../../build/screenshots"
mkdir -p "$shots"
for locale in de en; do
  node "$here/make-probe.mjs" "$work/probe-$locale.js" "$locale"
  data="$work/data-$locale"
  mkdir -p "$data/Programs/Nestkeep"
  echo "{\"version\":7,\"locale\":\"$locale\"}" >"$data/Programs/Nestkeep/settings.json"
  # Nothing listens on port 1: the missing rate is asked for at once.
  NESTKEEP_TEST_SERVICE_ORIGIN="https://127.0.0.1:1" NESTKEEP_TEST_PAGE_PROBE="$work/probe-$locale.js" LOCALAPPDATA="$data" \
    "$APP" >"$work/out-$locale.log" 2>"$work/err-$locale.log" &
  pid=$!
  line=$(probe_line number_entry "$work/out-$locale.log" "$work/err-$locale.log" 1200) || { echo "$line"; exit 1; }
  node - "$line" "$locale" <<'JS'
const [line, locale] = process.argv.slice(2);
const r = JSON.parse(line);
const wanted = {
  de: { rate: 0.9235, budget: { balance: 1234.5, shownBalance: "1.234,5", balanceAfterRefusal: 1234.5, entry: 1200.5 }, grid: 12.5, entity: { deposited: 1.5, balance: 450000 } },
  en: { rate: 0.9235, budget: { balance: 1234.5, shownBalance: "1,234.5", balanceAfterRefusal: 1234.5, entry: 1200.5 }, grid: 1.5, entity: { deposited: 450000, balance: 1234.5 } },
}[locale];
const got = { rate: r.rate, budget: r.budget, grid: r.grid, entity: r.entity };
let same = true;
try {
  require("node:assert").deepStrictEqual(got, wanted);
} catch {
  same = false;
}
if (r.failed || r.locale !== locale || !same) {
  console.log(`number_entry (${locale}): ${JSON.stringify(r)}\n  wanted ${JSON.stringify(wanted)}`);
  process.exit(1);
}
console.log(`number_entry (${locale}): rate, budget balance and entry, grid, deposit and asset balance stored as typed; refused texts kept their dialogs`);
JS
  sleep 0.5
  wid=$(xdotool search --onlyvisible --name 'Nestkeep' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && import -window "$wid" "$shots/native-number-entry-$locale.png" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
