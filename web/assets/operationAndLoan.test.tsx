// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  createCashInvestmentAsset,
  createPersonalLoan,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
} from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { numberHint } from "../dialogs/numberTexts";
import { AssetOperationDialog } from "./AssetOperationDialog";
import { associatedAssetOptions, loanAssetOptions } from "./associatedAssetOptions";
import { applyAssetOperation } from "./EntityDialogHost";
import { RealEstateLoanDialog } from "./RealEstateLoanDialog";

afterEach(cleanup);

const rate = (from: string, to: string, value: number) => ({ [`${from}_${to}`]: { from, to, rate: value, updatedAt: "2026-01-01T00:00:00.000Z" } });

function accountsDocument(rates = {}): VoreviDocument {
  const bank = { ...createSupport("EUR"), id: "s1", name: "Alpine Bank" };
  return {
    ...createVoreviDocument("en"),
    primaryCurrency: "EUR",
    exchangeRates: rates,
    supports: [bank],
    savingsAccountAssets: [{ ...createSavingsAccountAsset(), id: "sav", name: "Livret", currency: "EUR", balance: 1000, supportId: "s1" }],
    cashInvestmentAssets: [{ ...createCashInvestmentAsset(), id: "cash", name: "Brokerage cash", currency: "USD", balance: 500 }],
  };
}

function openDeposit(document: VoreviDocument, onSave = vi.fn(), onRequire = vi.fn(), locale: "en" | "de" = "en") {
  render(
    <AssetOperationDialog
      document={document}
      kind="deposit"
      locale={locale}
      initialSelection={{ family: "savings", assetId: "sav" }}
      onCancel={vi.fn()}
      onRequireExchangeRatePair={onRequire}
      onSave={onSave}
    />,
  );
  return { onSave, onRequire };
}

async function chooseCurrency(code: string) {
  fireEvent.click(screen.getByRole("button", { name: /^Currency/ }));
  const search = await screen.findByRole("combobox", { name: "Search currencies" });
  fireEvent.change(search, { target: { value: code } });
  fireEvent.keyDown(search, { key: "Enter" });
}

describe("AssetOperationDialog", () => {
  it("a 100 USD deposit at 0.9 proposes the balance plus 90 and hands the operation over", async () => {
    const { onSave } = openDeposit(accountsDocument(rate("USD", "EUR", 0.9)));
    expect(document.activeElement).toBe(screen.getByLabelText("Amount deposited"));
    await chooseCurrency("USD");
    fireEvent.change(screen.getByLabelText("Amount deposited"), { target: { value: "100" } });
    expect((screen.getByLabelText("Balance after deposit") as HTMLInputElement).value).toBe("1,090");
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith({ family: "savings", assetId: "sav", kind: "deposit", currency: "USD", amount: 100, finalBalance: 1090 });
  });

  it.each([
    ["en", "450,000", 450000, "Amount deposited", "Apply"],
    ["en", "1,200.50", 1200.5, "Amount deposited", "Apply"],
    ["de", "1,5", 1.5, "Eingezahlter Betrag", "Übernehmen"],
    ["de", "450.000", 450000, "Eingezahlter Betrag", "Übernehmen"],
  ] as const)("in %s, a deposit typed %j deposits %s", (locale, text, amount, label, apply) => {
    const { onSave } = openDeposit(accountsDocument(), vi.fn(), vi.fn(), locale);
    fireEvent.change(screen.getByLabelText(label), { target: { value: text } });
    fireEvent.blur(screen.getByLabelText(label));
    fireEvent.click(screen.getByRole("button", { name: apply }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ kind: "deposit", currency: "EUR", amount, finalBalance: 1000 + amount }));
  });

  it.each([
    ["en", "$1,200", "Amount deposited", "Apply"],
    ["de", "12,345.6", "Eingezahlter Betrag", "Übernehmen"],
  ] as const)("in %s, a deposit typed %j is refused: Apply keeps the dialog open on the amount and its hint", (locale, text, label, apply) => {
    const { onSave } = openDeposit(accountsDocument(), vi.fn(), vi.fn(), locale);
    const amount = screen.getByLabelText(label);
    fireEvent.change(amount, { target: { value: text } });
    fireEvent.blur(amount);
    fireEvent.click(screen.getByRole("button", { name: apply }));
    expect(onSave).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(amount);
    expect(screen.getByRole("alert").textContent).toBe(numberHint[locale]);
  });

  it("without a rate Apply stays disabled, the message shows and the workspace is asked for the pair", async () => {
    const { onRequire } = openDeposit(accountsDocument());
    await chooseCurrency("USD");
    expect(screen.getByText("The exchange rate required for this operation is unavailable.")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Apply" }) as HTMLButtonElement).disabled).toBe(true);
    expect(onRequire).toHaveBeenCalledWith({ from: "USD", to: "EUR" });
  });

  it("a transfer between a EUR and a USD asset without the rate names the pair; the same asset cannot be both ends", () => {
    const onRequire = vi.fn();
    render(
      <AssetOperationDialog
        document={accountsDocument()}
        kind="transfer"
        locale="en"
        initialSelection={{ family: "savings", assetId: "sav" }}
        onCancel={vi.fn()}
        onRequireExchangeRatePair={onRequire}
        onSave={vi.fn()}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Destination" }));
    const list = screen.getByRole("radiogroup");
    expect(within(list).queryByText("Livret")).toBeNull();
    fireEvent.click(within(list).getByText("Brokerage cash"));
    expect((screen.getByRole("button", { name: "Apply" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: "10" } });
    expect(screen.getByText("The EUR to USD exchange rate required for this transfer is unavailable.")).toBeTruthy();
    expect(onRequire).toHaveBeenCalledWith({ from: "EUR", to: "USD" });
  });

  it("searching the source list by a support's name finds that support's assets", () => {
    render(<AssetOperationDialog document={accountsDocument()} kind="withdrawal" locale="en" onCancel={vi.fn()} onSave={vi.fn()} />);
    fireEvent.click(screen.getByRole("button", { name: "Asset" }));
    fireEvent.change(screen.getByRole("searchbox", { name: "Search assets" }), { target: { value: "alpine" } });
    const items = within(screen.getByRole("radiogroup")).getAllByRole("radio");
    expect(items.map((item) => item.textContent)).toEqual([expect.stringContaining("Livret")]);
  });

  it("the workspace applies a deposit and refuses an operation it cannot convert", () => {
    const document = accountsDocument(rate("USD", "EUR", 0.9));
    const next = applyAssetOperation(document, { family: "savings", assetId: "sav", kind: "deposit", currency: "USD", amount: 100, finalBalance: 1090 });
    expect(next?.savingsAccountAssets[0].balance).toBe(1090);
    expect(applyAssetOperation(accountsDocument(), { family: "savings", assetId: "sav", kind: "deposit", currency: "USD", amount: 100, finalBalance: 1090 })).toBeNull();
  });
});

describe("RealEstateLoanDialog", () => {
  function openLoan(loan = createPersonalLoan("EUR"), extra: Partial<Parameters<typeof RealEstateLoanDialog>[0]> = {}) {
    const onSave = vi.fn();
    render(
      <RealEstateLoanDialog
        liability={loan}
        isNew
        locale="en"
        primaryCurrency="EUR"
        exchangeRates={{}}
        accounts={[]}
        depositaries={[]}
        associatedAssetOptions={[]}
        selectedSupportId=""
        onCreateSupport={vi.fn()}
        onQuickCreateSupport={vi.fn()}
        onCancel={vi.fn()}
        onDelete={vi.fn()}
        onSave={onSave}
        {...extra}
      />,
    );
    return onSave;
  }

  it("a personal loan offers only Amortizing; a real-estate loan the six kinds", () => {
    openLoan();
    const options = (name: string) => within(screen.getByLabelText(name)).getAllByRole("option").map((option) => option.textContent);
    expect(options("Loan type")).toEqual(["Amortizing"]);
    cleanup();
    openLoan(createRealEstateLoan("EUR"));
    expect(options("Loan type")).toHaveLength(6);
  });

  it("updates the payment at every keystroke and hands over the evaluated loan", () => {
    const onSave = openLoan({ ...createPersonalLoan("EUR"), startDate: "2026-01-01", durationMonths: 12, annualRate: 0 });
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    const figures = screen.getByTestId("loan-figures");
    fireEvent.change(screen.getByLabelText("Initial principal"), { target: { value: "12000" } });
    expect(figures.querySelector('[data-figure="payment"]')?.textContent).toBe("€1,000.00");
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ initialPrincipal: 12000, paymentAmount: 1000 }));
  });

  it("a bridge loan shows the manual message and fields; a bullet loan asks for an end date and labels cumulative interest", () => {
    openLoan({ ...createRealEstateLoan("EUR"), loanKind: "bridge" });
    expect(screen.getByText(/This loan combination is not supported by automatic calculation yet/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    expect(screen.getByLabelText("Expected end date")).toBeTruthy();
    cleanup();
    openLoan({ ...createRealEstateLoan("EUR"), loanKind: "bullet" });
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    expect(screen.getByLabelText("End date")).toBeTruthy();
    expect(screen.queryByLabelText("Duration in months")).toBeNull();
    expect(screen.getByText("Cumulative interest")).toBeTruthy();
  });

  it("associating two assets and clearing all leaves no association", () => {
    const document = {
      ...createVoreviDocument("en"),
      realEstateAssets: [{ ...createRealEstateAsset(), id: "r1", name: "Flat" }],
      scpiAssets: [{ ...createScpiAsset(), id: "p1", name: "Corum" }],
    };
    const onSave = openLoan(createRealEstateLoan("EUR"), { associatedAssetOptions: loanAssetOptions(document, "en", "real_estate_loans") });
    fireEvent.click(screen.getByRole("button", { name: "No associated asset" }));
    fireEvent.click(screen.getByText("Flat"));
    fireEvent.click(screen.getByText("Corum"));
    expect(screen.getByRole("button", { name: "Flat, Corum" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Clear all" }));
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ associatedAssets: [] }));
  });
});

describe("associatedAssetOptions", () => {
  it("real-estate loans list real estate and SCPI; personal loans every asset, a metal without a price valued 0", () => {
    const document = {
      ...createVoreviDocument("en"),
      realEstateAssets: [{ ...createRealEstateAsset(), id: "r1", name: "", currentValue: 100 }],
      securitiesAssets: [{ ...createSecuritiesAsset(), id: "s1", name: "", symbol: "AIR", quantity: 2, currentValue: 10 }],
      preciousMetalAssets: [{ ...createPreciousMetalAsset(), id: "m1", name: "", quantity: 1, weight: 31.1 }],
    };
    expect(loanAssetOptions(document, "en", "real_estate_loans").map((option) => option.id)).toEqual(["r1"]);
    const all = associatedAssetOptions(document, "en");
    expect(all.map((option) => [option.label, option.balance])).toEqual([
      ["Precious metals - Gold", 0],
      ["Real estate - Apartment - Apartment", 100],
      ["Stocks and funds - AIR", 20],
    ]);
  });
});
