import { describe, expect, it } from "vitest";
import { createRealEstateLoan, createSavingsAccountAsset, createSecuritiesAsset, createSupport, createVoreviDocument } from "./factories";
import {
  addMatchingRules,
  applyValueUpdate,
  confirmUpdateOccurrence,
  countManualUpdateItems,
  findMatchingRuleItem,
  findUpdateTargetEntity,
  isUpdateDue,
  listUpdateItems,
  matchingRuleMatches,
  matchingRuleSignature,
  mergeUpdatePreferences,
  normalizeMatchingRules,
  normalizeStoredSchedules,
  normalizeUpdatePreferences,
  normalizeUpdateSchedules,
  occurrenceDate,
  occurrenceIndex,
  removeMatchingRule,
  rescheduleUpdate,
  resolveScheduleTarget,
  resolveUpdateTarget,
  setUpdatePreferences,
  sourceIdentityOf,
  updatePreferencesFor,
  updateTargetReference,
} from "./schedules";
import { deepFreeze } from "./testHelpers";
import type { Loan, MatchingRule, UpdatePreferences, UpdateSchedule, UpdateTarget, VoreviDocument } from "./types";

const supportTarget: UpdateTarget = { kind: "support", id: "s1" };
const accountTarget: UpdateTarget = { kind: "asset", family: "savings", id: "acc" };

function schedule(patch: Partial<UpdateSchedule>): UpdateSchedule {
  return deepFreeze({
    id: "sch",
    target: supportTarget,
    targetName: "",
    anchorDate: "2025-01-15",
    nextOccurrence: "2025-02-15",
    frequency: "monthly",
    method: "manual",
    status: "active",
    lastConfirmedAt: null,
    ...patch,
  });
}

const autoLoan: Loan = { ...createRealEstateLoan("EUR"), id: "auto", supportId: "s1", name: "Mortgage" };
const manualLoan: Loan = { ...createRealEstateLoan("EUR"), id: "man", supportId: "s1", name: "Bridge", trackingMode: "manual", valuationDate: "2025-01-01", manualRemainingPrincipal: 100 };

function documentOf(patch: Partial<VoreviDocument> = {}): VoreviDocument {
  return deepFreeze({
    ...createVoreviDocument("en"),
    supports: [{ ...createSupport("EUR"), id: "s1", name: "Bank" }],
    savingsAccountAssets: [{ ...createSavingsAccountAsset(), id: "acc", supportId: "s1", name: "Current", currency: "EUR", balance: 250.5 }],
    securitiesAssets: [{ ...createSecuritiesAsset(), id: "etf", supportId: "s1", name: "World", symbol: "IWDA", currency: "USD", quantity: 3 }],
    realEstateLoanLiabilities: [autoLoan, manualLoan],
    ...patch,
  });
}

function rule(patch: Record<string, unknown> = {}): MatchingRule {
  return {
    sourceName: "ACME WORLD",
    sourceFamily: "securities",
    sourceKind: "asset",
    sourceIdentity: {},
    targetReference: "asset:securities:etf",
    ...patch,
  } as MatchingRule;
}

describe("targets", () => {
  it.each([
    [{ kind: "support", id: "S1" }, "support::S1"],
    [{ kind: "asset", family: "securities", id: "A7" }, "asset:securities:A7"],
    [{ kind: "liability", family: "personal_loans", id: "L2" }, "liability:personal_loans:L2"],
  ] as const)("reference of %j is %s", (target, expected) => {
    expect(updateTargetReference(target)).toBe(expected);
  });

  it("resolves supports, assets and manual loans only", () => {
    const document = documentOf();
    expect(resolveUpdateTarget(document, supportTarget)).toEqual({ name: "Bank" });
    expect(resolveUpdateTarget(document, accountTarget)).toEqual({ name: "Current", supportId: "s1" });
    expect(resolveUpdateTarget(document, { kind: "liability", family: "real_estate_loans", id: "man" })).toEqual({ name: "Bridge", supportId: "s1" });
    expect(resolveUpdateTarget(document, { kind: "liability", family: "real_estate_loans", id: "auto" })).toBeUndefined();
    expect(findUpdateTargetEntity(document, { kind: "liability", family: "real_estate_loans", id: "auto" })?.id).toBe("auto");
    expect(resolveUpdateTarget(document, { kind: "asset", family: "crypto", id: "acc" })).toBeUndefined();
    expect(resolveUpdateTarget(document, { kind: "asset", family: "real_estate_loans", id: "man" })).toBeUndefined();
  });

  it("resolves a schedule id to its target", () => {
    const document = documentOf({ updateSchedules: [schedule({ id: "x", target: accountTarget })] });
    expect(resolveScheduleTarget(document, "x")).toEqual(accountTarget);
    expect(resolveScheduleTarget(document, "nope")).toBeUndefined();
    expect(resolveScheduleTarget(document, supportTarget)).toBe(supportTarget);
  });
});

describe("occurrences", () => {
  it.each([
    ["2024-01-31", "monthly", 1, "2024-02-29"],
    ["2024-01-31", "monthly", 2, "2024-03-31"],
    ["2024-01-31", "monthly", 3, "2024-04-30"],
    ["2024-01-31", "monthly", 13, "2025-02-28"],
    ["2024-02-29", "annual", 1, "2025-02-28"],
    ["2024-02-29", "annual", 4, "2028-02-29"],
    ["2024-08-31", "quarterly", 2, "2025-02-28"],
    ["2024-08-31", "semiannual", 1, "2025-02-28"],
    ["2025-03-28", "weekly", 1, "2025-04-04"],
    ["2025-10-20", "biweekly", 1, "2025-11-03"],
    ["2024-12-31", "daily", 1, "2025-01-01"],
    ["2024-05-10", "monthly", 0, "2024-05-10"],
  ])("%s %s occurrence %d is %s", (anchor, frequency, index, expected) => {
    expect(occurrenceDate(anchor, frequency, index)).toBe(expected);
  });

  it.each([
    ["2024-01-31", "monthly", "2024-02-28", 0],
    ["2024-01-31", "monthly", "2024-02-29", 1],
    ["2024-01-31", "monthly", "2024-01-01", 0],
    ["2024-01-31", "monthly", "2024-03-30", 1],
    ["2024-01-31", "monthly", "2024-03-31", 2],
    ["2025-01-15", "monthly", "2025-05-20", 4],
    ["2025-01-15", "monthly", "2025-05-14", 3],
    ["2025-03-28", "weekly", "2025-04-03", 0],
    ["2025-03-28", "weekly", "2025-04-04", 1],
    ["2025-01-01", "quarterly", "2025-12-31", 3],
  ])("%s %s at %s has index %d", (anchor, frequency, date, expected) => {
    expect(occurrenceIndex(anchor, frequency, date)).toBe(expected);
  });

  it.each([
    [{}, "2025-02-15", true],
    [{}, "2025-02-14", false],
    [{ status: "stopped" as const }, "2025-03-01", false],
    [{ nextOccurrence: null }, "2025-03-01", false],
    [{}, "2025-2-20", false],
  ])("due: %j at %s is %s", (patch, date, expected) => {
    expect(isUpdateDue(schedule(patch), date)).toBe(expected);
  });
});

describe("confirmation and rescheduling", () => {
  it("skips missed occurrences and stamps the confirmation", () => {
    const confirmed = confirmUpdateOccurrence(schedule({}), "2025-05-20", "2025-05-20T08:00:00.000Z");
    expect(confirmed).toMatchObject({ nextOccurrence: "2025-06-15", status: "active", lastConfirmedAt: "2025-05-20T08:00:00.000Z", anchorDate: "2025-01-15" });
  });

  it("moves to the following occurrence when confirmed on the due day", () => {
    expect(confirmUpdateOccurrence(schedule({}), "2025-02-15", "t").nextOccurrence).toBe("2025-03-15");
  });

  it.each([
    ["not yet due", {}, "2025-02-10"],
    ["stopped", { status: "stopped" as const, nextOccurrence: null }, "2025-05-20"],
    ["invalid date", {}, "tomorrow"],
  ])("returns the same schedule when %s", (_name, patch, date) => {
    const input = schedule(patch);
    expect(confirmUpdateOccurrence(input, date)).toBe(input);
  });

  it("keeps the grid when only the method changes", () => {
    const input = schedule({});
    expect(rescheduleUpdate(input, "2025-02-15", "monthly", "manual")).toBe(input);
    expect(rescheduleUpdate(input, "2025-02-15", "monthly", "local_ai")).toEqual({ ...input, method: "local_ai" });
  });

  it("re-anchors on a new date or frequency and reactivates a stopped schedule", () => {
    expect(rescheduleUpdate(schedule({}), "2025-03-01", "monthly", "manual")).toMatchObject({ anchorDate: "2025-03-01", nextOccurrence: "2025-03-01" });
    expect(rescheduleUpdate(schedule({}), "2025-02-15", "weekly", "manual")).toMatchObject({ anchorDate: "2025-02-15", frequency: "weekly" });
    expect(rescheduleUpdate(schedule({ status: "stopped", nextOccurrence: null }), "2025-02-15", "monthly", "file")).toMatchObject({
      status: "active",
      nextOccurrence: "2025-02-15",
      anchorDate: "2025-02-15",
      method: "file",
    });
  });
});

describe("normalizeUpdateSchedules", () => {
  it("keeps the active schedule of a target with the group's latest confirmation", () => {
    const document = documentOf({
      updateSchedules: [
        schedule({ id: "a", status: "stopped", nextOccurrence: null, lastConfirmedAt: "2025-04-01T00:00:00.000Z", targetName: "Bank" }),
        schedule({ id: "b", lastConfirmedAt: "2025-01-01T00:00:00.000Z", targetName: "Bank" }),
      ],
    });
    const result = normalizeUpdateSchedules(document);
    expect(result.updateSchedules).toEqual([{ ...document.updateSchedules[1], lastConfirmedAt: "2025-04-01T00:00:00.000Z" }]);
  });

  it("keeps the first of two inactive schedules", () => {
    const document = documentOf({
      updateSchedules: [
        schedule({ id: "a", status: "stopped", nextOccurrence: null, targetName: "Bank" }),
        schedule({ id: "b", status: "completed", nextOccurrence: null, targetName: "Bank" }),
      ],
    });
    expect(normalizeUpdateSchedules(document).updateSchedules.map((entry) => entry.id)).toEqual(["a"]);
  });

  it("stops schedules of deleted assets and of loans now tracked automatically, and follows names", () => {
    const document = documentOf({
      updateSchedules: [
        schedule({ id: "gone", target: { kind: "asset", family: "crypto", id: "deleted" }, targetName: "Old" }),
        schedule({ id: "loan", target: { kind: "liability", family: "real_estate_loans", id: "auto" } }),
        schedule({ id: "renamed", target: accountTarget, targetName: "Old name" }),
        schedule({ id: "idle", target: { kind: "asset", family: "crypto", id: "deleted-too" }, status: "stopped", nextOccurrence: null }),
      ],
    });
    const [gone, loan, renamed, idle] = normalizeUpdateSchedules(document).updateSchedules;
    expect(gone).toMatchObject({ status: "stopped", nextOccurrence: null, targetName: "Old" });
    expect(loan).toMatchObject({ status: "stopped", nextOccurrence: null });
    expect(renamed).toMatchObject({ status: "active", targetName: "Current" });
    expect(idle).toBe(document.updateSchedules[3]);
  });

  it("returns the same document when nothing changes", () => {
    const document = documentOf({ updateSchedules: [schedule({ targetName: "Bank" })] });
    expect(normalizeUpdateSchedules(document)).toBe(document);
  });
});

describe("normalizeStoredSchedules", () => {
  const valid = { id: "a", target: { kind: "support", id: "s1" }, anchorDate: "2025-01-15", frequency: "monthly", method: "manual" };

  it("repairs next occurrences and confirmation times", () => {
    const stored = deepFreeze([
      { ...valid, id: "early", nextOccurrence: "2025-01-01" },
      { ...valid, id: "stopped", status: "stopped", nextOccurrence: "2025-03-01" },
      { ...valid, id: "legacy", history: [{ kind: "confirmed", at: "2025-02-01T00:00:00Z" }, { kind: "confirmed", at: "bad" }, { kind: "stopped", at: "2025-03-01T00:00:00Z" }] },
      { ...valid, id: "kept", nextOccurrence: "2025-03-15", lastConfirmedAt: "2025-02-15T10:00:00.000Z", targetName: 5, extra: true },
    ]);
    const result = normalizeStoredSchedules(stored);
    expect(result.map((entry) => [entry.id, entry.status, entry.nextOccurrence, entry.lastConfirmedAt])).toEqual([
      ["early", "active", "2025-01-15", null],
      ["stopped", "stopped", null, null],
      ["legacy", "active", "2025-01-15", "2025-02-01T00:00:00Z"],
      ["kept", "active", "2025-03-15", "2025-02-15T10:00:00.000Z"],
    ]);
    expect(result[3]).not.toHaveProperty("extra");
    expect(result[2]).not.toHaveProperty("history");
    expect(result[3].targetName).toBe("");
  });

  it.each([
    ["an unknown method", { method: "email" }],
    ["an unknown frequency", { frequency: "hourly" }],
    ["an invalid anchor", { anchorDate: "2025-02-30" }],
    ["an empty id", { id: "" }],
    ["an asset target without an asset family", { target: { kind: "asset", family: "real_estate_loans", id: "x" } }],
    ["a target without id", { target: { kind: "support", id: "" } }],
  ])("drops a schedule with %s", (_name, patch) => {
    expect(normalizeStoredSchedules([{ ...valid, ...patch }])).toEqual([]);
  });

  it("drops repeated ids, null elements and non-lists", () => {
    expect(normalizeStoredSchedules([valid, null, { ...valid, target: { kind: "support", id: "s2" } }]).map((entry) => entry.target.id)).toEqual(["s1"]);
    expect(normalizeStoredSchedules({ 0: valid })).toEqual([]);
  });

  it("keeps legacy preferences only when something remains", () => {
    const [withPreferences, without] = normalizeStoredSchedules([
      { ...valid, methodPreferences: { local_ai: { additionalInformation: "Broker PDF" } } },
      { ...valid, id: "b", methodPreferences: { local_ai: { matchingRules: [] } } },
    ]);
    expect(withPreferences.methodPreferences).toEqual({ local_ai: { additionalInformation: "Broker PDF" } });
    expect(without).not.toHaveProperty("methodPreferences");
  });
});

describe("update items", () => {
  it("lists a support's positions family by family, an automatic loan not eligible", () => {
    const items = listUpdateItems(documentOf(), supportTarget);
    expect(items.map((item) => [item.reference, item.eligible])).toEqual([
      ["asset:securities:etf", true],
      ["asset:savings:acc", true],
      ["liability:real_estate_loans:auto", false],
      ["liability:real_estate_loans:man", true],
    ]);
    expect(items[0]).toMatchObject({
      name: "World",
      currency: "USD",
      identity: { symbol: "IWDA" },
      fields: ["quantity", "purchasePrice", "currentValue"],
      values: { quantity: "3", purchasePrice: "0", currentValue: "0" },
    });
    expect(items[1].values).toEqual({ balance: "250.5" });
    expect(items[3].values).toEqual({ manualRemainingPrincipal: "100", valuationDate: "2025-01-01" });
  });

  it("leaves out a position with its own active schedule unless asked", () => {
    const document = documentOf({ updateSchedules: [schedule({ id: "own", target: accountTarget })] });
    const account = (include: boolean) => listUpdateItems(document, supportTarget, include).find((item) => item.reference === "asset:savings:acc");
    expect(account(false)?.eligible).toBe(false);
    expect(account(true)?.eligible).toBe(true);
    expect(listUpdateItems(document, accountTarget).map((item) => [item.reference, item.eligible])).toEqual([["asset:savings:acc", true]]);
    expect(countManualUpdateItems(document, "s1")).toEqual({ assets: 1, liabilities: 1, ownSchedule: 1 });
    expect(countManualUpdateItems(documentOf(), "s1")).toEqual({ assets: 2, liabilities: 1, ownSchedule: 0 });
  });

  it("writes values into one record and keeps the others", () => {
    const document = documentOf();
    const next = applyValueUpdate(document, "securities", "etf", { quantity: 7 }, "2025-06-01T00:00:00.000Z");
    expect(next.securitiesAssets[0]).toEqual({ ...document.securitiesAssets[0], quantity: 7, updatedAt: "2025-06-01T00:00:00.000Z" });
    expect(next.savingsAccountAssets).toBe(document.savingsAccountAssets);
    expect(applyValueUpdate(document, "securities", "nope", { quantity: 7 }, "t")).toBe(document);
  });

  it("re-evaluates a loan after a value update", () => {
    const document = documentOf();
    const next = applyValueUpdate(document, "real_estate_loans", "man", { manualRemainingPrincipal: 80, valuationDate: "2025-05-01" }, "t");
    const loan = next.realEstateLoanLiabilities[1];
    expect(loan).toMatchObject({ remainingPrincipal: 80, valuationDate: "2025-05-01", updatedAt: "t" });
    expect(loan.history).toEqual([{ date: "2025-05-01", remainingPrincipal: 80, remainingPrincipalInPrimaryCurrency: 0 }]);
    expect(next.realEstateLoanLiabilities[0]).toBe(document.realEstateLoanLiabilities[0]);
  });
});

describe("preferences", () => {
  it.each([
    ["not an object", "x", undefined],
    ["empty rules only", { local_ai: { matchingRules: [] } }, undefined],
    ["empty information", { local_ai: { additionalInformation: "" } }, { local_ai: { additionalInformation: "" } }],
    [
      "rules without information",
      { local_ai: { matchingRules: [rule()] } },
      { local_ai: { additionalInformation: "", matchingRules: [rule()] } },
    ],
    [
      "manual orders",
      {
        manual: {
          columnOrderByFamily: { securities: ["currentValue", "bogus", "quantity", "currentValue"], planets: ["quantity"], crypto: "quantity" },
          rowOrderByFamily: { savings: ["b", "", "a", "b"] },
        },
      },
      { manual: { columnOrderByFamily: { securities: ["currentValue", "quantity"] }, rowOrderByFamily: { savings: ["b", "a"] } } },
    ],
    ["manual block with nothing", { manual: { columnOrderByFamily: {} } }, undefined],
  ])("normalises %s", (_name, value, expected) => {
    expect(normalizeUpdatePreferences(deepFreeze(value))).toEqual(expected);
  });

  it("cuts the additional information to 4000 characters", () => {
    expect(normalizeUpdatePreferences({ local_ai: { additionalInformation: "x".repeat(5000) } })?.local_ai?.additionalInformation).toHaveLength(4000);
  });

  it("merges block by block, the second winning", () => {
    const first: UpdatePreferences = { local_ai: { additionalInformation: "A", matchingRules: [rule()] }, manual: { columnOrderByFamily: { securities: ["quantity"] } } };
    const second: UpdatePreferences = { manual: { columnOrderByFamily: { crypto: ["currentValue"] }, rowOrderByFamily: { savings: ["x"] } } };
    expect(mergeUpdatePreferences(first, second)).toEqual({
      local_ai: { additionalInformation: "A", matchingRules: [rule()] },
      manual: { columnOrderByFamily: { securities: ["quantity"], crypto: ["currentValue"] }, rowOrderByFamily: { savings: ["x"] } },
    });
    expect(mergeUpdatePreferences({ local_ai: { additionalInformation: "A", matchingRules: [rule()] } }, { local_ai: { additionalInformation: "B" } })).toEqual({
      local_ai: { additionalInformation: "B", matchingRules: [rule()] },
    });
    expect(mergeUpdatePreferences(undefined, second)).toBe(second);
    expect(mergeUpdatePreferences(first, undefined)).toBe(first);
  });

  it("lets the entity's preferences win over a legacy schedule's", () => {
    const document = documentOf({
      supports: [{ ...createSupport("EUR"), id: "s1", updatePreferences: { local_ai: { additionalInformation: "entity" } } }],
      updateSchedules: [
        schedule({ id: "stopped", status: "stopped", nextOccurrence: null, methodPreferences: { local_ai: { additionalInformation: "old", matchingRules: [rule()] } } }),
        schedule({ id: "active", methodPreferences: { manual: { rowOrderByFamily: { savings: ["acc"] } } } }),
      ],
    });
    expect(updatePreferencesFor(document, supportTarget)).toEqual({
      manual: { rowOrderByFamily: { savings: ["acc"] } },
      local_ai: { additionalInformation: "entity" },
    });
  });

  it("stores preferences on the entity and clears legacy ones, or changes nothing", () => {
    const preferences: UpdatePreferences = { local_ai: { additionalInformation: "PDF" } };
    const document = documentOf({
      supports: [{ ...createSupport("EUR"), id: "s1", updatePreferences: preferences }],
      updateSchedules: [schedule({ methodPreferences: { local_ai: { additionalInformation: "old" } } }), schedule({ id: "other", target: accountTarget })],
    });
    const next = setUpdatePreferences(document, supportTarget, { local_ai: { additionalInformation: "PDF" } });
    expect(next).not.toBe(document);
    expect(next.updateSchedules[0]).not.toHaveProperty("methodPreferences");
    expect(next.updateSchedules[1]).toBe(document.updateSchedules[1]);
    expect(setUpdatePreferences(next, supportTarget, { local_ai: { additionalInformation: "PDF" } })).toBe(next);
    expect(setUpdatePreferences(next, { kind: "asset", family: "crypto", id: "zz" }, preferences)).toBe(next);
  });
});

describe("matching rules", () => {
  it("keeps at most the last 500 rules", () => {
    const rules = Array.from({ length: 600 }, (_, index) => rule({ sourceName: `Line ${index}`, targetReference: `asset:securities:p${index}` }));
    const kept = normalizeMatchingRules(rules);
    expect(kept).toHaveLength(500);
    expect(kept[0].sourceName).toBe("Line 100");
  });

  it("lets a later rule replace one for the same source or the same item", () => {
    const sameIsin = normalizeMatchingRules([
      rule({ sourceName: "Acme", sourceIdentity: { isin: "IE00B4L5Y983" }, targetReference: "asset:securities:a" }),
      rule({ sourceName: "Acme World", sourceIdentity: { isin: "ie00b4l5y983 " }, targetReference: "asset:securities:b" }),
    ]);
    expect(sameIsin.map((entry) => entry.targetReference)).toEqual(["asset:securities:b"]);
    const sameItem = normalizeMatchingRules([rule({ sourceName: "One" }), rule({ sourceName: "Two" })]);
    expect(sameItem.map((entry) => entry.sourceName)).toEqual(["Two"]);
  });

  it.each([
    ["a support reference", { targetReference: "support::s1" }],
    ["a space in the id", { targetReference: "asset:securities:a b" }],
    ["a colon in the id", { targetReference: "asset:securities:a:b" }],
    ["an upper-case family", { targetReference: "asset:Securities:a" }],
    ["a blank name", { sourceName: "   " }],
    ["a name of 501 characters", { sourceName: "n".repeat(501) }],
    ["a missing family", { sourceFamily: undefined }],
    ["an unknown kind", { sourceKind: "position" }],
    ["an identity code of 101 characters", { sourceIdentity: { isin: "i".repeat(101) } }],
    ["a blank identity code", { sourceIdentity: { symbol: " " } }],
    ["an identity list", { sourceIdentity: [] }],
    ["no identity", { sourceIdentity: undefined }],
  ])("drops a rule with %s", (_name, patch) => {
    expect(normalizeMatchingRules([rule(patch)])).toEqual([]);
  });

  it("keeps a name of 500 characters once trimmed, whatever blanks surround it", () => {
    const name = "n".repeat(500);
    expect(normalizeMatchingRules([rule({ sourceName: `  ${name}  ` })]).map((entry) => entry.sourceName)).toEqual([name]);
  });

  it("trims the name and keeps unknown family and kind", () => {
    expect(normalizeMatchingRules([rule({ sourceName: "  Acme  ", sourceFamily: "unknown", sourceKind: "unknown", sourceIdentity: { ticker: " ACM ", other: 1 } as never })])).toEqual([
      { sourceName: "Acme", sourceFamily: "unknown", sourceKind: "unknown", sourceIdentity: { ticker: "ACM" }, targetReference: "asset:securities:etf" },
    ]);
  });

  it("compares names without identity by case and white space only", () => {
    expect(matchingRuleSignature(rule({ sourceName: "Acme  World" }))).toBe(matchingRuleSignature(rule({ sourceName: " acme world" })));
    expect(matchingRuleSignature(rule({ sourceName: "Acme World" }))).not.toBe(matchingRuleSignature(rule({ sourceName: "Acme World", sourceKind: "unknown" })));
    expect(matchingRuleMatches(rule({ sourceName: "Acme  World" }), { name: "acme world", family: "securities", kind: "asset", observedIdentity: { isin: null } })).toBe(true);
    expect(matchingRuleMatches(rule({ sourceName: "Acme" }), { name: "acme", family: "securities", kind: "asset", observedIdentity: { isin: "X1" } })).toBe(false);
  });

  it("reduces an observed identity to its non-blank texts", () => {
    expect(sourceIdentityOf({ symbol: " ab ", ticker: "", code: null, isin: "x".repeat(120) })).toEqual({ symbol: "ab", isin: "x".repeat(100) });
    expect(sourceIdentityOf(null)).toEqual({});
  });

  it("finds the eligible row a rule points to", () => {
    const items = listUpdateItems(documentOf(), supportTarget);
    expect(findMatchingRuleItem(rule(), items)?.reference).toBe("asset:securities:etf");
    expect(findMatchingRuleItem(rule({ sourceFamily: "unknown", sourceKind: "unknown" }), items)?.reference).toBe("asset:securities:etf");
    expect(findMatchingRuleItem(rule({ sourceFamily: "crypto" }), items)).toBeUndefined();
    expect(findMatchingRuleItem(rule({ sourceKind: "liability" }), items)).toBeUndefined();
    expect(findMatchingRuleItem(rule({ targetReference: "liability:real_estate_loans:auto", sourceFamily: "unknown", sourceKind: "unknown" }), items)).toBeUndefined();
  });

  it("records rules on the schedule's target and removes them again", () => {
    const document = documentOf({ supports: [{ ...createSupport("EUR"), id: "s1", updatePreferences: { local_ai: { additionalInformation: "PDF" } } }] });
    const recorded = addMatchingRules(document, schedule({}), [rule()]);
    expect(recorded.supports[0].updatePreferences).toEqual({ local_ai: { additionalInformation: "PDF", matchingRules: [rule()] } });
    expect(addMatchingRules(recorded, supportTarget, [rule()])).toBe(recorded);
    expect(addMatchingRules(recorded, supportTarget, [])).toBe(recorded);

    const replaced = addMatchingRules(recorded, supportTarget, [rule({ sourceName: "New line" })]);
    expect(replaced.supports[0].updatePreferences?.local_ai?.matchingRules?.map((entry) => entry.sourceName)).toEqual(["New line"]);

    const onPosition = addMatchingRules(document, { kind: "asset", family: "securities", id: "etf" }, [rule()]);
    expect(onPosition.securitiesAssets[0].updatePreferences).toEqual({ local_ai: { additionalInformation: "", matchingRules: [rule()] } });

    const withSchedule = deepFreeze({ ...recorded, updateSchedules: [schedule({ id: "sch" })] });
    const removed = removeMatchingRule(withSchedule, "sch", "asset:securities:etf");
    expect(removed.supports[0].updatePreferences).toEqual({ local_ai: { additionalInformation: "PDF", matchingRules: [] } });
    expect(removeMatchingRule(removed, "sch", "asset:securities:etf")).toBe(removed);
    expect(removeMatchingRule(removed, "missing", "asset:securities:etf")).toBe(removed);
  });
});
