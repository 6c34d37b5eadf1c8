// Value rules of journalled properties and element identities.
//
// A journal read from a file is checked against these rules; the daily write
// checks what it records against the same rules, so that a journal this
// application writes can always be read back.

import { assetFamilies, incomeFrequencies, loanPaymentFrequencies, metals } from "./constants";
import { isBusinessDate } from "./dates";
import { journalCollectionFields, type JournalCategory, type JournalCollectionName } from "./journalCategories";
import { hasOwn, isPlainObject, isValidJournalKey } from "./journalValues";

const businessDateFields: ReadonlySet<string> = new Set([
  "purchaseDate",
  "openingDate",
  "relationshipStartDate",
  "subscriptionDate",
]);

const enumerationFields: ReadonlyMap<string, ReadonlySet<string>> = new Map<string, ReadonlySet<string>>([
  ["incomeFrequency", new Set(incomeFrequencies)],
  ["frequency", new Set(incomeFrequencies)],
  ["paymentFrequency", new Set(loanPaymentFrequencies)],
  ["trackingMode", new Set(["automatic", "manual"])],
  ["rateKind", new Set(["fixed", "variable", "mixed"])],
  ["weightUnit", new Set(["g", "kg", "oz"])],
  ["metal", new Set(metals)],
  ["incomeMode", new Set(["rent", "yield"])],
  ["ownershipMode", new Set(["equal", "custom"])],
  ["performanceTrackingMode", new Set(["disabled", "manual", "automatic"])],
]);

const assetFamilySet: ReadonlySet<string> = new Set(assetFamilies);

const currencyFields: ReadonlySet<string> = new Set(["currency", "primaryCurrency"]);

const numericFields: ReadonlySet<string> = new Set([
  "purchasePrice",
  "currentValue",
  "netRentalIncomeReceived",
  "rentalIncome",
  "quantity",
  "netDividendsReceived",
  "yieldRate",
  "riskIndicator",
  "weight",
  "purity",
  "purchasePricePerUnit",
  "shareCount",
  "purchasePricePerShare",
  "resaleValuePerShare",
  "distributionRate",
  "depositAmount",
  "withdrawalAmount",
  "balance",
  "interestRate",
  "initialPrincipal",
  "durationMonths",
  "annualRate",
  "insuranceAmount",
  "manualRemainingPrincipal",
  "manualPaymentAmount",
  "manualCurrentRate",
  "rate",
  "pricePerGram",
  "amount",
  "percentage",
]);

const currencyCode = /^[A-Z]{3}$/;

function fail(message: string): never {
  throw new Error(message);
}

/** Checks one journalled property value; throws the rule's message when it breaks it. */
export function checkJournalProperty(name: string, value: unknown): void {
  if (businessDateFields.has(name)) {
    if (!isBusinessDate(value)) fail("Invalid business date");
    return;
  }
  const allowed = enumerationFields.get(name);
  if (allowed !== undefined) {
    if (typeof value !== "string" || !allowed.has(value)) fail("Invalid journal enumeration");
    return;
  }
  if (currencyFields.has(name)) {
    if (typeof value !== "string" || !currencyCode.test(value)) fail("Invalid journal currency");
    return;
  }
  if (name === "incomeExpenses" || name === "ownerships" || name === "associatedAssets") {
    checkJournalCollection(name, value);
    return;
  }
  if (numericFields.has(name)) {
    if (typeof value !== "number" || !Number.isFinite(value)) fail("Invalid numeric journal property");
    return;
  }
  if (typeof value !== "string") fail("Invalid string journal property");
}

function collectionEntryIdentity(name: JournalCollectionName, entry: Readonly<Record<string, unknown>>): string {
  const parts = journalCollectionFields[name].identity.map((field) => entry[field]);
  if (parts.some((part) => typeof part !== "string" || part === "")) return "";
  return parts.join("/");
}

function checkJournalCollection(name: JournalCollectionName, value: unknown): void {
  if (!Array.isArray(value)) fail("Invalid journal collection");
  const fields = journalCollectionFields[name];
  const identities = new Set<string>();
  for (const entry of value) {
    if (!isPlainObject(entry)) fail("Expected a journal object");
    for (const key of Object.keys(entry)) {
      if (!fields.tracked.includes(key) && !fields.kept.includes(key)) fail("Unknown journal field");
    }
    for (const field of fields.tracked) {
      const fieldValue = hasOwn(entry, field) ? entry[field] : undefined;
      if (name === "associatedAssets" && field === "family") {
        if (typeof fieldValue !== "string" || !assetFamilySet.has(fieldValue)) fail("Invalid journal enumeration");
      } else {
        checkJournalProperty(field, fieldValue);
      }
    }
    for (const field of fields.kept) {
      if (typeof entry[field] !== "string") fail("Invalid string journal property");
    }
    const identity = collectionEntryIdentity(name, entry);
    if (identity === "" || identities.has(identity)) fail("Duplicate or empty journal collection identity");
    identities.add(identity);
  }
}

// ---------------------------------------------------------------------------
// Element identities

const exchangeRateIdentity = /^[A-Z]{3}\/[A-Z]{3}$/;
const metalPriceIdentity = /^(gold|silver|platinum|palladium|rhodium|osmium)\/[A-Z]{3}$/;

/**
 * The message that refuses an element identity of a category, or nothing when
 * the identity is acceptable.
 */
export function journalIdentityProblem(category: JournalCategory, identity: string): string | undefined {
  if (!isValidJournalKey(identity)) return "Invalid journal identity";
  if (category === "portfolio" && identity !== "portfolio") return "Invalid portfolio identity";
  if (category === "exchangeRates" && !exchangeRateIdentity.test(identity)) return "Invalid exchange-rate identity";
  if (category === "preciousMetalPrices" && !metalPriceIdentity.test(identity)) return "Invalid metal-price identity";
  return undefined;
}
