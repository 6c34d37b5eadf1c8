// The page's side of the MCP endpoint: answers the requests the back end
// forwards (`tools/list` pages and `tools/call`) with the tool contract.

import { listPublicMcpTools, mcpToolCatalog } from "./catalogue";
import type { McpApplicationContext } from "./context";
import { executeMcpTool, hiddenMedia } from "./executor";
import { isMcpToolError } from "./toolError";

export interface McpForwardedRequest {
  readonly requestKey: string;
  readonly method: string;
  readonly params?: unknown;
  readonly protocolVersion?: string;
  readonly clientName?: string;
  readonly clientVersion?: string;
}

export type McpBridgeAnswer = { result: unknown } | { error: { code: number; message: string } };

export const toolsPageSize = 25;

function listPage(params: Record<string, unknown>): McpBridgeAnswer {
  const invalid: McpBridgeAnswer = { error: { code: -32602, message: "Invalid tools/list cursor" } };
  const cursor = params.cursor;
  let position = 0;
  if (cursor !== undefined) {
    if (typeof cursor !== "string" || !/^[0-9]+$/.test(cursor)) return invalid;
    position = Number(cursor);
    if (!Number.isSafeInteger(position) || position > mcpToolCatalog.length) return invalid;
  }
  const tools = listPublicMcpTools(mcpToolCatalog.slice(position, position + toolsPageSize));
  const next = position + tools.length;
  return {
    result: {
      tools,
      ...(next < mcpToolCatalog.length ? { nextCursor: String(next) } : {}),
      ttlMs: 60000,
      cacheScope: "private",
    },
  };
}

async function callTool(params: Record<string, unknown>, context: McpApplicationContext): Promise<McpBridgeAnswer> {
  const name = typeof params.name === "string" ? params.name : "";
  try {
    const envelope = await executeMcpTool(name, params.arguments, context);
    const media = envelope[hiddenMedia] ?? [];
    return {
      result: {
        content: [{ type: "text", text: JSON.stringify(envelope) }, ...media],
        structuredContent: envelope,
        isError: false,
      },
    };
  } catch (error) {
    const known = isMcpToolError(error);
    const payload = {
      error: {
        code: known ? error.code : "INTERNAL_ERROR",
        message: known ? error.message : "The Nestkeep operation failed.",
        details: known && error.details !== undefined ? error.details : null,
      },
      documentSessionId: context.document ? (context.documentSessionId ?? null) : null,
      documentRevision: context.documentRevision,
    };
    // The payload travels as text only: clients check any structured content
    // against the tool's output schema, which describes successful results.
    return { result: { content: [{ type: "text", text: JSON.stringify(payload) }], isError: true } };
  }
}

export async function handleMcpBridgeRequest(request: McpForwardedRequest, context: McpApplicationContext): Promise<McpBridgeAnswer> {
  const params =
    typeof request.params === "object" && request.params !== null && !Array.isArray(request.params)
      ? (request.params as Record<string, unknown>)
      : {};
  if (request.method === "tools/list") return listPage(params);
  if (request.method === "tools/call") return callTool(params, context);
  return { error: { code: -32601, message: "Method not found" } };
}
