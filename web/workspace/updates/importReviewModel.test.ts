// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { localAiRuntimeStatusEvent } from "../../local-ai/client";
import { supportObservationService } from "../../imports/importContract";
import { buildImportReview, replaceImportItem, setImportItemValue } from "../../imports/review";
import { detection, extraction, portfolio, property, supportSchedule } from "../../imports/testFixtures";
import { attentionTexts, identifierLabel, reviewCounts, reviewHeadline, summaryLine } from "./importReviewModel";
import { announceAssistantGeneration } from "../../assistant/assistantPanelModel";
import { assistantGenerationEvent, useEngineBusy } from "./useEngineBusy";

afterEach(cleanup);

const single = (currency = "EUR") =>
  portfolio({
    securitiesAssets: [
      { ...portfolio().securitiesAssets[0]!, currency },
    ],
    savingsAccountAssets: [],
  });
const fund = (properties: ReturnType<typeof property>[]) =>
  detection({ name: "Global Equity Index Fund Acc", observedIdentity: { isin: "FR0000000001" }, properties });

describe("review headline and counts", () => {
  it("says nothing was detected when the only line repeats the current values", () => {
    const document = single();
    const review = buildImportReview(document, supportSchedule, extraction([fund([property("quantity", 10), property("purchasePrice", 0), property("currentValue", 1000, "EUR")])]), {
      supportObservation: supportObservationService,
    });
    expect(reviewHeadline("en", review, supportObservationService)).toBe("No changes were detected.");
    expect(reviewCounts(review, supportObservationService).applying).toBe(0);
  });

  it("counts the applying update, and ignoring it leaves nothing to save", () => {
    const document = single();
    const review = buildImportReview(document, supportSchedule, extraction([fund([property("quantity", 12), property("purchasePrice", 0), property("currentValue", 1000, "EUR")])]));
    expect(reviewHeadline("en", review)).toBe("1 item is affected by the selected changes.");
    expect(summaryLine("en", review.items[0]!, undefined)).toBe("1 property changed");
    const ignored = replaceImportItem(review, { ...review.items[0]!, apply: false });
    expect(reviewHeadline("en", ignored)).toBe("No changes to save.");
    expect(reviewHeadline("fr", replaceImportItem(review, { ...review.items[0]!, apply: true, values: { ...review.items[0]!.values, quantity: "13" } }))).toBe(
      "1 élément est concerné par les modifications choisies.",
    );
  });
});

describe("attention texts", () => {
  it("shows the blocked conversion of a USD price for a EUR position without a rate, until a EUR value is typed", () => {
    const document = single();
    const review = buildImportReview(document, supportSchedule, extraction([fund([property("quantity", 10), property("purchasePrice", 0), property("currentValue", 1100, "USD")])]));
    const item = review.items[0]!;
    expect(attentionTexts("en", item, undefined)).toContain("Conversion unavailable: 1,100 USD. Value excluded; enter a correction in EUR to use it.");
    const typed = setImportItemValue(item, "currentValue", "1010");
    expect(attentionTexts("en", typed, undefined).some((text) => text.startsWith("Conversion unavailable"))).toBe(false);
  });

  it.each([
    ["result-mismatch", "The calculation for “Current unit price” does not match the AI's value. That value remains proposed; check it before saving."],
    ["unit-mismatch", "The calculation for “Current unit price” could not be verified. The AI's value remains proposed; check the formula, its values and units."],
    ["missing-evidence", "The calculation for “Current unit price” could not be verified. The AI's value remains proposed; check the formula, its values and units."],
  ])("explains a calculation issue %s of the AI's value", (calculationIssue, expected) => {
    const lines = extraction([fund([property("quantity", 10), { ...property("currentValue", 1100), calculationIssue } as ReturnType<typeof property>])]);
    const review = buildImportReview(single(), supportSchedule, lines);
    const texts = attentionTexts("en", review.items[0]!, lines as never);
    expect(texts.filter((text) => text.startsWith("The calculation"))).toEqual([expected]);
  });

  it("asks for the family, name, currency and identifier of an applying creation with nothing known", () => {
    const review = buildImportReview(single(), supportSchedule, extraction([detection({ name: "Mystery", properties: [property("quantity", 1)] })]));
    const created = { ...review.items.find((item) => item.detectionIndex === 0)!, interpretation: "new" as const, apply: true, family: "unknown" as const, currency: "", name: "" };
    expect(attentionTexts("en", created, undefined)[0]).toBe("Required information to complete: Family, Name, Currency.");
  });
});

describe("identifier labels", () => {
  it.each([
    ["en", "scpi", "SCPI code"],
    ["fr", "scpi", "Code SCPI"],
    ["en", "securities", "Ticker / symbol"],
    ["en", "precious_metals", "Metal"],
    ["en", "savings", "Savings account type"],
    ["en", "personal_loans", "Loan type"],
  ] as const)("%s %s reads %s", (locale, family, label) => {
    expect(identifierLabel(locale, family)).toBe(label);
  });

  it("names the family's own field in the texts of a creation with nothing known", () => {
    const review = buildImportReview(single(), supportSchedule, extraction([detection({ name: "Gold coin", properties: [property("quantity", 1)] })]));
    const created = { ...review.items.find((item) => item.detectionIndex === 0)!, interpretation: "new" as const, apply: true, family: "precious_metals" as const, currency: "EUR", name: "Gold coin" };
    expect(attentionTexts("en", created, undefined).join(" ")).toContain("Metal");
  });
});

describe("useEngineBusy", () => {
  it("is not busy because the engine runs (an earlier analysis leaves it running), only while the assistant generates", () => {
    const { result } = renderHook(() => useEngineBusy());
    act(() => {
      window.dispatchEvent(new CustomEvent(localAiRuntimeStatusEvent, { detail: { phase: "ready", engineRunning: true } }));
    });
    expect(result.current).toBe(false);
    act(() => {
      window.dispatchEvent(new CustomEvent(assistantGenerationEvent, { detail: { generating: true } }));
    });
    expect(result.current).toBe(true);
    act(() => {
      window.dispatchEvent(new CustomEvent(assistantGenerationEvent, { detail: { generating: false } }));
    });
    expect(result.current).toBe(false);
  });

  it("starts busy when it mounts while the assistant is already generating", () => {
    announceAssistantGeneration(true);
    try {
      expect(renderHook(() => useEngineBusy()).result.current).toBe(true);
    } finally {
      announceAssistantGeneration(false);
    }
    expect(renderHook(() => useEngineBusy()).result.current).toBe(false);
  });
});
