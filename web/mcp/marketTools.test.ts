import { describe, expect, it } from "vitest";
import { eurDocument } from "../document/testHelpers";
import type { McpApplicationContext } from "./context";
import { executeMcpTool, hiddenMedia } from "./executor";
import { parseImageDataUrl, runOstrelTool, type OstrelProvider } from "./marketTools";
import { McpToolError } from "./toolError";

function context(provider: OstrelProvider, overrides: Partial<McpApplicationContext> = {}) {
  return { globalEnabled: true, serverAvailable: true, document: null, documentSessionId: null, documentRevision: 0, ostrelProvider: provider, ...overrides };
}

async function failure(promise: Promise<unknown>): Promise<McpToolError> {
  try {
    await promise;
  } catch (error) {
    if (error instanceof McpToolError) return error;
    throw error;
  }
  throw new Error("the call succeeded");
}

const price: OstrelProvider = { execute: async () => ({ data: { metal: "gold", currency: "EUR", pricePerGram: 74 } }) };

describe("market-data tools", () => {
  it("outside clients need the MCP setting; the assistant does not; no document is needed", async () => {
    const off = await failure(executeMcpTool("get_ostrel_metal_price", { metal: "gold", currency: "EUR" }, context(price, { globalEnabled: false })));
    expect(off.code).toBe("MCP_SERVER_DISABLED");
    const local = await executeMcpTool("get_ostrel_metal_price", { metal: "gold", currency: "eur" }, context(price, { globalEnabled: false, accessMode: "local-agent" }));
    expect(local).toMatchObject({ documentSessionId: null, primaryCurrency: null, data: { pricePerGram: 74 } });
    const withDocument = await executeMcpTool("get_ostrel_metal_price", { metal: "gold", currency: "EUR" }, context(price, { document: { ...eurDocument(), mcpPermissions: { allowRead: false, allowWrite: false } }, documentSessionId: "s" }));
    expect(withDocument.data).toMatchObject({ pricePerGram: 74 });
  });

  it.each([
    ["a text carrying a code", "fetch failed: OSTREL_RATE_LIMITED (429)", "OSTREL_RATE_LIMITED", "Nestkeep Ostrel rate limited the request."],
    ["an unrecognised text", "socket hang up", "OSTREL_SERVICE_UNAVAILABLE", "Nestkeep Ostrel is temporarily unavailable."],
    ["a not-found code", new Error("OSTREL_RESULT_NOT_FOUND"), "OSTREL_RESULT_NOT_FOUND", "Nestkeep Ostrel did not find a matching result."],
  ])("a failure with %s reports only its code", async (_name, thrown, code, message) => {
    const failing: OstrelProvider = { execute: async () => Promise.reject(thrown) };
    const error = await failure(executeMcpTool("get_ostrel_metal_price", { metal: "gold", currency: "EUR" }, context(failing)));
    expect({ code: error.code, message: error.message, details: error.details }).toEqual({ code, message, details: undefined });
  });

  it("a lookup that outlasts its budget fails clearly before the endpoint's wait ends", async () => {
    const slow: OstrelProvider = { execute: () => new Promise(() => undefined) };
    const wrap = (data: unknown) => ({ documentSessionId: null, documentRevision: 0, primaryCurrency: null, referenceDate: "2026-01-15", data });
    const error = await failure(runOstrelTool("get_ostrel_metal_price", {}, context(slow), wrap, 20));
    expect(error.code).toBe("OSTREL_SERVICE_UNAVAILABLE");
  });

  it("a record with an extra member fails the output check", async () => {
    const extra: OstrelProvider = { execute: async () => ({ data: { metal: "gold", currency: "EUR", pricePerGram: 74, source: "x" } }) };
    expect((await failure(executeMcpTool("get_ostrel_metal_price", { metal: "gold", currency: "EUR" }, context(extra)))).code).toBe("INTERNAL_ERROR");
  });

  it("a picture travels beside the result, not inside it", async () => {
    const png = `data:image/png;base64,${"A".repeat(13652)}`;
    const withImage: OstrelProvider = {
      execute: async () => ({ data: { id: "x", name: "X", managementCompany: "M", currency: null, sharePrice: null, withdrawalPrice: null, distributionRate: null, image: { available: true } }, media: [parseImageDataUrl(png)!] }),
    };
    const envelope = await executeMcpTool("get_ostrel_scpi", { code: "x", includeImage: true }, context(withImage));
    expect(envelope[hiddenMedia]).toHaveLength(1);
    expect(JSON.stringify(envelope)).not.toContain("AAAA");
  });

  it.each([
    ["a 10 KiB PNG", `data:image/png;base64,${"A".repeat(13652)}`, true],
    ["6 MiB", `data:image/jpeg;base64,${"A".repeat(8388612)}`, false],
    ["a GIF", "data:image/gif;base64,R0lGODlh", false],
    ["a bad length", "data:image/webp;base64,AAA", false],
    ["nothing", "data:image/png;base64,", false],
  ])("parseImageDataUrl accepts %s: %s", (_name, url, accepted) => {
    expect(parseImageDataUrl(url) !== undefined).toBe(accepted);
  });
});
