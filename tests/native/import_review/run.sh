#!/usr/bin/env bash
# The import review from the keyboard in the real WebKitGTK window: ArrowDown
# opens the detected-value list without choosing, End and Enter choose the
# last value, Escape closes only the list (no dialog sees the key), and Enter
# on the focused choice of the interpretation dialog confirms it.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
node "$here/make-probe.mjs" "$work/probe.js"
NESTKEEP_TEST_PAGE_PROBE="$work/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line import_review "$work/out.log" "$work/err.log" 600)
node - "$line" <<'JS'
const r = JSON.parse(process.argv[2]);
const fail = (m) => { console.log("import_review: " + m + "\n" + JSON.stringify(r, null, 1)); process.exit(1); };
if (typeof r !== "object" || r === null) fail("no result");
if (r.failed) fail(r.failed);
if (r.openedWithoutChoosing !== true) fail("ArrowDown did not open the list, or chose a value");
if (JSON.stringify(r.endSelects) !== JSON.stringify(["false", "false", "true"])) fail("End did not move to the last value");
if (r.escapeClosesOnlyTheList !== true) fail("Escape did more than close the list");
if (r.enterChoseLast !== true) fail("Enter did not choose the value");
if (r.radioFocused !== true) fail("the interpretation's choice is not focused");
if (r.enterConfirmed !== true) fail("Enter did not confirm the interpretation");
console.log("import_review: ok (" + r.origin + ")");
JS
kill "$pid" 2>/dev/null || true
