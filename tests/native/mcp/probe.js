// Runs inside the real window: waits until the page has started the MCP
// endpoint from the settings, and reports its status.
const bridge = window.__NESTKEEP_BRIDGE__;
for (let i = 0; i < 200; i += 1) {
  const status = await bridge.invoke("get_mcp_server_status", {});
  if (status.running) return { status };
  await new Promise((resolve) => setTimeout(resolve, 50));
}
return { error: "the endpoint did not start" };
