// What the journal records of a document: the element entries of each
// category and the tracked properties of each record.

import { currencyPairKey, metalPriceKey, prefersLaterDuplicate } from "./money";
import type { VoreviDocument } from "./types";
import {
  isDeclaredField,
  isJournalCollectionName,
  isTrackedField,
  journalCollectionFields,
  type JournalCategory,
} from "./journalCategories";
import { checkJournalProperty, journalIdentityProblem } from "./journalRules";
import { canonicalJournalValue, compareCodeUnits, forbiddenJournalKeys, isPlainObject } from "./journalValues";

function fail(message: string): never {
  throw new Error(message);
}

// ---------------------------------------------------------------------------
// Tracked properties of one record

function collectionEntryIdentity(fields: readonly string[], entry: Readonly<Record<string, unknown>>): string | undefined {
  const parts: string[] = [];
  for (const field of fields) {
    const part = entry[field];
    if (typeof part !== "string" || part === "") return undefined;
    parts.push(part);
  }
  return parts.join("/");
}

function selectCollection(name: string, value: unknown): readonly unknown[] {
  if (!isJournalCollectionName(name)) return fail(`Undecided journal property: ${name}`);
  if (!Array.isArray(value)) fail(`Invalid journal collection: ${name}`);
  const table = journalCollectionFields[name];
  const seen = new Set<string>();
  const selected: { identity: string; entry: Readonly<Record<string, unknown>> }[] = [];
  for (const entry of value as readonly unknown[]) {
    if (typeof entry !== "object" || entry === null || Array.isArray(entry)) fail("Invalid journal collection entry");
    const record = entry as Readonly<Record<string, unknown>>;
    const identity = collectionEntryIdentity(table.identity, record);
    if (identity === undefined) fail("Missing journal collection identity");
    if (seen.has(identity)) fail("Duplicate journal collection identity");
    seen.add(identity);
    const kept: Record<string, unknown> = {};
    for (const key of Object.keys(record)) {
      const tracked = table.tracked.includes(key);
      if (!tracked && !table.untracked.includes(key)) fail(`Undecided journal property: ${key}`);
      if (record[key] === undefined) continue;
      if (tracked || table.kept.includes(key)) kept[key] = record[key];
    }
    selected.push({ identity, entry: kept });
  }
  selected.sort((a, b) => compareCodeUnits(a.identity, b.identity));
  return selected.map((item) => item.entry);
}

/**
 * The canonical tracked properties of a record of a category. A property the
 * category does not declare fails with "Undecided journal property: {name}";
 * nested lists are journalled sorted by their identity. The values must also
 * pass the rules that a stored journal is read with.
 */
export function selectTrackedProperties(category: JournalCategory, record: Readonly<Record<string, unknown>>): Readonly<Record<string, unknown>> {
  const selected: Record<string, unknown> = {};
  for (const name of Object.keys(record)) {
    if (!isDeclaredField(category, name)) fail(`Undecided journal property: ${name}`);
    const value = record[name];
    if (!isTrackedField(category, name) || value === undefined) continue;
    selected[name] = isJournalCollectionName(name) ? selectCollection(name, value) : value;
  }
  const canonical = canonicalJournalValue(selected) as Readonly<Record<string, unknown>>;
  for (const name of Object.keys(canonical)) checkJournalProperty(name, canonical[name]);
  return canonical;
}

// ---------------------------------------------------------------------------
// Element entries of a document

export interface ElementSource {
  readonly identity: string;
  readonly record: Readonly<Record<string, unknown>>;
  /** Key of the record in the document's rate or price map. */
  readonly mapKey?: string;
}

function mapRecords(map: unknown): [string, Readonly<Record<string, unknown>>][] {
  if (!isPlainObject(map)) return [];
  const entries: [string, Readonly<Record<string, unknown>>][] = [];
  for (const key of Object.keys(map)) {
    const record = map[key];
    if (!isPlainObject(record)) fail("Invalid journal element identity");
    entries.push([key, record]);
  }
  return entries;
}

function elementSources(document: VoreviDocument, category: JournalCategory): ElementSource[] {
  switch (category) {
    case "portfolio":
      return [
        {
          identity: "portfolio",
          record: { primaryCurrency: document.primaryCurrency, primaryOwnerId: document.primaryOwnerId },
        },
      ];
    case "exchangeRates":
      return mapRecords(document.exchangeRates).map(([mapKey, record]) => ({
        identity: `${String(record.from)}/${String(record.to)}`,
        record,
        mapKey,
      }));
    case "preciousMetalPrices":
      return mapRecords(document.preciousMetalPrices).map(([mapKey, record]) => ({
        identity: `${String(record.metal)}/${String(record.currency)}`,
        record,
        mapKey,
      }));
    default: {
      const collection = (document as unknown as Record<string, unknown>)[category];
      if (collection === undefined) return [];
      if (!Array.isArray(collection)) fail(`Invalid journal collection: ${category}`);
      return collection.map((record: unknown) => {
        if (!isPlainObject(record)) fail("Invalid journal element identity");
        return { identity: typeof record.id === "string" ? record.id : "", record };
      });
    }
  }
}

/** Pairs of element identity and source record of a category, in collection order. */
export function journalElementEntries(
  document: VoreviDocument,
  category: JournalCategory,
): [string, Readonly<Record<string, unknown>>][] {
  return elementSources(document, category).map((source) => [source.identity, source.record]);
}

function canonicalMapKey(category: JournalCategory, record: Readonly<Record<string, unknown>>): string {
  return category === "exchangeRates" ? currencyPairKey(record.from, record.to) : metalPriceKey(record.metal, record.currency);
}

/**
 * The element sources of a category with their identities checked. Two rate
 * (or metal-price) records for the same pair would make every later write
 * fail, so they are reduced to one: the most recently updated record, at the
 * same moment the one under the pair's own key (the one valuation reads),
 * else the later one. Two entities with one id are an error.
 */
export function checkedElementSources(document: VoreviDocument, category: JournalCategory): ElementSource[] {
  const byIdentity = new Map<string, ElementSource>();
  for (const source of elementSources(document, category)) {
    if (source.identity === "" || forbiddenJournalKeys.has(source.identity)) fail("Invalid journal element identity");
    const problem = journalIdentityProblem(category, source.identity);
    if (problem !== undefined) fail(problem);
    const earlier = byIdentity.get(source.identity);
    if (earlier === undefined) {
      byIdentity.set(source.identity, source);
      continue;
    }
    if (source.mapKey === undefined || earlier.mapKey === undefined) fail("Duplicate journal element identity");
    const ownKey = canonicalMapKey(category, earlier.record);
    if (prefersLaterDuplicate({ key: earlier.mapKey, record: earlier.record }, { key: source.mapKey, record: source.record }, ownKey)) {
      byIdentity.set(source.identity, source);
    }
  }
  return [...byIdentity.values()];
}

