// A small tool contract for the assistant's tests: a handful of descriptors
// shaped like the real catalogue's, with a scripted executor.

import type { VoreviDocument } from "../document/types";
import type { McpApplicationContext, McpToolDescriptor, ToolContract } from "./toolContract";

const envelope = (data: object) => ({
  type: "object",
  properties: {
    documentSessionId: { type: "string" },
    documentRevision: { type: "integer" },
    primaryCurrency: { type: "string" },
    referenceDate: { type: "string" },
    data,
  },
});

const existing = (description: string) => ({ type: "string", description, "x-nestkeep-reference": "existing" });

const listData = (item: object) => ({
  type: "object",
  properties: {
    items: { type: "array", items: item },
    total: { type: "integer" },
    hasMore: { type: "boolean" },
    nextCursor: { type: ["string", "null"] },
    limit: { type: "integer" },
  },
});

export const testDescriptors: McpToolDescriptor[] = [
  {
    name: "get_mcp_status",
    description: "Reports the server status. Use it to check availability.",
    permission: "status",
    orchestration: "preload",
    inputSchema: { type: "object", properties: {}, additionalProperties: false },
    outputSchema: envelope({ type: "object", properties: { id: { type: "string" } } }),
  },
  {
    name: "list_owners",
    description: "Lists the owners of the portfolio.",
    permission: "read",
    orchestration: "preload",
    inputSchema: { type: "object", properties: { query: { type: "string" } }, additionalProperties: false },
    outputSchema: envelope(listData({ type: "object", properties: { id: { type: "string" }, name: { type: "string" } } })),
  },
  {
    name: "list_assets",
    description: "Lists assets with their family and value! Rows are ordered by identity.",
    selectionGuidance: "  Use for   asset discovery.\n",
    permission: "read",
    orchestration: "preload",
    inputSchema: {
      type: "object",
      properties: {
        query: { type: "string" },
        ownerId: existing("Owner whose assets are listed."),
        limit: { type: "integer", minimum: 1, maximum: 100, default: 10 },
        cursor: { type: "string" },
        detail: { type: "string", enum: ["summary", "full"] },
      },
      additionalProperties: false,
    },
    outputSchema: envelope(
      listData({
        type: "object",
        properties: { id: { type: "string" }, family: { type: "string" }, supportId: { type: ["string", "null"] }, ownerIds: { type: "array", items: { type: "string" } } },
      }),
    ),
  },
  {
    name: "get_reference_data",
    description: "Lists currencies and reference values.",
    permission: "read",
    orchestration: "preload",
    inputSchema: { type: "object", properties: {} },
    outputSchema: envelope({ type: "object", properties: { id: { type: "string" } } }),
  },
  {
    name: "update_asset",
    description: "Updates one asset.",
    permission: "write",
    orchestration: "interactive",
    inputSchema: {
      type: "object",
      required: ["documentSessionId", "expectedRevision", "id", "values"],
      properties: {
        documentSessionId: { type: "string" },
        expectedRevision: { type: "integer" },
        id: existing("Asset to update."),
        values: {
          type: "object",
          required: ["family", "name"],
          properties: { family: { type: "string" }, name: { type: "string" }, supportId: existing("Support.") },
        },
      },
    },
  },
  {
    name: "get_portfolio_allocation",
    description: "Computes the allocation.",
    permission: "read",
    orchestration: "preload",
    inputSchema: {
      type: "object",
      properties: {
        groupBy: { type: "string", enum: ["family", "asset", "support"] },
        ownerId: existing("Owner scope."),
        limit: { type: "integer", minimum: 1, maximum: 100, default: 10 },
        offset: { type: "integer", minimum: 0, default: 0 },
      },
      additionalProperties: false,
    },
  },
];

export const sessionId = "5b0c2a8e-1f3d-4c6b-9a7e-2d4f6a8c0e12";
export const today = "2026-03-15";

export function testContext(revision = 4): McpApplicationContext {
  return {
    globalEnabled: true,
    serverAvailable: true,
    document: { primaryCurrency: "EUR" } as VoreviDocument,
    documentSessionId: sessionId,
    documentRevision: revision,
  };
}

export function testContract(overrides: Partial<ToolContract> = {}): ToolContract {
  return {
    catalog: testDescriptors,
    getTool: (name) => testDescriptors.find((descriptor) => descriptor.name === name),
    inputObjectNotes: () => [],
    readOutputFieldSummary: () => "",
    getApplicationContext: () => testContext(),
    executeTool: async () => {
      throw new Error("no executor in this test");
    },
    ...overrides,
  };
}

/** A tool result envelope of the test document. */
export function envelopeOf(data: unknown, revision = 4, referenceDate = today) {
  return { documentSessionId: sessionId, documentRevision: revision, primaryCurrency: "EUR", referenceDate, data };
}
