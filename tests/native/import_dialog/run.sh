#!/usr/bin/env bash
# The intelligent import dialog in the real WebKitGTK window: opened from a due
# support's row, the PDF statement read by pdf.js from the application's own
# scheme, analysed by the real inference server (a tiny random model) to its
# review or a clear error text, with the engine's counts shown while it runs
# and the review's detected-value list driven from the keyboard; closing the
# window leaves no server running.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
# The repository root's ../shared, unless the caller names another folder.
TOOLS=${2:-${NESTKEEP_LLAMA_SERVER_DIR:-$here/../../../../shared/tools/llama-server}}
if [ ! -x "$TOOLS/bin/llama-server" ]; then
  echo "import_dialog: skipped (no inference server at $TOOLS)"
  exit 0
fi
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
node "$here/make-pack.mjs" "$work/data" "$TOOLS"
node "$here/make-probe.mjs" "$work/probe.js"
# The tiny random model writes until its output limit: cap it, and give llama.cpp two threads (one per
# core by default, which wait on each other at every step on a busy machine), so that the analysis is bounded by the
# work, not by how busy the machine is.
NESTKEEP_TEST_MAX_OUTPUT_TOKENS=48 LLAMA_ARG_THREADS=2 NESTKEEP_TEST_PAGE_PROBE="$work/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line import_dialog "$work/out.log" "$work/err.log" 7200)
server="$work/data/Programs/Corvane/Local-AI/models/basic-7/runtime/llama-server"
node - "$line" <<'JS'
const r = JSON.parse(process.argv[2]);
const fail = (m) => { console.log("import_dialog: " + m + "\n" + JSON.stringify(r, null, 1)); process.exit(1); };
if (typeof r !== "object" || r === null) fail("no result");
if (r.failed) fail(r.failed);
if (r.origin !== "nestkeep://app") fail("origin");
if (!/^statement-2p\.pdf · PDF · [\d.]+ kB$/.test(r.description)) fail("the PDF was not read: " + r.description);
if (!r.previewStart.startsWith("--- PDF page 1 ---")) fail("the PDF preview");
const clearErrors = [
  "The response is incomplete or invalid. No validated analysis; retry.",
  "The source and context exceed model capacity. Select a smaller source.",
  "Analysis timed out. Retry with a smaller source.",
  "The model does not support this source or structured output.",
];
if (r.review === undefined && !clearErrors.includes(r.error)) fail("neither a review nor a clear error text");
if (r.seconds >= 3 && !/^Tokens read: [\d,]+ \/ [\d,]+ · written: [\d,]+$/.test(r.tokens)) fail("no engine counts shown during a " + r.seconds + " s analysis");
if (!["ok", "no review", "no detected value offered"].includes(r.keyboard)) fail("the review from the keyboard: " + r.keyboard);
console.log("import_dialog: " + (r.review !== undefined ? "review \"" + r.review + "\"" : "error \"" + r.error + "\" (" + r.code + ")") + " after " + r.seconds + " s (" + r.origin + "); counts shown: \"" + r.tokens + "\"; keyboard: " + r.keyboard);
JS
# The window is closed as a user would; the page answers the unsaved prompt with "No".
wid=""
for _ in $(seq 1 50); do
  wid=$(xdotool search --onlyvisible --name 'Nestkeep' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "import_dialog: no window"; exit 1; }
wmctrl -i -c "$wid"
for _ in $(seq 1 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { echo "import_dialog: the application did not end after its window closed"; exit 1; }
# The server's own exit may come just after the application's: wait for it (20 s at most).
for _ in $(seq 1 200); do
  pgrep -f "$server" >/dev/null || break
  sleep 0.1
done
if pgrep -f "$server" >/dev/null; then
  echo "import_dialog: an inference server is still running after the window closed"
  exit 1
fi
echo "import_dialog: ok, no server left"
