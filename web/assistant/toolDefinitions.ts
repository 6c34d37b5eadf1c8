// Tool definitions as the model is offered them: one function definition per
// tool, kept within the policy's token budget; the stable enum values (family,
// property type, category) that the request's own words resolve for a new
// record; and the schemas of schema-constrained write generation, with the
// session and revision pinned and the optional business fields narrowed.
// Every function here leaves its inputs unchanged.

import type { AiToolDefinition } from "../local-ai/chatTypes";
import { foldForMatching, type IdentifierLabels, propertyTypeOnlyInQuotedName } from "./agentStrategies";
import { estimateToolTokens } from "./contextBudget";
import { isRecord, type JsonObject } from "./jsonValues";
import type { ToolSchemaDialect } from "./modelRegistry";
import { isMutationTool, type McpApplicationContext, type McpToolDescriptor } from "./toolContract";
import { convertToolSchemaDialect } from "./toolCatalogue";

export const optionalFieldsRule =
  " Every schema-optional business field is opt-in: include iff requested; otherwise omit. Never copy adjacent fresh evidence. Never infer a typical value, enum member or default.";


/** The function definition of a tool; writes carry the opt-in rule for optional fields. */
export function toolDefinitionFor(tool: McpToolDescriptor): AiToolDefinition {
  return {
    type: "function",
    function: {
      name: tool.name,
      description: isMutationTool(tool) ? `${tool.description}${optionalFieldsRule}` : tool.description,
      parameters: tool.inputSchema,
    },
  };
}

/**
 * The definitions of the tools that fit the budget, in order. Strict budgeting
 * fails with "AI_CONTEXT_LIMIT" at the first tool that does not fit; lenient
 * budgeting skips it and goes on (a later, smaller one may still fit).
 */
export function budgetToolDefinitions(tools: readonly McpToolDescriptor[], budget: number, strict: boolean): AiToolDefinition[] {
  const kept: AiToolDefinition[] = [];
  for (const tool of tools) {
    const definition = toolDefinitionFor(tool);
    if (estimateToolTokens([...kept, definition]) <= budget) kept.push(definition);
    else if (strict) throw new Error("AI_CONTEXT_LIMIT");
  }
  return kept;
}

// ---------------------------------------------------------------------------
// Create enums

/** The folded runs of letters and digits of a text, a final "s" or "x" dropped from tokens longer than four characters. */
export function matchingTokens(text: string, locale: string): string[] {
  const tokens = foldForMatching(text, locale).match(/[\p{L}\p{N}]+/gu) ?? [];
  return tokens.map((token) => (token.length > 4 && /[sx]$/.test(token) ? token.slice(0, -1) : token));
}

/** True when every token of the label is among the text's, or one of its tokens of seven characters or more is. */
export function labelMentioned(text: string, label: string, locale: string): boolean {
  const labelTokens = matchingTokens(label, locale);
  if (labelTokens.length === 0) return false;
  const textTokens = new Set(matchingTokens(text, locale));
  if (labelTokens.every((token) => textTokens.has(token))) return true;
  return labelTokens.some((token) => token.length >= 7 && textTokens.has(token));
}

const quotedSpans = /«[^»]*»|“[^”]*”|"[^"]*"/g;

/** The folded words of a text, split at everything that is not a letter or a digit. */
function foldedWords(text: string, locale: string): string[] {
  return foldForMatching(text, locale).match(/[\p{L}\p{N}]+/gu) ?? [];
}

/** True when the label's words occur in the text as whole consecutive words ("warehouse" holds no "house"). */
function occursAsWords(words: readonly string[], label: string, locale: string): boolean {
  const wanted = foldedWords(label, locale);
  if (wanted.length === 0) return false;
  for (let start = 0; start + wanted.length <= words.length; start += 1) {
    if (wanted.every((word, offset) => words[start + offset] === word)) return true;
  }
  return false;
}

export type CreateEnums = Partial<Record<"values.family" | "values.propertyType" | "values.category", string>>;

/**
 * The stable enum values the request's own wording names for a new record:
 * a liability family for `create_liability`; for `create_asset` an asset
 * family (label or alias), and a real-estate property type and category named
 * outside quoted text as whole words ("other" never counts). A conflict, or
 * more than one candidate, resolves nothing.
 */
export function resolveCreateEnums(request: string, toolName: string, labels: IdentifierLabels): CreateEnums {
  const locale = labels.locale;
  if (toolName === "create_liability") {
    const families = Object.entries(labels.liabilityFamilies).filter(([, label]) => labelMentioned(request, label, locale));
    return families.length === 1 ? { "values.family": families[0][0] } : {};
  }
  if (toolName !== "create_asset") return {};
  const aliases = labels.assetFamilyAliases as Record<string, readonly string[]>;
  const families = Object.entries(labels.assetFamilies)
    .filter(([family, label]) => labelMentioned(request, label, locale) || (aliases[family] ?? []).some((alias) => labelMentioned(request, alias, locale)))
    .map(([family]) => family);
  const enums: CreateEnums = {};
  if (families.length === 1) enums["values.family"] = families[0];
  const outside = foldedWords(request.replace(quotedSpans, " "), locale);
  const realEstate = (field: "values.propertyType" | "values.category", table: Record<string, string>): boolean => {
    const found = Object.entries(table).filter(([id, label]) => id !== "other" && occursAsWords(outside, label, locale));
    if (found.length !== 1) return true;
    if (enums["values.family"] !== undefined && enums["values.family"] !== "real_estate") return false;
    enums["values.family"] = "real_estate";
    enums[field] = found[0][0];
    return true;
  };
  if (!realEstate("values.propertyType", labels.realEstatePropertyTypes)) return {};
  if (!realEstate("values.category", labels.realEstateCategories)) return {};
  const ordered: CreateEnums = {};
  for (const key of ["values.family", "values.propertyType", "values.category"] as const) if (enums[key] !== undefined) ordered[key] = enums[key];
  return ordered;
}

// ---------------------------------------------------------------------------
// Value fields and write-argument schemas

const copy = <T>(value: T): T => structuredClone(value);

function valuesOf(schema: unknown): JsonObject | undefined {
  if (!isRecord(schema) || !isRecord(schema.properties)) return undefined;
  const values = schema.properties.values;
  return isRecord(values) && isRecord(values.properties) ? values : undefined;
}

const fieldOf = (path: string) => (path.startsWith("values.") ? path.slice("values.".length) : undefined);

/** The schema with the enums pinned as `const` on the value fields, and the variants that contradict them dropped. */
export function pinValueFields(schema: JsonObject, enums: CreateEnums): JsonObject {
  const entries = Object.entries(enums).filter((entry): entry is [string, string] => typeof entry[1] === "string");
  if (entries.length === 0) return schema;
  const result = copy(schema);
  const values = valuesOf(result);
  if (values === undefined) return result;
  const properties = values.properties as JsonObject;
  const pins = entries.map(([path, value]) => [fieldOf(path), value] as const).filter(([field]) => field !== undefined && Object.hasOwn(properties, field)) as [string, string][];
  for (const [field, value] of pins) {
    const own = properties[field];
    properties[field] = isRecord(own) ? { ...own, const: value } : { const: value };
  }
  if (Array.isArray(values.anyOf)) {
    const variants = values.anyOf.filter((variant) => {
      if (!isRecord(variant) || !isRecord(variant.properties)) return true;
      const variantProperties = variant.properties;
      return pins.every(([field, value]) => {
        const own = variantProperties[field];
        return !isRecord(own) || !Object.hasOwn(own, "const") || own.const === value;
      });
    });
    values.anyOf = variants;
    for (const variant of variants) {
      if (!isRecord(variant) || !isRecord(variant.properties)) continue;
      for (const [field, value] of pins) {
        const own = variant.properties[field];
        if (isRecord(own)) variant.properties[field] = { ...own, const: value };
      }
    }
  }
  return result;
}

/** The schema without the named value fields, in the value fields and in every variant. */
export function removeValueFields(schema: JsonObject, names: readonly string[]): JsonObject {
  const result = copy(schema);
  const values = valuesOf(result);
  if (values === undefined) return result;
  const strip = (object: JsonObject) => {
    if (isRecord(object.properties)) for (const name of names) delete object.properties[name];
    if (Array.isArray(object.required)) object.required = object.required.filter((name) => !names.includes(name as string));
  };
  strip(values);
  if (Array.isArray(values.anyOf)) for (const variant of values.anyOf) if (isRecord(variant)) strip(variant);
  return result;
}

/**
 * The exact argument schema of a schema-constrained write: the parameters in
 * the model's dialect with the session and the revision pinned to the current
 * ones, and the tool's own value variants completed from the converted fields.
 */
export function exactWriteArgumentSchema(definition: AiToolDefinition, dialect: ToolSchemaDialect, context: McpApplicationContext): JsonObject {
  const own = definition.function.parameters;
  const [converted] = convertToolSchemaDialect([definition], dialect);
  const schema = copy(converted.function.parameters) as JsonObject;
  if (!isRecord(own) || !isRecord(own.properties) || !isRecord(schema.properties)) return schema;
  const properties = schema.properties;
  if (isRecord(properties.documentSessionId)) properties.documentSessionId = { ...properties.documentSessionId, const: context.documentSessionId };
  if (isRecord(properties.expectedRevision)) properties.expectedRevision = { ...properties.expectedRevision, const: context.documentRevision };
  const ownValues = own.properties.values;
  const convertedValues = properties.values;
  if (isRecord(ownValues) && Array.isArray(ownValues.anyOf) && isRecord(convertedValues) && isRecord(convertedValues.properties)) {
    const fields = convertedValues.properties;
    convertedValues.anyOf = copy(ownValues.anyOf).map((variant) => {
      if (!isRecord(variant) || !isRecord(variant.properties)) return variant;
      const completed: JsonObject = {};
      for (const [name, definitionOfField] of Object.entries(variant.properties)) {
        completed[name] = isRecord(definitionOfField) && isRecord(fields[name]) ? { ...fields[name], ...definitionOfField } : definitionOfField;
      }
      return { ...variant, properties: completed };
    });
  }
  return schema;
}

/** The schema-optional "values.<field>" paths that apply to a candidate's values. */
export function optionalBusinessPaths(candidate: unknown, schema: JsonObject): string[] {
  if (!isRecord(candidate) || !isRecord(candidate.values)) return [];
  const values = valuesOf(schema);
  if (values === undefined) return [];
  const given = candidate.values;
  let fields = Object.keys(values.properties as JsonObject);
  if (Array.isArray(values.anyOf)) {
    const consistent = values.anyOf.filter(
      (variant): variant is JsonObject =>
        isRecord(variant) &&
        isRecord(variant.properties) &&
        Object.entries(variant.properties).every(
          ([name, field]) => !isRecord(field) || !Object.hasOwn(field, "const") || !Object.hasOwn(given, name) || given[name] === field.const,
        ),
    );
    if (consistent.length > 0) fields = [...new Set(consistent.flatMap((variant) => Object.keys(variant.properties as JsonObject)))];
  }
  const required = Array.isArray(values.required) ? values.required : [];
  return fields.filter((field) => !required.includes(field)).map((field) => `values.${field}`);
}

/** The schema keeping only the required value fields and the admitted ones; with `makeRequired` the kept fields become required. */
export function narrowWriteArgumentSchema(schema: JsonObject, admittedPaths: readonly string[], makeRequired: boolean): JsonObject {
  const result = copy(schema);
  const values = valuesOf(result);
  if (values === undefined) return result;
  const required = Array.isArray(values.required) ? (values.required as string[]) : [];
  const kept = new Set([...required, ...admittedPaths.map(fieldOf).filter((field): field is string => field !== undefined)]);
  const keep = (properties: JsonObject) => {
    for (const name of Object.keys(properties)) if (!kept.has(name)) delete properties[name];
  };
  keep(values.properties as JsonObject);
  if (Array.isArray(values.anyOf)) for (const variant of values.anyOf) if (isRecord(variant) && isRecord(variant.properties)) keep(variant.properties);
  if (makeRequired) values.required = [...kept].filter((name) => Object.hasOwn(values.properties as JsonObject, name));
  return result;
}

/**
 * The `create_asset` definition as a generation iteration offers it: the
 * request's create enums pinned, `propertyType` removed when a property-type
 * word occurs only inside the quoted name, `category` removed unless the
 * request names exactly one category.
 */
export function shapeCreateAssetDefinition(definition: AiToolDefinition, request: string, labels: IdentifierLabels): AiToolDefinition {
  const enums = resolveCreateEnums(request, "create_asset", labels);
  let parameters = pinValueFields(definition.function.parameters as JsonObject, enums);
  const removed: string[] = [];
  if (propertyTypeOnlyInQuotedName(request, labels)) removed.push("propertyType");
  if (enums["values.category"] === undefined) removed.push("category");
  if (removed.length > 0) parameters = removeValueFields(parameters, removed);
  return { ...definition, function: { ...definition.function, parameters } };
}
