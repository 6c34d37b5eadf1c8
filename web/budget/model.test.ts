import { describe, expect, it } from "vitest";
import { normalizeBudgets } from "../document";
import {
  budgetEntryLinkKind,
  excludeEntryOccurrence,
  excludeTransferOccurrence,
  parseAssetExpenseOccurrenceKey,
  removeOrReassignBudgetAccount,
  roundBudgetCents,
  toggleEntryOccurrenceCompleted,
  toggleTransferOccurrenceCompleted,
} from "./model";
import { budget, deepFreeze, entry, transfer } from "./testFixtures";

describe("roundBudgetCents", () => {
  it.each([
    [0.1 + 0.2, 0.3],
    [1.005, 1.01],
    [2.675, 2.68],
    [434.8125, 434.81],
    [-1.5e-17, 0],
    [12.344, 12.34],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
  ])("rounds %s to %s", (value, expected) => {
    expect(roundBudgetCents(value)).toBe(expected);
  });

  it("never yields negative zero", () => {
    expect(Object.is(roundBudgetCents(-0.001), 0)).toBe(true);
  });
});

describe("occurrence keys", () => {
  it("splits an asset-expense key at its last colon", () => {
    expect(parseAssetExpenseOccurrenceKey("line-1:2025-03-05")).toEqual({ lineId: "line-1", date: "2025-03-05" });
    expect(parseAssetExpenseOccurrenceKey("2025-03-05")).toBeUndefined();
  });
});

describe("link kinds", () => {
  it.each([
    [{ investmentGoalId: "g", investmentSupportId: "s", liabilityId: "l", liabilityFamily: "personal_loans" as const }, "goal_investment"],
    [{ investmentAssetId: "a", investmentAssetFamily: "crypto" as const, investmentSupportId: "s" }, "asset_investment"],
    [{ investmentAssetId: "a", investmentSupportId: "s" }, "support_contribution"],
    [{ kind: "expense" as const, assetId: "r", assetFamily: "real_estate" as const }, "residence_expenses"],
    [{ kind: "income" as const, assetId: "r", assetFamily: "real_estate" as const }, "asset_income"],
    [{ liabilityId: "l", liabilityFamily: "real_estate_loans" as const }, "loan_payment"],
    [{ investmentGoalId: "" }, "free"],
  ])("%o is a %s entry", (fields, kind) => {
    expect(budgetEntryLinkKind(entry(fields))).toBe(kind);
  });
});

describe("occurrence toggles and exclusions", () => {
  const budgets = deepFreeze([
    budget("acc-a", {
      id: "b1",
      entries: [entry({ id: "e1" }), entry({ id: "e2" })],
      incomingTransfers: [transfer({ id: "t1", sourceAccountId: "acc-b" })],
    }),
    budget("acc-b", { id: "b2" }),
  ]);

  it("completes with a snapshot, and toggling twice restores the lists and drops the snapshot", () => {
    const once = toggleEntryOccurrenceCompleted(budgets, "b1", "e1", "2025-03-01", undefined, { amount: 95, currency: "EUR" });
    const completed = once[0].entries[0];
    expect(completed.completedOccurrences).toEqual(["2025-03-01"]);
    expect(completed.completedOccurrenceAmounts["2025-03-01"]).toEqual({ amount: 95, currency: "EUR" });
    // Records the operation does not touch are passed on as the same values.
    expect(once[0].entries[1]).toBe(budgets[0].entries[1]);
    expect(once[1]).toBe(budgets[1]);

    const twice = toggleEntryOccurrenceCompleted(once, "b1", "e1", "2025-03-01");
    expect(twice[0].entries[0].completedOccurrences).toEqual([]);
    expect(Object.keys(twice[0].entries[0].completedOccurrenceAmounts)).toEqual([]);
  });

  it("keeps the completion list sorted and keys expense lines by line id and date", () => {
    let result = toggleEntryOccurrenceCompleted(budgets, "b1", "e1", "2025-03-20");
    result = toggleEntryOccurrenceCompleted(result, "b1", "e1", "2025-03-01");
    result = toggleEntryOccurrenceCompleted(result, "b1", "e1", "2025-03-05", "line-9", { amount: 40, currency: "EUR" });
    const updated = result[0].entries[0];
    expect(updated.completedOccurrences).toEqual(["2025-03-01", "2025-03-20"]);
    expect(updated.completedAssetExpenseOccurrences).toEqual(["line-9:2025-03-05"]);
    expect(updated.completedOccurrenceAmounts["line-9:2025-03-05"]).toEqual({ amount: 40, currency: "EUR" });
  });

  it("stores a key named __proto__ as plain data", () => {
    const result = toggleEntryOccurrenceCompleted(budgets, "b1", "e1", "__proto__", undefined, { amount: 1, currency: "EUR" });
    const amounts = result[0].entries[0].completedOccurrenceAmounts;
    expect(Object.keys(amounts)).toEqual(["__proto__"]);
    expect(Object.getPrototypeOf(amounts)).toBeNull();
    expect(({} as Record<string, unknown>).amount).toBeUndefined();
  });

  it("excluding an occurrence drops its completion, snapshot and per-occurrence amount", () => {
    const prepared = deepFreeze([
      budget("acc-a", {
        id: "b1",
        entries: [
          entry({
            id: "e1",
            completedOccurrences: ["2025-03-01", "2025-04-01"],
            completedOccurrenceAmounts: { "2025-03-01": { amount: 10, currency: "EUR" } },
            occurrenceAmounts: { "2025-03-01": 12 },
            excludedOccurrences: ["2025-05-01"],
          }),
        ],
      }),
    ]);
    const updated = excludeEntryOccurrence(prepared, "b1", "e1", "2025-03-01")[0].entries[0];
    expect(updated.excludedOccurrences).toEqual(["2025-03-01", "2025-05-01"]);
    expect(updated.completedOccurrences).toEqual(["2025-04-01"]);
    expect(updated.completedOccurrenceAmounts).toEqual({});
    expect(updated.occurrenceAmounts).toEqual({});
  });

  it("excluding an expense-line occurrence touches only the asset-expense lists", () => {
    const prepared = deepFreeze([
      budget("acc-a", {
        id: "b1",
        entries: [
          entry({
            id: "e1",
            completedAssetExpenseOccurrences: ["l1:2025-03-05"],
            completedOccurrenceAmounts: { "l1:2025-03-05": { amount: 5, currency: "EUR" }, "2025-03-05": { amount: 7, currency: "EUR" } },
          }),
        ],
      }),
    ]);
    const updated = excludeEntryOccurrence(prepared, "b1", "e1", "2025-03-05", "l1")[0].entries[0];
    expect(updated.excludedAssetExpenseOccurrences).toEqual(["l1:2025-03-05"]);
    expect(updated.completedAssetExpenseOccurrences).toEqual([]);
    expect(Object.keys(updated.completedOccurrenceAmounts)).toEqual(["2025-03-05"]);
  });

  it("toggles and excludes transfer occurrences in the target budget", () => {
    const completed = toggleTransferOccurrenceCompleted(budgets, "b1", "t1", "2025-03-01", { sourceAmount: 48, targetAmount: 45 });
    expect(completed[0].incomingTransfers[0].completedOccurrenceAmounts["2025-03-01"]).toEqual({ sourceAmount: 48, targetAmount: 45 });
    const excluded = excludeTransferOccurrence(completed, "b1", "t1", "2025-03-01")[0].incomingTransfers[0];
    expect(excluded.excludedOccurrences).toEqual(["2025-03-01"]);
    expect(excluded.completedOccurrences).toEqual([]);
    expect(excluded.completedOccurrenceAmounts).toEqual({});
  });

  it.each([
    ["unknown budget", () => toggleEntryOccurrenceCompleted(budgets, "nope", "e1", "2025-03-01")],
    ["unknown entry", () => excludeEntryOccurrence(budgets, "b1", "nope", "2025-03-01")],
    ["unknown transfer", () => excludeTransferOccurrence(budgets, "b1", "nope", "2025-03-01")],
  ])("an %s leaves the list unchanged", (_label, operation) => {
    expect(operation()).toBe(budgets);
  });
});

describe("removeOrReassignBudgetAccount", () => {
  const budgets = deepFreeze([
    budget("acc-a", { id: "ba", incomingTransfers: [transfer({ id: "t-ba", sourceAccountId: "acc-c" })] }),
    budget("acc-b", {
      id: "bb",
      incomingTransfers: [transfer({ id: "t-ab", sourceAccountId: "acc-a" }), transfer({ id: "t-cb", sourceAccountId: "acc-c" })],
    }),
    budget("acc-c", { id: "bc", incomingTransfers: [transfer({ id: "t-ac", sourceAccountId: "acc-a" })] }),
  ]);

  it("delete drops the budget and every transfer drawn from the account, in all budgets", () => {
    const result = removeOrReassignBudgetAccount(budgets, "acc-a", "delete");
    expect(result.map((item) => item.id)).toEqual(["bb", "bc"]);
    expect(result[0].incomingTransfers.map((item) => item.id)).toEqual(["t-cb"]);
    expect(result[1].incomingTransfers).toEqual([]);
  });

  it("reassign moves the budget and the transfer sources", () => {
    const result = removeOrReassignBudgetAccount(budgets, "acc-a", "reassign", "acc-d");
    expect(result[0].accountId).toBe("acc-d");
    expect(result[1].incomingTransfers[0].sourceAccountId).toBe("acc-d");
    expect(result[2].incomingTransfers[0].sourceAccountId).toBe("acc-d");
  });

  it.each([
    ["without replacement", undefined],
    ["to the same account", "acc-a"],
    ["to an account that already has a budget", "acc-b"],
  ])("reassign %s fails with the documented text", (_label, replacement) => {
    expect(() => removeOrReassignBudgetAccount(budgets, "acc-a", "reassign", replacement)).toThrow(
      "A distinct account without an existing budget is required.",
    );
  });
});

describe("stored budgets as every computation receives them", () => {
  it.each([
    ["the text euro", "euro", "USD"],
    ["no currency", undefined, "CHF"],
    ["an empty currency", "", "CHF"],
    ["a lower-case code", "gbp", "GBP"],
  ])("an entry stored with %s gets %s", (_label, currency, expected) => {
    const stored = deepFreeze([{ accountId: "A", entries: [{ kind: "expense", amount: 10, currency }] }]);
    expect(normalizeBudgets(stored, "CHF", new Date("2025-06-15T12:00:00Z"))[0].entries[0].currency).toBe(expected);
  });
});
