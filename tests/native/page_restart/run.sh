#!/usr/bin/env bash
# The window's web process ends (killed here as a graphics-driver crash would
# end it) while the document has an unsaved change: the page is reloaded,
# tells in the interface's language (German here) what happened and that the
# changes since the last save are lost, opens the document again as last
# saved, and the window's close button then ends the application normally.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"de"}' >"$work/data/Programs/Nestkeep/settings.json"
echo "path=$work/restart.nestkeep" >"$work/dialogs.txt"
shots="$here/../../../build/screenshots"
mkdir -p "$shots"
fail() {
  echo "page_restart: $*"
  tail -20 "$work/err.log" 2>/dev/null || true
  exit 1
}

NESTKEEP_TEST_FILE_DIALOG="$work/dialogs.txt" NESTKEEP_TEST_EVENT_LOG="$work/events.log" \
  NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
probe_count() { grep -c '^NESTKEEP_PROBE ' "$work/out.log" || true; }
wait_probe() {  # N TENTHS: prints the N-th probe line
  for _ in $(seq 1 "$2"); do
    [ "$(probe_count)" -ge "$1" ] && break
    sleep 0.1
  done
  grep '^NESTKEEP_PROBE ' "$work/out.log" | sed -n "${1}p" | cut -d' ' -f2-
}
first=$(wait_probe 1 300)
[ -n "$first" ] || fail "the first page's probe did not answer"
node -e 'const r = JSON.parse(process.argv[1]); if (r.error || r.phase !== "edited" || r.dirty !== true) { console.log(JSON.stringify(r)); process.exit(1); }' "$first" ||
  fail "the first page was not left with an unsaved change"
[ -s "$work/restart.nestkeep" ] || fail "the save wrote no file"

# The web process is a descendant of the application (directly, or through
# the sandbox's launcher).
web=$(python3 - "$pid" <<'PY'
import os, sys
root = int(sys.argv[1])
children = {}
for entry in os.listdir("/proc"):
    if not entry.isdigit():
        continue
    try:
        with open(f"/proc/{entry}/stat") as f:
            ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        with open(f"/proc/{entry}/cmdline", "rb") as f:
            args = f.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        continue
    children.setdefault(ppid, []).append((int(entry), args))
todo, found = [root], []
while todo:
    for child, args in children.get(todo.pop(), []):
        todo.append(child)
        if "WebKitWebProcess" in args:
            found.append(child)
print(" ".join(map(str, found)))
PY
)
[ -n "$web" ] || fail "no web process under the application"
kill -KILL $web

second=$(wait_probe 2 300)
[ -n "$second" ] || fail "the reloaded page's probe did not answer"
wid=$(xdotool search --onlyvisible --name '^Nestkeep' | head -1 || true)
[ -n "$wid" ] && import -window "$wid" "$shots/native-page-restarted.png" 2>/dev/null || true
node -e '
const r = JSON.parse(process.argv[1]);
const want = {
  phase: "restarted",
  title: "Das Fenster wurde neu gestartet",
  message: "Der Fensterinhalt wurde unerwartet beendet und neu geladen. Änderungen seit dem letzten Speichern sind verloren. Das Dokument wurde im Stand des letzten Speicherns wieder geöffnet.",
  dirty: false,
  lang: "de",
};
const wrong = Object.entries(want).filter(([k, v]) => r[k] !== v);
if (r.error || wrong.length) { console.log("page_restart: reloaded page " + JSON.stringify(r)); process.exit(1); }
if (r.documentName === "A change never saved") { console.log("page_restart: the unsaved change came back unannounced"); process.exit(1); }
' "$second" || fail "the reloaded page does not show the restart as expected"
grep -q '"event":"nestkeep://page-restarted","payload":{"reason":"crashed","reopened":true,"skipped":false}' "$work/events.log" ||
  fail "the reloaded page was not told of the restart"
grep -q "web process ended" "$work/err.log" || fail "the end of the web process is not in the log"

# A normal close: the document is as saved, so the close button ends the
# application with exit code 0.
[ -n "$wid" ] || fail "no window after the restart"
xdotool windowactivate --sync "$wid" key --clearmodifiers Escape 2>/dev/null || true
sleep 0.5
wmctrl -i -c "$wid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the window's close button did not end the application after the restart"
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after the close button"
echo "page_restart: ok"
