// The tool contract: the descriptor of every tool, its published errors,
// annotations and `_meta`, and the envelope schema around its data schema.

import { compactJsonSchema } from "../assistant/jsonSchema";
import { boundNumericInputs } from "./inputSchemas";
import type { JsonSchema } from "./schemaBuilder";

export const contractVersion = "7.2.3";
export const supportedTransportProtocolVersion = "2026-07-28";

export type ToolPermission = "status" | "read" | "write" | "destructive";
export type ToolOrchestration = "preload" | "interactive";
export type ToolDataScope = "document" | "ostrel";

export interface ToolExample {
  readonly input: unknown;
  readonly output: unknown;
}

export interface ToolDescriptor {
  readonly name: string;
  readonly title: string;
  readonly description: string;
  readonly selectionGuidance?: string;
  readonly permission: ToolPermission;
  readonly orchestration: ToolOrchestration;
  readonly inputSchema: JsonSchema;
  readonly outputSchema: JsonSchema;
  readonly examples: readonly ToolExample[];
  readonly errors: readonly string[];
  readonly annotations: {
    readonly title: string;
    readonly readOnlyHint: boolean;
    readonly destructiveHint: boolean;
    readonly idempotentHint: boolean;
    readonly openWorldHint: boolean;
  };
  readonly _meta: Readonly<Record<string, string>>;
}

const metaPrefix = "software.corvane.nestkeep/";

const errorsByClass: Readonly<Record<ToolPermission | "ostrel", readonly string[]>> = {
  ostrel: ["MCP_SERVER_DISABLED", "OSTREL_SERVICE_UNAVAILABLE", "OSTREL_RESULT_NOT_FOUND", "OSTREL_RATE_LIMITED", "INVALID_ARGUMENT"],
  status: ["MCP_SERVER_DISABLED"],
  read: ["NO_DOCUMENT", "READ_NOT_ALLOWED", "INVALID_ARGUMENT", "NOT_FOUND"],
  write: [
    "NO_DOCUMENT",
    "READ_NOT_ALLOWED",
    "WRITE_NOT_ALLOWED",
    "DOCUMENT_SESSION_CHANGED",
    "REVISION_CONFLICT",
    "INVALID_ARGUMENT",
    "NOT_FOUND",
  ],
  destructive: [
    "NO_DOCUMENT",
    "WRITE_NOT_ALLOWED",
    "DOCUMENT_SESSION_CHANGED",
    "REVISION_CONFLICT",
    "CONFIRMATION_REQUIRED",
    "CONFIRMATION_EXPIRED",
    "DEPENDENCY_CONFLICT",
    "NOT_FOUND",
  ],
};

/** "get_mcp_status" -> "Get Mcp Status": every word kept, first letter upper-cased. */
export function toolTitle(name: string): string {
  return name
    .split("_")
    .map((word) => (word ? word[0].toUpperCase() + word.slice(1) : word))
    .join(" ");
}

/** The envelope every successful result has, around the tool's data schema. */
export function wrapOutputSchema(dataSchema: JsonSchema): JsonSchema {
  const { $defs, ...data } = dataSchema as { $defs?: unknown } & JsonSchema;
  const envelope: Record<string, unknown> = {
    type: "object",
    additionalProperties: false,
    properties: {
      documentSessionId: { type: ["string", "null"] },
      documentRevision: { type: "integer", minimum: 0 },
      primaryCurrency: { type: ["string", "null"] },
      referenceDate: { type: "string", format: "date" },
      data,
    },
    required: ["documentSessionId", "documentRevision", "primaryCurrency", "referenceDate", "data"],
  };
  if ($defs !== undefined) envelope.$defs = $defs;
  return compactJsonSchema(envelope) as JsonSchema;
}

export interface ToolDefinition {
  readonly name: string;
  readonly description: string;
  readonly permission: ToolPermission;
  readonly inputSchema: JsonSchema;
  readonly selectionGuidance?: string;
  readonly orchestration?: ToolOrchestration;
  readonly dataScope?: ToolDataScope;
}

/**
 * Builds one descriptor. The data schema comes from `outputSchemas` (a
 * missing one is a fault of the contract's definition) and the example list
 * from `examples`.
 */
export function defineMcpTool(
  definition: ToolDefinition,
  outputSchemas: ReadonlyMap<string, JsonSchema>,
  examples: ReadonlyMap<string, ToolExample>,
): ToolDescriptor {
  const { name, permission } = definition;
  const dataScope = definition.dataScope ?? "document";
  const dataSchema = outputSchemas.get(name);
  if (!dataSchema) throw new Error(`Missing MCP output schema: ${name}`);
  const orchestration = definition.orchestration ?? (permission === "read" ? "preload" : "interactive");
  const title = toolTitle(name);
  const readOnly = permission === "read" || permission === "status";
  const example = examples.get(name);
  return {
    name,
    title,
    description: definition.description,
    ...(definition.selectionGuidance === undefined ? {} : { selectionGuidance: definition.selectionGuidance }),
    permission,
    orchestration,
    inputSchema: boundNumericInputs(definition.inputSchema),
    outputSchema: wrapOutputSchema(dataSchema),
    examples: example ? [example] : [],
    errors: dataScope === "ostrel" ? errorsByClass.ostrel : errorsByClass[permission],
    annotations: {
      title,
      readOnlyHint: readOnly,
      destructiveHint: permission === "destructive",
      idempotentHint: readOnly,
      openWorldHint: dataScope === "ostrel",
    },
    _meta: {
      [`${metaPrefix}contractVersion`]: contractVersion,
      [`${metaPrefix}permission`]: permission,
      [`${metaPrefix}dataScope`]: dataScope,
      [`${metaPrefix}orchestration`]: orchestration,
    },
  };
}

/** What `tools/list` publishes of a descriptor. */
export function publicToolEntry(tool: ToolDescriptor) {
  return {
    name: tool.name,
    title: tool.title,
    description: tool.description,
    inputSchema: tool.inputSchema,
    outputSchema: tool.outputSchema,
    annotations: tool.annotations,
    _meta: tool._meta,
  };
}
