#!/usr/bin/env bash
# The command bridge of the real window: calls succeed and fail with their
# exact texts, a 20 MiB argument passes whole, framework operations follow the
# capability table, and calls without the key or from a cross-origin frame
# are refused.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line bridge "$work/out.log" "$work/err.log" 300) || { echo "$line"; exit 1; }
node - "$line" <<'JS'
const r = JSON.parse(process.argv[2]);
const fail = (m) => { console.log("bridge: " + m + "\n" + JSON.stringify(r, null, 1)); process.exit(1); };
if (!r.hasBridge) fail("no bridge in the page");
if (r.missingKey.err !== "invalid args `path` for command `read_vorevi_file`: command read_vorevi_file missing required key path") fail("missing key text");
if (r.unknown.err !== "Command Quit_app not found") fail("unknown command text");
if (r.version.ok !== "1.7.6") fail("app version");
if (r.setSize.err !== "Command window:set_size not allowed by ACL") fail("ACL text");
if (r.setTitle.ok !== null || r.title.ok !== "Nestkeep – test") fail("window title");
if (r.big.err !== "invalid args `expectedEncrypted` for command `save_vorevi_file`: invalid type: string \"no\", expected a boolean") fail("20 MiB call");
if (r.forged.ok !== undefined && !String(r.forged.ok).startsWith("e")) fail("call without the key was not refused");
if (r.frame.timeout || r.frame.ownBridge !== "undefined" || r.frame.parentBridge !== "blocked") fail("frame isolation");
if (r.frame.handler !== "absent" && !r.frame.handler.startsWith("e") && !r.frame.handler.startsWith("error")) fail("frame call was not refused");
console.log("bridge: ok");
JS
kill "$pid" 2>/dev/null || true
