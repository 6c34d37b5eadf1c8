// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { computeAvailabilityBreakdown } from "../../analysis/availability";
import { computeConcentrationAnalysis } from "../../analysis/concentration";
import { computeDebtAnalysis } from "../../analysis/debt";
import { internationalVoreviRankings, nationalVoreviRanking, worldVoreviRanking } from "../../analysis/ranking";
import { document as eurDocument, manualLoan, realEstate, savings } from "../../analysis/testFixtures";
import type { Locale } from "../../i18n/locales";
import { AnalysisDashboard } from "./AnalysisDashboard";
import { rankingConversionNote } from "./analysisModel";

afterEach(cleanup);

const household = eurDocument({
  realEstateAssets: [realEstate("flat", 200_000, { name: "Flat", rentalIncome: 1000, incomeFrequency: "monthly" })],
  realEstateLoanLiabilities: [manualLoan("loan", 120_000, { associatedAssets: [{ family: "real_estate", id: "flat" }], manualPaymentAmount: 600, manualExpectedEndDate: "2040-01-01" })],
  savingsAccountAssets: [savings("a", 40_000, { name: "Livret" })],
});

function renderDashboard(obfuscated: boolean, locale: Locale = "en", country = "US") {
  const wealth = 120_000;
  render(
    <AnalysisDashboard
      locale={locale}
      conversionNote={rankingConversionNote("EUR", undefined, false, locale)}
      national={nationalVoreviRanking(wealth, "EUR", undefined, country)}
      international={internationalVoreviRankings(wealth, "EUR", undefined)}
      world={worldVoreviRanking(wealth, "EUR", undefined)}
      obfuscateValues={obfuscated}
      availability={computeAvailabilityBreakdown(household)}
      concentration={computeConcentrationAnalysis(household)}
      debt={computeDebtAnalysis(household, new Date(2026, 11, 18, 12))}
      formatPercent={(value) => value.toFixed(1)}
      formatCurrency={(value) => (obfuscated ? "••••" : `€${Math.round(value)}`)}
      onEditReferenceCountry={() => undefined}
    />,
  );
}

describe("AnalysisDashboard", () => {
  it("lays out the seven cards in order with the rankings' toplines", () => {
    renderDashboard(false);
    expect([...document.querySelectorAll("section[id^='page-section-']")].map((section) => section.id)).toEqual([
      "page-section-analysis-statistics",
      "page-section-analysis-availability",
      "page-section-analysis-concentration",
      "page-section-analysis-debt",
      "page-section-analysis-country",
      "page-section-analysis-international",
      "page-section-analysis-world",
    ]);
    expect(screen.getByTestId("ranking-world").textContent).toMatch(/^Top \d/);
    expect(screen.getByText(/^Richer than/)).toBeTruthy();
    expect(screen.getByRole("progressbar", { name: "Debt health score" }).getAttribute("aria-valuenow")).not.toBeNull();
  });

  it("masks toplines, bars and debt amounts while values are hidden, but keeps the debt gauge and radar", () => {
    renderDashboard(true);
    expect(screen.getByTestId("ranking-world").textContent).toBe("••••");
    expect(screen.getByTestId("ranking-national").textContent).toBe("••••");
    expect(screen.queryByText(/^Richer than/)).toBeNull();
    const bars = [...document.querySelectorAll(".analysis-international-list .analysis-bar > span")] as HTMLElement[];
    expect(bars.length).toBeGreaterThan(0);
    expect(bars.every((bar) => bar.style.width === "0%")).toBe(true);
    const stats = [...document.querySelectorAll(".analysis-debt-stats dd")].map((entry) => entry.textContent);
    expect(stats.slice(1, 3)).toEqual(["••••", "••••"]);
    const gauge = screen.getByRole("progressbar", { name: "Debt health score" });
    expect(gauge.textContent).toMatch(/\d+\/100/);
    expect(screen.getByRole("img", { name: /^Debt radar: Debt \/ wealth \d/ })).toBeTruthy();
  });

  // The national card, the international rows and the country axis of the
  // concentration card name each country in the interface's language.
  it.each([
    ["de", "FR", "Frankreich", "Vereinigte Staaten"],
    ["fr", "FR", "France", "États-Unis"],
    ["pl", "FR", "Francja", "Stany Zjednoczone"],
  ] as const)("names the countries in %s", (locale, country, nationalName, unitedStates) => {
    renderDashboard(false, locale, country);
    expect(document.querySelector("#page-section-analysis-country")!.textContent).toContain(nationalName);
    const rows = [...document.querySelectorAll(".analysis-international-list li")].map((row) => row.textContent ?? "");
    expect(rows.some((row) => row.includes(unitedStates))).toBe(true);
    expect(rows.some((row) => row.includes("United States"))).toBe(false);
  });
});
