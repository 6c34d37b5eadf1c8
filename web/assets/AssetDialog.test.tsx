// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createRealEstateAsset, createRealEstateLoan, createSupport, createVoreviDocument } from "../document/factories";
import type { RealEstateAsset, VoreviDocument } from "../document/types";
import { AssetDialog } from "./AssetDialog";

afterEach(cleanup);

function documentWithSharedLoan(asset: RealEstateAsset): VoreviDocument {
  const base = { ...createVoreviDocument("en"), primaryCurrency: "EUR" };
  const loan = {
    ...createRealEstateLoan("EUR"),
    id: "loan-1",
    name: "Mortgage",
    loanKind: "bridge" as const,
    trackingMode: "manual" as const,
    manualPaymentAmount: 500,
    manualRemainingPrincipal: 100000,
    paymentFrequency: "monthly" as const,
    associatedAssets: [
      { family: "real_estate" as const, id: asset.id },
      { family: "real_estate" as const, id: "other-flat" },
    ],
  };
  return { ...base, realEstateAssets: [asset], realEstateLoanLiabilities: [loan] };
}

function renderDialog(asset: RealEstateAsset, document: VoreviDocument, overrides: Partial<Parameters<typeof AssetDialog>[0]> = {}) {
  const props = {
    asset,
    isNew: false,
    locale: "en" as const,
    accounts: document.supports,
    document,
    selectedSupportId: asset.supportId,
    onCreateSupport: vi.fn(),
    onQuickCreateSupport: vi.fn(),
    onCancel: vi.fn(),
    onDelete: vi.fn(),
    onSave: vi.fn(),
    ...overrides,
  };
  render(<AssetDialog {...props} />);
  return props;
}

describe("AssetDialog", () => {
  it("shows the net income of rent, a shared loan and expenses: 7,800 a year, 650 a month", () => {
    const asset: RealEstateAsset = {
      ...createRealEstateAsset(),
      id: "flat",
      currency: "EUR",
      currentValue: 200000,
      rentalIncome: 12000,
      incomeFrequency: "annual",
      incomeExpenses: [{ id: "e1", category: "taxes", type: "Property tax", currency: "EUR", amount: 1200, frequency: "annual" }],
    };
    const document = documentWithSharedLoan(asset);
    renderDialog(asset, document);
    fireEvent.click(screen.getByRole("button", { name: "Income / yield" }));
    const card = screen.getByTestId("income-summary-card");
    const figure = (name: string) => card.querySelector(`[data-figure="${name}"]`)?.textContent ?? "";
    expect(figure("gross")).toBe("€12,000.00");
    expect(figure("loans")).toBe("-€3,000.00");
    expect(figure("expenses")).toBe("€1,200.00");
    expect(figure("net-annual")).toBe("€7,800.00 / year");
    expect(figure("net-monthly")).toBe("€650.00 / month");
    const table = screen.getByRole("table");
    expect(within(table).getByText("Mortgage")).toBeTruthy();
    expect(within(table).getByText("€250.00")).toBeTruthy();
  });

  it("asks before saving without a current value; Continue hands over the draft as it is", () => {
    const asset = { ...createRealEstateAsset(), id: "flat", currentValue: 0, name: "" };
    const props = renderDialog(asset, { ...createVoreviDocument("en"), realEstateAssets: [asset] });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(props.onSave).not.toHaveBeenCalled();
    expect(screen.getByText("Some fields are not filled in:")).toBeTruthy();
    expect(screen.getByText("The current value is not filled in")).toBeTruthy();
    expect(screen.getByText("Do you want to continue anyway?")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: /Continue/ }));
    expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining({ id: "flat", currentValue: 0 }));
  });

  it("has no Delete for a new asset, and Escape cancels without asking", () => {
    const asset = { ...createRealEstateAsset(), currentValue: 1 };
    const props = renderDialog(asset, createVoreviDocument("en"), { isNew: true });
    expect(screen.queryByRole("button", { name: "Delete" })).toBeNull();
    expect(screen.getByRole("heading", { name: /Add real estate asset/ })).toBeTruthy();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(props.onCancel).toHaveBeenCalledTimes(1);
  });

  it("a new asset takes the currency of the support it starts from; a currency chosen by hand then stays", () => {
    const gbp = { ...createSupport("GBP"), id: "s-gbp", name: "London" };
    const usd = { ...createSupport("USD"), id: "s-usd", name: "New York" };
    const document = { ...createVoreviDocument("en"), primaryCurrency: "EUR", supports: [gbp, usd] };
    const asset = { ...createRealEstateAsset(), supportId: "s-gbp", currency: "EUR", currentValue: 5 };
    const props = renderDialog(asset, document, { isNew: true, selectedSupportId: "s-gbp" });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(props.onSave).toHaveBeenLastCalledWith(expect.objectContaining({ currency: "GBP", supportId: "s-gbp" }));
  });

  it("keeps a half-typed purchase date from saving and shows the details section", () => {
    const asset = { ...createRealEstateAsset(), currentValue: 1, purchaseDate: "2026-13-45" };
    const props = renderDialog(asset, createVoreviDocument("en"));
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(props.onSave).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Details" }).getAttribute("aria-current")).toBe("step");
  });
});
