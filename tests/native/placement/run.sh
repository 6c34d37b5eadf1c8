#!/usr/bin/env bash
# The real window under Xvfb with openbox, whose work area starts 32 pixels
# below the screen's top (as under a top panel):
#  - a window moved and resized reopens at the same place and size, and
#    restarts never make it creep;
#  - a maximized window reopens maximized and still knows its normal size;
#  - a burst of moves gives one write of the settings file, about 500 ms
#    after the last move;
#  - quitting 100 ms after a move still saves that move.
# Builds nothing: takes the path of build/nestkeep. Needs Xvfb, openbox,
# xdotool, wmctrl, xwininfo, xprop and node.
set -euo pipefail
APP=$(realpath "${1:?path of build/nestkeep}")
PANEL=32
# start_xvfb; this suite starts its own openbox (below).
source "$(cd "$(dirname "$0")" && pwd)/../xvfb.sh"

work=$(mktemp -d)
DATA="$work/data"
SETTINGS="$DATA/Programs/Nestkeep/settings.json"
app_pid=""
XVFB_PID=""
WM_PID=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "placement: $*" >&2
  [ -f "$work/app.log" ] && tail -20 "$work/app.log" >&2
  [ -f "$SETTINGS" ] && cat "$SETTINGS" >&2 && echo >&2
  exit 1
}

now_ms() { date +%s%3N; }

start_display() {
  sed "s|<top>0</top>|<top>$PANEL</top>|" /etc/xdg/openbox/rc.xml >"$work/rc.xml"
  start_xvfb || fail "Xvfb did not start"
  openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
  WM_PID=$!
  # A busy machine may take seconds to start openbox: only a fault reaches the bound.
  for _ in $(seq 1 600); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "0, $PANEL, 1920, $((1080 - PANEL))" && return 0
    sleep 0.1
  done
  fail "openbox did not set the work area"
}

# One member of the stored record: record <key>
record() {
  node -e '
    const fs = require("fs");
    const s = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
    const g = s.windowsWindow;
    if (!g) { console.log("none"); process.exit(0); }
    console.log(String(g[process.argv[2]]));
  ' "$SETTINGS" "$1"
}

start_app() {
  LOCALAPPDATA="$DATA" "$APP" >>"$work/app.log" 2>&1 &
  app_pid=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '^Nestkeep$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled Nestkeep"
  # Let the window manager finish mapping it.
  sleep 0.5
}

quit_app() {
  wmctrl -i -c "$wid"
  for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.02
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the process did not end after the window closed"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# The frame's top-left corner and the client size: "x y width height".
frame_geometry() {
  local info extents left top x y w h
  info=$(xwininfo -id "$wid")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left _ top _ <<<"$extents"
  echo "$((x - left)) $((y - top)) $w $h"
}

is_maximized() {
  local state
  state=$(xprop -id "$wid" _NET_WM_STATE)
  [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Waits until the record's member has the value: wait_record <key> <value> <what>
# The bound is far past what a busy machine takes: only a fault reaches it.
wait_record() {
  local end=$(( $(now_ms) + 30000 ))
  while [ "$(now_ms)" -lt "$end" ]; do
    [ -f "$SETTINGS" ] && [ "$(record "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  fail "$3: expected $1 = $2, found $( [ -f "$SETTINGS" ] && record "$1" || echo 'no file')"
}

# Waits until the window manager shows the window at that place and size
# (it maps and places a new window over a few steps): wait_geometry <"x y w h"> <what>
wait_geometry() {
  local end=$(( $(now_ms) + 20000 )) now=""
  while [ "$(now_ms)" -lt "$end" ]; do
    now=$(frame_geometry)
    [ "$now" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: window at '$now', expected '$1'"
}

# Waits until the window is maximized: wait_maximized <what>
wait_maximized() {
  local end=$(( $(now_ms) + 20000 ))
  while [ "$(now_ms)" -lt "$end" ]; do
    is_maximized && return 0
    sleep 0.1
  done
  fail "$1"
}

inode() { stat -c %i "$SETTINGS" 2>/dev/null || echo none; }

start_display

# --- A first run saves a placement on its own.
start_app
wait_record version 1 "first run"
[ "$(record maximized)" = "false" ] || fail "first run recorded a maximized window"

# --- Moved and resized, then reopened at the same place and size.
wmctrl -i -r "$wid" -e 0,300,250,1200,800
wait_record offsetX 300 "move"
wait_record offsetY $((250 - PANEL)) "move (offset measured from the work area)"
wait_record width 1200 "resize"
wait_record height 800 "resize"
before=$(frame_geometry)
[ "$before" = "300 250 1200 800" ] || fail "window manager placed the window at $before"
quit_app
for run in 1 2 3; do
  start_app
  wait_geometry "$before" "restart $run"
  quit_app
done

# --- A burst of moves: one write, about 500 ms after the last move.
# The moves come 100 ms apart; when a busy machine leaves a gap of 350 ms or
# more between two of them, the pause may rightly have passed, and the burst
# is tried again (five times at most).
start_app
sleep 1  # the start-up save (if any) is over
burst_done=""
for attempt in 1 2 3 4 5; do
  wmctrl -i -r "$wid" -e 0,100,60,-1,-1  # a start away from the burst's last place
  wait_record offsetX 100 "burst start"
  sleep 1  # that write is over
  ino=$(inode)
  writes=()
  last_move=0
  spoiled=""
  for i in $(seq 0 14); do
    wmctrl -i -r "$wid" -e 0,$((200 + i * 20)),$((100 + i * 10)),-1,-1
    now=$(now_ms)
    [ "$last_move" -gt 0 ] && [ $((now - last_move)) -ge 350 ] && spoiled="a gap of $((now - last_move)) ms before move $i"
    last_move=$now
    if [ "$(inode)" != "$ino" ]; then
      [ -n "$spoiled" ] && break
      fail "a write happened during the burst (move $i)"
    fi
    sleep 0.1
  done
  if [ -n "$spoiled" ]; then
    echo "placement: burst $attempt tried again after $spoiled" >&2
    continue
  fi
  # The write, then a quiet second and a half in which no other comes.
  deadline=$(( $(now_ms) + 20000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    current=$(inode)
    if [ "$current" != "$ino" ]; then
      writes+=("$(( $(now_ms) - last_move ))")
      ino=$current
      deadline=$(( $(now_ms) + 1500 ))
    fi
    sleep 0.01
  done
  burst_done=1
  break
done
[ -n "$burst_done" ] || fail "five bursts had gaps past the pause: the machine is too busy to show one write"
[ "${#writes[@]}" -eq 1 ] || fail "expected one write after the burst, saw ${#writes[@]} (${writes[*]:-} ms)"
[ "${writes[0]}" -ge 450 ] && [ "${writes[0]}" -le 1500 ] ||
  fail "the write came ${writes[0]} ms after the last move, expected about 500 ms"
[ "$(record offsetX)" = "480" ] && [ "$(record offsetY)" = "$((240 - PANEL))" ] || fail "burst: last move not saved"

# --- Quitting 100 ms after a move still saves it. Only a quit that ends
# within the 500 ms pause shows the exit save: a slower one (a busy machine)
# is tried again from a new start, five times at most.
for attempt in 1 2 3 4 5; do
  moved_at=$(now_ms)
  wmctrl -i -r "$wid" -e 0,450,200,-1,-1
  sleep 0.1
  quit_app
  quit_after=$(( $(now_ms) - moved_at ))
  [ "$quit_after" -lt 500 ] && break
  [ "$attempt" -lt 5 ] || fail "the quit took $quit_after ms five times, too slow to show the exit save"
  echo "placement: the quit took $quit_after ms, tried again" >&2
  start_app
  wmctrl -i -r "$wid" -e 0,480,190,-1,-1
  wait_record offsetX 480 "a new start for the quit"
done
[ "$(record offsetX)" = "450" ] && [ "$(record offsetY)" = "$((200 - PANEL))" ] ||
  fail "the move 100 ms before the quit was not saved"

# --- Maximized: reopens maximized and keeps the normal placement.
start_app
normal="450 200 1200 800"
wait_geometry "$normal" "before maximizing"
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wait_record maximized true "maximize"
[ "$(record offsetX)" = "450" ] && [ "$(record width)" = "1200" ] || fail "maximizing changed the normal placement"
quit_app
start_app
wait_maximized "the window did not reopen maximized"
# Minimizing keeps the maximized flag and the normal size.
xdotool windowminimize "$wid"
sleep 1
[ "$(record maximized)" = "true" ] && [ "$(record width)" = "1200" ] || fail "minimizing lost the placement"
wmctrl -i -a "$wid"
sleep 0.5
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
wait_record maximized false "restore"
wait_geometry "$normal" "restored"
quit_app

echo "placement: ok"
