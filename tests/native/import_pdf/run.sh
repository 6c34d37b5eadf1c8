#!/usr/bin/env bash
# The PDF path of the intelligent import in the real WebKitGTK window: the
# two-page statement is read as two pages under their headings by pdf.js in a
# real module worker served from the application's own assets; a damaged PDF
# gives IMPORT_PDF_INVALID; the PNG screenshot decodes as 1040 x 420. A read
# cancelled while its pages are extracted settles at once, a stalled one ends
# at the 30 s limit, and a decompression bomb is refused, as in Chromium.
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
line=$(probe_line import_pdf "$work/out.log" "$work/err.log" 600)
node - "$line" <<'JS'
const r = JSON.parse(process.argv[2]);
const fail = (m) => { console.log("import_pdf: " + m + "\n" + JSON.stringify(r, null, 1)); process.exit(1); };
if (typeof r !== "object" || r === null) fail("no result");
const s = r.statement;
if (s.error !== undefined) fail("the statement was not read: " + s.error);
if (s.pages !== 2) fail("page count");
if (!s.text.startsWith("--- PDF page 1 ---\nBroker statement")) fail("first page heading");
if (!s.text.includes("\n\n--- PDF page 2 ---\nCash and totals")) fail("second page heading");
if (!/\nAir Liquide +35 +168\.34 +5891\.90 +EUR\n/.test(s.text)) fail("table row");
if (r.mainThreadWorker) fail("pdf.js fell back to a worker in the page");
if (r.broken.error !== "IMPORT_PDF_INVALID") fail("a damaged PDF");
for (const c of r.cancels) {
  if (c.pages === 50) continue;
  if (c.error !== "AI_GENERATION_CANCELLED") fail("a read cancelled at " + c.after + " ms");
  if (c.ms > c.after + 1000) fail("a read cancelled at " + c.after + " ms settled after " + c.ms + " ms");
}
if (!r.cancels.some((c) => c.error === "AI_GENERATION_CANCELLED")) fail("no cancel came while the pages were read");
if (r.stalled.error !== "IMPORT_SOURCE_LIMIT" || r.stalled.ms > 31500) fail("a stalled read does not end at the limit");
if (r.bomb.error !== "IMPORT_SOURCE_LIMIT") fail("a decompression bomb is not refused");
if (r.screenshot.width !== 1040 || r.screenshot.height !== 420 || r.screenshot.mimeType !== "image/png") fail("screenshot");
console.log("import_pdf: ok (" + r.origin + "; stalled read ended after " + r.stalled.ms + " ms; cancels " + JSON.stringify(r.cancels) + ")");
JS
kill "$pid" 2>/dev/null || true
