// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useSyncExternalStore } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createDepositary, createSupport } from "../document/factories";
import { journalResultsAt } from "../document/journalElements";
import { documentWith, on, savings } from "../document/journalFixtures";
import { recordJournalSnapshot } from "../document/journalRecording";
import type { VoreviDocument } from "../document/types";
import type { DocumentStore } from "./documentStore";
import { EntityDialogSlot } from "./EntityDialogSlot";
import { openClean, testStore } from "./testSupport";
import { WorkspaceContext, type WorkspaceApi } from "./workspaceContext";

afterEach(cleanup);

function Host({ store, params, close }: { store: DocumentStore; params: unknown; close: () => void }) {
  const view = useSyncExternalStore(store.subscribe, store.getView);
  const api = {
    view,
    locale: "en",
    latestDocument: () => store.getView().document,
    updateDocument: store.updateDocument,
    openDialog: vi.fn(),
    closeDialog: vi.fn(),
    showPage: vi.fn(),
    reportError: vi.fn(),
  } as unknown as WorkspaceApi;
  return (
    <WorkspaceContext.Provider value={api}>
      <EntityDialogSlot params={params} locale="en" close={close} />
    </WorkspaceContext.Provider>
  );
}

describe("EntityDialogSlot", () => {
  it("deletes a depositary with its supports, items and history in one undoable change", () => {
    const bank = { ...createDepositary(), id: "bank", name: "Bank" };
    const s1 = { ...createSupport("EUR"), id: "s1", depositaryId: "bank" };
    const s2 = { ...createSupport("EUR"), id: "s2" };
    const day = documentWith({
      depositaries: [bank],
      supports: [s1, s2],
      savingsAccountAssets: [savings("a", 50_000, { supportId: "s1", interestRate: 2 }), savings("b", 100_000, { supportId: "s2", interestRate: 1 })],
    });
    const journal = recordJournalSnapshot(day, undefined, on("2025-03-01"));
    const original: VoreviDocument = { ...day, propertyJournal: journal };
    const store = testStore();
    openClean(store, original);
    const opened = store.getView().document;
    const close = vi.fn();
    render(<Host store={store} params={{ kind: "deleteContainer", container: "depositary", id: "bank" }} close={close} />);
    const remove = screen.getByRole("button", { name: "Delete" }) as HTMLButtonElement;
    expect(remove.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("Also delete associated supports"));
    expect(remove.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("Also delete associated assets and liabilities"));
    fireEvent.click(screen.getByLabelText("Also delete assets and liabilities from history"));
    fireEvent.click(remove);
    expect(close).toHaveBeenCalled();
    const after = store.getView().document;
    expect(after.depositaries).toEqual([]);
    expect(after.supports.map((support) => support.id)).toEqual(["s2"]);
    expect(after.savingsAccountAssets.map((asset) => asset.id)).toEqual(["b"]);
    const portfolio = journalResultsAt(after.propertyJournal!.files.portfolio.elements.portfolio, "2025-03-01");
    expect(portfolio).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
    store.undo();
    const restored = store.getView().document;
    expect([restored.depositaries, restored.supports, restored.savingsAccountAssets]).toEqual([opened.depositaries, opened.supports, opened.savingsAccountAssets]);
    expect(restored.propertyJournal).toEqual(opened.propertyJournal);
  });
});
