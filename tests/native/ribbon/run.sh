#!/usr/bin/env bash
# The ribbon in the real window: a German start at the window's default
# 1280x720, then the fourteen languages at 1280, 1024 and 1600 px, each
# switched through the settings dialog, resized from the outside: no label
# runs into another or out of its control. The page asks for each screenshot
# and window size through its title (see probe.js); the screenshots go to
# build/screenshots/ribbon-native/<language>-<width>.png.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"de"}' >"$work/data/Programs/Nestkeep/settings.json"
shots="$here/../../../build/screenshots/ribbon-native"
mkdir -p "$shots"

NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" NESTKEEP_TEST_SERVICE_ORIGIN="https://127.0.0.1:1" LOCALAPPDATA="$work/data" \
  "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
wid=""
for _ in $(seq 1 150); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "ribbon: no window"; exit 1; }

# Serve the page's requests until it answers: each new title "nkprobe <name>
# <width> <height>" gets a screenshot, then the window takes that size.
last=""
for _ in $(seq 1 6000); do
  grep -q '^NESTKEEP_PROBE ' "$work/out.log" && break
  kill -0 "$pid" 2>/dev/null || break
  title=$(xdotool getwindowname "$wid" 2>/dev/null || true)
  if [ "$title" != "$last" ] && [[ "$title" == nkprobe\ * ]]; then
    last=$title
    read -r _ name width height <<<"$title"
    import -window "$wid" "$shots/$name.png" 2>/dev/null || true
    xdotool windowsize "$wid" "$width" "$height"
  fi
  sleep 0.05
done
line=$(probe_line ribbon "$work/out.log" "$work/err.log" 10) || { echo "$line"; exit 1; }
node -e '
const answer = JSON.parse(process.argv[1]);
const r = typeof answer === "string" && answer.startsWith("{") ? JSON.parse(answer) : answer;
if (typeof r !== "object" || r === null) { console.log("ribbon: probe answered " + JSON.stringify(r)); process.exit(1); }
if (r.error) { console.log("ribbon: probe " + r.error + " after " + JSON.stringify(r.checked)); process.exit(1); }
if (r.checked.length < 14 * 3) { console.log("ribbon: only " + r.checked.length + " cases checked"); process.exit(1); }
if (r.faults.length > 0) { console.log("ribbon: label faults:\n  " + r.faults.join("\n  ")); process.exit(1); }
' "$line" || { tail -20 "$work/err.log"; exit 1; }
echo "ribbon: ok"
