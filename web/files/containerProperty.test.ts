// Generated documents go through normalise, pack and read with nothing lost:
// every entity, map, budget and goal comes back as it was, the journal the
// writer recorded is the journal that is read, and pictures come back as the
// same data URLs.
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { recordDocumentInJournal } from "../document/journalDocument";
import { normalizeVoreviDocument } from "../document/normalize";
import type { VoreviDocument } from "../document/types";
import { finalizeLoadedDocument, readVoreviContainer, writeVoreviContainer } from "./container";
import { dataUrl, pngBytes, webpBytes } from "./testFixtures";

const pictures = [dataUrl("image/png", pngBytes(1)), dataUrl("image/png", pngBytes(2, 300)), dataUrl("image/webp", webpBytes), ""];
const dates = ["", "2019-02-28", "2020-02-29", "2024-12-31"];
const currencies = ["EUR", "USD", "GBP", "chf"];

const text = fc.string({ maxLength: 12, unit: "binary" });
const amount = fc.double({ min: -1e9, max: 1e9, noNaN: true });
const id = fc.uuid();

const owner = fc.record({ id, name: text, type: fc.constantFrom("individual", "company"), imageDataUrl: fc.constantFrom(...pictures), notes: text });
const support = fc.record({ id, name: text, currency: fc.constantFrom(...currencies), openingDate: fc.constantFrom(...dates), depositAmount: amount });
const savings = fc.record({
  id,
  name: text,
  currency: fc.constantFrom(...currencies),
  balance: amount,
  openingDate: fc.constantFrom(...dates),
  accountType: fc.constantFrom("current_account", "joint_account", "savings_book"),
});
const realEstate = fc.record({
  id,
  name: text,
  currentValue: amount,
  purchaseDate: fc.constantFrom(...dates),
  imageDataUrl: fc.constantFrom(...pictures),
  incomeExpenses: fc.array(fc.record({ id, amount: fc.double({ min: 0, max: 1e6, noNaN: true }), type: text }), { maxLength: 3 }),
});
const loan = fc.record({
  id,
  name: text,
  initialPrincipal: fc.double({ min: 0, max: 1e7, noNaN: true }),
  annualRate: fc.double({ min: 0, max: 15, noNaN: true }),
  durationMonths: fc.integer({ min: 1, max: 360 }),
  startDate: fc.constantFrom("2015-01-01", "2022-06-15"),
  trackingMode: fc.constantFrom("automatic", "manual"),
  manualRemainingPrincipal: fc.double({ min: 0, max: 1e6, noNaN: true }),
});
const goal = fc.record({ id, name: text, type: fc.constantFrom("value", "allocation", "passive_income"), targetValue: amount });

const storedDocument = fc
  .record({
    name: text,
    primaryCurrency: fc.constantFrom(...currencies),
    owners: fc.array(owner, { maxLength: 3 }),
    supports: fc.array(support, { maxLength: 3 }),
    savingsAccountAssets: fc.array(savings, { maxLength: 3 }),
    realEstateAssets: fc.array(realEstate, { maxLength: 2 }),
    personalLoanLiabilities: fc.array(loan, { maxLength: 2 }),
    investmentGoals: fc.array(goal, { maxLength: 2 }),
    rate: fc.double({ min: 0.01, max: 100, noNaN: true }),
    entryAmount: fc.double({ min: 0, max: 1e5, noNaN: true }),
  })
  .map(({ rate, entryAmount, ...rest }) => ({
    ...rest,
    exchangeRates: { GBP_EUR: { from: "GBP", to: "EUR", rate, updatedAt: "2025-01-01T00:00:00.000Z" } },
    budgets: rest.savingsAccountAssets.slice(0, 1).map((account) => ({
      accountId: account.id,
      entries: [{ name: "Salary", amount: entryAmount, nextOccurrence: "2025-01-01", completedOccurrences: ["2025-01-01"] }],
    })),
  }));

/** Comparable form: JSON values, without what is derived anew on every read. */
function comparable(document: VoreviDocument): unknown {
  const { history: _history, propertyJournal: _journal, updatedAt: _updatedAt, ...rest } = document;
  return JSON.parse(
    JSON.stringify({
      ...rest,
      realEstateLoanLiabilities: rest.realEstateLoanLiabilities.map(({ history: _h, ...loan }) => loan),
      personalLoanLiabilities: rest.personalLoanLiabilities.map(({ history: _h, ...loan }) => loan),
    }),
  );
}

describe("container round trip of generated documents", () => {
  it("loses nothing through normalise, pack and read", async () => {
    const stamp = "2025-06-01T08:00:00.000Z";
    await fc.assert(
      fc.asyncProperty(storedDocument, async (stored) => {
        const document = normalizeVoreviDocument(stored);
        const bytes = await writeVoreviContainer(document, stamp);
        const { document: read } = await readVoreviContainer(bytes);
        const written = recordDocumentInJournal(finalizeLoadedDocument({ ...document, updatedAt: stamp }));
        expect(comparable(read)).toEqual(comparable(written));
        expect(read.updatedAt).toBe(stamp);
        expect(JSON.parse(JSON.stringify(read.propertyJournal))).toEqual(JSON.parse(JSON.stringify(written.propertyJournal)));
        for (const loanRead of [...read.realEstateLoanLiabilities, ...read.personalLoanLiabilities]) {
          expect(loanRead.history.map((point) => point.date)).toEqual([loanRead.valuationDate]);
        }
        expect(read.owners.map((entry) => entry.imageDataUrl)).toEqual(document.owners.map((entry) => entry.imageDataUrl));
      }),
      { numRuns: 40, seed: 20250601 },
    );
  });
});
