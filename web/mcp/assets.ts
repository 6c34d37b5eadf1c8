// Assets: list_assets with its filters and the owners' family-structure
// comparison, get_asset with the derived values (gross, net of allocated
// loans, performance, conversion).

import { assetFamilies, debtAllocationByAsset, evaluatePersonalLoan, evaluateRealEstateLoan, familyCollections, realEstateCategories } from "../document";
import type { AnyAsset, AssetFamily, Loan, VoreviDocument } from "../document/types";
import { allocationRecord } from "./allocation";
import { assetFamilyFields, assetFieldOutputSchema } from "./assetFields";
import { assetCost, assetGrossValue, assetValueCurrency, convertToPrimary, documentAssets, type AssetEntry } from "./assetValues";
import { assetTypesByFamily, imagePresence, pageSchema } from "./discovery";
import { inputObject, listInputs, reference } from "./inputSchemas";
import { conversionSchema } from "./liabilities";
import { boundedInteger, byKey, checkDiscoveryFilter, choice, optionalText, paginateItems, readDetail, requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

const typeFamilyOrder: readonly AssetFamily[] = ["real_estate", "savings", "cash_investments", "other_assets", "scpi", "precious_metals"];
const typeMember: Partial<Record<AssetFamily, string>> = {
  real_estate: "propertyType",
  savings: "accountType",
  cash_investments: "investmentType",
  other_assets: "assetType",
  scpi: "ownershipType",
  precious_metals: "metal",
};

export function assetTypeOf(family: AssetFamily, asset: AnyAsset): string | null {
  const member = typeMember[family];
  if (member === undefined) return null;
  const value = (asset as unknown as Record<string, unknown>)[member];
  return typeof value === "string" ? value : null;
}

/** The stored asset without picture bytes and update preferences, with image presence. */
export function assetRecord(family: AssetFamily, asset: AnyAsset) {
  const stored = asset as unknown as Record<string, unknown>;
  const record: Record<string, unknown> = {
    id: asset.id,
    supportId: asset.supportId,
    name: asset.name,
    currency: asset.currency,
    notes: asset.notes,
    createdAt: asset.createdAt,
    updatedAt: asset.updatedAt,
    image: imagePresence(stored.imageDataUrl),
  };
  for (const name of assetFamilyFields[family]) {
    if (name === "incomeExpenses") {
      record.incomeExpenses = ((stored.incomeExpenses ?? []) as readonly Record<string, unknown>[]).map((row) => ({
        id: row.id,
        category: row.category,
        type: row.type,
        currency: row.currency,
        amount: row.amount,
        frequency: row.frequency,
        ...(typeof row.nextOccurrence === "string" ? { nextOccurrence: row.nextOccurrence } : {}),
      }));
    } else {
      record[name] = stored[name];
    }
  }
  return record;
}

const imageSchema = s.object({ present: s.boolean(), mimeType: s.nullable(s.string()) });
const commonRecordMembers = {
  id: s.string(),
  supportId: s.string(),
  name: s.string(),
  currency: s.string(),
  notes: s.string(),
  createdAt: s.string(),
  updatedAt: s.string(),
  image: imageSchema,
};
export const assetRecordSchemas: Readonly<Record<AssetFamily, JsonSchema>> = Object.fromEntries(
  assetFamilies.map((family) => [
    family,
    s.object({ ...commonRecordMembers, ...Object.fromEntries(assetFamilyFields[family].map((name) => [name, assetFieldOutputSchema(name)])) }),
  ]),
) as Record<AssetFamily, JsonSchema>;

// --- Derived values -------------------------------------------------------------

interface DebtContext {
  readonly allocation: ReadonlyMap<string, number>;
  /** Keys "<family>:<id>" of assets named by a loan whose remaining principal cannot be converted. */
  readonly unconvertible: ReadonlySet<string>;
}

function debtContext(document: VoreviDocument): DebtContext {
  const unconvertible = new Set<string>();
  const loans: [Loan, (c: VoreviDocument, l: Loan) => Loan][] = [
    ...(document.realEstateLoanLiabilities ?? []).map((loan): [Loan, (c: VoreviDocument, l: Loan) => Loan] => [loan, evaluateRealEstateLoan]),
    ...(document.personalLoanLiabilities ?? []).map((loan): [Loan, (c: VoreviDocument, l: Loan) => Loan] => [loan, evaluatePersonalLoan]),
  ];
  for (const [loan, evaluate] of loans) {
    const evaluated = evaluate(document, loan);
    const remaining = typeof evaluated.remainingPrincipal === "number" ? evaluated.remainingPrincipal : 0;
    if (convertToPrimary(document, remaining, loan.currency || document.primaryCurrency).value !== null) continue;
    for (const ref of loan.associatedAssets ?? []) unconvertible.add(`${ref.family}:${ref.id}`);
  }
  return { allocation: debtAllocationByAsset(document), unconvertible };
}

export function assetDetail(document: VoreviDocument, family: AssetFamily, asset: AnyAsset, debt: DebtContext = debtContext(document)) {
  const gross = assetGrossValue(document, family, asset);
  const currency = assetValueCurrency(document, family, asset);
  const conversion = convertToPrimary(document, gross, currency);
  const key = `${family}:${asset.id}`;
  const netValue =
    conversion.value === null || debt.unconvertible.has(key) ? null : conversion.value - (debt.allocation.get(key) ?? 0);
  let performance = null;
  if (conversion.value !== null) {
    const cost = assetCost(family, asset);
    const amount = gross - cost;
    performance = { cost, amount, rate: cost > 0 ? (amount / cost) * 100 : null };
  }
  return {
    family,
    persisted: assetRecord(family, asset),
    derived: { grossValue: gross, netValue, performance, primaryCurrencyConversion: conversion },
  };
}

export function assetSummaryRow(document: VoreviDocument, family: AssetFamily, asset: AnyAsset) {
  const support = asset.supportId ? (document.supports ?? []).find((entry) => entry.id === asset.supportId) : undefined;
  const depositary = support ? (document.depositaries ?? []).find((entry) => entry.id === support.depositaryId) : undefined;
  const gross = assetGrossValue(document, family, asset);
  const category = family === "real_estate" ? (asset as { category?: unknown }).category : undefined;
  return {
    id: asset.id,
    family,
    type: assetTypeOf(family, asset),
    category: typeof category === "string" ? category : null,
    name: asset.name || asset.id,
    supportId: asset.supportId || null,
    support: support ? { id: support.id, name: support.name, nature: support.nature } : null,
    depositary: depositary ? { id: depositary.id, name: depositary.name } : null,
    supportOwnershipCount: support ? (support.ownerships ?? []).length : 0,
    currency: asset.currency || document.primaryCurrency,
    derived: {
      grossValue: gross,
      primaryCurrencyValue: convertToPrimary(document, gross, assetValueCurrency(document, family, asset)).value,
      primaryCurrency: document.primaryCurrency,
    },
  };
}

// --- Owner family structure -------------------------------------------------------

export const familyStructureMetric = "largest absolute family-allocation percentage-point difference versus the global portfolio";

export function compareOwnerFamilyStructures(document: VoreviDocument) {
  const global = allocationRecord(document, "family", undefined, 0, 100);
  if (global.partial || global.hasMore) return undefined;
  const owners = [];
  for (const owner of document.owners ?? []) {
    const own = allocationRecord(document, "family", owner.id, 0, 100);
    if (own.partial || own.hasMore) return undefined;
    const families = [...global.items.map((item) => item.id)];
    for (const item of own.items) if (!families.includes(item.id)) families.push(item.id);
    const rows = families
      .map((familyId) => {
        const mine = own.items.find((item) => item.id === familyId);
        const all = global.items.find((item) => item.id === familyId);
        const ownerPercentage = mine?.percentage ?? 0;
        const globalPercentage = all?.percentage ?? 0;
        const difference = ownerPercentage - globalPercentage;
        return {
          familyId,
          familyLabel: mine?.label ?? all?.label ?? familyId,
          ownerPercentage,
          globalPercentage,
          percentagePointDifference: difference,
          absolutePercentagePointDifference: Math.abs(difference),
        };
      })
      .sort((a, b) => b.absolutePercentagePointDifference - a.absolutePercentagePointDifference || a.familyId.localeCompare(b.familyId));
    if (own.total <= 0) continue;
    owners.push({
      ownerId: owner.id,
      ownerName: owner.name,
      attributedTotal: own.total,
      largestAbsolutePercentagePointDifference: rows[0]?.absolutePercentagePointDifference ?? 0,
      leadingDifference: rows[0] ?? null,
    });
  }
  owners.sort(
    (a, b) => b.largestAbsolutePercentagePointDifference - a.largestAbsolutePercentagePointDifference || a.ownerId.localeCompare(b.ownerId),
  );
  return { owners, mostDifferentOwner: owners[0] ?? null, metric: familyStructureMetric };
}

// --- list_assets / get_asset ----------------------------------------------------------

function familyOfType(type: string): AssetFamily | undefined {
  return typeFamilyOrder.find((family) => (assetTypesByFamily[family] ?? []).includes(type));
}

function checkAssetFilters(family: string | undefined, type: string | undefined, category: string | undefined): void {
  if (category !== undefined && family !== undefined && family !== "real_estate") {
    throwMcpError("INVALID_ARGUMENT", "Asset category filters apply only to real estate.", {
      field: "family",
      reason: "incompatible-filter",
      allowedValues: ["real_estate"],
    });
  }
  const typeFamily = type === undefined ? undefined : familyOfType(type);
  if (category !== undefined && type !== undefined && typeFamily !== "real_estate") {
    throwMcpError("INVALID_ARGUMENT", "Asset category and type filters are incompatible.", {
      field: "type",
      reason: "incompatible-filter",
      allowedValues: [...assetTypesByFamily.real_estate],
    });
  }
  if (family !== undefined && type !== undefined) {
    if (typeFamily === undefined) {
      throwMcpError("INVALID_ARGUMENT", "This asset family does not expose a type filter.", { field: "type", reason: "incompatible-filter" });
    }
    if (typeFamily !== family) {
      throwMcpError("INVALID_ARGUMENT", "Asset family and type filters are incompatible.", {
        field: "type",
        reason: "incompatible-filter",
        allowedValues: [...(assetTypesByFamily[family] ?? [])],
        compatibleFamily: typeFamily,
        discoveryTool: "get_reference_data",
        discoveryKinds: ["assetTypesByFamily"],
      });
    }
  }
}

export function listAssets(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const query = optionalText(args, "query")?.toLowerCase();
  const family = optionalText(args, "family");
  const type = optionalText(args, "type");
  const category = optionalText(args, "category");
  const supportId = optionalText(args, "supportId");
  const depositaryId = optionalText(args, "depositaryId");
  const ownerId = optionalText(args, "ownerId");
  const minimumOwnerCount = boundedInteger(args, "minimumOwnerCount", 1, 100);
  const countryCode = optionalText(args, "countryCode")?.toUpperCase();
  const currency = optionalText(args, "currency")?.toUpperCase();
  checkAssetFilters(family, type, category);
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support]));
  if (supportId !== undefined) checkDiscoveryFilter(supports.has(supportId), "supportId", "list_supports");
  if (depositaryId !== undefined) {
    checkDiscoveryFilter((document.depositaries ?? []).some((entry) => entry.id === depositaryId), "depositaryId", "list_depositaries");
  }
  if (ownerId !== undefined) checkDiscoveryFilter((document.owners ?? []).some((entry) => entry.id === ownerId), "ownerId", "list_owners");
  const filtered = [family, type, category, supportId, depositaryId, ownerId, minimumOwnerCount, countryCode, currency, query].some(
    (value) => value !== undefined,
  );
  const kept = documentAssets(document).filter(({ family: f, asset }) => {
    const stored = asset as unknown as Record<string, unknown>;
    const support = supports.get(asset.supportId);
    if (family !== undefined && f !== family) return false;
    if (supportId !== undefined && asset.supportId !== supportId) return false;
    if (type !== undefined && assetTypeOf(f, asset) !== type) return false;
    if (category !== undefined && stored.category !== category) return false;
    if (depositaryId !== undefined && support?.depositaryId !== depositaryId) return false;
    if (ownerId !== undefined && !(support?.ownerships ?? []).some((share) => share.ownerId === ownerId)) return false;
    if (minimumOwnerCount !== undefined && (support?.ownerships ?? []).length < minimumOwnerCount) return false;
    if (countryCode !== undefined && (typeof stored.countryCode === "string" ? stored.countryCode.toUpperCase() : "") !== countryCode) return false;
    if (currency !== undefined && (asset.currency ?? "").toUpperCase() !== currency) return false;
    if (query !== undefined) {
      const text = [asset.name, stored.symbol, stored.code, stored.importTicker].map((part) => (typeof part === "string" ? part : "")).join(" ");
      if (!text.toLowerCase().includes(query)) return false;
    }
    return true;
  });
  const sorted = byKey(kept, ({ family: f, asset }) => `${f}:${asset.id}`);
  const debt = full ? debtContext(document) : undefined;
  const rows = sorted.map(({ family: f, asset }: AssetEntry) => (full ? assetDetail(document, f, asset, debt) : assetSummaryRow(document, f, asset)));
  const page = paginateItems(rows, args);
  if (!filtered && !page.hasMore) {
    const comparison = compareOwnerFamilyStructures(document);
    if (comparison) return { ...page, ownerFamilyStructureComparison: comparison };
  }
  return page;
}

export function getAsset(document: VoreviDocument, args: Args) {
  const family = choice(args, "family", assetFamilies);
  const id = requiredText(args, "id");
  const asset = ((document[familyCollections[family]] ?? []) as readonly AnyAsset[]).find((entry) => entry.id === id);
  if (!asset) throwMcpError("NOT_FOUND", "Asset not found.", { field: "id", reason: "unknown-reference", discoveryTool: "list_assets" });
  return assetDetail(document, family, asset);
}

// --- Schemas -----------------------------------------------------------------------------

const n = s.number();
const t = s.string();
const familyEnum = s.enum(assetFamilies);
export const assetDetailSchema = s.union(
  ...assetFamilies.map((family) =>
    s.object({
      family: s.literal(family),
      persisted: assetRecordSchemas[family],
      derived: s.object({
        grossValue: n,
        netValue: s.nullable(n),
        performance: s.nullable(s.object({ cost: n, amount: n, rate: s.nullable(n) })),
        primaryCurrencyConversion: conversionSchema,
      }),
    }),
  ),
);
const summaryRowSchema = s.object({
  id: t,
  family: familyEnum,
  type: s.nullable(t),
  category: s.nullable(t),
  name: t,
  supportId: s.nullable(t),
  support: s.nullable(s.object({ id: t, name: t, nature: t })),
  depositary: s.nullable(s.object({ id: t, name: t })),
  supportOwnershipCount: s.integer({ minimum: 0 }),
  currency: t,
  derived: s.object({ grossValue: n, primaryCurrencyValue: s.nullable(n), primaryCurrency: t }),
});
const familyRowSchema = s.object({
  familyId: t,
  familyLabel: t,
  ownerPercentage: n,
  globalPercentage: n,
  percentagePointDifference: n,
  absolutePercentagePointDifference: n,
});
const ownerRowSchema = s.object({
  ownerId: t,
  ownerName: t,
  attributedTotal: n,
  largestAbsolutePercentagePointDifference: n,
  leadingDifference: s.nullable(familyRowSchema),
});
const comparisonSchema = s.object({
  owners: s.array(ownerRowSchema),
  mostDifferentOwner: s.nullable(ownerRowSchema),
  metric: s.literal(familyStructureMetric),
});
const basePage = pageSchema(s.union(summaryRowSchema, assetDetailSchema)) as { properties: Record<string, JsonSchema>; required: string[] };
export const listAssetsSchema: JsonSchema = { ...basePage, properties: { ...basePage.properties, ownerFamilyStructureComparison: comparisonSchema } };

const familyInput: JsonSchema = { type: "string", enum: [...assetFamilies] };
export const listAssetsInput = inputObject({
  ...listInputs,
  query: { type: "string", description: "Text searched in name, symbol, code and import ticker." },
  family: familyInput,
  type: { type: "string", description: "An asset type of get_reference_data assetTypesByFamily." },
  category: { type: "string", enum: [...realEstateCategories] },
  supportId: reference(),
  depositaryId: reference(),
  ownerId: reference(),
  minimumOwnerCount: { type: "integer", minimum: 1, maximum: 100, description: "Held by several owners is 2." },
  countryCode: { type: "string", pattern: "^\\s*[A-Za-z]{2}\\s*$" },
  currency: { type: "string", pattern: "^\\s*[A-Za-z]{3}\\s*$" },
});
export const getAssetInput = inputObject({ family: familyInput, id: reference() }, ["family", "id"]);
