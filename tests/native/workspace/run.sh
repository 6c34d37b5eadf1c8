#!/usr/bin/env bash
# The workspace in the real window: the file-menu command event creates and
# saves a document; with unsaved changes, the quit command and the window's
# close button both stop at the unsaved-changes dialog; Cancel (Escape)
# keeps the window and the process; a clean document closes at once.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"en"}' >"$work/data/Programs/Nestkeep/settings.json"
echo "path=$work/window.nestkeep" >"$work/dialogs.txt"
shots="$here/../../../build/screenshots"
mkdir -p "$shots"

NESTKEEP_TEST_FILE_DIALOG="$work/dialogs.txt" NESTKEEP_TEST_EVENT_LOG="$work/events.log" \
  NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line workspace "$work/out.log" "$work/err.log" 300) || { echo "$line"; exit 1; }
node -e '
const r = JSON.parse(process.argv[1]);
if (r.error || r.savedStatus !== "Saved" || r.guardShown !== true) { console.log("workspace: probe " + JSON.stringify(r)); process.exit(1); }
' "$line"
[ -s "$work/window.nestkeep" ] || { echo "workspace: the menu save wrote no file"; exit 1; }
wid=$(xdotool search --onlyvisible --name '^Nestkeep$' | head -1)
[ -n "$wid" ] || { echo "workspace: no window"; exit 1; }
sleep 1
import -window "$wid" "$shots/native-unsaved-dialog.png" 2>/dev/null || true

# Cancel the guard: the window and the process stay.
xdotool windowactivate --sync "$wid" key --clearmodifiers Escape
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "workspace: the process ended after Cancel"; exit 1; }

# The close button asks again and Cancel keeps the window once more.
wmctrl -i -c "$wid"
for _ in $(seq 1 50); do
  grep -q 'nestkeep://close-requested' "$work/events.log" 2>/dev/null && break
  sleep 0.1
done
grep -q 'nestkeep://close-requested' "$work/events.log" || { echo "workspace: the close request did not reach the page"; exit 1; }
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "workspace: closing with unsaved changes ended the process"; exit 1; }
xdotool search --onlyvisible --name '^Nestkeep$' >/dev/null || { echo "workspace: the window went away"; exit 1; }
xdotool windowactivate --sync "$wid" key --clearmodifiers Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "workspace: Cancel ended the process"; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true

# A clean document: the close button ends the process with exit code 0.
LOCALAPPDATA="$work/data" "$APP" "$work/window.nestkeep" >"$work/out2.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name '^Nestkeep$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "workspace: no window for the clean document"; exit 1; }
sleep 2
import -window "$wid" "$shots/native-document.png" 2>/dev/null || true
wmctrl -i -c "$wid"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "workspace: a clean document did not close"; exit 1; fi
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || { echo "workspace: exit code $code"; exit 1; }
echo "workspace: ok"
