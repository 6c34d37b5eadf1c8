// The MCP endpoint hosted by the bridge host: the request checks, the
// back end's own JSON-RPC answers and an initialize by the official SDK.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createPortfolio, settled, startBridgeHost, waitForStart } from "./harness.mjs";
import { connectSdkClient, post, rawRequest, runEndpointChecks } from "../mcp/endpointChecks.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");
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
  {
    name: "the running page answers the official SDK client: tool list, status and reads of the open document",
    run: async ({ browser }) => {
      const host = await startBridgeHost();
      const page = await browser.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      try {
        // The page configures the endpoint from the settings it reads at start.
        const settings = { version: 7, locale: "en", mcp: enabled };
        assert((await host.invoke("save_app_settings", { content: JSON.stringify(settings) })).ok, "settings saved");
        await page.goto(host.url);
        await waitForStart(page);
        const status = await settled(async () => (await host.invoke("get_mcp_server_status")).result, (result) => result?.running);
        assert(status?.running, `the page started the endpoint: ${JSON.stringify(status)}`);
        const token = readFileSync(join(host.dataDir, "Programs", "Nestkeep", "mcp-access-token"), "utf8");
        const client = await connectSdkClient(status.endpoint, token);
        const listed = await client.listTools();
        assertEqual(listed.tools[0].name, "get_mcp_status");
        assert(listed.tools.every((tool) => tool.outputSchema && tool.annotations), "every tool carries its schemas");
        const empty = await client.callTool({ name: "get_mcp_status", arguments: {} });
        assertEqual([empty.isError, empty.structuredContent.data.contractVersion, empty.structuredContent.data.documentOpen], [false, "7.2.3", false]);
        const refused = await client.callTool({ name: "list_owners", arguments: {} });
        assertEqual([refused.isError, JSON.parse(refused.content[0].text).error.code], [true, "NO_DOCUMENT"]);

        // A new portfolio, readable through MCP.
        await createPortfolio(page);
        const closed = await client.callTool({ name: "get_portfolio_summary", arguments: {} });
        const closedCode = JSON.parse(closed.content[0].text).error.code;
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, mcpPermissions: { allowRead: true, allowWrite: false } })),
        );
        const summary = await client.callTool({ name: "get_portfolio_summary", arguments: {} });
        assertEqual(summary.isError, false, JSON.stringify(summary.content));
        assertEqual(summary.structuredContent.data.persisted.name, "Family");
        const state = await client.callTool({ name: "get_mcp_status", arguments: {} });
        assertEqual(state.structuredContent.data.effectivePermissions, { read: true, write: false });
        const assets = await client.callTool({ name: "list_assets", arguments: { limit: 100 } });
        assertEqual([assets.isError, assets.structuredContent.data.total], [false, 0]);
        const projection = await client.callTool({ name: "get_investment_goal_portfolio_projection", arguments: {} });
        assertEqual(projection.isError, false, JSON.stringify(projection.content));
        const identity = { documentSessionId: state.structuredContent.documentSessionId, expectedRevision: state.structuredContent.documentRevision };
        const writeOff = await client.callTool({ name: "create_support", arguments: { ...identity, values: { name: "PEA", nature: "investment_account", currency: "EUR" } } });
        assertEqual([writeOff.isError, JSON.parse(writeOff.content[0].text).error.code], [true, "WRITE_NOT_ALLOWED"]);
        assert(typeof state.structuredContent.documentSessionId === "string", "a session while a document is open");
        assert(closedCode === "READ_NOT_ALLOWED" || summary.structuredContent.documentRevision > 0, "permissions apply");
        const clients = (await host.invoke("get_mcp_server_status")).result.activeClients;
        // The SDK names itself only in initialize, so its tool requests count as "MCP client".
        assertEqual(clients.map((c) => c.name), ["MCP client"]);
        await client.close();
        assertEqual(errors, [], "page errors");
      } finally {
        await page.close();
        await host.stop();
      }
    },
  },
  {
    name: "a write of the SDK client shows in the page, marks it unsaved, and one undo reverts it",
    run: async ({ browser }) => {
      const folder = mkdtempSync(join(tmpdir(), "nestkeep-mcp-write-"));
      const dataDir = join(folder, "data");
      const answers = join(folder, "dialog-answers.txt");
      mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true, mode: 0o700 });
      writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale: "en", mcp: enabled }));
      writeFileSync(answers, "");
      const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: answers } });
      const page = await browser.newPage();
      const status = () => page.locator(".ribbon-status-text").textContent();
      const waitForStatus = (text) =>
        page.waitForFunction((expected) => document.querySelector(".ribbon-status-text")?.textContent === expected, text);
      try {
        await page.goto(host.url);
        await waitForStart(page);
        await createPortfolio(page);
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, mcpPermissions: { allowRead: true, allowWrite: true } })),
        );
        writeFileSync(answers, `path=${join(folder, "family.nestkeep")}\n`);
        await page.keyboard.press("Control+s");
        await waitForStatus("Saved");

        const endpoint = (await host.invoke("get_mcp_server_status")).result.endpoint;
        const token = readFileSync(join(dataDir, "Programs", "Nestkeep", "mcp-access-token"), "utf8");
        const client = await connectSdkClient(endpoint, token);
        const state = (await client.callTool({ name: "get_mcp_status", arguments: {} })).structuredContent;
        const identity = { documentSessionId: state.documentSessionId, expectedRevision: state.documentRevision };
        const written = await client.callTool({ name: "update_portfolio_properties", arguments: { ...identity, values: { name: "Renamed by MCP" } } });
        assertEqual(written.isError, false, JSON.stringify(written.content));
        assertEqual(written.structuredContent.documentRevision, identity.expectedRevision + 1);
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().name), "Renamed by MCP");
        assertEqual(await status(), "Unsaved changes");
        const stale = await client.callTool({ name: "update_portfolio_properties", arguments: { ...identity, values: { name: "Stale" } } });
        assertEqual(JSON.parse(stale.content[0].text).error.code, "REVISION_CONFLICT");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().name), "Renamed by MCP");

        // A support and an asset on it, created by the client, one undo step each.
        const next = { documentSessionId: identity.documentSessionId, expectedRevision: identity.expectedRevision + 1 };
        const support = await client.callTool({ name: "create_support", arguments: { ...next, values: { name: "Brokerage", nature: "investment_account", currency: "EUR" } } });
        assertEqual(support.isError, false, JSON.stringify(support.content));
        const supportId = support.structuredContent.data.id;
        const asset = await client.callTool({
          name: "create_asset",
          arguments: { ...next, expectedRevision: next.expectedRevision + 1, values: { family: "securities", name: "World fund", supportId, quantity: 10, currentValue: 12 } },
        });
        assertEqual(asset.isError, false, JSON.stringify(asset.content));
        const listed = await client.callTool({ name: "list_assets", arguments: { supportId } });
        assertEqual(listed.structuredContent.data.items.map((row) => row.name), ["World fund"]);
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().securitiesAssets.map((a) => a.name)), ["World fund"]);
        await page.screenshot({ path: join(shots, "mcp-write-created.png") });

        // Focus leaves any field (a click in the middle would land on the situation page's cards).
        await page.evaluate(() => (document.activeElement instanceof HTMLElement ? document.activeElement.blur() : undefined));
        await page.keyboard.press("Control+z");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().securitiesAssets.length), 0);
        await page.keyboard.press("Control+z");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().supports.length), 0);
        assertEqual(await status(), "Unsaved changes");
        await page.keyboard.press("Control+z");
        await waitForStatus("Saved");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().name), "Family");
        await page.screenshot({ path: join(shots, "mcp-write-undone.png") });
        await client.close();
      } finally {
        await page.close();
        await host.stop();
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
  {
    name: "the settings list 150 connected clients rendering only those on screen; scrolling the dialog down shows the first one to connect",
    run: async ({ browser }) => {
      const folder = mkdtempSync(join(tmpdir(), "nestkeep-mcp-clients-"));
      const dataDir = join(folder, "data");
      mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true, mode: 0o700 });
      writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale: "en", mcp: enabled }));
      const host = await startBridgeHost({ dataDir });
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      try {
        await page.goto(host.url);
        await waitForStart(page);
        await createPortfolio(page);

        const { port } = (await host.invoke("get_mcp_server_status")).result;
        const token = readFileSync(join(dataDir, "Programs", "Nestkeep", "mcp-access-token"), "utf8");
        const headers = [`Host: 127.0.0.1:${port}`, `Authorization: Bearer ${token}`, "Content-Type: application/json", "Connection: close"];
        for (let index = 0; index < 150; index += 1) {
          const name = `Assistant ${String(index).padStart(3, "0")}`;
          const body = JSON.stringify({ jsonrpc: "2.0", id: index + 1, method: "tools/list", params: { _meta: { "io.modelcontextprotocol/clientInfo": { name, version: "1.0" } } } });
          const answer = await rawRequest(port, post(port, body, headers));
          assertEqual(answer.status, 200, answer.body);
        }
        assertEqual((await host.invoke("get_mcp_server_status")).result.activeClients.length, 150);

        await page.getByRole("button", { name: "Settings" }).click();
        const dialog = page.getByRole("dialog", { name: "Settings" });
        await dialog.getByRole("tab", { name: "External AI (MCP)" }).click();
        await dialog.getByRole("heading", { name: "Active connections (150)" }).waitFor({ timeout: 10000 });
        const lines = dialog.locator(".mcp-client-list li");
        const line = (name) => lines.filter({ has: page.locator("strong", { hasText: new RegExp(`^${name}$`) }) });
        // The most recent first.
        await line("Assistant 149").waitFor();
        const rendered = await lines.count();
        assert(rendered > 0 && rendered < 100, `${rendered} client lines rendered of 150`);

        const onScreen = async (name) => {
          const where = (await line(name).count()) === 0 ? null : await line(name).boundingBox();
          return where !== null && where.y >= 0 && where.y + where.height <= 800;
        };
        const box = await lines.first().boundingBox();
        await page.mouse.move(box.x + 40, box.y + 5);
        for (let turn = 0; turn < 80 && !(await onScreen("Assistant 000")); turn += 1) await page.mouse.wheel(0, 300);
        assert(await onScreen("Assistant 000"), "the first client to connect is on screen");
        assertEqual(await line("Assistant 149").count(), 0, "the most recent client is no longer rendered");
        await page.screenshot({ path: join(shots, "mcp-settings-clients.png") });
        assertEqual(errors, [], "page errors");
      } finally {
        await page.close();
        await host.stop();
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
