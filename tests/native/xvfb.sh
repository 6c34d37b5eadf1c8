# Sourced by native tests and benchmarks.
# Starts Xvfb on a display number it picks itself (-displayfd), so that test
# runs side by side never race for the same free number; sets XVFB_PID and
# exports DISPLAY.
start_xvfb() {
  local fdfile n=""
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 300); do
    n=$(tr -dc '0-9' <"$fdfile")
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$fdfile"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$n"
  for _ in $(seq 1 600); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb on $DISPLAY does not answer" >&2
  return 1
}

# Starts Xvfb with openbox and exports DISPLAY; both stop when the calling
# shell exits. Returns once openbox manages the screen (it names itself on
# the root window), which a busy machine may take seconds to reach.
start_display() {
  start_xvfb || return 1
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  trap 'kill $WM_PID $XVFB_PID 2>/dev/null || true' EXIT
  for _ in $(seq 1 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY" >&2
  return 1
}

# Waits up to <tenths> tenths of a second for the page probe's line in <out>
# and prints its JSON; on no answer, prints "<name>: the probe did not answer"
# and the tail of <err>, and fails.
probe_line() {
  local name=$1 out=$2 err=$3 tenths=$4 line
  for _ in $(seq 1 "$tenths"); do
    grep -q '^NESTKEEP_PROBE ' "$out" && break
    sleep 0.1
  done
  line=$(grep '^NESTKEEP_PROBE ' "$out" | head -1 | cut -d' ' -f2-)
  if [ -z "$line" ]; then
    echo "$name: the probe did not answer"
    tail -40 "$err"
    return 1
  fi
  printf '%s\n' "$line"
}
