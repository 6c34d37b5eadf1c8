import { describe, expect, it } from "vitest";
import { createDepositary, createPersonalLoan, createRealEstateLoan, createSavingsAccountAsset, createSecuritiesAsset, createSupport, createVoreviDocument } from "../../document/factories";
import type { UpdateSchedule, VoreviDocument } from "../../document/types";
import { nextOccurrenceSentence, positionCountLabel, unscheduledOptions, updateTargetOptions } from "./updateCentreModel";

function household(count: { assets: number; loans: number }, schedules: UpdateSchedule[] = []): VoreviDocument {
  return {
    ...createVoreviDocument("en"),
    depositaries: [{ ...createDepositary(), id: "d1", name: "Bank", imageDataUrl: "" }],
    supports: [
      { ...createSupport("EUR"), id: "s2", name: "zeta account", depositaryId: "d1" },
      { ...createSupport("EUR"), id: "s1", name: "Épargne", depositaryId: "d1" },
    ],
    savingsAccountAssets: Array.from({ length: count.assets }, (_, index) => ({ ...createSavingsAccountAsset(), id: `a${index}`, name: index === 0 ? "" : `Account ${index}`, supportId: "s1", currency: "EUR" })),
    securitiesAssets: [{ ...createSecuritiesAsset(), id: "t1", name: "Fund", supportId: "", currency: "USD" }],
    personalLoanLiabilities: Array.from({ length: count.loans }, (_, index) => ({ ...createPersonalLoan("EUR"), id: `l${index}`, name: `Loan ${index}`, supportId: "s1", trackingMode: "manual" })),
    realEstateLoanLiabilities: [{ ...createRealEstateLoan("EUR"), id: "auto", name: "Automatic", trackingMode: "automatic" }],
    updateSchedules: schedules,
  };
}

const due: UpdateSchedule = {
  id: "x",
  target: { kind: "support", id: "s1" },
  targetName: "Épargne",
  anchorDate: "2026-01-31",
  nextOccurrence: "2026-01-31",
  frequency: "monthly",
  method: "manual",
  status: "active",
  lastConfirmedAt: null,
};

describe("positionCountLabel", () => {
  it.each([
    ["en", 4, 0, "4 assets"],
    ["en", 2, 1, "2 assets and 1 liability"],
    ["en", 1, 2, "1 asset and 2 liabilities"],
    ["en", 0, 1, "1 liability"],
    ["en", 0, 0, ""],
    ["fr", 2, 1, "2 actifs et 1 passif"],
    ["pl", 5, 2, "5 aktywów i 2 zobowiązania"],
    ["cs", 3, 1, "3 aktiva a 1 závazek"],
    // The plural category, not the number 1, picks the singular: 21 is "one" in Lithuanian and Croatian.
    ["lt", 21, 21, "21 turto vienetas ir 21 įsipareigojimas"],
    ["lt", 11, 2, "11 turto vienetų ir 2 įsipareigojimai"],
    ["hr", 21, 22, "21 stavka imovine i 22 obveze"],
    ["ro", 21, 1, "21 de active și 1 datorie"],
  ] as const)("%s with %d assets and %d loans: %j", (locale, assets, loans, expected) => {
    expect(positionCountLabel(household({ assets, loans }), "s1", locale)).toBe(expected);
  });

  it.each([
    ["en", ["a1"], "4 assets, 1 with its own schedule"],
    ["en", ["a1", "a2"], "3 assets, 2 with their own schedule"],
    ["en", ["a0", "a1", "a2", "a3", "a4"], "5 with their own schedule"],
    ["fr", ["a1"], "4 actifs, 1 avec sa propre planification"],
  ] as const)("%s says apart the positions with schedules of their own (%j)", (locale, own, expected) => {
    const schedules = own.map((id) => ({ ...due, id: `own-${id}`, target: { kind: "asset" as const, family: "savings" as const, id } }));
    expect(positionCountLabel(household({ assets: 5, loans: 0 }, [due, ...schedules]), "s1", locale)).toBe(expected);
  });
});

describe("nextOccurrenceSentence", () => {
  it("gives where confirming today puts the next occurrence, as a relative day count and a long date", () => {
    // Anchored on the 31st, confirmed mid-February: the month's last day.
    expect(nextOccurrenceSentence(due, "2026-02-14", "en")).toBe("The next occurrence will be in 14 days, on February 28, 2026.");
    expect(nextOccurrenceSentence(due, "2026-02-27", "en")).toBe("The next occurrence will be in 1 day, on February 28, 2026.");
    expect(nextOccurrenceSentence(due, "2026-02-14", "fr")).toBe("La prochaine échéance sera dans 14 jours, le 28 février 2026.");
    expect(nextOccurrenceSentence({ ...due, nextOccurrence: "2026-03-31" }, "2026-02-14", "en")).toBe("");
  });
});

describe("updateTargetOptions", () => {
  it("lists supports by name for the locale, then assets family by family and manual loans (never automatic ones), with their details", () => {
    const options = updateTargetOptions(household({ assets: 1, loans: 1 }), "en");
    expect(options.map((option) => option.id)).toEqual(["support::s1", "support::s2", "asset:securities:t1", "asset:savings:a0", "liability:personal_loans:l0"]);
    const [, , security, savings] = options;
    expect(savings).toMatchObject({ kind: "asset", name: "Savings accounts", details: "Savings accounts · Épargne · EUR" });
    expect(security?.details).toBe("Stocks and funds · None · USD");
    expect(unscheduledOptions(options, [due]).map((option) => option.id)).not.toContain("support::s1");
  });
});
