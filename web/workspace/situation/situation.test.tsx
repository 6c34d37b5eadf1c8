// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { recordDocumentInJournal } from "../../document/journalDocument";
import { on } from "../../document/journalFixtures";
import type { VoreviDocument } from "../../document/types";
import { depositary, document as eurDocument, savings, security, support } from "../../analysis/testFixtures";
import { EvolutionSection, withoutLeadingArticle } from "./EvolutionSections";
import { owner } from "../../analysis/testFixtures";
import { GettingStartedSection } from "./GettingStartedSection";
import { MonthlyMovementsSection } from "./MonthlyMovementsSection";
import { documentFigure } from "./figureMemo";
import { SituationPageView, situationFigures } from "./SituationPage";
import { situationFormatters } from "./situationFormat";
import { VoreviGoalDialog } from "./VoreviGoalDialog";

afterEach(cleanup);

function journalled(states: readonly [string, VoreviDocument][]): VoreviDocument {
  let current: VoreviDocument | undefined;
  for (const [date, state] of states) {
    current = recordDocumentInJournal(current === undefined ? state : { ...state, propertyJournal: current.propertyJournal }, on(date));
  }
  return current as VoreviDocument;
}

describe("MonthlyMovementsSection", () => {
  const organisation = { depositaries: [depositary("d1", { name: "Bank" })], supports: [support("s1", { name: "Broker", depositaryId: "d1" })] };
  const account = (deposit: number) => savings("a1", 1_000, { supportId: "s1", name: "Livret", performanceTrackingMode: "manual", depositAmount: deposit });
  const base = eurDocument({ ...organisation, savingsAccountAssets: [account(500)], securitiesAssets: [security("t1", 10, 100, { supportId: "s1", name: "Fund" })] });
  const doc = journalled([
    ["2026-02-20", base],
    ["2026-03-10", { ...base, savingsAccountAssets: [account(800)], securitiesAssets: [security("t1", 12, 100, { supportId: "s1", name: "Fund" })] }],
  ]);

  it("shows the month's contributions by holding structure, support and position", () => {
    render(<MonthlyMovementsSection document={doc} locale="en" formatters={situationFormatters("en", "EUR", false)} now={on("2026-03-20")} />);
    const section = document.getElementById("page-section-monthly-movements") as HTMLElement;
    expect(section.textContent).toContain("Current month · provisional");
    expect(section.textContent).toContain("€300.00");
    expect(screen.getByLabelText("Net contribution: +€300.00")).toBeTruthy();
    expect(section.textContent).toContain("10 → 12 shares");
    expect(section.textContent).toContain("≈ +€200.00");
    expect((screen.getByRole("button", { name: "Next month" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Previous month" }));
    expect(section.textContent).toContain("No movements recorded this month.");
  });

  it("hides every amount while the values are obfuscated (quantities stay)", () => {
    render(<MonthlyMovementsSection document={doc} locale="en" formatters={situationFormatters("en", "EUR", true)} now={on("2026-03-20")} />);
    const text = document.getElementById("page-section-monthly-movements")?.textContent ?? "";
    expect(text).not.toMatch(/€/);
    expect(text).toContain("••••");
    expect(text).toContain("10 → 12 shares");
  });
});

describe("VoreviGoalDialog", () => {
  it("proposes a round goal above the net wealth, steps sized to it, and never goes below 0", () => {
    const onSave = vi.fn();
    render(<VoreviGoalDialog locale="en" goal={0} currentValue={82_000} history={[]} onSave={onSave} onCancel={() => undefined} now={on("2026-03-20")} />);
    const field = screen.getByLabelText("Goal amount") as HTMLInputElement;
    expect(field.value.replace(/\D/g, "")).toBe("90000");
    // 90,000 gives a step of 1,000 (the larger of 1,000 and a tenth of its decade).
    expect(screen.getByRole("button", { name: "Goal amount - 10K" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Delete goal" })).toBeNull();
    expect(screen.getByText("At least three months of history are needed to provide an estimate.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(90_000);
  });

  it("disables subtractions that would go below 0 and deletes a stored goal as 0", () => {
    const onSave = vi.fn();
    render(<VoreviGoalDialog locale="en" goal={2_000} currentValue={500} history={[]} onSave={onSave} onCancel={() => undefined} />);
    const minus = screen.getAllByRole("button", { name: /^Goal amount - / }) as HTMLButtonElement[];
    expect(minus.map((button) => [button.getAttribute("aria-label"), button.disabled])).toEqual([
      ["Goal amount - 1K", false],
      ["Goal amount - 1K", false],
      ["Goal amount - 2.5K", true],
      ["Goal amount - 5K", true],
      ["Goal amount - 10K", true],
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Delete goal" }));
    expect(onSave).toHaveBeenCalledWith(0);
  });
});

describe("GettingStartedSection", () => {
  it("offers the four starts and the hide button", () => {
    const calls: string[] = [];
    render(
      <GettingStartedSection
        documentName="Family"
        locale="en"
        onHide={() => calls.push("hide")}
        onStartSavings={() => calls.push("savings")}
        onStartRealEstate={() => calls.push("real-estate")}
        onStartInvestments={() => calls.push("investments")}
        onStartOtherAssets={() => calls.push("other")}
      />,
    );
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe("Welcome to “Family”");
    for (const name of [/^Accounts and savings/, /^Real estate/, /^Investments/, /^Other assets/, /^Hide$/]) fireEvent.click(screen.getByRole("button", { name }));
    expect(calls).toEqual(["savings", "real-estate", "investments", "other", "hide"]);
  });
});

describe("evolution view order", () => {
  it.each([
    ["en", "All assets", "assets"],
    ["en", "The owner Ann", "owner Ann"],
    ["fr", "l'immobilier", "immobilier"],
    ["fr", "Les comptes", "comptes"],
    ["en", "Allocation", "Allocation"],
  ] as const)("in %s reads %s as %s", (locale, label, expected) => {
    expect(withoutLeadingArticle(label, locale)).toBe(expected);
  });
});

describe("EvolutionSection", () => {
  it("labels an owner's chart with the owner's name and lists the views sorted without articles", () => {
    const point = (date: string, net: number) => ({
      date,
      totalValue: net,
      passiveIncomeAnnualNet: 0,
      availability: "available" as const,
      assets: [],
      liabilities: [],
      owners: [{ ownerId: "o1", netValue: net, passiveIncomeAnnualNet: 0 }],
    });
    const doc = eurDocument({
      owners: [owner("o1", "Ann"), owner("o2", "Bob")],
      primaryOwnerId: "o1",
      evolutionView: "owner:o1" as VoreviDocument["evolutionView"],
      evolutionPeriod: "all",
      history: [point("2026-01-01", 100), point("2026-02-01", 200)],
    });
    render(
      <EvolutionSection
        document={doc}
        locale="en"
        availableViews={["assets", "asset_types", "owner:o1", "owner:o2"]}
        formatCurrency={(value) => String(value)}
        formatSignedCurrency={(value) => String(value)}
        onChange={() => undefined}
        now={on("2026-03-01")}
      />,
    );
    expect(screen.getByRole("img", { name: "The owner Ann" })).toBeTruthy();
    const options = [...(screen.getByLabelText("Chart") as HTMLSelectElement).options].map((option) => option.textContent);
    // "All assets" sorts as "assets" (after "Asset types"), "The owner Ann" as "owner Ann".
    expect(options).toEqual(["Asset types", "All assets", "The owner Ann", "The owner Bob"]);
  });
});

describe("SituationPageView", () => {
  it("shows its top at once and mounts the allocation, evolution, variations and movements in the following tasks", async () => {
    const doc = journalled([["2026-03-10", eurDocument({ savingsAccountAssets: [savings("a1", 1_000)] })]]);
    const noop = () => undefined;
    const { container } = render(
      <SituationPageView
        document={doc}
        locale="en"
        figures={situationFigures(doc, "en", on("2026-03-20"))}
        formatters={situationFormatters("en", "EUR", false)}
        showGettingStarted={false}
        onShowChecks={noop}
        onOpenVoreviGoal={noop}
        onChangeAllocationView={noop}
        onChangeEvolution={noop}
        onHideGettingStarted={noop}
        onStartSavings={noop}
        onStartRealEstate={noop}
        onStartInvestments={noop}
        onStartOtherAssets={noop}
        now={on("2026-03-20")}
      />,
    );
    const shown = (id: string) => container.querySelector(`#page-section-${id}`) !== null;
    expect(["situation", "allocation"].map(shown)).toEqual([true, true]);
    expect(["evolution", "variation-history", "monthly-movements"].map(shown)).toEqual([false, false, false]);
    await vi.waitFor(() => expect(["evolution", "variation-history", "monthly-movements"].map(shown)).toEqual([true, true, true]));
    expect(container.querySelector("#page-section-allocation .distribution-grid, #page-section-allocation .distribution-grid-empty")).not.toBeNull();
  });
});

describe("documentFigure", () => {
  it("computes a figure once per document and key", () => {
    const first = eurDocument({});
    const second = eurDocument({});
    const compute = vi.fn((n: number) => ({ n }));
    const a = documentFigure(first, "k", () => compute(1));
    expect(documentFigure(first, "k", () => compute(2))).toBe(a);
    expect(documentFigure(first, "other", () => compute(3))).toEqual({ n: 3 });
    expect(documentFigure(second, "k", () => compute(4))).toEqual({ n: 4 });
    expect(compute).toHaveBeenCalledTimes(3);
  });
});
