// Builds the JSON Schema values of the tool contract's output data. Every
// object is closed (`additionalProperties` false) and lists its required
// members, so a result with a member too many or too few fails the check.

export type JsonSchema = { readonly [key: string]: unknown };

const compositeKeys = ["const", "enum", "anyOf", "allOf", "oneOf", "not", "if", "$ref"];

function kindOf(value: unknown): "string" | "number" | "boolean" | "null" {
  if (value === null) return "null";
  if (typeof value === "string" || typeof value === "number" || typeof value === "boolean") return typeof value as "string" | "number" | "boolean";
  throw new Error("A schema literal must be a primitive value.");
}

export const jsonSchemaBuilder = {
  string(options: JsonSchema = {}): JsonSchema {
    return { ...options, type: "string" };
  },
  number(options: JsonSchema = {}): JsonSchema {
    return { ...options, type: "number" };
  },
  integer(options: JsonSchema = {}): JsonSchema {
    return { ...options, type: "integer" };
  },
  boolean(): JsonSchema {
    return { type: "boolean" };
  },
  literal(value: string | number | boolean | null): JsonSchema {
    if (value === null) return { type: "null", const: null };
    return { type: kindOf(value), const: value };
  },
  enum(values: readonly (string | number | boolean | null)[]): JsonSchema {
    if (values.length === 0) throw new Error("A schema enum must not be empty.");
    const kinds = [...new Set(values.map(kindOf))];
    return { type: kinds.length === 1 ? kinds[0] : kinds, enum: [...values] };
  },
  array(items: JsonSchema, options: JsonSchema = {}): JsonSchema {
    return { ...options, type: "array", items };
  },
  nullable(schema: JsonSchema): JsonSchema {
    const single = typeof schema.type === "string";
    if (single && !compositeKeys.some((key) => key in schema)) return { ...schema, type: [schema.type, "null"] };
    return { anyOf: [schema, { type: "null" }] };
  },
  object(
    required: Readonly<Record<string, JsonSchema>>,
    optional: Readonly<Record<string, JsonSchema>> = {},
    options: JsonSchema = {},
  ): JsonSchema {
    for (const name of Object.keys(optional)) {
      if (Object.prototype.hasOwnProperty.call(required, name)) {
        throw new Error("A schema property cannot be both required and optional.");
      }
    }
    return {
      ...options,
      type: "object",
      additionalProperties: false,
      properties: { ...required, ...optional },
      required: Object.keys(required),
    };
  },
  record(values: JsonSchema): JsonSchema {
    return { type: "object", additionalProperties: values };
  },
  union(...schemas: JsonSchema[]): JsonSchema {
    return { anyOf: schemas };
  },
  describe(schema: JsonSchema, description: string): JsonSchema {
    return { ...schema, description };
  },
};
