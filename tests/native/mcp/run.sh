#!/usr/bin/env bash
# The MCP endpoint hosted by the real window: started by the page from its
# settings, then checked request by request over loopback and by the official
# MCP SDK client.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# The page starts the endpoint from its settings, as it does for a user.
mkdir -p "$work/data/Programs" && mkdir -m 700 "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"en","mcp":{"enabled":true,"portMode":"automatic","fixedPort":47000,"logging":"detailed","logRetentionDays":2}}' \
  >"$work/data/Programs/Nestkeep/settings.json"
NESTKEEP_TEST_PAGE_PROBE="$here/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line mcp "$work/out.log" "$work/err.log" 300) || { echo "$line"; exit 1; }
token_file="$work/data/Programs/Nestkeep/mcp-access-token"
[ "$(stat -c %a "$token_file")" = 600 ] || { echo "mcp: token file mode"; exit 1; }
[ "$(stat -c %a "$(dirname "$token_file")")" = 700 ] || { echo "mcp: token folder mode"; exit 1; }
cd "$here/../../.."
node --input-type=module - "$line" "$token_file" "$work/data/Programs/Nestkeep/mcp-logs" <<'JS'
import { readFileSync, readdirSync } from "node:fs";
import { connectSdkClient, runEndpointChecks } from "./tests/mcp/endpointChecks.mjs";
const [line, tokenFile, logDir] = process.argv.slice(2);
const probe = JSON.parse(line);
const fail = (m) => { console.log("mcp: " + m + "\n" + JSON.stringify(probe)); process.exit(1); };
if (!probe.status || !probe.status.running) fail("the endpoint did not start");
const token = readFileSync(tokenFile, "utf8");
try {
  await runEndpointChecks(probe.status.port, token);
  const client = await connectSdkClient(probe.status.endpoint, token);
  await client.ping();
  const listed = await client.listTools();
  if (listed.tools[0]?.name !== "get_mcp_status") fail("tools/list through the real page");
  const status = await client.callTool({ name: "get_mcp_status", arguments: {} });
  if (status.structuredContent?.data?.contractVersion !== "7.2.3") fail("get_mcp_status through the real page");
  await client.close();
} catch (e) {
  fail(String(e?.stack ?? e));
}
const log = readdirSync(logDir).map((f) => readFileSync(`${logDir}/${f}`, "utf8")).join("");
if (!log.includes('"event":"connection_opened"') || !log.includes('"event":"server_started"')) fail("detailed log records");
if (log.includes(token)) fail("the token reached the log");
console.log("mcp: ok");
JS
kill "$pid" 2>/dev/null || true
