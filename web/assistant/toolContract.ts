// What the assistant relies on of the tool contract that also serves outside
// MCP clients: the tool descriptors, the application context and the
// executor. The contract itself lives with the MCP bridge; the assistant is
// handed one `ToolContract` and never reaches around it.

import type { VoreviDocument } from "../document/types";
import type { JsonObject } from "./jsonValues";

export type ToolPermission = "status" | "read" | "write" | "destructive";
export type ToolOrchestration = "preload" | "interactive";

export interface McpToolDescriptor {
  name: string;
  title?: string;
  description: string;
  selectionGuidance?: string;
  permission: ToolPermission;
  orchestration: ToolOrchestration;
  inputSchema: JsonObject;
  outputSchema?: JsonObject;
  annotations?: JsonObject;
  _meta?: JsonObject;
}

/** A tool that changes the document: a write or a destructive tool. */
export function isMutationTool(tool: McpToolDescriptor | undefined): boolean {
  return tool !== undefined && (tool.permission === "write" || tool.permission === "destructive");
}

export interface InputObjectNote {
  tools: string[];
  path: string;
  description: string;
}

export interface McpApplicationContext {
  globalEnabled: boolean;
  serverAvailable: boolean;
  document: VoreviDocument | null | undefined;
  documentSessionId: string | null | undefined;
  documentRevision: number;
  updateDocument?: unknown;
}

export interface ToolExecutionContext extends McpApplicationContext {
  accessMode: "local-agent";
  localWriteConfirmed: boolean;
}

export interface ToolMedia {
  mimeType: string;
  data: string;
}

export interface ToolResultEnvelope {
  documentSessionId: string;
  documentRevision: number;
  primaryCurrency: string;
  referenceDate: string;
  data: unknown;
  [member: string]: unknown;
}

/** A failure of a tool: `code` in upper snake case, a message and optional details. */
export interface McpToolErrorLike extends Error {
  code: string;
  details?: JsonObject;
}

export interface ToolContract {
  /** The ordered catalogue of tool descriptors. */
  catalog: readonly McpToolDescriptor[];
  getTool(name: string): McpToolDescriptor | undefined;
  inputObjectNotes(descriptors: readonly McpToolDescriptor[]): InputObjectNote[];
  readOutputFieldSummary(descriptors: readonly McpToolDescriptor[]): string;
  getApplicationContext(): McpApplicationContext;
  executeTool(
    name: string,
    args: unknown,
    context: ToolExecutionContext,
  ): Promise<{ result: ToolResultEnvelope; media: ToolMedia[] }>;
}
