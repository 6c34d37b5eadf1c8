// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createOwner, createSupport, createVoreviDocument } from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { applyPortfolioProperties, type PortfolioPropertiesResult } from "./portfolioProperties";
import { PortfolioPropertiesDialog } from "./PortfolioPropertiesDialog";

afterEach(cleanup);

const stamp = "2026-01-01T00:00:00.000Z";
const owners = [
  { ...createOwner("Paula"), id: "o1" },
  { ...createOwner("Marc"), id: "o2" },
  { ...createOwner("Léa"), id: "o3" },
];

function sample(): VoreviDocument {
  return {
    ...createVoreviDocument("en"),
    name: "Family",
    primaryCurrency: "EUR",
    owners,
    primaryOwnerId: "o1",
    exchangeRates: {
      USD_EUR: { from: "USD", to: "EUR", rate: 1.1, updatedAt: stamp },
      EUR_USD: { from: "EUR", to: "USD", rate: 0.9, updatedAt: stamp },
    },
  };
}

function open(document: VoreviDocument, extra: Partial<Parameters<typeof PortfolioPropertiesDialog>[0]> = {}) {
  const onSave = vi.fn();
  render(
    <PortfolioPropertiesDialog
      document={document}
      currentFile={null}
      canConfigureAutomaticDocumentSave
      usesDocumentBackups
      canManageFileEncryption
      locale="en"
      onCancel={vi.fn()}
      onClearHistory={vi.fn()}
      onResetHistoricalRecord={vi.fn()}
      onResetPassiveIncomeHistoricalRecord={vi.fn()}
      onEncryptionAction={vi.fn()}
      onSave={onSave}
      now={() => "2026-12-17T12:00:00.000Z"}
      {...extra}
    />,
  );
  return onSave;
}

describe("PortfolioPropertiesDialog", () => {
  it("an empty rate shows its error only after Apply; 1.10 keeps the stamp, 1.2 stamps it", () => {
    const onSave = open(sample(), { initialTab: "exchange_rates" });
    const usdEur = screen.getByLabelText("USD → EUR") as HTMLInputElement;
    const eurUsd = screen.getByLabelText("EUR → USD") as HTMLInputElement;
    fireEvent.change(usdEur, { target: { value: "" } });
    expect(screen.queryByText("Enter a number greater than or equal to 0.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByText("Enter a number greater than or equal to 0.")).toBeTruthy();
    expect(usdEur.getAttribute("aria-invalid")).toBe("true");
    fireEvent.change(usdEur, { target: { value: "1.10" } });
    fireEvent.change(eurUsd, { target: { value: "1.2" } });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    const result = onSave.mock.calls[0][0] as PortfolioPropertiesResult;
    expect(result.exchangeRates.USD_EUR).toEqual({ from: "USD", to: "EUR", rate: 1.1, updatedAt: stamp });
    expect(result.exchangeRates.EUR_USD).toEqual({ from: "EUR", to: "USD", rate: 1.2, updatedAt: "2026-12-17T12:00:00.000Z" });
  });

  it("highlights the pair asked for in either direction and focuses it", () => {
    open(sample(), { initialTab: "exchange_rates", highlightedExchangeRatePairs: [{ from: "USD", to: "EUR" }] });
    const rows = document.querySelectorAll("tr.highlighted-exchange-rate");
    expect(rows).toHaveLength(2);
    expect(document.activeElement).toBe(screen.getByLabelText("EUR → USD"));
  });

  it("refuses to delete the main owner and deletes another after confirmation", () => {
    const onSave = open(sample(), { initialTab: "owners" });
    fireEvent.click(screen.getByRole("button", { name: "Delete owner Paula" }));
    expect(screen.getByText("Choose another main owner before deleting this owner.")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Unable to delete" })).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Close" }).at(-1)!);
    fireEvent.click(screen.getByRole("button", { name: "Delete owner Marc" }));
    expect(screen.getByText("Delete this owner?")).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Delete" }).at(-1)!);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect((onSave.mock.calls[0][0] as PortfolioPropertiesResult).owners.map((owner) => owner.id)).toEqual(["o1", "o3"]);
  });

  it("unticking viewing via MCP also unticks modifications and disables them", () => {
    const document = { ...sample(), mcpPermissions: { allowRead: true, allowWrite: true } };
    const onSave = open(document, { initialTab: "ai" });
    const read = screen.getByLabelText("Allow viewing via MCP") as HTMLInputElement;
    const write = screen.getByLabelText("Allow modifications via MCP") as HTMLInputElement;
    fireEvent.click(read);
    expect([read.checked, write.checked, write.disabled]).toEqual([false, false, true]);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect((onSave.mock.calls[0][0] as PortfolioPropertiesResult).mcpPermissions).toEqual({ allowRead: false, allowWrite: false });
  });

  it("Encrypt file hands over the draft with it (an owner just deleted), so nothing edited is dropped; an unreadable rate keeps the dialog on its tab", () => {
    const onEncryptionAction = vi.fn();
    const saved = { path: "/tmp/family.nestkeep", name: "family.nestkeep", encrypted: false };
    open(sample(), { initialTab: "owners", currentFile: saved, onEncryptionAction });
    fireEvent.click(screen.getByRole("button", { name: "Delete owner Marc" }));
    fireEvent.click(screen.getAllByRole("button", { name: "Delete" }).at(-1)!);
    fireEvent.click(screen.getByRole("button", { name: "File encryption" }));
    fireEvent.click(screen.getByRole("button", { name: "Encrypt file" }));
    expect(onEncryptionAction).toHaveBeenCalledTimes(1);
    expect(onEncryptionAction.mock.calls[0][0]).toBe("enable");
    expect((onEncryptionAction.mock.calls[0][1] as PortfolioPropertiesResult).owners.map((owner) => owner.id)).toEqual(["o1", "o3"]);
    cleanup();

    const blocked = vi.fn();
    open(sample(), { initialTab: "exchange_rates", currentFile: saved, onEncryptionAction: blocked });
    fireEvent.change(screen.getByLabelText("USD → EUR"), { target: { value: "" } });
    fireEvent.click(screen.getByRole("button", { name: "File encryption" }));
    fireEvent.click(screen.getByRole("button", { name: "Encrypt file" }));
    expect(blocked).not.toHaveBeenCalled();
    expect(screen.getByText("Enter a number greater than or equal to 0.")).toBeTruthy();
  });

  it("a document never saved shows only the save hint on the encryption tab", () => {
    open(sample(), { initialTab: "encryption", currentFile: { path: "/tmp/a.json", name: "a.json", encrypted: false } });
    expect(screen.getByText("Save the portfolio before enabling file encryption.")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Encrypt file" })).toBeNull();
  });
});

describe("PortfolioPropertiesDialog with names too long to show", () => {
  const longName = "N".repeat(3_000_000);
  const longOwner = { ...createOwner("O".repeat(2_500_000)), id: "o9" };

  it("offers the document name cut at 500, and Apply keeps the stored name unless it was edited", () => {
    const onSave = open({ ...sample(), name: longName });
    const field = screen.getByLabelText("Portfolio name") as HTMLInputElement;
    expect(field.value).toBe(`${"N".repeat(500)}\u2026`);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect((onSave.mock.calls[0][0] as PortfolioPropertiesResult).name).toBe(longName);
    fireEvent.change(field, { target: { value: "Household" } });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect((onSave.mock.calls[1][0] as PortfolioPropertiesResult).name).toBe("Household");
  });

  it("shows an owner's long name cut in the owners tab and in its editor, and keeps it whole when saved untouched", () => {
    const onSave = open({ ...sample(), owners: [...owners, longOwner] }, { initialTab: "owners" });
    const shown = screen.getAllByTestId("owner-row").map((row) => row.textContent ?? "");
    expect(shown.every((text) => text.length < 1000)).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: `Edit owner ${"O".repeat(500)}\u2026` }));
    const editor = screen.getAllByRole("dialog").at(-1) as HTMLElement;
    const nameField = [...editor.querySelectorAll("input")].find((input) => input.value.startsWith("OOO")) as HTMLInputElement;
    expect(nameField.value.length).toBe(501);
    fireEvent.click([...editor.querySelectorAll("button")].find((button) => /^(Save|Apply|OK)$/.test(button.textContent?.trim() ?? "")) as HTMLButtonElement);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    const saved = (onSave.mock.calls[0][0] as PortfolioPropertiesResult).owners.find((owner) => owner.id === "o9");
    expect(saved?.name).toBe(longOwner.name);
  });
});

describe("applyPortfolioProperties", () => {
  const result = (document: VoreviDocument, changes: Partial<PortfolioPropertiesResult>): PortfolioPropertiesResult => ({
    name: document.name,
    primaryCurrency: document.primaryCurrency,
    autoSave: document.autoSave,
    exchangeRates: document.exchangeRates,
    preciousMetalPrices: document.preciousMetalPrices,
    owners: document.owners,
    primaryOwnerId: document.primaryOwnerId,
    localAiPermissions: document.localAiPermissions,
    mcpPermissions: document.mcpPermissions,
    ...changes,
  });

  // The dialog's draft copies its lists and maps; opening the file encryption
  // from it applies the draft first, which must not mark an unchanged document unsaved.
  it("returns the same document when the applied properties change nothing, even as copies", () => {
    const document = { ...sample(), exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0.9, updatedAt: "2026-01-01T00:00:00.000Z" } } };
    const copied = result(document, {
      owners: document.owners.map((owner) => ({ ...owner })),
      exchangeRates: Object.fromEntries(Object.entries(document.exchangeRates).map(([key, rate]) => [key, { ...rate }])),
      preciousMetalPrices: { ...document.preciousMetalPrices },
      localAiPermissions: { ...document.localAiPermissions },
      mcpPermissions: { ...document.mcpPermissions },
    });
    expect(applyPortfolioProperties(document, copied, "en")).toBe(document);
  });

  it.each([
    ["the name", (document: VoreviDocument) => ({ name: `${document.name} 2` })],
    ["an owner's name", (document: VoreviDocument) => ({ owners: document.owners.map((owner, index) => (index === 0 ? { ...owner, name: "Renamed" } : owner)) })],
    ["a rate", (document: VoreviDocument) => ({ exchangeRates: { ...document.exchangeRates, GBP_EUR: { from: "GBP", to: "EUR", rate: 1.1, updatedAt: "2026-01-01T00:00:00.000Z" } } })],
    ["a permission", (document: VoreviDocument) => ({ mcpPermissions: { allowRead: !document.mcpPermissions.allowRead, allowWrite: false } })],
  ])("returns a new document when %s changed", (_what, change) => {
    const document = sample();
    expect(applyPortfolioProperties(document, result(document, change(document)), "en")).not.toBe(document);
  });

  it("stores a blank name as the locale's default name", () => {
    expect(applyPortfolioProperties(sample(), result(sample(), { name: "   " }), "en").name).toBe("Nestkeep portfolio");
  });

  it("re-splits a custom support that lost an owner; a custom support of the others keeps its shares", () => {
    const document = {
      ...sample(),
      supports: [
        { ...createSupport("EUR"), id: "three", ownershipMode: "custom" as const, ownerships: [{ ownerId: "o1", percentage: 40 }, { ownerId: "o2", percentage: 30 }, { ownerId: "o3", percentage: 30 }] },
        { ...createSupport("EUR"), id: "pair", ownershipMode: "custom" as const, ownerships: [{ ownerId: "o1", percentage: 70 }, { ownerId: "o3", percentage: 30 }] },
      ],
    };
    const next = applyPortfolioProperties(document, result(document, { owners: owners.filter((owner) => owner.id !== "o2") }), "en");
    expect(next.supports[0].ownerships).toEqual([{ ownerId: "o1", percentage: 50 }, { ownerId: "o3", percentage: 50 }]);
    expect(next.supports[1]).toBe(document.supports[1]);
  });
});
