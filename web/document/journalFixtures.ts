// Small documents and journals for the journal and history tests.

import { createOwner, createSavingsAccountAsset, createVoreviDocument } from "./factories";
import { emptyMap, localNoonOf } from "./journalValues";
import type { ExchangeRate, JournalElement, JournalFile, Owner, PropertyJournal, SavingsAccountAsset, VoreviDocument } from "./types";
import { createEmptyJournalFiles, type JournalCategory } from "./journalCategories";

/** A moment on the given local calendar day (its local noon). */
export function on(date: string): Date {
  return localNoonOf(date);
}

export function owner(id: string, name: string): Owner {
  return { ...createOwner(name), id };
}

export function savings(id: string, balance: number, extra: Partial<SavingsAccountAsset> = {}): SavingsAccountAsset {
  return { ...createSavingsAccountAsset(), id, name: id, currency: "EUR", balance, ...extra };
}

export function rate(from: string, to: string, value: number): ExchangeRate {
  return { from, to, rate: value, updatedAt: "2025-01-01T00:00:00.000Z" };
}

/** A document in EUR with one owner, "Paula" (id p1), as its primary owner. */
export function documentWith(overrides: Partial<VoreviDocument> = {}): VoreviDocument {
  const paula = owner("p1", "Paula");
  return {
    ...createVoreviDocument("en"),
    primaryCurrency: "EUR",
    owners: [paula],
    primaryOwnerId: paula.id,
    ...overrides,
  };
}

export function rates(...entries: ExchangeRate[]): Readonly<Record<string, ExchangeRate>> {
  const map = emptyMap<ExchangeRate>();
  for (const entry of entries) map[`${entry.from}_${entry.to}`] = entry;
  return map;
}

/** A journal made of empty files with the given elements placed in their categories. */
export function journalOf(elements: Partial<Record<JournalCategory, Record<string, JournalElement>>>): PropertyJournal {
  const files: Record<string, JournalFile> = { ...createEmptyJournalFiles() };
  for (const [category, byId] of Object.entries(elements)) {
    const map = emptyMap<JournalElement>();
    Object.assign(map, byId);
    files[category] = { schemaVersion: 1, elements: map };
  }
  return { files };
}
