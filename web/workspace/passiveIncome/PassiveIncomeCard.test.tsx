// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { passiveIncomeAnalysis } from "../../analysis/passiveIncome";
import { document as eurDocument, manualLoan, realEstate, savings } from "../../analysis/testFixtures";
import { createPageFormat } from "./pageFormat";
import { PassiveIncomeCard, helpSentences, monthlyIncomeTone, yieldScopeFigures } from "./PassiveIncomeCard";
import { PassiveIncomeDetailsDialog } from "./PassiveIncomeDetailsDialog";
import { PassiveIncomeGoalDialog } from "./PassiveIncomeGoalDialog";

afterEach(cleanup);

// The rental example: a flat worth 200,000 with 120,000 of loan, rent of
// 12,000 a year and loan payments of 7,200 a year.
const rental = eurDocument({
  realEstateAssets: [realEstate("flat", 200_000, { name: "Flat", rentalIncome: 1000, incomeFrequency: "monthly" })],
  realEstateLoanLiabilities: [manualLoan("loan", 120_000, { associatedAssets: [{ family: "real_estate", id: "flat" }], manualPaymentAmount: 600, manualExpectedEndDate: "2040-01-01" })],
});
// The same with a savings account that earns nothing.
const withIdleSavings = { ...rental, savingsAccountAssets: [savings("idle", 5000, { name: "Idle", interestRate: 0 })] };

function renderCard(obfuscated = false, unavailable = false, doc = rental) {
  const format = createPageFormat("en", "EUR", unavailable, obfuscated);
  render(
    <PassiveIncomeCard
      locale="en"
      passiveIncome={passiveIncomeAnalysis(doc)}
      obfuscateValues={obfuscated}
      currencyConversionUnavailable={unavailable}
      formatDetailedPercent={format.detailedPercent}
      formatCurrency={format.money}
      formatCurrencyWithCents={format.moneyWithCents}
    />,
  );
}

const card = () => document.querySelector(".passive-income-card") as HTMLElement;

describe("PassiveIncomeCard", () => {
  it("shows the rental example: 400 a month, 4,800 a year, 1,000 before loans and yields of 6%", () => {
    renderCard();
    expect(screen.getByTestId("passive-income-monthly").textContent).toBe("€400 / month");
    expect(screen.getByTestId("passive-income-annual").textContent).toBe("€4,800 Annual net income");
    expect(screen.getByTestId("passive-income-monthly-before-loans").textContent).toBe("€1,000");
    expect(screen.getByTestId("passive-income-annual-before-loans").textContent).toBe("€12,000");
    const figures = within(card()).getAllByRole("definition").map((entry) => entry.textContent);
    expect(figures).toContain("6.00%");
    expect(screen.getByTestId("passive-income-asset-count").textContent).toBe("1");
    expect(screen.getByTestId("passive-income-monthly").className).toContain("passive-income-positive");
  });

  it("hides every amount, yield and the count while values are obfuscated, and reads N/A without a rate", () => {
    renderCard(true);
    expect(card().textContent).not.toMatch(/\d/);
    expect(screen.getByTestId("passive-income-asset-count").textContent).toBe("••••");
    cleanup();
    renderCard(false, true);
    expect(screen.getByTestId("passive-income-monthly").textContent).toBe("N/A / month");
    expect(screen.getByTestId("passive-income-asset-count").textContent).toBe("N/A");
  });

  it("opens the yield calculations: the gross scope by default, the net scope on a press, each with its detailed calculation", () => {
    renderCard();
    fireEvent.click(screen.getByRole("button", { name: "Understand this calculation" }));
    const dialog = screen.getByRole("dialog", { name: "Yield calculations" });
    const gross = within(dialog).getByRole("button", { pressed: true });
    expect(gross.textContent).toContain("€12,000.00 / €200,000.00 = 6.00%");
    const table = dialog.querySelector("table") as HTMLTableElement;
    expect(table.tFoot?.textContent).toBe("Total€200,000.00€12,000.006.00%");
    expect([...table.tHead!.querySelectorAll("th")].map((cell) => cell.textContent)).toEqual(["Family", "Value included", "Annual income before loans", "Gross yield"]);
    fireEvent.click(dialog.querySelector('[data-scope="net"]') as HTMLElement);
    expect(dialog.querySelector('[data-scope="net"]')?.getAttribute("aria-pressed")).toBe("true");
    expect(table.tFoot?.textContent).toBe("Total€80,000.00€4,800.006.00%");
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("counts an account without income in the gross and net scopes but not among the income-generating assets", () => {
    renderCard(false, false, withIdleSavings);
    fireEvent.click(screen.getByRole("button", { name: "Understand this calculation" }));
    const dialog = screen.getByRole("dialog", { name: "Yield calculations" });
    const table = dialog.querySelector("table") as HTMLTableElement;
    expect([...table.tBodies[0].rows].map((row) => row.cells[0].textContent)).toEqual(["Real estate", "Savings accounts"]);
    expect(table.tFoot?.textContent).toBe("Total€205,000.00€12,000.005.85%");
    fireEvent.click(dialog.querySelector('[data-scope="generating"]') as HTMLElement);
    expect([...table.tBodies[0].rows].map((row) => row.cells[0].textContent)).toEqual(["Real estate"]);
    expect(table.tFoot?.textContent).toBe("Total€80,000.00€4,800.006.00%");
  });

  it("splits the before-loans help into sentences", () => {
    renderCard();
    fireEvent.click(screen.getByRole("button", { name: /^Estimated income without deducting/ }));
    const dialog = screen.getByRole("dialog", { name: "Monthly income before loans" });
    expect([...dialog.querySelectorAll("li")].map((item) => item.textContent)).toEqual([
      "Estimated income without deducting associated loan payments.",
      "Recurring expenses remain included.",
      "It indicates potential income once the loans are repaid, if all other conditions remain unchanged.",
    ]);
    expect(helpSentences("One. Two")).toEqual(["One.", "Two"]);
  });

  it("takes the negative, neutral and positive styles", () => {
    expect(monthlyIncomeTone(-1)).toMatch(/performance-negative$/);
    expect(monthlyIncomeTone(0)).toMatch(/performance-neutral$/);
    expect(monthlyIncomeTone(5)).toMatch(/performance-positive passive-income-positive$/);
  });

  it("keeps a family with a tiny negative income in the generating scope", () => {
    const analysis = { ...passiveIncomeAnalysis(rental), yieldBreakdown: [{ family: "savings", grossValue: 0, netValue: 0, generatingNetValue: 0, annualIncome: -0.01, annualIncomeBeforeLoans: 0, grossYield: 0, netYield: 0, generatingYield: 0 }] } as never;
    expect(yieldScopeFigures(analysis, "generating").rows).toHaveLength(1);
  });
});

describe("the page's dialogs", () => {
  it("lists details by asset, sorted by annual income, and hides amounts while obfuscated", () => {
    const format = createPageFormat("en", "EUR", false, false);
    render(<PassiveIncomeDetailsDialog document={rental} locale="en" format={format} onClose={() => undefined} />);
    const table = document.querySelector(".passive-income-details-table") as HTMLTableElement;
    expect([...table.tBodies[0].rows].map((row) => [...row.cells].map((entry) => entry.textContent))).toEqual([["Flat", "€400", "€4,800", "6.00%", "6.00%"]]);
    fireEvent.click(screen.getByLabelText("Exclude liabilities from details"));
    expect(table.tBodies[0].rows[0].cells[2].textContent).toBe("€12,000");
    const header = screen.getByRole("button", { name: "Net yield %" });
    fireEvent.click(header);
    expect(header.closest("th")?.getAttribute("aria-sort")).toBe("ascending");
    cleanup();
    render(<PassiveIncomeDetailsDialog document={rental} locale="en" format={createPageFormat("en", "EUR", false, true)} onClose={() => undefined} />);
    expect((document.querySelector(".passive-income-details-table tbody") as HTMLElement).textContent).toBe("Flat••••••••••••••••");
  });

  it("starts the goal at 1,300 for 1,234.50 a month, steps by 100 and applies", () => {
    const onSave = vi.fn();
    render(
      <PassiveIncomeGoalDialog
        document={{ ...rental, passiveIncomeMonthlyGoal: 0 }}
        locale="en"
        format={createPageFormat("en", "EUR", false, false)}
        monthlyIncome={1234.5}
        today={new Date(2026, 11, 18, 12)}
        onCancel={() => undefined}
        onSave={onSave}
      />,
    );
    const field = screen.getByLabelText("Monthly net income goal:") as HTMLInputElement;
    expect(field.value).toBe("1300");
    fireEvent.blur(field);
    fireEvent.click(screen.getByRole("button", { name: "Increase monthly goal by 100" }));
    expect((screen.getByLabelText("Monthly net income goal:") as HTMLInputElement).value).toBe("1400");
    expect(screen.queryByRole("button", { name: "Delete goal" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(1400);
  });
});
