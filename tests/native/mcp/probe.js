// Runs inside the real window: starts the MCP endpoint through the bridge.
const bridge = window.__NESTKEEP_BRIDGE__;
const config = { enabled: true, portMode: "automatic", fixedPort: 47000, logging: "detailed", logRetentionDays: 2 };
try {
  return { status: await bridge.invoke("configure_mcp_server", { config }) };
} catch (e) {
  return { error: String(e) };
}
