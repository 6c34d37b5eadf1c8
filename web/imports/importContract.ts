// The contract of an intelligent import: what the local model is told about
// the target (its positions, the family catalogue, the expected support
// figures), the reference data kept for the calculation tools (never shown to
// the model), the response schema (version 3, keys in declaration order), the
// user's additional information for the target, and the review and writing of
// the support's own observed figures. Plain data and pure functions.

import {
  findMatchingRuleItem,
  findUpdateTargetEntity,
  isLiabilityFamily,
  listUpdateItems,
  normalizeMatchingRules,
  resolveScheduleTarget,
  resolveUpdateTarget,
  setUpdatePreferences,
  updateFieldsByFamily,
  updatePreferencesFor,
} from "../document";
import type { Family, MatchingRule, Support, UpdateTarget, VoreviDocument } from "../document/types";
import { currencyFromUnit } from "./review";
import type { SupportObservationService } from "./review";

// ---------------------------------------------------------------------------
// Vocabularies

export const importPropertyFields = [
  "quantity",
  "purchasePrice",
  "currentValue",
  "shareCount",
  "purchasePricePerShare",
  "resaleValuePerShare",
  "balance",
  "manualRemainingPrincipal",
  "valuationDate",
] as const;
export type ImportPropertyField = (typeof importPropertyFields)[number];

export const importFamilies = [
  "real_estate",
  "scpi",
  "securities",
  "crypto",
  "precious_metals",
  "savings",
  "cash_investments",
  "other_assets",
  "real_estate_loans",
  "personal_loans",
  "unknown",
] as const;
export type ImportFamily = (typeof importFamilies)[number];

export const importMonetaryFields: readonly string[] = [
  "purchasePrice",
  "currentValue",
  "purchasePricePerShare",
  "resaleValuePerShare",
  "balance",
  "manualRemainingPrincipal",
];

export const supportObservationFields = ["openingDate", "depositAmount", "withdrawalAmount"] as const;
export type SupportObservationField = (typeof supportObservationFields)[number];

export const maximumImportHintCharacters = 4000;

const propertyDefinitions: Readonly<Record<ImportPropertyField, string>> = {
  quantity: "Number of units held, not a monetary value.",
  purchasePrice: "Average acquisition price per unit.",
  currentValue: "Current market price per unit, not the total holding value.",
  shareCount: "Number of SCPI shares held.",
  purchasePricePerShare: "Acquisition price per SCPI share.",
  resaleValuePerShare: "Resale value per SCPI share.",
  balance: "Account or investment balance.",
  manualRemainingPrincipal: "Outstanding loan principal, excluding future interest and insurance.",
  valuationDate: "Calendar date of the outstanding principal (YYYY-MM-DD).",
};

export function importPropertyDefinition(family: string, field: string): string {
  if (field === "currentValue" && family === "real_estate") return "Total current value of the whole property.";
  return propertyDefinitions[field as ImportPropertyField] ?? "";
}

const familyDefinitions: Readonly<Record<Family, string>> = {
  real_estate: "Directly owned real estate, valued as a whole property.",
  scpi: "Shares in French real estate investment companies (SCPI), including unlisted property funds. Use share counts and per-share prices, never a total holding value as a per-share price.",
  securities:
    "Listed shares, bonds, ETFs and investment funds other than SCPI. Use units and per-unit prices, never a total holding value as a unit price.",
  crypto: "Cryptocurrencies. Use units and per-unit prices, never a total holding value as a unit price.",
  precious_metals: "Physical precious metals, tracked by quantity.",
  savings: "Savings accounts, deposits and insurance euro funds, tracked by their monetary balance.",
  cash_investments:
    "Cash investments such as crowdfunding, crowdlending or money-market holdings, tracked by their monetary balance.",
  other_assets:
    "Other assets not belonging to another listed family, tracked by quantity and per-unit acquisition and current prices.",
  real_estate_loans: "Manually tracked loans financing real estate. Use outstanding principal and its valuation date.",
  personal_loans: "Other manually tracked loans. Use outstanding principal and its valuation date.",
};

export interface IdentityProperty {
  field: string;
  outputPath: string;
  definition: string;
  requiredForCreation: boolean;
}

const isinDefinition = "Observed ISIN; not a trading symbol, ticker or other code.";
type IdentifierRow = [field: string, definition: string, required?: boolean];

const identityRows: Readonly<Record<Family, [string, IdentifierRow[]]>> = {
  real_estate: ["Observed property name or label.", [["code", "Observed property or lot reference."]]],
  scpi: [
    "Observed SCPI or property-fund name.",
    [["code", "Observed SCPI instrument code; do not infer it from the name.", true], ["isin", isinDefinition]],
  ],
  securities: [
    "Observed share, bond, ETF or fund name.",
    [
      [
        "symbol",
        "Observed exchange symbol, with suffix only if shown; never an ISIN. A symbol, ticker or ISIN suffices as the required asset code.",
      ],
      ["ticker", "Observed trading ticker; do not infer an exchange suffix."],
      ["code", "Other security identifier; not a relabeled ISIN or ticker."],
      ["isin", isinDefinition],
    ],
  ],
  crypto: [
    "Observed cryptocurrency name.",
    [
      ["code", "Observed asset code, such as BTC; not a trading pair or wallet address.", true],
      ["symbol", "Observed cryptocurrency symbol."],
      ["ticker", "Observed trading ticker, distinct from the asset code."],
    ],
  ],
  precious_metals: ["Observed physical metal, bar or coin name.", [["code", "Observed product or holding reference; not a metal category."]]],
  savings: ["Observed account or cash-balance label.", [["code", "Observed row-specific account reference; not the support reference."]]],
  cash_investments: [
    "Observed investment or lending-project name.",
    [["code", "Observed investment or project reference."], ["isin", isinDefinition]],
  ],
  other_assets: ["Observed item or asset-holding name.", [["code", "Observed item or holding reference; not an asset category."]]],
  real_estate_loans: ["Observed real-estate loan name or label.", [["code", "Observed loan or contract reference; not a loan category."]]],
  personal_loans: ["Observed personal or other loan name.", [["code", "Observed loan or contract reference; not a loan category."]]],
};

/** Where each identifying property of a family goes in the answer. */
export function importIdentityProperties(family: Family): IdentityProperty[] {
  const [nameDefinition, identifiers] = identityRows[family];
  return [
    { field: "name", outputPath: "name", definition: nameDefinition, requiredForCreation: true },
    ...identifiers.map(([field, definition, required]) => ({
      field,
      outputPath: `observedIdentity.${field}`,
      definition,
      requiredForCreation: required === true,
    })),
    {
      field: "currency",
      outputPath: "properties[].observedUnit",
      definition: "ISO currency of monetary values only; never a quantity unit.",
      requiredForCreation: true,
    },
  ];
}

const supportDefinitions: Readonly<Record<SupportObservationField, string>> = {
  openingDate:
    "Calendar date when this account or contract was opened (YYYY-MM-DD), only when explicitly evidenced. Never substitute a statement date, valuation date, investment price date or first visible transaction date.",
  depositAmount:
    "Cumulative contributions paid into this account or contract since its opening, not its current balance, invested value, profit or an individual contribution.",
  withdrawalAmount:
    "Cumulative withdrawals or redemptions from this account or contract since its opening, not a balance, loss or an individual withdrawal.",
};

// ---------------------------------------------------------------------------
// Context

export interface FieldDefinition {
  field: string;
  definition: string;
}

export interface ImportPosition {
  reference: string;
  kind: "asset" | "liability";
  family: Family;
  name: string;
  currency: string;
  identity: Record<string, string>;
  expectedProperties: FieldDefinition[];
  matchingRule?: Omit<MatchingRule, "targetReference">;
}

export interface ImportFamilyEntry {
  family: Family;
  kind: "asset" | "liability";
  definition: string;
  identityProperties: IdentityProperty[];
  expectedProperties: FieldDefinition[];
}

export interface ImportExchangeRate {
  from: string;
  to: string;
  rate: number | null;
  updatedAt: string | null;
  status: "available" | "unavailable";
}

export interface ImportMetalPrice {
  metal: string;
  currency: string;
  unit: "g";
  pricePerGram: number | null;
  updatedAt: string | null;
  status: "available" | "unavailable";
}

export interface ImportReferenceData {
  source: "portfolio";
  exchangeRates: ImportExchangeRate[];
  preciousMetalPrices: ImportMetalPrice[];
}

export interface ImportTargetDescription {
  kind: "support" | "asset" | "liability";
  name: string;
  currency?: string;
  type?: string;
  expectedSupportProperties?: FieldDefinition[];
}

export interface ImportContext {
  referenceData: ImportReferenceData;
  target: ImportTargetDescription;
  positions: ImportPosition[];
  availableFamilies?: ImportFamilyEntry[];
}

function expectedFields(family: Family): FieldDefinition[] {
  return updateFieldsByFamily[family].map((field) => ({ field, definition: importPropertyDefinition(family, field) }));
}

export function importFamilyCatalogue(): ImportFamilyEntry[] {
  return importFamilies
    .filter((family): family is Family => family !== "unknown")
    .map((family) => ({
      family,
      kind: isLiabilityFamily(family) ? "liability" : "asset",
      definition: familyDefinitions[family],
      identityProperties: importIdentityProperties(family),
      expectedProperties: expectedFields(family),
    }));
}

function usableNumber(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;
}

function usableStamp(value: unknown): string | null {
  return typeof value === "string" && value.length <= 40 && Number.isFinite(Date.parse(value)) ? value : null;
}

function upper(value: unknown): string {
  return typeof value === "string" ? value.trim().toUpperCase() : "";
}

const collator = new Intl.Collator();

/** The document's stored rates and metal prices, for the calculation tools. */
export function importReferenceData(document: VoreviDocument): ImportReferenceData {
  const exchangeRates: ImportExchangeRate[] = Object.values(document.exchangeRates ?? {}).map((entry) => {
    const rate = usableNumber(entry?.rate);
    return { from: upper(entry?.from), to: upper(entry?.to), rate, updatedAt: usableStamp(entry?.updatedAt), status: rate === null ? "unavailable" : "available" };
  });
  exchangeRates.sort((a, b) => collator.compare(`${a.from}/${a.to}`, `${b.from}/${b.to}`));
  const preciousMetalPrices: ImportMetalPrice[] = Object.values(document.preciousMetalPrices ?? {}).map((entry) => {
    const pricePerGram = usableNumber(entry?.pricePerGram);
    return {
      metal: typeof entry?.metal === "string" ? entry.metal : "",
      currency: upper(entry?.currency),
      unit: "g",
      pricePerGram,
      updatedAt: usableStamp(entry?.updatedAt),
      status: pricePerGram === null ? "unavailable" : "available",
    };
  });
  preciousMetalPrices.sort((a, b) => collator.compare(`${a.metal}/${a.currency}`, `${b.metal}/${b.currency}`));
  return { source: "portfolio", exchangeRates, preciousMetalPrices };
}

function expectedSupportFields(support: Support): SupportObservationField[] {
  return support.performanceTrackingMode === "manual" ? [...supportObservationFields] : ["openingDate"];
}

/** The context of an import of one target; "IMPORT_TARGET_UNAVAILABLE" when it is gone or tracked automatically. */
export function buildImportContext(document: VoreviDocument, target: UpdateTarget, includeScheduledPositions = false): ImportContext {
  const resolved = resolveUpdateTarget(document, target);
  if (resolved === undefined) throw new Error("IMPORT_TARGET_UNAVAILABLE");
  const rows = listUpdateItems(document, target, includeScheduledPositions).filter((row) =>
    target.kind === "support" ? row.eligible : true,
  );
  const rules = normalizeMatchingRules(updatePreferencesFor(document, target)?.local_ai?.matchingRules ?? []);
  const positions: ImportPosition[] = rows.map((row) => {
    const family = row.target.family as Family;
    const position: ImportPosition = {
      reference: row.reference,
      kind: isLiabilityFamily(family) ? "liability" : "asset",
      family,
      name: row.name,
      currency: row.currency,
      identity: { ...row.identity },
      expectedProperties: expectedFields(family),
    };
    const rule = rules.find((candidate) => findMatchingRuleItem(candidate, rows)?.reference === row.reference);
    if (rule !== undefined) {
      position.matchingRule = {
        sourceName: rule.sourceName,
        sourceFamily: rule.sourceFamily,
        sourceKind: rule.sourceKind,
        sourceIdentity: rule.sourceIdentity,
      };
    }
    return position;
  });
  const description: ImportTargetDescription = { kind: target.kind, name: resolved.name };
  const context: ImportContext = { referenceData: importReferenceData(document), target: description, positions };
  if (target.kind === "support") {
    const support = findUpdateTargetEntity(document, target) as unknown as Support;
    description.currency = typeof support.currency === "string" ? support.currency : "";
    description.type = typeof support.nature === "string" ? support.nature : "";
    description.expectedSupportProperties = expectedSupportFields(support).map((field) => ({
      field,
      definition: supportDefinitions[field],
    }));
    context.availableFamilies = importFamilyCatalogue();
  }
  return context;
}

/** The context as the model sees it: everything but the reference data. */
export function applicationContextOf(context: ImportContext): Omit<ImportContext, "referenceData"> {
  const { referenceData: _hidden, ...shown } = context;
  return shown;
}

// ---------------------------------------------------------------------------
// Response schema, version 3

const shortText = { type: "string", maxLength: 500 } as const;
const nullableShortText = { type: ["string", "null"], maxLength: 500 } as const;

const derivationSchema = {
  description:
    "Null for a directly visible value. Otherwise an arithmetic expression (only +, -, *, / and parentheses) over visible source values and the results of the calculation tools, with each operand's unit and evidence; cite reference results separately from source values, and write intermediate sums in the expression, never as invented aggregate operands.",
  anyOf: [
    { type: "null" },
    {
      type: "object",
      additionalProperties: false,
      required: ["expression", "operands"],
      properties: {
        expression: { type: "string", minLength: 1, maxLength: 2000 },
        operands: {
          type: "array",
          maxItems: 50,
          items: {
            type: "object",
            additionalProperties: false,
            required: ["name", "evidence", "observedUnit", "value"],
            properties: {
              name: { type: "string", minLength: 1, maxLength: 500 },
              evidence: shortText,
              observedUnit: nullableShortText,
              value: { type: "number" },
            },
          },
        },
      },
    },
  ],
};

function propertySchema(fields: readonly string[]) {
  return {
    type: "object",
    additionalProperties: false,
    required: ["field", "evidence", "derivation", "observedUnit", "status", "value", "confidence"],
    properties: {
      field: { type: "string", enum: [...fields] },
      evidence: shortText,
      derivation: derivationSchema,
      observedUnit: nullableShortText,
      status: { type: "string", enum: ["recognized", "absent", "unreadable"] },
      value: { anyOf: [shortText, { type: "number" }, { type: "null" }] },
      confidence: { type: "number", minimum: 0, maximum: 1 },
    },
  };
}

const identifierSchema = {
  ...nullableShortText,
  description: "An identifier observed in the source, or null when absent. The field may also be omitted.",
};

export const importPropertySchema = propertySchema(importPropertyFields);
export const importSupportPropertySchema = propertySchema(supportObservationFields);

export const importDetectionSchema = {
  type: "object",
  additionalProperties: false,
  required: ["name", "kind", "family", "evidence", "confidence", "properties", "warnings", "suggestedReference"],
  properties: {
    name: shortText,
    observedIdentity: {
      type: "object",
      additionalProperties: false,
      properties: { symbol: identifierSchema, ticker: identifierSchema, code: identifierSchema, isin: identifierSchema },
    },
    kind: { type: "string", enum: ["asset", "liability", "unknown"] },
    family: { type: "string", enum: [...importFamilies] },
    evidence: shortText,
    confidence: { type: "number", minimum: 0, maximum: 1 },
    warnings: {
      type: "array",
      maxItems: 20,
      description: "Warnings that apply only to this detected row. They do not describe whole-source completeness.",
      items: shortText,
    },
    suggestedReference: nullableShortText,
    properties: { type: "array", maxItems: 9, items: importPropertySchema },
  },
};

export const importSupportObservationSchema = {
  type: "object",
  additionalProperties: false,
  required: ["properties", "warnings"],
  properties: {
    properties: { type: "array", maxItems: 3, items: importSupportPropertySchema },
    warnings: {
      type: "array",
      maxItems: 20,
      description: "Uncertainty local to the support's properties, never whole-source completeness.",
      items: shortText,
    },
  },
};

export const maximumImportDetections = 50;
export const maximumImportWarnings = 20;

function rootSchema(detection: unknown, supportObservation: unknown) {
  return {
    type: "object",
    additionalProperties: false,
    required: ["schemaVersion", "detections", "warnings"],
    properties: {
      schemaVersion: { type: "integer", const: 3 },
      warnings: {
        type: "array",
        maxItems: maximumImportWarnings,
        description:
          "Structured whole-source or whole-position warnings. Use source only for a limitation affecting whole-source completeness. Use expected-position-absent only when an entire context position is not visible in an otherwise complete source. Missing or unreadable properties, including omissions explained by optionalUserHints, belong to their detection and never to this array. An empty array is valid.",
        items: {
          type: "object",
          additionalProperties: false,
          required: ["scope", "message"],
          properties: { scope: { type: "string", enum: ["source", "expected-position-absent"] }, message: shortText },
        },
      },
      detections: {
        type: "array",
        maxItems: maximumImportDetections,
        description:
          "Every visible asset/liability row, plus calculations explicitly requested by optionalUserHints. Never emit a detection solely because an expected context position is absent; report that absence in warnings instead.",
        items: detection,
      },
      supportObservation: {
        description:
          "Separate observations for applicationContext.target.expectedSupportProperties only; never emit the support as an asset/liability row. Null for a single-position target.",
        anyOf: [{ type: "null" }, supportObservation],
      },
    },
  };
}

export const importResponseSchema = rootSchema(importDetectionSchema, importSupportObservationSchema);

function withoutMaxLength(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(withoutMaxLength);
  if (value === null || typeof value !== "object") return value;
  const copy: Record<string, unknown> = {};
  for (const [key, member] of Object.entries(value)) if (key !== "maxLength") copy[key] = withoutMaxLength(member);
  return copy;
}

/**
 * The response schema as the engine turns it into a grammar: the same
 * members in the same order, without the string length limits. llama.cpp
 * expands each `maxLength` into a bounded repetition, and with the arrays'
 * `maxItems` the grammar of the whole schema exceeds the server's limit
 * ("failed to parse grammar", HTTP 400), so no analysis could ever run. The
 * limits still hold: the answer is validated against `importRootSchema`.
 */
export const importEngineResponseSchema = withoutMaxLength(importResponseSchema) as typeof importResponseSchema;

/** The root with unconstrained detections and support observation, for the contract layer of the checks. */
export function importRootSchema(limits: { detections?: number; warnings?: number } = {}) {
  const schema = rootSchema({}, {}) as unknown as { properties: Record<string, Record<string, unknown>> };
  schema.properties.supportObservation = { description: schema.properties.supportObservation.description };
  if (limits.detections !== undefined) schema.properties.detections = { ...schema.properties.detections, maxItems: limits.detections };
  if (limits.warnings !== undefined) schema.properties.warnings = { ...schema.properties.warnings, maxItems: limits.warnings };
  return schema;
}

// ---------------------------------------------------------------------------
// The support's observed figures

export interface ImportObservedProperty {
  field: string;
  status: string;
  value: unknown;
  observedUnit?: string | null;
}

export interface SupportObservationReview {
  supportId: string;
  name: string;
  currency: string;
  fields: string[];
  values: Record<string, string>;
  originalValues: Record<string, string>;
  observedCurrencies: string[];
  currencyConfirmed: boolean;
  apply: boolean;
}

function currentSupportValue(support: Support, field: string): string {
  const value = (support as unknown as Record<string, unknown>)[field];
  return value === undefined || value === null ? "" : String(value);
}

function isNumberText(text: string): boolean {
  return text.trim() !== "" && Number.isFinite(Number(text));
}

export function createSupportObservationDraft(
  support: Support,
  observation: { properties?: readonly ImportObservedProperty[] } | null | undefined,
): SupportObservationReview {
  const fields = expectedSupportFields(support);
  const values: Record<string, string> = {};
  const currencies = new Set<string>();
  for (const property of observation?.properties ?? []) {
    if (!(fields as string[]).includes(property.field) || property.status !== "recognized" || property.value === null) continue;
    values[property.field] = String(property.value);
    if (property.field !== "openingDate") {
      const currency = currencyFromUnit(property.observedUnit ?? null);
      if (currency !== undefined) currencies.add(currency);
    }
  }
  const originalValues: Record<string, string> = {};
  for (const field of fields) originalValues[field] = currentSupportValue(support, field);
  const review: SupportObservationReview = {
    supportId: support.id,
    name: support.name,
    currency: support.currency,
    fields: [...fields],
    values,
    originalValues,
    observedCurrencies: [...currencies],
    currencyConfirmed: false,
    apply: false,
  };
  review.apply = changedSupportFields(review).length > 0;
  return review;
}

export function changedSupportFields(review: SupportObservationReview): string[] {
  return review.fields.filter((field) => {
    // Only an observed value can change a field: a field the source did not give stays as it is.
    if (!Object.hasOwn(review.values, field) || review.values[field] === "") return false;
    const next = review.values[field];
    const current = review.originalValues[field] ?? "";
    if (field !== "openingDate" && isNumberText(next) && isNumberText(current)) return Number(next) !== Number(current);
    return next !== current;
  });
}

export function hasSupportObservationChanges(review: SupportObservationReview): boolean {
  return review.apply && changedSupportFields(review).length > 0;
}

const datePattern = /^\d{4}-\d{2}-\d{2}$/;

function isRealDate(text: string): boolean {
  if (!datePattern.test(text)) return false;
  const date = new Date(`${text}T00:00:00Z`);
  return Number.isFinite(date.getTime()) && date.toISOString().slice(0, 10) === text;
}

/** The support with the reviewed figures written; the same support when nothing changes; null when refused. */
export function applySupportObservation(support: Support, review: SupportObservationReview, timestamp: string): Support | null {
  if (review.supportId !== support.id || review.currency !== support.currency) return null;
  if (review.observedCurrencies.some((currency) => currency !== support.currency) && !review.currencyConfirmed) return null;
  const expected = expectedSupportFields(support) as string[];
  const changes: Record<string, string | number> = {};
  for (const [field, text] of Object.entries(review.values)) {
    if (!expected.includes(field)) return null;
    if (field === "openingDate") {
      if (text !== "" && !isRealDate(text)) return null;
      if (text !== support.openingDate) changes.openingDate = text;
    } else {
      if (!isNumberText(text) || Number(text) < 0) return null;
      if (Number(text) !== (support as unknown as Record<string, unknown>)[field]) changes[field] = Number(text);
    }
  }
  if (Object.keys(changes).length === 0) return support;
  return { ...support, ...changes, updatedAt: timestamp };
}

/** The review's support module, in the shape `buildImportReview` and `applyImportReview` take. */
export const supportObservationService: SupportObservationService = {
  createDraft(document, supportId, observation) {
    const support = document.supports.find((candidate) => candidate.id === supportId);
    return support === undefined ? undefined : createSupportObservationDraft(support, observation as { properties?: ImportObservedProperty[] });
  },
  hasChanges(draft) {
    return draft !== undefined && hasSupportObservationChanges(draft as SupportObservationReview);
  },
  apply(support, draft, timestamp) {
    return applySupportObservation(support as Support, draft as SupportObservationReview, timestamp) ?? undefined;
  },
};
