# Sourced by native tests: starts Xvfb with openbox on a free display and
# exports DISPLAY; both stop when the calling shell exits.
start_display() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
      done
      openbox >/dev/null 2>&1 &
      WM_PID=$!
      sleep 0.5
      trap 'kill $WM_PID $XVFB_PID 2>/dev/null || true' EXIT
      return 0
    fi
  done
  echo "no free X display" >&2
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
