#!/usr/bin/env bash
# Large strings through the real window's bridge, where they cross as message
# parts of their own: a 12 MiB document saved and read back unchanged (and
# encrypted and unlocked),
# non-ASCII text in and out, Base64 that is not canonical arriving as it was
# sent, an error answer, and the key and frame checks on that message shape.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/files"
sed "s|PROBE_DIR|\"$work/files\"|" "$here/probe.js" >"$work/probe.js"
NESTKEEP_TEST_PAGE_PROBE="$work/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
for _ in $(seq 1 600); do
  grep -q '^NESTKEEP_PROBE ' "$work/out.log" && break
  sleep 0.1
done
line=$(grep '^NESTKEEP_PROBE ' "$work/out.log" | head -1 | cut -d' ' -f2-)
[ -n "$line" ] || { echo "bridge_payload: the probe did not answer"; cat "$work/err.log"; exit 1; }
node - "$line" <<'JS'
const r = JSON.parse(process.argv[2]);
const fail = (m) => { console.log("bridge_payload: " + m + "\n" + JSON.stringify(r, null, 1)); process.exit(1); };
if (r.saved.err !== undefined) fail("save");
if (r.readBack !== "same") fail("document read back");
if (r.readFields !== "contentBase64,encrypted,name,path") fail("fields of the read result");
if (r.encrypted.err !== undefined || r.unlockedBack !== "same") fail("an encrypted document unlocked");
if (r.settingsSaved.err !== undefined || r.settingsNote !== "same") fail("non-ASCII text in and out");
if (r.spacedBase64.err !== "Invalid symbol 32, offset 3145728.") fail("Base64 with white space changed in transit");
if (r.strayBits.err !== "Invalid last symbol 82, offset 16777213.") fail("Base64 with stray bits changed in transit");
if (r.refusedArgument.err !== "invalid args `expectedEncrypted` for command `save_vorevi_file`: invalid type: string \"no\", expected a boolean") fail("error answer");
if (r.forged.ok !== 'e"Command bridge call refused"') fail("a call without the key was not refused");
if (r.forgedNumber.ok !== 'e"Command bridge call refused"') fail("a part that is not a string was not refused");
if (r.frame.timeout || r.frame.ownBridge !== "undefined") fail("frame isolation");
if (r.frame.handler !== "absent" && r.frame.handler !== 'e"Command bridge call refused"' && !r.frame.handler.startsWith("error")) fail("frame call was not refused");
console.log("bridge_payload: ok");
JS
kill "$pid" 2>/dev/null || true
