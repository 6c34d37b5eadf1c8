import { describe, expect, it } from "vitest";
import { investmentGoalPlanner } from "../analysis/goals";
import { rankingReferenceCountry } from "../analysis/ranking";
import { storedGoalPlan } from "../budget/goals";
import { createVoreviDocument, normalizeVoreviDocument } from "../document";
import { domainRules } from "./domainRules";

describe("the application's domain rules", () => {
  it("hand the budget the investment-goal planner instead of the stored plan, and the ranking's country rule", () => {
    expect(domainRules.goalPlanner).toBe(investmentGoalPlanner);
    expect(domainRules.goalPlanner).not.toBe(storedGoalPlan);
    expect(domainRules.referenceCountry).toBe(rankingReferenceCountry);
    expect(Object.isFrozen(domainRules)).toBe(true);
  });

  it("normalise the same way whatever ran before: only an explicit rule changes the reference country", () => {
    const stored = { ...createVoreviDocument("en"), voreviAnalysisCountryCode: "zz" };
    const plain = normalizeVoreviDocument(stored).voreviAnalysisCountryCode;
    const ranked = normalizeVoreviDocument(stored, { referenceCountry: domainRules.referenceCountry }).voreviAnalysisCountryCode;
    expect(plain).toBe("ZZ");
    expect(ranked).toBe(rankingReferenceCountry("zz"));
    // Normalising with the application's rule leaves the default untouched.
    expect(normalizeVoreviDocument(stored).voreviAnalysisCountryCode).toBe(plain);
  });
});
