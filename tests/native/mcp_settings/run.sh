#!/usr/bin/env bash
# The settings dialog's "External AI (MCP)" tab in the real window: enable,
# fixed port, detailed logging, apply, copy; the copied client configuration
# then serves the official MCP SDK client (connect, list, read, write); the
# tab disconnects all assistants and replaces the token, which cuts the old
# configuration off while the new token works.
set -euo pipefail
APP=${1:?path of build/nestkeep}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb.sh"
start_display
work=$(mktemp -d)
trap 'kill ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null || true; kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data/Programs" && mkdir -m 700 "$work/data/Programs/Nestkeep"
echo '{"version":7,"locale":"en"}' >"$work/data/Programs/Nestkeep/settings.json"
port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close();})')
sed "s/__PORT__/$port/" "$here/probe.js" >"$work/probe.js"
NESTKEEP_TEST_PAGE_PROBE="$work/probe.js" LOCALAPPDATA="$work/data" "$APP" >"$work/out.log" 2>"$work/err.log" &
pid=$!
line=$(probe_line mcp_settings "$work/out.log" "$work/err.log" 600) || { echo "$line"; exit 1; }
cd "$here/../../.."
node --input-type=module - "$line" "$port" "$work/data/Programs/Nestkeep" <<'JS'
import { readFileSync, readdirSync } from "node:fs";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";
const [line, port, folder] = process.argv.slice(2);
const probe = JSON.parse(line);
const fail = (m) => { console.log("mcp_settings: " + m + "\n" + JSON.stringify(probe).slice(0, 3000)); process.exit(1); };
if (probe.error) fail("the tab steps failed: " + probe.error);
if (!probe.status?.running || probe.status.port !== Number(port)) fail("the server runs on the fixed port");
const stored = JSON.parse(readFileSync(`${folder}/settings.json`, "utf8")).mcp;
if (!(stored.enabled && stored.portMode === "fixed" && stored.fixedPort === Number(port) && stored.logging === "detailed")) fail("stored settings " + JSON.stringify(stored));
const token = readFileSync(`${folder}/mcp-access-token`, "utf8");
// The copied configuration, used as an MCP client would use it.
const server = JSON.parse(probe.copiedText).mcpServers.nestkeep;
if (server.url !== `http://127.0.0.1:${port}/mcp`) fail("the copied address " + server.url);
if (server.headers.Authorization !== `Bearer ${token}`) fail("the copied token is the current one");
const connect = async (url, headers) => {
  const client = new Client({ name: "configured-assistant", version: "2.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers } }));
  return client;
};
const client = await connect(server.url, server.headers);
const listed = await client.listTools();
if (listed.tools[0]?.name !== "get_mcp_status") fail("tools/list");
const status = (await client.callTool({ name: "get_mcp_status", arguments: {} })).structuredContent;
const summary = await client.callTool({ name: "get_portfolio_summary", arguments: {} });
if (summary.structuredContent?.data?.persisted?.name !== "Family") fail("read: " + JSON.stringify(summary.content));
const written = await client.callTool({
  name: "update_portfolio_properties",
  arguments: { documentSessionId: status.documentSessionId, expectedRevision: status.documentRevision, values: { name: "Written through the copied configuration" } },
});
if (written.isError) fail("write: " + JSON.stringify(written.content));
// The tab now disconnects the assistant and replaces the token: the copied configuration stops working.
const deadline = Date.now() + 30000;
let cutOff = false;
while (!cutOff && Date.now() < deadline) {
  const answer = await fetch(server.url, {
    method: "POST",
    headers: { ...server.headers, "Content-Type": "application/json", Accept: "application/json, text/event-stream" },
    body: JSON.stringify({ jsonrpc: "2.0", id: 1, method: "ping" }),
  }).catch(() => null);
  cutOff = answer?.status === 401;
  if (!cutOff) await new Promise((r) => setTimeout(r, 100));
}
if (!cutOff) fail("the old configuration still works after the renewal");
const fresh = readFileSync(`${folder}/mcp-access-token`, "utf8");
if (fresh === token) fail("a new token");
const again = await connect(server.url, { Authorization: `Bearer ${fresh}` });
let name = "";
for (let i = 0; i < 100 && !name.startsWith("ui:"); i += 1) {
  name = (await again.callTool({ name: "get_portfolio_summary", arguments: {} })).structuredContent.data.persisted.name;
  if (!name.startsWith("ui:")) await new Promise((r) => setTimeout(r, 100));
}
if (name !== "ui:revoked+renewed") fail("the tab's revoke and renewal: " + name);
await again.close();
const log = readdirSync(`${folder}/mcp-logs`).map((f) => readFileSync(`${folder}/mcp-logs/${f}`, "utf8")).join("");
if (!log.includes('"event":"server_started"')) fail("the detailed log");
if (log.includes(token) || log.includes(fresh)) fail("a token reached the log");
console.log(`mcp_settings: ok (clipboard ${probe.clipboardPresent ? "present" : "absent"})`);
JS
kill "$pid" 2>/dev/null || true
