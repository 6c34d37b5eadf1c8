#!/usr/bin/env bash
# The real application under Xvfb: the window titled "Nestkeep" appears, its
# screenshot is not blank, closing it ends the process with exit code 0; a
# forced failure of the generated configuration exits with 101.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT

LOCALAPPDATA="$work/data" "$APP" >"$work/app.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --name '^Nestkeep$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "smoke: no window titled Nestkeep"; cat "$work/app.log"; exit 1; }
# Wait until the page has painted something other than a plain background.
blank=1
for _ in $(seq 1 50); do
  import -window "$wid" "$work/shot.png" 2>/dev/null || true
  if [ -f "$work/shot.png" ]; then
    colours=$(convert "$work/shot.png" -format '%k' info: 2>/dev/null || echo 1)
    if [ "${colours:-1}" -gt 2 ]; then blank=0; break; fi
  fi
  sleep 0.2
done
[ "$blank" -eq 0 ] || { echo "smoke: the window stays blank"; exit 1; }
mkdir -p "$here/../../../build/screenshots" && cp "$work/shot.png" "$here/../../../build/screenshots/smoke.png"
wmctrl -i -c "$wid"
code=0
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "smoke: the process did not end after the window closed"; kill -9 "$pid"; exit 1; fi
wait "$pid" || code=$?
[ "$code" -eq 0 ] || { echo "smoke: exit code $code, expected 0"; cat "$work/app.log"; exit 1; }

set +e
NESTKEEP_TEST_FAIL_GENERATED_CONTEXT=1 LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log"
code=$?
set -e
[ "$code" -eq 101 ] || { echo "smoke: forced configuration failure gave $code, expected 101"; exit 1; }
lines=$(wc -l <"$work/err.log")
[ "$lines" -eq 1 ] && grep -q "generated configuration failed" "$work/err.log" || {
  echo "smoke: expected one stderr line about the generated configuration"; cat "$work/err.log"; exit 1; }
echo "smoke: ok"
