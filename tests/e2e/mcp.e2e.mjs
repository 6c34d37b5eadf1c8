// The MCP endpoint hosted by the bridge host: the request checks, the
// back end's own JSON-RPC answers and an initialize by the official SDK.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { assert, assertEqual, startBridgeHost } from "./harness.mjs";
import { connectSdkClient, runEndpointChecks } from "../mcp/endpointChecks.mjs";

const enabled = { enabled: true, portMode: "automatic", fixedPort: 47123, logging: "metadata", logRetentionDays: 7 };

export const tests = [
  {
    name: "endpoint checks, renewal and revocation through the bridge host",
    run: async () => {
      const host = await startBridgeHost();
      try {
        const started = await host.invoke("configure_mcp_server", { config: enabled });
        assert(started.ok && started.result.running, JSON.stringify(started));
        const token = readFileSync(join(host.dataDir, "Programs", "Nestkeep", "mcp-access-token"), "utf8");
        assert(!JSON.stringify(started).includes(token), "the status never shows the token");
        await runEndpointChecks(started.result.port, token, { withTimeout: true });

        const client = await connectSdkClient(started.result.endpoint, token);
        assertEqual(client.getServerVersion(), { name: "nestkeep", version: "1.7.6" });
        await client.ping();
        await client.close();

        const renewed = await host.invoke("renew_mcp_access_token");
        assertEqual(renewed.result.port, started.result.port, "same listener after renewal");
        const fresh = readFileSync(join(host.dataDir, "Programs", "Nestkeep", "mcp-access-token"), "utf8");
        assert(fresh !== token, "a new token");
        let refused = false;
        try {
          await connectSdkClient(started.result.endpoint, token);
        } catch {
          refused = true;
        }
        assert(refused, "the old token is cut off");
        const configuration = await host.invoke("get_mcp_client_configuration");
        assert(JSON.parse(configuration.result).mcpServers.nestkeep.headers.Authorization === `Bearer ${fresh}`,
          "the copied configuration carries the new token");
        const revoked = await host.invoke("revoke_mcp_connections");
        assertEqual(revoked.result.activeClients, []);
        const bad = await host.invoke("configure_mcp_server", { config: { ...enabled, logRetentionDays: 8 } });
        assertEqual(bad, { ok: false, error: "invalid_log_retention" });
      } finally {
        await host.stop();
      }
    },
  },
];
