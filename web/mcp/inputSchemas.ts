// Conventions of the input schemas: closed argument objects, existing
// identifiers, paging, detail.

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
