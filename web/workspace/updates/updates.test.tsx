// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createRealEstateLoan } from "../../document/factories";
import { portfolio } from "../../imports/testFixtures";
import { ManualUpdateDialog } from "./ManualUpdateDialog";
import { PositionUpdateMenu, positionUpdateMenuPlace } from "./PositionUpdateMenu";

afterEach(cleanup);

describe("PositionUpdateMenu", () => {
  const anchorButton = () => {
    const anchor = document.createElement("button");
    anchor.textContent = "Operations";
    document.body.append(anchor);
    return anchor;
  };

  it.each([
    [{ left: 100, bottom: 40 }, 1280, { top: 46, left: 100 }],
    [{ left: 1200, bottom: 40 }, 1280, { top: 46, left: 1012 }],
    [{ left: 2, bottom: 10 }, 1280, { top: 16, left: 8 }],
  ])("opens under the button at %j in a %i px window", (button, width, expected) => {
    expect(positionUpdateMenuPlace(button, width)).toEqual(expected);
  });

  it("offers the balance operations of a savings account, focuses the first entry, and Escape gives the focus back", () => {
    const anchor = anchorButton();
    const onBalanceOperation = vi.fn();
    const onClose = vi.fn();
    render(
      <PositionUpdateMenu target={{ kind: "asset", family: "savings", id: "cash" }} locale="en" automaticLoan={false} anchor={anchor} onBalanceOperation={onBalanceOperation} onUpdate={vi.fn()} onClose={onClose} />,
    );
    const items = screen.getAllByRole("menuitem").map((item) => item.textContent);
    expect(items).toEqual(["Deposit", "Withdrawal", "Transfer", "Update…"]);
    expect(document.activeElement?.textContent).toBe("Deposit");
    fireEvent.click(screen.getByRole("menuitem", { name: "Transfer" }));
    expect(onBalanceOperation).toHaveBeenCalledWith("transfer");
    fireEvent.keyDown(screen.getByRole("menu"), { key: "Escape" });
    expect(onClose).toHaveBeenCalled();
    expect(document.activeElement).toBe(anchor);
    anchor.remove();
  });

  it("keeps Update… out of reach for an automatically tracked loan, with the reason shown", () => {
    const anchor = anchorButton();
    render(
      <PositionUpdateMenu target={{ kind: "liability", family: "real_estate_loans", id: "l1" }} locale="en" automaticLoan anchor={anchor} onBalanceOperation={vi.fn()} onUpdate={vi.fn()} onClose={vi.fn()} />,
    );
    const update = screen.getByRole("menuitem", { name: "Update…" }) as HTMLButtonElement;
    expect(update.disabled).toBe(true);
    expect(update.title).toBe("This loan’s remaining principal is calculated automatically.");
    expect(screen.getByText("This loan’s remaining principal is calculated automatically.")).toBeTruthy();
    anchor.remove();
  });

  it("takes the focus and closes on Escape when every entry is disabled", () => {
    const anchor = anchorButton();
    const onClose = vi.fn();
    render(
      <PositionUpdateMenu target={{ kind: "liability", family: "real_estate_loans", id: "l1" }} locale="en" automaticLoan anchor={anchor} onBalanceOperation={vi.fn()} onUpdate={vi.fn()} onClose={onClose} />,
    );
    const menu = screen.getByRole("menu");
    expect(document.activeElement).toBe(menu);
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(onClose).toHaveBeenCalled();
    expect(document.activeElement).toBe(anchor);
    anchor.remove();
  });

  it.each([
    [{ kind: "support", id: "s1" }, ["Update…", "Smart import…"]],
    [{ kind: "asset", family: "securities", id: "etf" }, ["Update…"]],
  ] as const)("offers Smart import… on a support only (%j)", (target, expected) => {
    const anchor = anchorButton();
    const onSmartImport = vi.fn();
    render(<PositionUpdateMenu target={target} locale="en" automaticLoan={false} anchor={anchor} onBalanceOperation={vi.fn()} onUpdate={vi.fn()} onSmartImport={onSmartImport} onClose={vi.fn()} />);
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(expected);
    if (target.kind === "support") {
      fireEvent.click(screen.getByRole("menuitem", { name: "Smart import…" }));
      expect(onSmartImport).toHaveBeenCalledTimes(1);
    }
    anchor.remove();
  });
});

describe("ManualUpdateDialog", () => {
  it("shows one grid per family for a support, with labelled cells, and hands back the edited rows and their order", () => {
    const onSave = vi.fn(() => true);
    render(<ManualUpdateDialog document={portfolio()} target={{ kind: "support", id: "s1" }} targetName="Broker" locale="en" includeScheduled onCancel={vi.fn()} onSave={onSave} />);
    expect(screen.getByRole("heading", { name: "Update · Broker" })).toBeTruthy();
    const first = screen.getByLabelText("Global Equity Index Fund Acc · Quantity") as HTMLInputElement;
    expect(document.activeElement).toBe(first);
    fireEvent.change(first, { target: { value: "12" } });
    // Move the quantity column after the unit purchase price, for every security.
    act(() => {
      fireEvent.keyDown(screen.getAllByLabelText("Reorder column · Quantity")[0]!, { key: "ArrowRight" });
    });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).toHaveBeenCalledTimes(1);
    const [rows, order] = onSave.mock.calls[0]! as unknown as [{ values: Record<string, string>; fields: string[] }[], { columnOrderByFamily: Record<string, string[]> }];
    expect(rows[0]!.values.quantity).toBe("12");
    expect(order.columnOrderByFamily.securities).toEqual(["purchasePrice", "quantity", "currentValue"]);
  });

  it("stays open with its alert when a value is not valid or the caller refuses the rows", () => {
    const onSave = vi.fn(() => false);
    render(<ManualUpdateDialog document={portfolio()} target={{ kind: "asset", family: "savings", id: "cash" }} targetName="Broker cash" locale="en" includeScheduled onCancel={vi.fn()} onSave={onSave} />);
    const balance = screen.getByLabelText("Balance · EUR") as HTMLInputElement;
    fireEvent.change(balance, { target: { value: "-5" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toBe("Check the values and dates before saving.");
    fireEvent.change(balance, { target: { value: "75" } });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("alert")).toBeTruthy();
  });

  it("says so when the target has no position to update", () => {
    const loan = { ...createRealEstateLoan(), id: "l1", trackingMode: "automatic" as const };
    render(
      <ManualUpdateDialog
        document={portfolio({ realEstateLoanLiabilities: [loan] })}
        target={{ kind: "liability", family: "real_estate_loans", id: "l1" }}
        targetName="Loan"
        locale="en"
        includeScheduled
        onCancel={vi.fn()}
        onSave={vi.fn()}
      />,
    );
    expect(screen.getByText("No included positions")).toBeTruthy();
  });

  describe("on a support with many positions", () => {
    const securities = (count: number) =>
      Array.from({ length: count }, (_, index) => ({
        ...portfolio().securitiesAssets[0]!,
        id: `sec-${index}`,
        name: `Fund ${String(index).padStart(4, "0")}`,
      }));
    const gridRows = (family: string) =>
      [...document.querySelectorAll(`.manual-update-family`)]
        .filter((section) => section.querySelector("h3")?.textContent === family)
        .flatMap((section) => [...section.querySelectorAll("tbody tr:not(.virtual-rows-spacer)")])
        .map((row) => row.querySelector(".manual-update-name")?.textContent);

    it.each([
      [12, 12],
      [400, 0],
    ])("with %i securities renders %i rows whole (0: only the rows on screen, from the first)", (count, whole) => {
      render(<ManualUpdateDialog document={portfolio({ securitiesAssets: securities(count) })} target={{ kind: "support", id: "s1" }} targetName="Broker" locale="en" includeScheduled onCancel={vi.fn()} onSave={vi.fn(() => true)} />);
      const shown = gridRows("Stocks and funds");
      if (whole > 0) expect(shown).toHaveLength(whole);
      else {
        expect(shown.length).toBeGreaterThan(0);
        expect(shown.length).toBeLessThan(100);
      }
      expect(shown).toEqual(securities(shown.length).map((asset) => asset.name));
      expect(gridRows("Savings accounts")).toEqual(["Broker cash"]);
      expect(document.activeElement).toBe(screen.getByLabelText("Fund 0000 · Quantity"));
    });

    it("ArrowDown on a row's handle moves the row one place down in a long grid, keeps it on screen and its handle focused", async () => {
      const scrolled = vi.fn();
      const original = Element.prototype.scrollIntoView;
      Element.prototype.scrollIntoView = scrolled;
      try {
        const onSave = vi.fn(() => true);
        render(<ManualUpdateDialog document={portfolio({ securitiesAssets: securities(400) })} target={{ kind: "support", id: "s1" }} targetName="Broker" locale="en" includeScheduled onCancel={vi.fn()} onSave={onSave} />);
        const handle = screen.getByLabelText("Reorder row · Fund 0000");
        handle.focus();
        fireEvent.keyDown(handle, { key: "ArrowDown" });
        await act(() => new Promise((resolve) => requestAnimationFrame(resolve)));
        expect(gridRows("Stocks and funds").slice(0, 3)).toEqual(["Fund 0001", "Fund 0000", "Fund 0002"]);
        expect(document.activeElement).toBe(screen.getByLabelText("Reorder row · Fund 0000"));
        expect(scrolled).toHaveBeenCalledWith({ block: "nearest" });
        fireEvent.click(screen.getByRole("button", { name: "Save" }));
        const [rows] = onSave.mock.calls[0]! as unknown as [{ name: string }[]];
        expect(rows.slice(0, 2).map((row) => row.name)).toEqual(["Fund 0001", "Fund 0000"]);
      } finally {
        Element.prototype.scrollIntoView = original;
      }
    });
  });
});
