// Shared pieces of the workspace's tests: a store on a settable clock and
// small documents.

import { createVoreviDocument } from "../document/factories";
import { localNoonOf } from "../document/journalValues";
import { localIsoDate } from "../document/dates";
import type { SavingsAccountAsset, VoreviDocument } from "../document/types";
import { createSavingsAccountAsset } from "../document/factories";
import { DocumentStore } from "./documentStore";

export interface TestClock {
  now: Date;
  /** Moves the clock to local noon of a date. */
  setDate(date: string): void;
}

export function testClock(date = "2026-03-10"): TestClock {
  const clock: TestClock = {
    now: localNoonOf(date),
    setDate(next) {
      clock.now = localNoonOf(next);
    },
  };
  return clock;
}

export function testStore(clock: TestClock = testClock()): DocumentStore {
  return new DocumentStore({
    createEmptyDocument: (locale) => createVoreviDocument(locale),
    locale: () => "en",
    localDate: (now) => localIsoDate(now),
    now: () => clock.now,
  });
}

export function account(id: string, balance: number, extra: Partial<SavingsAccountAsset> = {}): SavingsAccountAsset {
  return { ...createSavingsAccountAsset(), id, name: id, currency: "EUR", balance, ...extra };
}

/** An EUR document with the given savings accounts. */
export function eurDocument(accounts: readonly SavingsAccountAsset[] = [], overrides: Partial<VoreviDocument> = {}): VoreviDocument {
  return { ...createVoreviDocument("en"), primaryCurrency: "EUR", savingsAccountAssets: accounts, ...overrides };
}

/** Opens `document` in the store as a clean document read from a file. */
export function openClean(store: DocumentStore, document: VoreviDocument): void {
  store.replaceDocument(document, {
    baseline: document,
    hasOpenDocument: true,
    currentFile: { name: "a.nestkeep", path: "/tmp/a.nestkeep", encrypted: false },
    isDirty: false,
  });
}

/** Sets the balance of the first account. */
export function withBalance(balance: number) {
  return (document: VoreviDocument): VoreviDocument => ({
    ...document,
    savingsAccountAssets: document.savingsAccountAssets.map((asset, index) => (index === 0 ? { ...asset, balance } : asset)),
  });
}
