// History and journal read tools: daily history points, the property journal
// in three views (state, changes, contributions) and the yearly tables of
// month-end net wealth.

import { netVoreviVariations, variationsForTool } from "../analysis/variations";
import {
  addDaysToIsoDate,
  buildHistorySeries,
  journalDateRange,
  journalPropertiesAt,
  journalResultsAt,
} from "../document";
import type { HistoryPoint, JournalElement, VoreviDocument } from "../document/types";
import { pageSchema } from "./discovery";
import { inputObject, pagingInputs, reference } from "./inputSchemas";
import { choice, paginateItems, textList, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

const finiteOrNull = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : null);

function historyPoints(document: VoreviDocument): readonly HistoryPoint[] {
  return document.propertyJournal ? buildHistorySeries(document.propertyJournal, document.primaryCurrency) : (document.history ?? []);
}

// --- get_vorevi_history --------------------------------------------------------------

const seriesNames = ["global", "assets", "liabilities", "owners"] as const;

export function readVoreviHistory(document: VoreviDocument, args: Args) {
  const from = typeof args.from === "string" ? args.from : undefined;
  const to = typeof args.to === "string" ? args.to : undefined;
  const series = new Set(textList(args.series));
  const global = series.size === 0 || series.has("global");
  const assetIds = new Set(textList(args.assetIds));
  const liabilityIds = new Set(textList(args.liabilityIds));
  const ownerIds = new Set(textList(args.ownerIds));
  const points = historyPoints(document).filter((point) => (from === undefined || point.date >= from) && (to === undefined || point.date <= to));
  const items = points.map((point) => {
    const item: Record<string, unknown> = {
      date: point.date,
      availability: point.availability ?? "available",
      currency: document.primaryCurrency,
    };
    if (global) {
      item.totalValue = finiteOrNull(point.totalValue);
      item.passiveIncomeAnnualNet = finiteOrNull(point.passiveIncomeAnnualNet);
    }
    if (series.has("assets")) {
      item.assets = (point.assets ?? [])
        .filter((row) => assetIds.size === 0 || assetIds.has(row.id))
        .map((row) => ({
          id: row.id,
          family: row.family,
          value: finiteOrNull(row.value),
          ...(finiteOrNull(row.passiveIncomeAnnualNet) === null ? {} : { passiveIncomeAnnualNet: row.passiveIncomeAnnualNet }),
        }));
    }
    if (series.has("liabilities")) {
      item.liabilities = (point.liabilities ?? [])
        .filter((row) => liabilityIds.size === 0 || liabilityIds.has(row.id))
        .map((row) => ({ id: row.id, family: row.family, value: finiteOrNull(row.value) }));
    }
    if (series.has("owners")) {
      item.owners = (point.owners ?? [])
        .filter((row) => ownerIds.size === 0 || ownerIds.has(row.ownerId))
        .map((row) => ({
          ownerId: row.ownerId,
          netValue: finiteOrNull(row.netValue),
          ...(finiteOrNull(row.passiveIncomeAnnualNet) === null ? {} : { passiveIncomeAnnualNet: row.passiveIncomeAnnualNet }),
        }));
    }
    return item;
  });
  return paginateItems(items, args);
}

// --- get_vorevi_journal -------------------------------------------------------------

const views = ["state", "changes", "contributions"] as const;
const collections = ["portfolio", "assets", "liabilities", "owners", "supports", "depositaries", "exchange_rates", "precious_metal_prices"] as const;
type Collection = (typeof collections)[number];
const assetCategories = [
  "realEstateAssets",
  "securitiesAssets",
  "cryptoAssets",
  "preciousMetalAssets",
  "scpiAssets",
  "savingsAccountAssets",
  "cashInvestmentAssets",
  "otherAssets",
];
const categoriesOf: Readonly<Record<Collection, readonly string[]>> = {
  portfolio: ["portfolio"],
  assets: assetCategories,
  liabilities: ["realEstateLoanLiabilities", "personalLoanLiabilities"],
  owners: ["owners"],
  supports: ["supports"],
  depositaries: ["depositaries"],
  exchange_rates: ["exchangeRates"],
  precious_metal_prices: ["preciousMetalPrices"],
};
const contributionCollections: readonly Collection[] = ["portfolio", "assets", "liabilities", "owners"];
export const journalPropertyNames = [
  "name", "supportId", "currency", "openingDate", "purchaseDate", "subscriptionDate", "countryCode", "propertyType", "category",
  "purchasePrice", "currentValue", "netRentalIncomeReceived", "rentalIncome", "incomeFrequency", "incomeExpenses", "symbol", "code",
  "quantity", "netDividendsReceived", "yieldRate", "riskIndicator", "metal", "weight", "weightUnit", "purity", "purchasePricePerUnit",
  "ownershipType", "shareCount", "purchasePricePerShare", "resaleValuePerShare", "distributionRate", "depositAmount", "withdrawalAmount",
  "performanceTrackingMode", "balance", "interestRate", "accountType", "investmentType", "assetType", "incomeMode", "associatedAssets",
  "loanKind", "rateKind", "trackingMode", "initialPrincipal", "startDate", "endDate", "durationMonths", "annualRate", "paymentFrequency",
  "insuranceAmount", "valuationDate", "manualRemainingPrincipal", "manualPaymentAmount", "manualCurrentRate", "manualExpectedEndDate",
  "primaryCurrency", "primaryOwnerId", "depositaryId", "nature", "ownerships", "ownershipMode", "relationshipStartDate", "type", "rate",
  "pricePerGram",
] as const;
const publishedNames: ReadonlySet<string> = new Set(journalPropertyNames);
const unsetKey = "$unset";

type State = Readonly<Record<string, unknown>>;

/** The published properties record: the journal's properties of the published list. */
function propertiesRecord(state: State | undefined): Record<string, unknown> | null {
  if (!state) return null;
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(state)) if (publishedNames.has(key)) out[key] = value;
  return out;
}

function journalEntity(category: string, id: string, properties: State | undefined) {
  const name = typeof properties?.name === "string" ? properties.name : null;
  switch (category) {
    case "portfolio":
      return { kind: "portfolio", id: "portfolio" };
    case "owners":
      return { kind: "owner", id, name };
    case "supports":
      return { kind: "support", id, name };
    case "depositaries":
      return { kind: "depositary", id, name };
    case "exchangeRates": {
      const slash = id.indexOf("/");
      return { kind: "exchange_rate", id, from: slash < 0 ? id : id.slice(0, slash), to: slash < 0 ? "" : id.slice(slash + 1) };
    }
    case "preciousMetalPrices": {
      const slash = id.lastIndexOf("/");
      return { kind: "precious_metal_price", id, metal: slash < 0 ? id : id.slice(0, slash), currency: slash < 0 ? "" : id.slice(slash + 1) };
    }
    default:
      return { kind: assetCategories.includes(category) ? "asset" : "liability", id, family: categoryFamily(category) ?? "", name };
  }
}

const categoryFamilies: Readonly<Record<string, string>> = {
  realEstateAssets: "real_estate",
  securitiesAssets: "securities",
  scpiAssets: "scpi",
  cryptoAssets: "crypto",
  preciousMetalAssets: "precious_metals",
  savingsAccountAssets: "savings",
  cashInvestmentAssets: "cash_investments",
  otherAssets: "other_assets",
  realEstateLoanLiabilities: "real_estate_loans",
  personalLoanLiabilities: "personal_loans",
};
const categoryFamily = (category: string): string | undefined => categoryFamilies[category];

const dayBefore = (date: string) => addDaysToIsoDate(date, -1);

function propertiesIgnoringDeletion(element: JournalElement, date: string): State | undefined {
  const { deleted: _deleted, ...alive } = element;
  return journalPropertiesAt(alive as JournalElement, date);
}

function changeFields(element: JournalElement, date: string) {
  const change = (element.changes ?? {})[date] as State | undefined;
  if (!change) return { changed: [] as string[], removed: [] as string[] };
  const removed = Array.isArray(change[unsetKey]) ? (change[unsetKey] as unknown[]).filter((name): name is string => typeof name === "string") : [];
  const changed = Object.keys(change).filter((key) => key !== unsetKey && !removed.includes(key));
  return { changed: changed.sort(), removed: removed.sort() };
}

const dayNumber = (date: string) => Date.UTC(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10))) / 86_400_000;

function requireLocalDate(args: Args, name: string): string {
  const value = args[name];
  if (typeof value !== "string" || !/^\d{4}-\d{2}-\d{2}$/.test(value)) throwMcpError("INVALID_ARGUMENT", `${name} must be a local ISO date.`);
  return value;
}

function metricSide(results: State | undefined, name: string): { state: "absent" | "unavailable" | "available"; value: number | null } {
  if (!results || !Object.hasOwn(results, name)) return { state: "absent", value: null };
  const value = results[name];
  return typeof value === "number" && Number.isFinite(value) ? { state: "available", value } : { state: "unavailable", value: null };
}

export function readVoreviJournal(document: VoreviDocument, args: Args) {
  const view = choice(args, "view", views);
  const collection = choice(args, "collection", collections);
  const ids = new Set(textList(args.ids));
  const assetFamilies = new Set(textList(args.assetFamilies));
  const liabilityFamilies = new Set(textList(args.liabilityFamilies));
  if (assetFamilies.size > 0 && collection !== "assets") throwMcpError("INVALID_ARGUMENT", "assetFamilies is only valid for the assets collection.");
  if (liabilityFamilies.size > 0 && collection !== "liabilities") {
    throwMcpError("INVALID_ARGUMENT", "liabilityFamilies is only valid for the liabilities collection.");
  }
  if (view === "contributions" && !contributionCollections.includes(collection)) {
    throwMcpError("INVALID_ARGUMENT", "contributions is only available for portfolio, assets, liabilities and owners.");
  }
  let at = "";
  let from = "";
  let to = "";
  if (view === "state") {
    at = requireLocalDate(args, "at");
  } else {
    from = requireLocalDate(args, "from");
    to = requireLocalDate(args, "to");
    if (from > to) throwMcpError("INVALID_ARGUMENT", "from must be earlier than or equal to to.");
    if (dayNumber(to) - dayNumber(from) > 3660) throwMcpError("INVALID_ARGUMENT", "The journal range cannot exceed 3660 days.");
  }
  const files = document.propertyJournal?.files ?? {};
  const selected: { category: string; id: string; element: JournalElement }[] = [];
  for (const category of categoriesOf[collection]) {
    const family = categoryFamily(category);
    if (collection === "assets" && assetFamilies.size > 0 && !assetFamilies.has(family ?? "")) continue;
    if (collection === "liabilities" && liabilityFamilies.size > 0 && !liabilityFamilies.has(family ?? "")) continue;
    const file = Object.hasOwn(files, category) ? files[category] : undefined;
    for (const [id, element] of Object.entries(file?.elements ?? {})) {
      if (ids.size === 0 || ids.has(id)) selected.push({ category, id, element });
    }
  }
  selected.sort((a, b) => `${a.category}/${a.id}`.localeCompare(`${b.category}/${b.id}`));
  const rows: { sortKey: string; row: Record<string, unknown> }[] = [];
  for (const { category, id, element } of selected) {
    const initial = element.initial as State;
    if (view === "state") {
      const deleted = element.deleted !== undefined && element.deleted <= at;
      const changeDates = Object.keys(element.changes ?? {});
      const resultDates = Object.keys(element.results ?? {});
      const recorded = [...changeDates, ...resultDates].some((date) => date <= at);
      const properties = deleted ? propertiesIgnoringDeletion(element, dayBefore(element.deleted as string)) : journalPropertiesAt(element, at);
      rows.push({
        sortKey: "",
        row: {
          entity: journalEntity(category, id, properties ?? initial),
          state: deleted ? "deleted" : recorded ? "recorded" : "baseline_assumption",
          properties: deleted ? null : propertiesRecord(properties),
        },
      });
      continue;
    }
    if (view === "changes") {
      const dates = new Set(Object.keys(element.changes ?? {}));
      if (element.deleted !== undefined) dates.add(element.deleted);
      for (const date of [...dates].sort()) {
        if (date < from || date > to) continue;
        const isDeletion = date === element.deleted;
        const before = propertiesIgnoringDeletion(element, dayBefore(date));
        const after = isDeletion ? undefined : journalPropertiesAt(element, date);
        const { changed, removed } = isDeletion && !Object.hasOwn(element.changes ?? {}, date) ? { changed: [], removed: [] } : changeFields(element, date);
        const entity = journalEntity(category, id, after ?? before ?? initial);
        rows.push({
          sortKey: `${date}/${JSON.stringify(entity)}`,
          row: {
            date,
            entity,
            changeKind: isDeletion ? "deleted" : "updated",
            changedFields: changed,
            removedFields: removed,
            before: propertiesRecord(before),
            after: propertiesRecord(after),
          },
        });
      }
      continue;
    }
    const metrics = category === "realEstateLoanLiabilities" || category === "personalLoanLiabilities" ? ["unallocatedDebt", "remainingPrincipal"] : ["netValue", "annualNetPassiveIncome"];
    const portfolio = Object.hasOwn(files, "portfolio") ? files.portfolio.elements.portfolio : undefined;
    const currencyAt = (date: string) => {
      const value = portfolio ? propertiesIgnoringDeletion(portfolio, date)?.primaryCurrency : undefined;
      return typeof value === "string" ? value : null;
    };
    for (const date of Object.keys(element.results ?? {}).sort()) {
      if (date < from || date > to) continue;
      const previous = journalResultsAt(element, dayBefore(date));
      const current = journalResultsAt(element, date);
      const currency = currencyAt(date);
      const previousCurrency = currencyAt(dayBefore(date));
      const metricRows: Record<string, unknown> = {};
      for (const name of metrics) {
        const a = metricSide(previous, name);
        const b = metricSide(current, name);
        let reason: string | null = null;
        if (a.state === "absent") reason = "no_previous";
        else if (b.state === "absent") reason = "no_current";
        else if (a.state !== "available" || b.state !== "available") reason = "unavailable";
        else if (currency !== previousCurrency) reason = "currency_changed";
        metricRows[name] = {
          previousState: a.state,
          previousValue: a.value,
          currentState: b.state,
          currentValue: b.value,
          difference: reason === null ? (b.value as number) - (a.value as number) : null,
          differenceReason: reason,
        };
      }
      const { changed, removed } = changeFields(element, date);
      const entity = journalEntity(category, id, journalPropertiesAt(element, date) ?? propertiesIgnoringDeletion(element, date) ?? initial);
      rows.push({
        sortKey: `${date}/${JSON.stringify(entity)}`,
        row: { date, entity, currency, previousCurrency, metrics: metricRows, concurrentSourceFields: [...changed, ...removed].sort() },
      });
    }
  }
  if (view !== "state") rows.sort((a, b) => (a.sortKey < b.sortKey ? -1 : a.sortKey > b.sortKey ? 1 : 0));
  const range = journalDateRange(files);
  const page = paginateItems(
    rows.map((entry) => entry.row),
    args,
  );
  return {
    view,
    collection,
    bounds: { firstDate: range.first ?? null, lastDate: range.last ?? null },
    query: view === "state" ? { at } : { from, to },
    ...page,
  };
}

// --- get_net_vorevi_variations ------------------------------------------------------------

/** The tool's answer: the asked years, else the five newest (the same figures as the situation page's history). */
export function readNetVoreviVariations(document: VoreviDocument, args: Args) {
  return variationsForTool(netVoreviVariations(document), args.years);
}

// --- Schemas ----------------------------------------------------------------------------------

const n = s.number();
const t = s.string();
const maybe = s.nullable(n);
const assetFamilyNames = ["real_estate", "securities", "crypto", "precious_metals", "scpi", "savings", "cash_investments", "other_assets"];
const historyPointSchema = s.object(
  { date: t, availability: s.enum(["available", "missing_properties", "missing_rates"]), currency: t },
  {
    totalValue: maybe,
    passiveIncomeAnnualNet: maybe,
    assets: s.array(s.object({ id: t, family: t, value: maybe }, { passiveIncomeAnnualNet: n })),
    liabilities: s.array(s.object({ id: t, family: t, value: maybe })),
    owners: s.array(s.object({ ownerId: t, netValue: maybe }, { passiveIncomeAnnualNet: n })),
  },
);
export const historySchema = pageSchema(historyPointSchema);

const dateInput: JsonSchema = { type: "string", format: "date" };
const refList: JsonSchema = { type: "array", items: reference(), maxItems: 100 };
export const historyInput = inputObject({
  ...pagingInputs,
  from: dateInput,
  to: dateInput,
  series: { type: "array", items: { type: "string", enum: [...seriesNames] }, maxItems: 4, uniqueItems: true },
  assetIds: refList,
  liabilityIds: refList,
  ownerIds: refList,
});

const propertyValue: JsonSchema = {};
const journalProperties = s.object(
  {},
  {
    ...Object.fromEntries(journalPropertyNames.map((name) => [name, propertyValue])),
    incomeExpenses: s.array(
      s.object({}, { id: t, category: t, type: t, currency: t, amount: n, frequency: t }),
    ),
    associatedAssets: s.array(s.object({}, { id: t, family: t })),
    ownerships: s.array(s.object({}, { ownerId: t, percentage: n })),
  },
);
const entitySchema = s.union(
  s.object({ kind: s.literal("portfolio"), id: s.literal("portfolio") }),
  s.object({ kind: s.enum(["asset", "liability"]), id: t, family: t, name: s.nullable(t) }),
  s.object({ kind: s.enum(["owner", "support", "depositary"]), id: t, name: s.nullable(t) }),
  s.object({ kind: s.literal("exchange_rate"), id: t, from: t, to: t }),
  s.object({ kind: s.literal("precious_metal_price"), id: t, metal: t, currency: t }),
);
const sideState = s.enum(["absent", "unavailable", "available"]);
const metricSchema = s.object({
  previousState: sideState,
  previousValue: maybe,
  currentState: sideState,
  currentValue: maybe,
  difference: maybe,
  differenceReason: s.nullable(s.enum(["no_previous", "no_current", "unavailable", "currency_changed"])),
});
const stateRow = s.object({ entity: entitySchema, state: s.enum(["recorded", "baseline_assumption", "deleted"]), properties: s.nullable(journalProperties) });
const changeRow = s.object({
  date: t,
  entity: entitySchema,
  changeKind: s.enum(["updated", "deleted"]),
  changedFields: s.array(t),
  removedFields: s.array(t),
  before: s.nullable(journalProperties),
  after: s.nullable(journalProperties),
});
const contributionRow = s.object({
  date: t,
  entity: entitySchema,
  currency: s.nullable(t),
  previousCurrency: s.nullable(t),
  metrics: s.object(
    {},
    { netValue: metricSchema, annualNetPassiveIncome: metricSchema, unallocatedDebt: metricSchema, remainingPrincipal: metricSchema },
  ),
  concurrentSourceFields: s.array(t),
});
const journalPage = pageSchema(s.union(stateRow, changeRow, contributionRow)) as { properties: Record<string, JsonSchema>; required: string[] };
export const journalSchema: JsonSchema = {
  ...journalPage,
  properties: {
    view: s.enum(views),
    collection: s.enum(collections),
    bounds: s.object({ firstDate: s.nullable(t), lastDate: s.nullable(t) }),
    query: s.union(s.object({ at: t }), s.object({ from: t, to: t })),
    ...journalPage.properties,
  },
  required: ["view", "collection", "bounds", "query", ...journalPage.required],
};
export const journalInput = inputObject(
  {
    view: { type: "string", enum: [...views] },
    collection: { type: "string", enum: [...collections] },
    ids: { type: "array", items: reference(), maxItems: 100 },
    assetFamilies: { type: "array", items: { type: "string", enum: assetFamilyNames }, maxItems: 8, uniqueItems: true },
    liabilityFamilies: { type: "array", items: { type: "string", enum: ["real_estate_loans", "personal_loans"] }, maxItems: 2, uniqueItems: true },
    ...pagingInputs,
    at: { ...dateInput, description: "Date of the state view." },
    from: { ...dateInput, description: "First date of the changes and contributions views." },
    to: { ...dateInput, description: "Last date of the changes and contributions views (at most 3660 days after from)." },
  },
  ["view", "collection"],
);

const monthRow = s.object({ month: s.integer({ minimum: 0, maximum: 11 }), value: maybe, referenceValue: maybe, change: maybe, rate: maybe }, { date: t });
export const variationsSchema = s.array(
  s.object({
    year: s.integer(),
    months: s.array(monthRow, { minItems: 12, maxItems: 12 }),
    strongestMonthlyRise: s.nullable(monthRow),
    strongestMonthlyFall: s.nullable(monthRow),
    value: n,
    referenceValue: maybe,
    change: maybe,
    rate: maybe,
  }),
);
export const variationsInput = inputObject({
  years: {
    type: "array",
    items: { type: "integer", minimum: 1900, maximum: 9999 },
    maxItems: 10,
    description: "Calendar years, never a count of months; a rolling twelve months spanning two years asks for both years.",
  },
});
