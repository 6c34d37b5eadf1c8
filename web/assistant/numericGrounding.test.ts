import { describe, expect, it } from "vitest";
import type { AiChatMessage } from "../local-ai/chatTypes";
import {
  collectEvidenceNumbers,
  evidenceFromToolMessages,
  extractNumbers,
  findUngroundedMutationNumbers,
  findUngroundedNumbers,
  numbersMatch,
} from "./numericGrounding";
import { envelopeOf } from "./testContract";

const values = (text: string, locale?: string) => extractNumbers(text, locale).map((literal) => literal.value);

describe("extractNumbers", () => {
  it.each([
    ["1,234.5", "en", [1234.5]],
    ["1,234", "en", [1234]],
    ["1\u202F234,5", "fr", [1234.5]],
    ["1\u00A0234,5 €", "fr", [1234.5]],
    ["1,5", undefined, [1.5]],
    ["12,345", undefined, [12345]],
    ["1.234,56", undefined, [1234.56]],
    ["\u221242 and +7", undefined, [-42, 7]],
    ["on 2026-03-15 I had 3", undefined, [2026, 3, 15, 3]],
    ["2026-02-30", undefined, [2026, -2, -30]],
    ["between 10 20", "en", [10, 20]],
    ["between 10 20", undefined, [10, 20]],
    ["2025 2024", "en", [2025, 2024]],
    ["12 345 in fr with ordinary spaces", "fr", [12, 345]],
    ["12\u202F345\u202F678", "fr", [12345678]],
    ["12\u202F34", "fr", [12, 34]],
    ["1\u00A0234 5", "fr", [1234, 5]],
  ])("%s (%s)", (text, locale, expected) => {
    expect(values(text, locale)).toEqual(expected);
  });
});

describe("numbersMatch", () => {
  it.each([
    [10.4, 10.4321, true],
    [10.43, 10.4321, true],
    [10.5, 10.4321, false],
    [10.4321, 10.4, false],
    [3, 2.5, true],
    [-3, -2.5, true],
    [1.01, 1.005, true],
    [0.1 + 0.2, 0.3, true],
  ])("%d against %d", (claim, evidence, expected) => {
    expect(numbersMatch(claim, evidence)).toBe(expected);
  });
});

describe("collectEvidenceNumbers", () => {
  it("skips identifiers and tokens, reads dates and texts", () => {
    const found = collectEvidenceNumbers(
      { ownerId: "4711", ids: [1, 2], confirmationToken: "99", value: 12.5, date: "2026-01-31", bad: "2026-02-30", label: "Top 3", list: [7] },
      [],
    );
    expect(found).toEqual([12.5, 2026, 1, 31, 3, 7]);
  });
});

describe("findUngroundedNumbers", () => {
  const summary = envelopeOf({ derived: { netVorevi: 250000, grossVorevi: 1000, debt: 10.4321 } });
  const results = [{ tool: "get_portfolio_summary", result: summary }];

  it.each([
    ["a rounded percentage", "Debt is 10.4 % of it.", []],
    ["a wrongly rounded percentage", "Debt is 10.5 % of it.", [10.5]],
    ["a sum of accepted claims", "Assets 1,000 and 500 make 1,500.", []],
    ["a percentage of an accepted claim", "You hold 1,000; 15 % of it is 150.", []],
    ["list numbering", "1. Net wealth: 250,000\n2) Gross: 1,000", []],
    ["a number in running text", "You have 3 times more than 77 items.", [77]],
    ["a number from the request", "You asked about 42 euros.", []],
  ])("%s", (_name, answer, ungrounded) => {
    expect(findUngroundedNumbers(answer, "What about 42?", results, undefined, [], "en")).toEqual(ungrounded);
  });

  it("keeps two numbers a space apart as two claims", () => {
    const accounts = [{ tool: "list_assets", result: envelopeOf({ items: [{ balance: 10 }, { balance: 20 }] }) }];
    expect(findUngroundedNumbers("Accounts hold 10 20 respectively.", "What do my accounts hold?", accounts, undefined, [], "en")).toEqual([]);
  });

  it("grounds a split of a requested amount", () => {
    expect(findUngroundedNumbers("Goal A 300, goal B 250, goal C 350.", "Split 900 between my goals", [], undefined, [], "en")).toEqual([]);
    expect(findUngroundedNumbers("Goal A 300, goal B 250, goal C 340.", "Split 900 between my goals", [], undefined, [], "en")).toEqual([300, 250, 340]);
  });

  it("takes only current results and replayed evidence of the same snapshot", () => {
    const stale = { tool: "list_assets", result: envelopeOf({ value: 777 }, 3) };
    expect(findUngroundedNumbers("Value 777", "", [stale, ...results], undefined, [], "en")).toEqual([777]);
    const replayed = [
      { tool: "list_assets", result: envelopeOf({ value: 555 }) },
      { tool: "list_assets", result: envelopeOf({ value: 666 }, 2) },
    ];
    expect(findUngroundedNumbers("Values 555 and 666", "", results, undefined, replayed, "en")).toEqual([666]);
  });

  it("accepts numbers of the derived relations and ignores the reference data", () => {
    const reference = { tool: "get_reference_data", result: envelopeOf({ rate: 1.0842 }) };
    expect(findUngroundedNumbers("Rate 1.08, change 12", "", [reference], { change: 12 }, [], "en")).toEqual([1.08]);
  });

  it("reads French answers with the locale", () => {
    expect(findUngroundedNumbers("Patrimoine net : 250\u202F000 €", "", results, undefined, [], "fr")).toEqual([]);
  });
});

describe("findUngroundedMutationNumbers", () => {
  it("allows no arithmetic in a write confirmation", () => {
    const writes = [envelopeOf({ amount: 1000 }), envelopeOf({ amount: 500 })];
    expect(findUngroundedMutationNumbers("Recorded 1,000 and 500.", "Add 1000 and 500", writes, "en")).toEqual([]);
    expect(findUngroundedMutationNumbers("Recorded 1,000 and 500, total 1,500.", "Add 1000 and 500", writes, "en")).toEqual([1500]);
  });
});

describe("evidenceFromToolMessages", () => {
  it("keeps wrapped evidence and skips the rest", () => {
    const messages: AiChatMessage[] = [
      { role: "tool", content: JSON.stringify({ currentPortfolioEvidence: true, sourceTool: "list_assets", result: { a: 1 } }) },
      { role: "tool", content: "not json" },
      { role: "tool", content: JSON.stringify({ currentPortfolioEvidence: false, sourceTool: "x", result: 1 }) },
      { role: "user", content: JSON.stringify({ currentPortfolioEvidence: true, sourceTool: "y", result: 2 }) },
    ];
    expect(evidenceFromToolMessages(messages)).toEqual([{ tool: "list_assets", result: { a: 1 } }]);
  });
});
