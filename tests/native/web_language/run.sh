#!/usr/bin/env bash
# The web view's own texts (date fields, the defaults of navigator.language
# and Intl) follow the interface language, not the system's: German from the
# stored settings at start (the system here speaks English), French once the
# user picks it in the settings dialog. The date fields are in
# build/screenshots/native-web-language.png (19.12.2026 above 19/12/2026).
# The web view keeps what it stores in the application's own folder (0700),
# nothing under the home folder.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"de"}' >"$work/data/Programs/Nestkeep/settings.json"
shots="$here/../../../build/screenshots"
mkdir -p "$shots"

mkdir -p "$work/home"
HOME="$work/home" LANG=C.UTF-8 LANGUAGE= LC_ALL= NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" LOCALAPPDATA="$work/data" "$APP" \
  >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line web_language "$work/out.log" "$work/err.log" 300) || { echo "$line"; exit 1; }
wid=$(xdotool search --onlyvisible --name '^Nestkeep' | head -1 || true)
[ -n "$wid" ] && import -window "$wid" -crop 400x110+0+0 "$shots/native-web-language.png" 2>/dev/null || true
node -e '
const r = JSON.parse(process.argv[1]);
const same = (a, b) => a !== undefined && a.navigator === b.navigator && a.intl === b.intl;
if (r.error || !same(r.atStart, { navigator: "de-DE", intl: "de-DE" }) || !same(r.afterChange, { navigator: "fr-FR", intl: "fr-FR" })) {
  console.log("web_language: " + JSON.stringify(r));
  process.exit(1);
}
' "$line"
grep -q '"locale": "fr"' "$work/data/Programs/Nestkeep/settings.json" || { echo "web_language: the settings were not saved"; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true
for folder in WebView WebView/Data WebView/Cache; do
  mode=$(stat -c %a "$work/data/Programs/Nestkeep/$folder" 2>/dev/null || echo missing)
  [ "$mode" = 700 ] || { echo "web_language: the web view's folder $folder is $mode, expected 700"; exit 1; }
done
left=$(find "$work/home" -iname '*nestkeep*' 2>/dev/null)
[ -z "$left" ] || { echo "web_language: the web view wrote under the home folder: $left"; exit 1; }
echo "web_language: ok"
