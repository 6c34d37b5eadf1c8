// The members of an asset by family: one table that gives both the published
// asset record (output) and the `values` accepted by create_asset and
// update_asset (input), so that the two never drift apart.

import {
  cashInvestmentTypes,
  expenseCategories,
  incomeFrequencies,
  metalFormats,
  metals,
  otherAssetTypes,
  propertyTypes,
  realEstateCategories,
  savingsAccountTypes,
} from "../document";
import type { AssetFamily } from "../document/types";
import { assetTypesByFamily } from "./discovery";
import { reference } from "./inputSchemas";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";

export const scpiOwnershipTypes = assetTypesByFamily.scpi;

/** Members of each family besides the common id, supportId, name, currency, notes, createdAt, updatedAt and image. */
export const assetFamilyFields: Readonly<Record<AssetFamily, readonly string[]>> = {
  real_estate: [
    "propertyType",
    "category",
    "address",
    "countryCode",
    "purchaseDate",
    "purchasePrice",
    "currentValue",
    "livingArea",
    "rentalIncome",
    "netRentalIncomeReceived",
    "incomeFrequency",
    "incomeExpenses",
  ],
  securities: [
    "purchaseDate",
    "purchasePrice",
    "currentValue",
    "incomeFrequency",
    "symbol",
    "importTicker",
    "quantity",
    "netDividendsReceived",
    "yieldRate",
    "riskIndicator",
  ],
  crypto: ["purchaseDate", "purchasePrice", "currentValue", "incomeFrequency", "symbol", "code", "quantity", "yieldRate"],
  precious_metals: ["purchaseDate", "purchasePricePerUnit", "quantity", "metal", "format", "weight", "weightUnit", "purity", "description"],
  scpi: [
    "purchaseDate",
    "incomeFrequency",
    "incomeExpenses",
    "code",
    "shareCount",
    "purchasePricePerShare",
    "resaleValuePerShare",
    "distributionRate",
    "netDividendsReceived",
    "ownershipType",
  ],
  savings: [
    "openingDate",
    "incomeFrequency",
    "accountType",
    "balance",
    "depositAmount",
    "withdrawalAmount",
    "performanceTrackingMode",
    "interestRate",
  ],
  cash_investments: [
    "openingDate",
    "incomeFrequency",
    "investmentType",
    "balance",
    "depositAmount",
    "withdrawalAmount",
    "performanceTrackingMode",
    "interestRate",
  ],
  other_assets: [
    "purchaseDate",
    "purchasePrice",
    "currentValue",
    "rentalIncome",
    "incomeFrequency",
    "quantity",
    "yieldRate",
    "assetType",
    "incomeMode",
    "description",
  ],
};

type Kind = "text" | "date" | "amount" | "number" | { readonly enum: readonly string[] } | "expenses" | "risk" | "purity";

const fieldKinds: Readonly<Record<string, Kind>> = {
  propertyType: { enum: propertyTypes },
  category: { enum: realEstateCategories },
  address: "text",
  countryCode: "text",
  purchaseDate: "date",
  openingDate: "date",
  purchasePrice: "amount",
  purchasePricePerUnit: "amount",
  currentValue: "amount",
  livingArea: "amount",
  rentalIncome: "amount",
  netRentalIncomeReceived: "number",
  incomeFrequency: { enum: incomeFrequencies },
  incomeExpenses: "expenses",
  symbol: "text",
  importTicker: "text",
  code: "text",
  quantity: "amount",
  shareCount: "amount",
  purchasePricePerShare: "amount",
  resaleValuePerShare: "amount",
  distributionRate: "amount",
  netDividendsReceived: "number",
  yieldRate: "number",
  riskIndicator: "risk",
  metal: { enum: metals },
  format: { enum: metalFormats },
  weight: "amount",
  weightUnit: { enum: ["g", "kg", "oz"] },
  purity: "purity",
  ownershipType: { enum: scpiOwnershipTypes },
  accountType: { enum: savingsAccountTypes },
  investmentType: { enum: cashInvestmentTypes },
  assetType: { enum: otherAssetTypes },
  incomeMode: { enum: ["rent", "yield"] },
  balance: "amount",
  depositAmount: "amount",
  withdrawalAmount: "amount",
  performanceTrackingMode: { enum: ["disabled", "manual"] },
  interestRate: "number",
  description: "text",
};

const isoDateInput: JsonSchema = { type: "string", format: "date" };
const optionalDateInput: JsonSchema = {
  anyOf: [isoDateInput, { type: "string", maxLength: 0 }],
  description: "Optional ISO calendar date; empty means unknown.",
};

function expenseItem(output: boolean): JsonSchema {
  const members = {
    id: s.string(),
    category: s.enum(expenseCategories),
    type: s.string(),
    currency: s.string(),
    amount: output ? s.number() : s.number({ minimum: 0 }),
    frequency: s.enum(incomeFrequencies),
  };
  return s.object(members, { nextOccurrence: output ? s.string() : isoDateInput });
}

function fieldSchema(kind: Kind, output: boolean): JsonSchema {
  if (typeof kind === "object") return s.enum(kind.enum);
  switch (kind) {
    case "text":
      return s.string();
    case "date":
      return output ? s.string() : optionalDateInput;
    case "amount":
      return output ? s.number() : s.number({ minimum: 0 });
    case "number":
      return s.number();
    case "risk":
      return output ? s.number() : s.integer({ minimum: 0, maximum: 7 });
    case "purity":
      return output ? s.number() : s.number({ minimum: 0, maximum: 1000, description: "Fineness in parts per thousand (999.9 for fine gold)." });
    case "expenses":
      return s.array(expenseItem(output));
  }
}

export function assetFieldOutputSchema(name: string): JsonSchema {
  return fieldSchema(fieldKinds[name], true);
}

/** Every member the asset `values` input knows, with its input schema. */
export function assetValueProperties(): Record<string, JsonSchema> {
  const names = new Set<string>();
  for (const fields of Object.values(assetFamilyFields)) for (const name of fields) names.add(name);
  const properties: Record<string, JsonSchema> = {
    family: { type: "string", enum: Object.keys(assetFamilyFields) },
    supportId: reference(),
    name: { type: "string", minLength: 1 },
    currency: { type: "string", pattern: "^[A-Za-z]{3}$" },
    notes: { type: "string" },
  };
  for (const name of names) properties[name] = fieldSchema(fieldKinds[name], false);
  return properties;
}

export const commonAssetValueNames = ["family", "supportId", "name", "currency", "notes"] as const;

/** The first member of `values` that does not apply to the family, or undefined. */
export function findInapplicableAssetField(values: Readonly<Record<string, unknown>>, family: AssetFamily): string | undefined {
  const allowed = new Set<string>([...commonAssetValueNames, ...assetFamilyFields[family]]);
  return Object.keys(values).find((key) => !allowed.has(key));
}

/**
 * The asset `values` schema with input applicability: a description of the
 * members allowed by family and one closed `anyOf` branch per family.
 */
export function assetValuesSchema(required: readonly string[], minProperties = 1): JsonSchema {
  const properties = assetValueProperties();
  const families = Object.keys(assetFamilyFields) as AssetFamily[];
  const common = commonAssetValueNames as readonly string[];
  const additional = Object.fromEntries(families.map((family) => [family, [...assetFamilyFields[family]]]));
  const description = [
    "Allowed fields by family (not required inputs):",
    JSON.stringify({ common, additionalByVariant: additional }),
    "Only common fields plus the selected family's additional fields are applicable. Other combinations are unsupported. Required inputs remain defined by the schema; optional fields are not missing merely because they are absent.",
    "Supply only what the user stated; never invent, derive or default a value, and never copy the name into a description.",
  ].join("\n");
  const branches = families.map((family) => {
    const names = [...common, ...assetFamilyFields[family]];
    const branchProperties: Record<string, JsonSchema> = Object.fromEntries(names.map((name) => [name, {}]));
    branchProperties.family = { const: family };
    return {
      type: "object",
      properties: branchProperties,
      additionalProperties: false,
      ...(required.length > 0 ? { required: [...required] } : {}),
      minProperties,
    };
  });
  return {
    type: "object",
    description,
    properties,
    ...(required.length > 0 ? { required: [...required] } : {}),
    minProperties,
    additionalProperties: false,
    anyOf: branches,
  };
}
