// Discovery read tools: reference vocabularies, one tool's contract, and the
// owners, depositaries and supports of the open document with their totals.

import {
  assetFamilies,
  expenseCategories,
  incomeFrequencies,
  liabilityFamilies,
  realEstateCategories,
  supportNatures,
} from "../document";
import type { Depositary, Owner, Support, VoreviDocument } from "../document/types";
import { supportedCurrencyCodes } from "../dialogs/currencyOptions";
import { documentAssets, grossTotals, grossTotalsMembers, type AssetEntry } from "./assetValues";
import { inputObject, listInputs, pagingInputs, reference } from "./inputSchemas";
import { byKey, checkDiscoveryFilter, paginateItems, readDetail, requiredText, textList, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

// --- Vocabularies -----------------------------------------------------------

export const assetTypesByFamily: Readonly<Record<string, readonly string[]>> = {
  real_estate: ["apartment", "house", "building", "parking", "land", "commercial", "other"],
  savings: [
    "current_account",
    "joint_account",
    "cash_account",
    "savings_book",
    "term_account",
    "life_insurance",
    "retirement_plan",
    "liquidity",
  ],
  cash_investments: ["crowdlending", "crowdfunding", "broker_cash", "money_market_funds", "short_term_bonds"],
  other_assets: [
    "jewelry",
    "pokemon_cards",
    "watch",
    "artwork",
    "gemstones",
    "private_equity",
    "wine",
    "collectible_banknote",
    "collectible_coin",
    "classic_car",
  ],
  scpi: ["full_ownership", "bare_ownership", "usufruct"],
  precious_metals: ["gold", "silver", "platinum", "palladium", "rhodium", "osmium"],
};

/** Asset families in the contract's order. */
export const contractAssetFamilies = [
  "cash_investments",
  "crypto",
  "other_assets",
  "precious_metals",
  "real_estate",
  "scpi",
  "securities",
  "savings",
] as const;

export const referenceKinds = [
  "assetFamilies",
  "assetTypesByFamily",
  "assetCategories",
  "liabilityFamilies",
  "supportNatures",
  "incomeFrequencies",
  "budgetExpenseCategories",
  "currencies",
] as const;

const contractSupportNatures = supportNatures.filter((nature) => nature !== "uncategorized");

function vocabulary(kind: (typeof referenceKinds)[number]): unknown {
  switch (kind) {
    case "assetFamilies":
      return [...contractAssetFamilies];
    case "assetTypesByFamily":
      return Object.fromEntries(Object.entries(assetTypesByFamily).map(([family, types]) => [family, [...types]]));
    case "assetCategories":
      return [...realEstateCategories];
    case "liabilityFamilies":
      return [...liabilityFamilies];
    case "supportNatures":
      return contractSupportNatures;
    case "incomeFrequencies":
      return [...incomeFrequencies];
    case "budgetExpenseCategories":
      return [...expenseCategories];
    case "currencies":
      return [...supportedCurrencyCodes()];
  }
}

export function getReferenceData(args: Args) {
  const requested = textList(args.kinds).filter((kind): kind is (typeof referenceKinds)[number] =>
    (referenceKinds as readonly string[]).includes(kind),
  );
  const kinds = requested.length > 0 ? [...new Set(requested)] : [...referenceKinds];
  return Object.fromEntries(kinds.map((kind) => [kind, vocabulary(kind)]));
}

const stringList = s.array(s.string());
export const referenceDataSchema = s.object(
  {},
  {
    assetFamilies: stringList,
    assetTypesByFamily: s.record(stringList),
    assetCategories: stringList,
    liabilityFamilies: stringList,
    supportNatures: stringList,
    incomeFrequencies: stringList,
    budgetExpenseCategories: stringList,
    currencies: stringList,
  },
);
export const referenceDataInput = inputObject({
  kinds: { type: "array", items: { type: "string", enum: [...referenceKinds] }, maxItems: 20 },
});

// --- Published records ------------------------------------------------------

export function imagePresence(dataUrl: unknown) {
  const text = typeof dataUrl === "string" ? dataUrl : "";
  const match = /^data:([^;,]*)/.exec(text);
  return { present: text !== "", mimeType: match && match[1] !== "" ? match[1] : null };
}

export function ownerRecord(owner: Owner) {
  return {
    id: owner.id,
    name: owner.name,
    description: owner.description,
    address: owner.address,
    countryCode: owner.countryCode,
    notes: owner.notes,
    createdAt: owner.createdAt,
    updatedAt: owner.updatedAt,
    image: imagePresence(owner.imageDataUrl),
    type: owner.type,
  };
}

export function depositaryRecord(depositary: Depositary) {
  return {
    id: depositary.id,
    name: depositary.name,
    description: depositary.description,
    address: depositary.address,
    countryCode: depositary.countryCode,
    notes: depositary.notes,
    createdAt: depositary.createdAt,
    updatedAt: depositary.updatedAt,
    image: imagePresence(depositary.imageDataUrl),
    relationshipStartDate: depositary.relationshipStartDate,
  };
}

export function supportRecord(support: Support) {
  return {
    id: support.id,
    depositaryId: support.depositaryId,
    name: support.name,
    description: support.description,
    nature: support.nature,
    openingDate: support.openingDate,
    reference: support.reference,
    currency: support.currency,
    depositAmount: support.depositAmount,
    withdrawalAmount: support.withdrawalAmount,
    performanceTrackingMode: support.performanceTrackingMode,
    notes: support.notes,
    ownerships: (support.ownerships ?? []).map((share) => ({ ownerId: share.ownerId, percentage: share.percentage })),
    ownershipMode: support.ownershipMode,
    createdAt: support.createdAt,
    updatedAt: support.updatedAt,
  };
}

const imageSchema = s.object({ present: s.boolean(), mimeType: s.nullable(s.string()) });
const common = {
  id: s.string(),
  name: s.string(),
  description: s.string(),
  address: s.string(),
  countryCode: s.string(),
  notes: s.string(),
  createdAt: s.string(),
  updatedAt: s.string(),
  image: imageSchema,
};
export const ownerSchema = s.object({ ...common, type: s.enum(["individual", "company"]) });
export const depositarySchema = s.object({ ...common, relationshipStartDate: s.string() });
const ownershipSchema = s.object({ ownerId: s.string(), percentage: s.number() });
export const supportSchema = s.object({
  id: s.string(),
  depositaryId: s.string(),
  name: s.string(),
  description: s.string(),
  nature: s.enum(supportNatures),
  openingDate: s.string(),
  reference: s.string(),
  currency: s.string(),
  depositAmount: s.number(),
  withdrawalAmount: s.number(),
  performanceTrackingMode: s.enum(["disabled", "manual", "automatic"]),
  notes: s.string(),
  ownerships: s.array(ownershipSchema),
  ownershipMode: s.enum(["equal", "custom"]),
  createdAt: s.string(),
  updatedAt: s.string(),
});

export function pageSchema(item: JsonSchema): JsonSchema {
  return s.object({
    items: s.array(item),
    total: s.integer({ minimum: 0 }),
    hasMore: s.boolean(),
    nextCursor: s.nullable(s.string()),
    limit: s.integer({ minimum: 1, maximum: 100 }),
  });
}

// --- Owners -------------------------------------------------------------------

export function listOwners(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const owners = byKey(document.owners ?? [], (owner) => owner.id);
  const rows = owners.map((owner) =>
    full ? ownerRecord(owner) : { id: owner.id, name: owner.name, type: owner.type, countryCode: owner.countryCode },
  );
  return paginateItems(rows, args);
}

const ownerSummarySchema = s.object({
  id: s.string(),
  name: s.string(),
  type: s.enum(["individual", "company"]),
  countryCode: s.string(),
});
export const listOwnersSchema = pageSchema(s.union(ownerSummarySchema, ownerSchema));

// --- Depositaries ---------------------------------------------------------------

function supportsOf(document: VoreviDocument, depositaryId: string): Support[] {
  return (document.supports ?? []).filter((support) => support.depositaryId === depositaryId);
}

function assetsOnSupports(document: VoreviDocument, supportIds: ReadonlySet<string>): AssetEntry[] {
  return documentAssets(document).filter(({ asset }) => supportIds.has(asset.supportId));
}

function depositaryDerived(document: VoreviDocument, depositary: Depositary) {
  const supports = supportsOf(document, depositary.id);
  const assets = assetsOnSupports(document, new Set(supports.map((support) => support.id)));
  return { supportCount: supports.length, assetCount: assets.length, ...grossTotals(document, assets) };
}

function depositaryDetail(document: VoreviDocument, depositary: Depositary, args: Args) {
  const supports = byKey(supportsOf(document, depositary.id), (support) => support.id);
  return {
    persisted: depositaryRecord(depositary),
    relations:
      args.collection === "supports"
        ? paginateItems(supports.map((support) => ({ id: support.id, name: support.name })), args)
        : null,
    relationCounts: { supports: supports.length },
    derived: depositaryDerived(document, depositary),
  };
}

export function listDepositaries(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const depositaries = byKey(document.depositaries ?? [], (depositary) => depositary.id);
  const rows = depositaries.map((depositary) =>
    full
      ? depositaryDetail(document, depositary, {})
      : {
          id: depositary.id,
          name: depositary.name,
          countryCode: depositary.countryCode,
          derived: depositaryDerived(document, depositary),
        },
  );
  return paginateItems(rows, args);
}

export function getDepositary(document: VoreviDocument, args: Args) {
  const id = requiredText(args, "id");
  const depositary = (document.depositaries ?? []).find((entry) => entry.id === id);
  if (!depositary) throwMcpError("NOT_FOUND", "Depositary not found.");
  return depositaryDetail(document, depositary, args);
}

const depositaryDerivedSchema = s.object({
  supportCount: s.integer({ minimum: 0 }),
  assetCount: s.integer({ minimum: 0 }),
  ...grossTotalsMembers,
});
export const depositaryDetailSchema = s.object({
  persisted: depositarySchema,
  relations: s.nullable(pageSchema(s.object({ id: s.string(), name: s.string() }))),
  relationCounts: s.object({ supports: s.integer({ minimum: 0 }) }),
  derived: depositaryDerivedSchema,
});
const depositarySummarySchema = s.object({
  id: s.string(),
  name: s.string(),
  countryCode: s.string(),
  derived: depositaryDerivedSchema,
});
export const listDepositariesSchema = pageSchema(s.union(depositarySummarySchema, depositaryDetailSchema));

// --- Supports -------------------------------------------------------------------

function supportRelations(document: VoreviDocument, support: Support) {
  const assets = documentAssets(document).filter(({ asset }) => asset.supportId === support.id);
  const liabilities = [
    ...(document.realEstateLoanLiabilities ?? []).map((loan) => ({ family: "real_estate_loans", loan })),
    ...(document.personalLoanLiabilities ?? []).map((loan) => ({ family: "personal_loans", loan })),
  ].filter(({ loan }) => loan.supportId === support.id);
  return { assets, liabilities };
}

function supportDetail(document: VoreviDocument, support: Support, args: Args) {
  const { assets, liabilities } = supportRelations(document, support);
  const depositaryExists = (document.depositaries ?? []).some((entry) => entry.id === support.depositaryId);
  let relations = null;
  if (args.collection === "assets") {
    const rows = assets.map(({ family, asset }) => ({ family, id: asset.id, name: asset.name }));
    relations = paginateItems(byKey(rows, (row) => row.id), args);
  } else if (args.collection === "liabilities") {
    const rows = liabilities.map(({ family, loan }) => ({ family, id: loan.id, name: loan.name }));
    relations = paginateItems(byKey(rows, (row) => row.id), args);
  }
  return {
    persisted: supportRecord(support),
    depositary: depositaryExists ? { id: support.depositaryId } : null,
    relations,
    relationCounts: { assets: assets.length, liabilities: liabilities.length },
    derived: grossTotals(document, assets),
  };
}

export function listSupports(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const supports = byKey(document.supports ?? [], (support) => support.id);
  const rows = supports.map((support) => {
    if (full) return supportDetail(document, support, {});
    const { assets, liabilities } = supportRelations(document, support);
    const ownerships = (support.ownerships ?? []).map((share) => ({ ownerId: share.ownerId, percentage: share.percentage }));
    return {
      id: support.id,
      name: support.name,
      nature: support.nature,
      depositaryId: support.depositaryId,
      currency: support.currency,
      ownershipCount: ownerships.length,
      ownerships,
      relationCounts: { assets: assets.length, liabilities: liabilities.length },
      derived: grossTotals(document, assets),
    };
  });
  return paginateItems(rows, args);
}

export function getSupport(document: VoreviDocument, args: Args) {
  const id = requiredText(args, "id");
  const support = (document.supports ?? []).find((entry) => entry.id === id);
  if (!support) throwMcpError("NOT_FOUND", "Support not found.");
  return supportDetail(document, support, args);
}

const relationCountsSchema = s.object({ assets: s.integer({ minimum: 0 }), liabilities: s.integer({ minimum: 0 }) });
const totalsSchema = s.object(grossTotalsMembers);
export const supportDetailSchema = s.object({
  persisted: supportSchema,
  depositary: s.nullable(s.object({ id: s.string() })),
  relations: s.nullable(
    pageSchema(s.object({ family: s.enum([...assetFamilies, ...liabilityFamilies]), id: s.string(), name: s.string() })),
  ),
  relationCounts: relationCountsSchema,
  derived: totalsSchema,
});
const supportSummarySchema = s.object({
  id: s.string(),
  name: s.string(),
  nature: s.enum(supportNatures),
  depositaryId: s.string(),
  currency: s.string(),
  ownershipCount: s.integer({ minimum: 0 }),
  ownerships: s.array(ownershipSchema),
  relationCounts: relationCountsSchema,
  derived: totalsSchema,
});
export const listSupportsSchema = pageSchema(s.union(supportSummarySchema, supportDetailSchema));

export const listInput = inputObject(listInputs);
export const depositaryInput = inputObject(
  { id: reference(), collection: { type: "string", enum: ["supports"] }, ...pagingInputs },
  ["id"],
);
export const supportInput = inputObject(
  { id: reference(), collection: { type: "string", enum: ["assets", "liabilities"] }, ...pagingInputs },
  ["id"],
);

/** A discovery filter's existence check, for the other read tools. */
export function requireKnownOwner(document: VoreviDocument, ownerId: string, field = "ownerId"): void {
  checkDiscoveryFilter((document.owners ?? []).some((owner) => owner.id === ownerId), field, "list_owners");
}
