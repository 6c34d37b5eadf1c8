#!/usr/bin/env bash
# The assistant in the real window, with the real llama.cpp server of
# ../shared/tools/llama-server as the pack's runtime: the engine starts from
# the panel, a question gets an answer or a clear error text (the tiny model
# answers random words), and closing the window leaves no server running.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
server=${NESTKEEP_LLAMA_SERVER_DIR:-$here/../../../../shared/tools/llama-server}  # the repository root's ../shared
if [ ! -x "$server/bin/llama-server" ]; then
  echo "assistant: skipped, no inference server at $server"
  exit 0
fi
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"en","localAi":{"enabled":true,"assistantPanelVisible":false,"selectedModelKey":"basic-1"}}' >"$work/data/Programs/Nestkeep/settings.json"
node "$here/plant.mjs" "$work/data" "$server"
echo "path=$work/window.nestkeep" >"$work/dialogs.txt"

# The tiny random model writes until its output limit: cap it, and give llama.cpp two threads (one per
# core by default, which wait on each other at every step on a busy machine), so that each model call is bounded by the
# work, not by how busy the machine is.
NESTKEEP_TEST_MAX_OUTPUT_TOKENS=48 LLAMA_ARG_THREADS=2 NESTKEEP_TEST_FILE_DIALOG="$work/dialogs.txt" NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" LOCALAPPDATA="$work/data" \
  "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line assistant "$work/out.log" "$work/err.log" 7200) || { echo "$line"; exit 1; }
node -e '
const r = JSON.parse(process.argv[1]);
if (r.error || !((r.answer ?? "").trim() || (r.state ?? "").trim())) { console.log("assistant: probe " + JSON.stringify(r)); process.exit(1); }
console.log("assistant: " + (r.answer ? "answered" : "error text: " + r.state));
' "$line"
servers() { pgrep -f "$work/data/Programs/Corvane/Local-AI/models/basic-1/runtime/llama-server" || true; }
wid=$(xdotool search --onlyvisible --name '^Nestkeep$' | head -1)
[ -n "$wid" ] || { echo "assistant: no window"; exit 1; }
wmctrl -i -c "$wid"
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { echo "assistant: the window did not close"; tail -20 "$work/err.log"; exit 1; }
# The application stops its inference server as it ends; the server's own
# exit may come just after: wait for it (20 s at most).
left=$(servers)
for _ in $(seq 1 200); do
  [ -z "$left" ] && break
  sleep 0.1
  left=$(servers)
done
[ -z "$left" ] || { echo "assistant: an inference server is left: $left"; exit 1; }
echo "assistant: ok"
