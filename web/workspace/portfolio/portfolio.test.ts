import { describe, expect, it } from "vitest";
import { createDepositary, createSavingsAccountAsset, createSupport, createVoreviDocument } from "../../document/factories";
import type { VoreviDocument } from "../../document/types";
import { compareVoreviRows } from "./compareRows";
import { depositaryCards, familyCards, searchPortfolio, type LabelSource } from "./portfolioGroups";
import { portfolioItems } from "./portfolioItems";
import { allocationText } from "./PortfolioPage";
import { createValueFormatter } from "./valueFormatter";
import { itemTypeLabels } from "./labels";

const labels: LabelSource = { typeLabels: (item) => itemTypeLabels(item, "fr"), undefinedDepositary: "Undefined", noSupport: "None" };

function household(sortOrder: VoreviDocument["voreviView"]["sortOrder"] = "alpha_asc"): VoreviDocument {
  const account = (id: string, name: string, supportId: string, balance: number, depositAmount = 0) => ({
    ...createSavingsAccountAsset(),
    id,
    name,
    supportId,
    currency: "EUR",
    balance,
    depositAmount,
    performanceTrackingMode: "manual" as const,
  });
  return {
    ...createVoreviDocument("fr"),
    primaryCurrency: "EUR",
    voreviView: { groupBy: "family", sortOrder },
    depositaries: [
      { ...createDepositary(), id: "d1", name: "Alpha Banque" },
      { ...createDepositary(), id: "d2", name: "Zeta Caisse" },
    ],
    supports: [
      { ...createSupport("EUR"), id: "s1", name: "Livrets", depositaryId: "d1" },
      { ...createSupport("EUR"), id: "s2", name: "Comptes", depositaryId: "d2" },
    ],
    savingsAccountAssets: [
      account("a1", "Épargne logement", "s1", 1200, 1000),
      account("a2", "Compte joint", "s1", 300, 400),
      account("a3", "Livret bleu", "s2", 50),
    ],
  };
}

describe("search", () => {
  it.each([
    ["epargne", ["Épargne logement"]],
    ["  ÉPARGNE ", ["Épargne logement"]],
    ["zeta", ["Livret bleu"]],
    ["livrets", ["Compte joint", "Épargne logement"]],
    ["courant", ["Compte joint", "Livret bleu", "Épargne logement"]],
    ["nothing here", []],
  ])("%j matches %j (names, type labels, support and depositary names, accents and case folded)", (query, names) => {
    const document = household();
    const items = portfolioItems(document);
    const search = searchPortfolio(document, items, query, "fr", labels);
    expect(items.filter(search.matches).map((item) => item.name).sort()).toEqual([...names].sort());
  });

  it("a query that matches only a depositary lists it with its supports when grouped by depositary, and no family card", () => {
    const document: VoreviDocument = { ...household(), savingsAccountAssets: [], supports: [{ ...createSupport("EUR"), id: "s9", name: "Empty", depositaryId: "d2" }] };
    const items = portfolioItems(document);
    const search = searchPortfolio(document, items, "zeta", "fr", labels);
    expect(familyCards(document, items, search, "fr", () => "Savings", labels)).toEqual([]);
    expect(depositaryCards(document, items, search, "fr", labels).map((card) => [card.name, card.supports.map((row) => row.name)])).toEqual([["Zeta Caisse", ["Empty"]]]);
  });
});

describe("family grouping", () => {
  it("alpha_desc reverses depositaries but keeps items inside a support in name order", () => {
    const document = household("alpha_desc");
    const items = portfolioItems(document);
    const [card] = familyCards(document, items, searchPortfolio(document, items, "", "fr", labels), "fr", () => "Savings", labels);
    expect(card?.depositaries.map((row) => row.name)).toEqual(["Zeta Caisse", "Alpha Banque"]);
    expect(card?.depositaries[1]?.supports[0]?.items.map((item) => item.name)).toEqual(["Compte joint", "Épargne logement"]);
  });

  it("the family performance is the sum of gains over the sum of costs", () => {
    const document = household();
    const items = portfolioItems(document);
    const [card] = familyCards(document, items, searchPortfolio(document, items, "", "fr", labels), "fr", () => "Savings", labels);
    // (200 - 100) / (1000 + 400) x 100; the third account has deposited nothing.
    expect(card?.performance).toBeCloseTo((100 / 1400) * 100, 10);
  });
});

describe("compareVoreviRows", () => {
  const rows = [
    { label: "b", value: 5, performanceRate: 3 },
    { label: "A", value: 5 },
    { label: "c", value: 9, performanceRate: -1 },
  ];
  it.each([
    ["alpha_asc", ["A", "b", "c"]],
    ["alpha_desc", ["c", "b", "A"]],
    ["value_desc", ["c", "A", "b"]],
    ["value_asc", ["A", "b", "c"]],
    ["performance_desc", ["b", "c", "A"]],
    ["performance_asc", ["c", "b", "A"]],
  ])("%s", (order, expected) => {
    expect([...rows].sort((x, y) => compareVoreviRows(x, y, order, "en")).map((row) => row.label)).toEqual(expected);
  });
});

describe("figures", () => {
  it("obfuscation masks every amount and number but not rates", () => {
    const format = createValueFormatter("en", "EUR", true, "••••");
    expect([format.currencyWithTwoDecimals(12.5), format.numberWithFourDecimals(1), format.adaptivePurity(999.9), format.number(3)]).toEqual(["••••", "••••", "••••", "••••"]);
    expect(allocationText(25, 100, "en")).toBe("25.0%");
  });

  it.each([
    [50, 0, "N/A"],
    [50, -10, "N/A"],
    [-5, 100, "0.0%"],
  ])("allocation of %d in a net wealth of %d reads %s", (value, whole, expected) => {
    expect(allocationText(value, whole, "en")).toBe(expected);
  });

  it("depositary and support names run to millions of characters are shown cut to 500 and an ellipsis", () => {
    const document = household();
    const long = { ...document, depositaries: document.depositaries.map((entry) => ({ ...entry, name: "D".repeat(2_000_000) })), supports: document.supports.map((entry) => ({ ...entry, name: "S".repeat(2_000_000) })) };
    const cards = depositaryCards(long, portfolioItems(long), searchPortfolio(long, portfolioItems(long), "", "en", labels), "en", labels);
    const names = cards.flatMap((card) => [card.name, ...card.supports.map((row) => row.name)]);
    expect(names.every((name) => name.length <= 501)).toBe(true);
    expect(names.some((name) => name.startsWith("DDD") && name.endsWith("\u2026"))).toBe(true);
  });

  it("a depositary row of a card whose total is 0 reads 0.0%, not N/A", () => {
    expect(allocationText(0, 0, "en", "zero")).toBe("0.0%");
    expect(allocationText(30, 120, "en", "zero")).toBe("25.0%");
  });
});
