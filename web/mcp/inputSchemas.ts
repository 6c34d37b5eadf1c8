// Conventions of the input schemas: closed argument objects, existing
// identifiers, paging, detail.

import { maximumFieldValue } from "../dialogs/decimalInput";
import type { JsonSchema } from "./schemaBuilder";

export const referenceDescription =
  "Existing document identifier: copy from fresh MCP evidence in the current document session and revision. Never infer it from a name.";

export function inputObject(properties: Readonly<Record<string, JsonSchema>>, required: readonly string[] = []): JsonSchema {
  return {
    type: "object",
    properties,
    ...(required.length > 0 ? { required: [...required] } : {}),
    additionalProperties: false,
  };
}

export function reference(description: string = referenceDescription): JsonSchema {
  return { type: "string", description, "x-nestkeep-reference": "existing" };
}

export const cursorInput: JsonSchema = {
  type: "string",
  pattern: "^[0-9]+$",
  description:
    "Opaque decimal cursor returned by the preceding page; omit for the first page. The handler requires a safe non-negative integer. Never invent or encode a missing cursor as a string sentinel.",
};
export const limitInput: JsonSchema = { type: "integer", minimum: 1, maximum: 100, default: 10 };
export const detailInput: JsonSchema = { type: "string", enum: ["summary", "full"], default: "summary" };

export const pagingInputs = { cursor: cursorInput, limit: limitInput };
export const listInputs = { ...pagingInputs, detail: detailInput };

type SchemaNode = Readonly<Record<string, unknown>>;

const isNode = (value: unknown): value is SchemaNode => typeof value === "object" && value !== null && !Array.isArray(value);

function isNumeric(node: SchemaNode): boolean {
  const types = Array.isArray(node.type) ? node.type : [node.type];
  return types.includes("number") || types.includes("integer");
}

const nestedSchemas = ["items", "additionalProperties", "not", "if", "then", "else", "contains", "propertyNames"] as const;
const schemaLists = ["anyOf", "oneOf", "allOf", "prefixItems"] as const;
const schemaMaps = ["properties", "patternProperties", "$defs"] as const;

function mapValues(record: unknown): unknown {
  if (!isNode(record)) return record;
  return Object.fromEntries(Object.entries(record).map(([key, value]) => [key, boundNumericInputs(value as JsonSchema)]));
}

/**
 * The schema with every number it accepts bounded by the number field's own
 * ceiling (2^53 - 1) on both sides, unless a bound of its own is narrower:
 * an amount beyond it can only be a mistake, and sums of such amounts
 * overflow to infinity.
 */
export function boundNumericInputs(schema: JsonSchema): JsonSchema {
  if (!isNode(schema)) return schema;
  const out: Record<string, unknown> = { ...schema };
  if (isNumeric(schema)) {
    if (typeof schema.maximum !== "number" || schema.maximum > maximumFieldValue) out.maximum = maximumFieldValue;
    const lower = typeof schema.exclusiveMinimum === "number" ? schema.exclusiveMinimum : schema.minimum;
    if (typeof lower !== "number" || lower < -maximumFieldValue) out.minimum = -maximumFieldValue;
  }
  for (const key of nestedSchemas) if (isNode(schema[key])) out[key] = boundNumericInputs(schema[key] as JsonSchema);
  for (const key of schemaLists) {
    const list = schema[key];
    if (Array.isArray(list)) out[key] = list.map((item) => boundNumericInputs(item as JsonSchema));
  }
  for (const key of schemaMaps) if (isNode(schema[key])) out[key] = mapValues(schema[key]);
  return out as JsonSchema;
}
