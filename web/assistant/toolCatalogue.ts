// The tool contract as the local model sees it: a compact one-line-per-tool
// catalogue, tool schemas rewritten into the model's native dialect, the
// snapshot a tool result belongs to, the family of an item inferred from
// earlier discovery results, and the refusal of existing-entity references
// that no fresh tool result supplied.

import { todayIsoDate } from "../document/dates";
import type { AiChatMessage, AiToolDefinition } from "../local-ai/chatTypes";
import { isCalendarDate, resolveSchemaReference, validateJsonSchema } from "./jsonSchema";
import { deepEqual, isRecord, type JsonObject } from "./jsonValues";
import type { ToolSchemaDialect } from "./modelRegistry";
import type { McpApplicationContext, McpToolDescriptor, ToolContract } from "./toolContract";

export interface ToolCatalogueRow {
  name: string;
  purpose: string;
  guidance: string;
  domain: string;
  access: string;
  orchestration: string;
  requiredInputs: string[];
}

const domainRules: [string[], string][] = [
  [["budget", "occurrence"], "budget"],
  [["goal"], "goals"],
  [["history", "journal", "record"], "history"],
  [["owner"], "owners"],
  [["depositar", "support"], "custody"],
  [["liabilit"], "liabilities"],
  [["asset", "balance", "position"], "assets"],
  [["ostrel"], "ostrel-data"],
  [["reference", "contract", "mcp_status"], "system"],
];

export function toolDomain(name: string): string {
  for (const [parts, domain] of domainRules) {
    if (parts.some((part) => name.includes(part))) return domain;
  }
  return "portfolio";
}

function collapse(text: string): string {
  return text.replace(/\s+/g, " ").trim();
}

/** The first sentence of a description, at most 480 characters. */
export function toolPurpose(description: string): string {
  const end = /[.!?]\s/.exec(description);
  const sentence = collapse(end === null ? description : description.slice(0, end.index + 1));
  return sentence.length > 480 ? `${sentence.slice(0, 477).trimEnd()}...` : sentence;
}

/** The dotted paths of an input schema's required members, nested required objects expanded. */
export function requiredInputPaths(schema: unknown, parent = ""): string[] {
  if (!isRecord(schema) || !Array.isArray(schema.required)) return [];
  const properties = isRecord(schema.properties) ? schema.properties : {};
  const paths: string[] = [];
  for (const name of schema.required) {
    if (typeof name !== "string") continue;
    const path = parent === "" ? name : `${parent}.${name}`;
    const property = properties[name];
    if (isRecord(property) && Array.isArray(property.required) && property.required.length > 0) {
      paths.push(...requiredInputPaths(property, path));
    } else {
      paths.push(path);
    }
  }
  return paths;
}

export function toolCatalogueRows(descriptors: readonly McpToolDescriptor[]): ToolCatalogueRow[] {
  return descriptors.map((descriptor) => ({
    name: descriptor.name,
    purpose: toolPurpose(descriptor.description),
    guidance: collapse(descriptor.selectionGuidance ?? ""),
    domain: toolDomain(descriptor.name),
    access: descriptor.permission,
    orchestration: descriptor.orchestration,
    requiredInputs: requiredInputPaths(descriptor.inputSchema),
  }));
}

const catalogueLimit = 50_000;

/** The catalogue text the tool-selection prompt carries in place of the full descriptors. */
export function compactToolCatalog(contract: ToolContract, descriptors: readonly McpToolDescriptor[] = contract.catalog): string {
  let text = toolCatalogueRows(descriptors)
    .map((row) =>
      [
        row.name,
        row.domain,
        row.access,
        row.orchestration,
        row.requiredInputs.length > 0 ? row.requiredInputs.join(",") : "-",
        row.purpose,
        row.guidance === "" ? "-" : row.guidance,
      ].join("|"),
    )
    .join("\n");
  const notes = contract.inputObjectNotes(descriptors);
  if (notes.length > 0) text += `\nInput object notes:\n${JSON.stringify(notes)}`;
  text += contract.readOutputFieldSummary(descriptors);
  if (text.length > catalogueLimit) throw new Error(`MCP_COMPACT_CATALOG_TOO_LARGE:${text.length}`);
  return text;
}

/** Every descriptor reduced to what an MCP client sees, in catalogue order. */
export function listPublicMcpTools(descriptors: readonly McpToolDescriptor[]) {
  return descriptors.map((descriptor) => ({
    name: descriptor.name,
    title: descriptor.title,
    description: descriptor.description,
    inputSchema: descriptor.inputSchema,
    outputSchema: descriptor.outputSchema,
    annotations: descriptor.annotations,
    _meta: descriptor._meta,
  }));
}

// ---------------------------------------------------------------------------
// Schema dialects

const mapKeywords = ["properties", "patternProperties", "$defs", "definitions", "dependentSchemas"];
const singleKeywords = ["items", "additionalProperties", "contains", "propertyNames", "not", "if", "then", "else"];
const listKeywords = ["anyOf", "oneOf", "allOf", "prefixItems"];
const combinators = ["anyOf", "oneOf", "allOf"];

type NodeConverter = (node: JsonObject, path: string, toolName: string) => JsonObject;

/** Converts children before their parent; members of properties add ".name", combinator members keep the path. */
function convertNode(node: unknown, path: string, toolName: string, convert: NodeConverter): unknown {
  if (!isRecord(node)) return node;
  const result: JsonObject = {};
  for (const [key, member] of Object.entries(node)) {
    if (mapKeywords.includes(key) && isRecord(member)) {
      const mapped: JsonObject = {};
      for (const [name, child] of Object.entries(member)) {
        const childPath = key === "properties" ? `${path}.${name}` : `${path}.${key}.${name}`;
        mapped[name] = convertNode(child, childPath, toolName, convert);
      }
      result[key] = mapped;
    } else if (singleKeywords.includes(key) && isRecord(member)) {
      result[key] = convertNode(member, `${path}.${key}`, toolName, convert);
    } else if (listKeywords.includes(key) && Array.isArray(member)) {
      const childPath = combinators.includes(key) ? path : `${path}.${key}`;
      result[key] = member.map((child) => convertNode(child, childPath, toolName, convert));
    } else {
      result[key] = member;
    }
  }
  return convert(result, path, toolName);
}

const nullableTypes = ["object", "array", "string", "number", "integer", "boolean"];

const gemmaNode: NodeConverter = (node) => {
  const keys = Object.keys(node);
  if (!keys.includes("anyOf") || !keys.every((key) => ["anyOf", "description", "title", "default"].includes(key))) {
    return node;
  }
  const members = node.anyOf;
  if (!Array.isArray(members) || members.length !== 2) return node;
  const nullIndex = members.findIndex((member) => deepEqual(member, { type: "null" }));
  if (nullIndex < 0) return node;
  const other = members[1 - nullIndex];
  if (!isRecord(other) || typeof other.type !== "string" || !nullableTypes.includes(other.type)) return node;
  const result: JsonObject = { ...other };
  for (const key of ["description", "title", "default"]) {
    if (Object.hasOwn(node, key)) result[key] = node[key];
  }
  result.nullable = true;
  return result;
};

const plainStringSentence = "Emit a plain JSON string value, never an object, locale map, reference wrapper or value wrapper.";
const categorySentence =
  "Optional real-estate use category. Emit only when the exact request states the use; never default to other.";

function withSentence(description: unknown, sentence: string): string {
  return typeof description === "string" && description !== "" ? `${description} ${sentence}` : sentence;
}

const qwenNode: NodeConverter = (node, path, toolName) => {
  let result = node;
  const isString = node.type === "string" || (Array.isArray(node.type) && node.type.includes("string"));
  if (isString && path.startsWith("$.values.")) {
    result = { ...result, description: withSentence(result.description, plainStringSentence) };
    if (toolName === "create_asset" && path === "$.values.category") {
      result.description = withSentence(result.description, categorySentence);
    }
  }
  if (
    isRecord(result.properties) &&
    typeof result.description === "string" &&
    result.description.startsWith("Allowed fields by ") &&
    Array.isArray(result.anyOf) &&
    result.anyOf.every((member) => isRecord(member) && isRecord(member.properties))
  ) {
    const { anyOf: _variants, ...rest } = result;
    const required = Array.isArray(result.required) ? result.required : [];
    result = {
      ...rest,
      description: `${result.description} Required properties are exactly ${JSON.stringify(required)}. Every other property is optional and must be omitted unless the exact request supplies it. The canonical host schema retains the complete variant applicability constraints.`,
    };
  }
  return result;
};

/** Rewrites each definition's parameter schema into the model's native dialect. */
export function convertToolSchemaDialect(
  definitions: readonly AiToolDefinition[],
  dialect: ToolSchemaDialect = "json-schema",
): AiToolDefinition[] {
  if (dialect === "json-schema") return [...definitions];
  const convert = dialect === "gemma" ? gemmaNode : qwenNode;
  return definitions.map((definition) => ({
    ...definition,
    function: {
      ...definition.function,
      parameters: convertNode(definition.function.parameters, "$", definition.function.name, convert),
    },
  }));
}

// ---------------------------------------------------------------------------
// Evidence snapshots

/** The snapshot key of a tool result envelope, or undefined when the value is not one. */
export function evidenceSnapshotKey(value: unknown): string | undefined {
  if (!isRecord(value)) return undefined;
  const { documentSessionId, documentRevision, primaryCurrency, referenceDate } = value;
  if (typeof documentSessionId !== "string" || documentSessionId === "") return undefined;
  if (typeof documentRevision !== "number" || !Number.isInteger(documentRevision) || documentRevision < 0) return undefined;
  if (typeof primaryCurrency !== "string" || primaryCurrency === "") return undefined;
  if (typeof referenceDate !== "string" || !isCalendarDate(referenceDate)) return undefined;
  return JSON.stringify([documentSessionId, documentRevision, primaryCurrency, referenceDate]);
}

export function sameEvidenceSnapshot(a: unknown, b: unknown): boolean {
  const key = evidenceSnapshotKey(a);
  return key !== undefined && key === evidenceSnapshotKey(b);
}

/** The entries whose result has the snapshot of the last entry's result. */
export function latestSnapshotEntries<T extends { result: unknown }>(entries: readonly T[]): T[] {
  if (entries.length === 0) return [];
  const last = entries[entries.length - 1].result;
  return entries.filter((entry) => sameEvidenceSnapshot(entry.result, last));
}

/** The snapshot key of the open document as it is now. */
export function currentSnapshotKey(context: McpApplicationContext, today: string = todayIsoDate()): string | undefined {
  if (context.document === null || context.document === undefined) return undefined;
  return evidenceSnapshotKey({
    documentSessionId: context.documentSessionId,
    documentRevision: context.documentRevision,
    primaryCurrency: context.document.primaryCurrency,
    referenceDate: today,
  });
}

/** A tool message's content as the result it carries (an evidence wrapper stands for its result). */
export function toolMessageResult(content: string, calledTool: string): unknown {
  let parsed: unknown;
  try {
    parsed = JSON.parse(content);
  } catch {
    return undefined;
  }
  if (isRecord(parsed) && parsed.currentPortfolioEvidence === true && parsed.sourceTool === calledTool) {
    return parsed.result;
  }
  return parsed;
}

/** Each tool message with the name of the tool whose call it answers, in conversation order. */
export function answeredToolCalls(messages: readonly AiChatMessage[]): { tool: string; content: string }[] {
  const names = new Map<string, string>();
  const answered: { tool: string; content: string }[] = [];
  for (const message of messages) {
    if (message.role === "assistant") {
      for (const call of message.toolCalls ?? []) names.set(call.id, call.name);
    } else if (message.role === "tool" && typeof message.toolCallId === "string") {
      const tool = names.get(message.toolCallId);
      if (tool !== undefined) answered.push({ tool, content: message.content });
    }
  }
  return answered;
}

const familyTargets: Record<string, { discovery: string; identifier: string; inValues: boolean }> = {
  update_asset: { discovery: "list_assets", identifier: "id", inValues: true },
  update_liability: { discovery: "list_liabilities", identifier: "id", inValues: true },
  record_balance_operation: { discovery: "list_assets", identifier: "assetId", inValues: false },
};

function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== "";
}

/** The arguments with the item's family filled in from a fresh discovery result, when one lists it. */
export function inferFamilyArgument(
  toolName: string,
  args: unknown,
  messages: readonly AiChatMessage[],
  context: McpApplicationContext,
  today: string = todayIsoDate(),
): unknown {
  const target = familyTargets[toolName];
  if (target === undefined || !isRecord(args)) return args;
  const values = isRecord(args.values) ? args.values : undefined;
  const current = target.inValues ? values?.family : args.family;
  const identifier = args[target.identifier];
  if (isSet(current) || typeof identifier !== "string" || identifier === "") return args;
  const snapshot = currentSnapshotKey(context, today);
  if (snapshot === undefined) return args;
  for (const answer of answeredToolCalls(messages)) {
    if (answer.tool !== target.discovery) continue;
    const result = toolMessageResult(answer.content, answer.tool);
    if (evidenceSnapshotKey(result) !== snapshot) continue;
    const data = (result as JsonObject).data;
    const items = isRecord(data) && Array.isArray(data.items) ? data.items : [];
    const item = items.find((candidate) => isRecord(candidate) && candidate.id === identifier);
    if (isRecord(item) && typeof item.family === "string" && item.family !== "") {
      if (target.inValues) return { ...args, values: { ...(values ?? {}), family: item.family } };
      return { ...args, family: item.family };
    }
  }
  return args;
}

// ---------------------------------------------------------------------------
// Walking values with their schema

export type SchemaValueVisitor = (value: unknown, schema: JsonObject, path: string, memberName: string) => void;

/** Visits every value with the schema node that describes it. */
export function walkSchemaValues(value: unknown, schema: unknown, visitor: SchemaValueVisitor): void {
  const root = schema;
  const definitions = isRecord(root) ? root.$defs : undefined;
  const walk = (current: unknown, node: unknown, path: string, memberName: string, depth: number): void => {
    if (current === undefined || depth > 128 || !isRecord(node)) return;
    if (typeof node.$ref === "string") {
      walk(current, resolveSchemaReference(root, node.$ref), path, memberName, depth + 1);
    }
    if (Array.isArray(node.anyOf)) {
      for (const member of node.anyOf) {
        if (!isRecord(member)) continue;
        const check = definitions === undefined ? member : { ...member, $defs: definitions };
        if (validateJsonSchema(current, check) === undefined) walk(current, member, path, memberName, depth + 1);
      }
    }
    visitor(current, node, path, memberName);
    if (Array.isArray(current) && node.items !== undefined) {
      current.forEach((element, index) => walk(element, node.items, `${path}[${index}]`, "", depth + 1));
    }
    if (isRecord(current)) {
      const properties = isRecord(node.properties) ? node.properties : {};
      for (const [name, child] of Object.entries(properties)) {
        walk(current[name], child, `${path}.${name}`, name, depth + 1);
      }
      if (isRecord(node.additionalProperties)) {
        for (const [name, member] of Object.entries(current)) {
          if (!Object.hasOwn(properties, name)) walk(member, node.additionalProperties, `${path}.*`, "", depth + 1);
        }
      }
    }
  };
  walk(value, schema, "$", "", 0);
}

export interface FreshReferenceViolation {
  field: string;
  reason: "fresh-reference-required";
}

function collectFreshIdentifiers(
  messages: readonly AiChatMessage[],
  contract: ToolContract,
  snapshot: string | undefined,
): Set<string> {
  const fresh = new Set<string>();
  if (snapshot === undefined) return fresh;
  for (const answer of answeredToolCalls(messages)) {
    const descriptor = contract.getTool(answer.tool);
    if (descriptor === undefined || descriptor.permission === "status") continue;
    if (answer.tool === "get_tool_contract" || answer.tool === "get_reference_data") continue;
    const result = toolMessageResult(answer.content, answer.tool);
    if (evidenceSnapshotKey(result) !== snapshot) continue;
    walkSchemaValues(result, descriptor.outputSchema, (value, _node, path, name) => {
      if (!path.startsWith("$.data.")) return;
      if ((name === "id" || name.endsWith("Id")) && typeof value === "string" && value !== "") fresh.add(value);
      if ((name === "ids" || name.endsWith("Ids")) && Array.isArray(value)) {
        for (const item of value) if (typeof item === "string" && item !== "") fresh.add(item);
      }
    });
  }
  return fresh;
}

/** The first existing-entity reference in the arguments that no fresh tool result supplied. */
export function checkFreshReferences(
  args: unknown,
  inputSchema: unknown,
  messages: readonly AiChatMessage[],
  context: McpApplicationContext,
  contract: ToolContract,
  today: string = todayIsoDate(),
): FreshReferenceViolation | undefined {
  const fresh = collectFreshIdentifiers(messages, contract, currentSnapshotKey(context, today));
  let found: FreshReferenceViolation | undefined;
  walkSchemaValues(args, inputSchema, (value, node, path) => {
    if (found !== undefined || node["x-nestkeep-reference"] !== "existing") return;
    if (typeof value !== "string" || !fresh.has(value)) found = { field: path, reason: "fresh-reference-required" };
  });
  return found;
}
