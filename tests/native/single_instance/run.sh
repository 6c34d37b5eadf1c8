#!/usr/bin/env bash
# Single-instance hand-off, close request and quit, with the real application
# under Xvfb:
# - a hand-off made while the first instance is still starting reaches its page;
# - a second start with a document (relative path) exits 0 within a second,
#   opens no window, restores the minimised window of the first instance, and
#   the first instance's page receives the absolute path;
# - a stalled connection does not delay a following hand-off;
# - a connection from another user is refused (needs root for setpriv);
# - a start with a document whose port is held by another user's listener
#   sends that listener nothing, says so on its error stream and opens its
#   own window (needs root for setpriv);
# - garbage, empty, folder, wrong-extension and over-long requests get no reply
#   and leave the running instance serving;
# - the window's close button reaches the page, which quits through quit_app:
#   exit code 0;
# - through the bridge host: quit_app exits 0, open_external_url opens the
#   checked address with the recording opener.
# The listener's port is moved with NESTKEEP_TEST_SINGLE_INSTANCE_PORT, and the
# events the window hands to its page are read from NESTKEEP_TEST_EVENT_LOG.
set -euo pipefail
APP=$(cd "$(dirname "${1:?path of build/nestkeep}")" && pwd)/$(basename "$1")
BRIDGE_HOST=$(dirname "$APP")/nestkeep-bridge-host
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=$(command -v python3)

fail() {
  echo "single_instance: $*"
  [ -f "$work/app.log" ] && tail -20 "$work/app.log"
  [ -f "$work/events.jsonl" ] && { echo "-- events:"; cat "$work/events.jsonl"; }
  exit 1
}

PORT=$("$PYTHON" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export NESTKEEP_TEST_SINGLE_INSTANCE_PORT=$PORT
export LOCALAPPDATA="$work/data"
export NESTKEEP_TEST_EVENT_LOG="$work/events.jsonl"
mkdir -p "$work/docs" "$work/data" "$work/docs/folder.nestkeep"
for name in early plan stalled foreign bad after; do echo '{}' > "$work/docs/$name.nestkeep"; done
echo 'notes' > "$work/docs/notes.txt"

# A raw client: sends Base64 of a path ("b64 PATH"), bytes given in hex
# ("hex HEX"), or 1 MiB of text ("long"); prints the reply as received.
CLIENT='
import base64, socket, sys
port, kind = int(sys.argv[1]), sys.argv[2]
arg = sys.argv[3] if len(sys.argv) > 3 else ""
if kind == "b64":
    data = base64.b64encode(arg.encode()) + b"\n"
elif kind == "hex":
    data = bytes.fromhex(arg)
else:
    data = b"A" * (1 << 20) + b"\n"
s = socket.create_connection(("127.0.0.1", port), timeout=5)
try:
    s.sendall(data)
    s.shutdown(socket.SHUT_WR)
except OSError:
    pass
reply = b""
try:
    while True:
        chunk = s.recv(1024)
        if not chunk:
            break
        reply += chunk
except OSError:
    pass
sys.stdout.write(reply.decode("latin-1"))
'
client() { "$PYTHON" -c "$CLIENT" "$PORT" "$@"; }

listening() { [ -n "$(ss -Hltn "sport = :$PORT" 2>/dev/null)" ]; }
event_line() { printf '{"event":"%s","payload":%s}' "$1" "$2"; }
has_event() { [ -f "$work/events.jsonl" ] && grep -qxF "$(event_line "$1" "$2")" "$work/events.jsonl"; }
wait_for_event() {  # NAME PAYLOAD_JSON SECONDS
  local i
  for i in $(seq 1 $(($3 * 20))); do
    has_event "$1" "$2" && return 0
    sleep 0.05
  done
  return 1
}
main_windows() { xdotool search --onlyvisible --name '^Nestkeep$' 2>/dev/null | wc -l; }
# A second start of the application with a document: it hands the document over and exits 0 without a
# window of its own. Its client waits 2 s for the "OK" and otherwise starts as a full instance, which would
# still run when the time-out ends it; so a listener held up by another connection still fails here, and
# the time-out only bounds a busy machine.
hand_off() {  # PATH (as given on the command line) LABEL
  local code
  set +e
  timeout 60 "$APP" "$1" >"$work/second.log" 2>&1
  code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$2: the second start exited with $code, expected 0"
  [ "$(main_windows)" -le 1 ] || fail "$2: the second start opened a window of its own"
}

# 0. Another user took the port first: the start sends nothing and opens its own window.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  FOREIGN_PORT=$("$PYTHON" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$PYTHON" -c '
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", int(sys.argv[1])))
server.listen(4)
print("listening", flush=True)
server.settimeout(20)
received = 0
try:
    connection, _ = server.accept()
    print("connected", flush=True)
    connection.settimeout(2)
    connection.sendall(b"OK")
    while True:
        chunk = connection.recv(4096)
        if not chunk:
            break
        received += len(chunk)
except OSError:
    pass
print("received", received, flush=True)
' "$FOREIGN_PORT" >"$work/foreign-listener.out" 2>&1 &
  foreign_pid=$!
  pids+=("$foreign_pid")
  for _ in $(seq 1 100); do grep -q listening "$work/foreign-listener.out" 2>/dev/null && break; sleep 0.05; done
  grep -q listening "$work/foreign-listener.out" || fail "the other user's listener did not start"
  NESTKEEP_TEST_SINGLE_INSTANCE_PORT=$FOREIGN_PORT "$APP" "$work/docs/plan.nestkeep" >"$work/foreign-start.log" 2>&1 &
  foreign_start=$!
  pids+=("$foreign_start")
  for _ in $(seq 1 200); do [ "$(main_windows)" -ge 1 ] && break; sleep 0.1; done
  kill -0 "$foreign_start" 2>/dev/null || fail "the start beside another user's listener ended instead of opening its window"
  [ "$(main_windows)" -ge 1 ] || fail "the start beside another user's listener opened no window"
  grep -q "does not belong to this user" "$work/foreign-start.log" || fail "the refused hand-off is not in the log"
  wait "$foreign_pid" 2>/dev/null || true
  grep -qx connected "$work/foreign-listener.out" || fail "the start never reached the other user's listener"
  grep -qx "received 0" "$work/foreign-listener.out" ||
    fail "the other user's listener got the document path ($(cat "$work/foreign-listener.out" | tr '\n' ' '))"
  kill "$foreign_start" 2>/dev/null || true
  wait "$foreign_start" 2>/dev/null || true
  for _ in $(seq 1 50); do [ "$(main_windows)" -eq 0 ] && break; sleep 0.1; done
else
  echo "single_instance: skipped the other user's listener (needs root and setpriv)"
fi

# 1. A hand-off while the first instance is still starting.
"$APP" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
for _ in $(seq 1 500); do listening && break; sleep 0.02; done
listening || fail "the first instance never listened on $PORT"
hand_off "$work/docs/early.nestkeep" "hand-off during start-up"
wait_for_event startup-wealth-file "\"$work/docs/early.nestkeep\"" 20 ||
  fail "the path handed over during start-up never reached the page"

# 2. A second start with a relative path, once the window is shown.
for _ in $(seq 1 100); do [ "$(main_windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(main_windows)" -eq 1 ] || fail "expected one window, found $(main_windows)"
# The window is minimised first: the hand-off restores it. The window manager
# may still be settling the freshly shown window (its first map and the
# hand-off's present during start-up), so the minimise is asked again while the
# window stays in view, for at most about six seconds.
minimised=no
for _ in 1 2 3; do
  window=$(xdotool search --onlyvisible --name '^Nestkeep$' | head -1)
  [ -n "$window" ] && xdotool windowminimize --sync "$window" || true
  for _ in $(seq 1 20); do [ "$(main_windows)" -eq 0 ] && { minimised=yes; break; }; sleep 0.1; done
  [ "$minimised" = yes ] && break
done
[ "$minimised" = yes ] || fail "the window did not minimise"
(cd "$work/docs" && hand_off plan.nestkeep "relative hand-off")
wait_for_event startup-wealth-file "\"$work/docs/plan.nestkeep\"" 10 || fail "the page did not receive the absolute path"
for _ in $(seq 1 50); do [ "$(main_windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(main_windows)" -eq 1 ] || fail "the hand-off did not restore the one window (found $(main_windows))"

# 3. A stalled connection does not delay the next hand-off.
"$PYTHON" -c '
import socket, sys, time
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
s.sendall(b"c3RhbGxlZA")
print("connected", flush=True)
time.sleep(30)
' "$PORT" >"$work/stalled.out" 2>&1 &
stalled_pid=$!
pids+=("$stalled_pid")
for _ in $(seq 1 100); do grep -q connected "$work/stalled.out" 2>/dev/null && break; sleep 0.05; done
grep -q connected "$work/stalled.out" || fail "the stalled client did not connect"
hand_off "$work/docs/stalled.nestkeep" "hand-off behind a stalled connection"
wait_for_event startup-wealth-file "\"$work/docs/stalled.nestkeep\"" 10 || fail "the hand-off behind a stalled connection was lost"
kill "$stalled_pid" 2>/dev/null || true

# 4. Another user of the machine is refused; the same request from this user is not.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  reply=$(setpriv --reuid=nobody --regid=nogroup --clear-groups "$PYTHON" -c "$CLIENT" "$PORT" b64 "$work/docs/foreign.nestkeep")
  [ -z "$reply" ] || fail "a client of user nobody got the reply '$reply'"
  sleep 0.3
  has_event startup-wealth-file "\"$work/docs/foreign.nestkeep\"" && fail "a path from another user reached the page"
  [ "$(client b64 "$work/docs/foreign.nestkeep")" = "OK" ] || fail "the same request from this user was refused"
else
  echo "single_instance: skipped the other-user check (needs root and setpriv)"
fi

# 5. Bad requests get no reply and leave the instance serving.
check_refused() {  # LABEL ARGS...
  local label=$1
  shift
  local reply
  reply=$(client "$@")
  [ -z "$reply" ] || fail "$label: got the reply '$reply'"
}
check_refused "garbage" hex "01fffe80676172626167650a"
check_refused "empty request" hex ""
check_refused "empty line" hex "0a"
check_refused "folder" b64 "$work/docs/folder.nestkeep"
check_refused "no document extension" b64 "$work/docs/notes.txt"
check_refused "missing document" b64 "$work/docs/missing.nestkeep"
check_refused "over-long line" long
kill -0 "$app_pid" 2>/dev/null || fail "the running instance ended after bad requests"
[ "$(client b64 "$work/docs/after.nestkeep")" = "OK" ] || fail "the instance stopped serving after bad requests"
wait_for_event startup-wealth-file "\"$work/docs/after.nestkeep\"" 10 || fail "the hand-off after bad requests was lost"
if grep -q -e folder.nestkeep -e notes.txt -e missing.nestkeep "$work/events.jsonl"; then
  fail "a refused path reached the page"
fi

# 6. The close button reaches the page, which quits through quit_app with exit code 0.
wid=$(xdotool search --onlyvisible --name '^Nestkeep$' | head -1)
wmctrl -i -c "$wid"
wait_for_event "nestkeep://close-requested" null 10 || {
  kill -0 "$app_pid" 2>/dev/null && state="still running" || state="ended"
  fail "the close request did not reach the page (application $state, window $wid, windows now: $(main_windows))"
}
for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the application did not end after its close button"
code=0
wait "$app_pid" || code=$?
[ "$code" -eq 0 ] || fail "the application ended with $code after quit_app, expected 0"

# 7. quit_app and open_external_url through the bridge host (recording opener).
if [ -x "$BRIDGE_HOST" ]; then
  mkfifo "$work/bridge.in"
  NESTKEEP_TEST_OPENER_LOG="$work/opened.txt" "$BRIDGE_HOST" <"$work/bridge.in" >"$work/bridge.out" 2>&1 &
  bridge_pid=$!
  pids+=("$bridge_pid")
  exec 3>"$work/bridge.in"
  for _ in $(seq 1 100); do [ -s "$work/bridge.out" ] && break; sleep 0.05; done
  url=$("$PYTHON" -c 'import json,sys; print(json.loads(open(sys.argv[1]).readline())["url"])' "$work/bridge.out")
  token=$("$PYTHON" -c 'import json,sys; print(json.loads(open(sys.argv[1]).readline())["token"])' "$work/bridge.out")
  call() { curl -s -H "Authorization: Bearer $token" -H 'Content-Type: application/json' -d "$1" "${url}__nestkeep/invoke"; }
  answer=$(call '{"cmd":"open_external_url","args":{"url":"  HTTPS://Example.com/a b  "}}')
  [ "$answer" = '{"ok":true,"result":null}' ] || fail "open_external_url answered $answer"
  [ "$(cat "$work/opened.txt")" = "https://example.com/a%20b" ] || fail "the opener received '$(cat "$work/opened.txt")'"
  answer=$(call '{"cmd":"open_external_url","args":{"url":"http://example.com/"}}')
  [ "$answer" = '{"ok":false,"error":"External URL must use HTTPS"}' ] || fail "an http address answered $answer"
  answer=$(call '{"cmd":"quit_app","args":{}}')
  [ "$answer" = '{"ok":true,"result":null}' ] || fail "quit_app answered $answer"
  for _ in $(seq 1 50); do kill -0 "$bridge_pid" 2>/dev/null || break; sleep 0.1; done
  code=0
  wait "$bridge_pid" || code=$?
  exec 3>&-
  [ "$code" -eq 0 ] || fail "the bridge host ended with $code after quit_app, expected 0"
fi

echo "single_instance: ok"
