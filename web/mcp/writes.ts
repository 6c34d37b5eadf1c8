// Write tools: the portfolio's own properties, owners and depositaries, and
// the state of an investment goal. Each handler works on the executor's
// private copy and returns the normalised new document with its result.

import { createDepositary, createOwner, normalizeVoreviDocument } from "../document";
import type { Depositary, Owner, VoreviDocument } from "../document/types";
import { depositaryRecord, depositarySchema, ownerRecord, ownerSchema } from "./discovery";
import type { WriteOutcome } from "./executor";
import { inputObject, reference } from "./inputSchemas";
import { requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

// --- Inputs ---------------------------------------------------------------------------

export const writeIdentityInputs: Readonly<Record<string, JsonSchema>> = {
  documentSessionId: { type: "string", description: "Current document session identifier returned by get_mcp_status." },
  expectedRevision: { type: "integer", minimum: 0, description: "Current document revision; stale revisions are rejected." },
};

export function writeInput(properties: Readonly<Record<string, JsonSchema>>, required: readonly string[]): JsonSchema {
  return inputObject({ ...writeIdentityInputs, ...properties }, ["documentSessionId", "expectedRevision", ...required]);
}

const onlyStated = "Supply only what the user stated; never invent, derive or default a value.";
const countryCode: JsonSchema = {
  type: "string",
  pattern: "^[A-Za-z]{2}$",
  description: "ISO 3166-1 alpha-2 country code. Include the two-letter code when the request explicitly supplies a country.",
};
const optionalDate = (sentence: string): JsonSchema => ({
  anyOf: [{ type: "string", format: "date" }, { type: "string", maxLength: 0 }],
  description: `${sentence} Optional ISO calendar date; empty means unknown. Future dates are accepted. Descriptive only: does not bound history or alter calculations.`,
});

function valuesSchema(properties: Readonly<Record<string, JsonSchema>>, required: readonly string[]): JsonSchema {
  return {
    type: "object",
    properties,
    ...(required.length > 0 ? { required: [...required] } : { minProperties: 1 }),
    additionalProperties: false,
    description: onlyStated,
  };
}

const ownerValues = {
  name: { type: "string", minLength: 1 },
  description: { type: "string", description: "Never copy the name into the description." },
  type: { type: "string", enum: ["individual", "company"] },
  address: { type: "string" },
  countryCode,
  notes: { type: "string" },
};
const depositaryValues = {
  relationshipStartDate: optionalDate("Start of the relationship with the establishment."),
  name: { type: "string", minLength: 1 },
  description: { type: "string", description: "Never copy the name into the description." },
  address: { type: "string" },
  countryCode,
  notes: { type: "string" },
};

export const createOwnerInput = writeInput({ values: valuesSchema(ownerValues, ["name"]) }, ["values"]);
export const updateOwnerInput = writeInput({ id: reference(), values: valuesSchema(ownerValues, []) }, ["id", "values"]);
export const createDepositaryInput = writeInput({ values: valuesSchema(depositaryValues, ["name"]) }, ["values"]);
export const updateDepositaryInput = writeInput({ id: reference(), values: valuesSchema(depositaryValues, []) }, ["id", "values"]);

export const portfolioPropertyNames = ["name", "primaryCurrency", "voreviAnalysisCountryCode", "voreviGoal", "passiveIncomeMonthlyGoal"] as const;
export const updatePortfolioPropertiesInput = writeInput(
  {
    values: valuesSchema(
      {
        name: { type: "string" },
        primaryCurrency: { type: "string", pattern: "^[A-Za-z]{3}$" },
        voreviAnalysisCountryCode: countryCode,
        voreviGoal: { type: "number", minimum: 0 },
        passiveIncomeMonthlyGoal: { type: "number", minimum: 0 },
      },
      [],
    ),
  },
  ["values"],
);
export const setGoalStateInput = writeInput({ id: reference(), state: { type: "string", enum: ["active", "paused"] } }, ["id", "state"]);

// --- Handlers ---------------------------------------------------------------------------

function readValues(args: Args): Record<string, unknown> {
  const values = args.values;
  if (typeof values !== "object" || values === null || Array.isArray(values) || Object.keys(values).length === 0) {
    throwMcpError("INVALID_ARGUMENT", "A non-empty values object is required.");
  }
  return values as Record<string, unknown>;
}

/** The members of `values` a write may set: never the identity, the creation time, permissions or pictures. */
function writable(values: Record<string, unknown>): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(values)) {
    if (key === "id" || key === "createdAt" || key === "mcpPermissions" || key === "imageDataUrl") continue;
    Object.defineProperty(out, key, { value, enumerable: true, writable: true, configurable: true });
  }
  return out;
}

const nowIso = () => new Date().toISOString();

function entityWrite<T extends { id: string }>(
  document: VoreviDocument,
  collection: "owners" | "depositaries",
  label: string,
  args: Args,
  create: (() => T) | undefined,
): { document: VoreviDocument; id: string } {
  const values = writable(readValues(args));
  const items = document[collection] as unknown as readonly T[];
  let base: T;
  let next: readonly T[];
  if (create) {
    base = create();
    const element = { ...base, ...values, updatedAt: nowIso() } as T;
    next = [...items, element];
  } else {
    const id = requiredText(args, "id");
    const index = items.findIndex((item) => item.id === id);
    if (index < 0) throwMcpError("NOT_FOUND", `${label} not found.`);
    base = items[index];
    next = items.map((item, position) => (position === index ? ({ ...base, ...values, updatedAt: nowIso() } as T) : item));
  }
  let written: VoreviDocument = { ...document, [collection]: next };
  if (create && collection === "owners" && !document.primaryOwnerId) written = { ...written, primaryOwnerId: base.id };
  return { document: normalizeVoreviDocument(written), id: base.id };
}

function readBack<T extends { id: string }>(items: readonly T[], id: string, label: string): T {
  const found = items.find((item) => item.id === id);
  if (!found) throwMcpError("INTERNAL_ERROR", `${label} could not be read back.`);
  return found;
}

export const writeHandlers: Readonly<Record<string, (copy: VoreviDocument, args: Args) => WriteOutcome>> = {
  update_portfolio_properties: (copy, args) => {
    const values = readValues(args);
    const updated = portfolioPropertyNames.filter((name) => Object.hasOwn(values, name));
    const next: Record<string, unknown> = { ...copy };
    for (const name of updated) next[name] = values[name];
    return { document: normalizeVoreviDocument(next), result: { updated } };
  },
  create_owner: (copy, args) => {
    const { document, id } = entityWrite<Owner>(copy, "owners", "Owner", args, () => createOwner());
    return { document, result: ownerRecord(readBack(document.owners, id, "Owner")) };
  },
  update_owner: (copy, args) => {
    const { document, id } = entityWrite<Owner>(copy, "owners", "Owner", args, undefined);
    return { document, result: ownerRecord(readBack(document.owners, id, "Owner")) };
  },
  create_depositary: (copy, args) => {
    const { document, id } = entityWrite<Depositary>(copy, "depositaries", "Depositary", args, () => createDepositary());
    return { document, result: depositaryRecord(readBack(document.depositaries, id, "Depositary")) };
  },
  update_depositary: (copy, args) => {
    const { document, id } = entityWrite<Depositary>(copy, "depositaries", "Depositary", args, undefined);
    return { document, result: depositaryRecord(readBack(document.depositaries, id, "Depositary")) };
  },
  set_investment_goal_state: (copy, args) => {
    const id = requiredText(args, "id");
    const state = args.state;
    if (state !== "active" && state !== "paused") throwMcpError("INVALID_ARGUMENT", "state is invalid.");
    const goals = copy.investmentGoals ?? [];
    const index = goals.findIndex((goal) => goal.id === id);
    if (index < 0) throwMcpError("NOT_FOUND", "Investment goal not found.");
    if (goals[index].state === state) return { document: copy, result: { id, state } };
    const next = { ...copy, investmentGoals: goals.map((goal, position) => (position === index ? { ...goal, state } : goal)) };
    return { document: normalizeVoreviDocument(next), result: { id, state } };
  },
};

export const updatePortfolioPropertiesSchema = s.object({ updated: s.array(s.enum(portfolioPropertyNames)) });
export const goalStateSchema = s.object({ id: s.string(), state: s.enum(["active", "paused"]) });
export { ownerSchema, depositarySchema };
