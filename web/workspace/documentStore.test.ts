import { describe, expect, it } from "vitest";
import { recordDocumentInJournal } from "../document/journalDocument";
import { sameDocumentContent, snapshotDocument } from "./snapshot";
import { account, eurDocument, openClean, testClock, testStore, withBalance } from "./testSupport";

describe("updateDocument", () => {
  it("an updater that returns its argument changes nothing", () => {
    const store = testStore();
    openClean(store, eurDocument([account("a1", 100)]));
    const before = store.latestDocument();
    store.updateDocument((document) => document);
    expect(store.latestDocument()).toBe(before);
    expect(store.getView()).toMatchObject({ isDirty: false, undoDepth: 0, status: { kind: "saved" } });
  });

  it("normalises, records today, stamps, keeps an undo snapshot and marks the document unsaved", () => {
    const clock = testClock("2026-03-10");
    const store = testStore(clock);
    openClean(store, eurDocument([account("a1", 100)]));
    store.updateDocument(withBalance(250));
    const document = store.latestDocument();
    expect(document.savingsAccountAssets[0]?.balance).toBe(250);
    expect(document.updatedAt).toBe(clock.now.toISOString());
    expect(document.history.at(-1)).toMatchObject({ date: "2026-03-10", totalValue: 250 });
    expect(store.getView()).toMatchObject({ document, isDirty: true, undoDepth: 1, status: { kind: "unsaved" } });
  });

  it("lets each update of one handler see the one before", () => {
    const store = testStore();
    openClean(store, eurDocument([account("a1", 100)]));
    store.updateDocument((document) => withBalance(document.savingsAccountAssets[0]!.balance + 1)(document));
    store.updateDocument((document) => withBalance(document.savingsAccountAssets[0]!.balance + 1)(document));
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(102);
    expect(store.getView().undoDepth).toBe(2);
  });

  it("leaves everything as it was when the updater throws", () => {
    const store = testStore();
    openClean(store, eurDocument([account("a1", 100)]));
    const before = store.getView();
    expect(() =>
      store.updateDocument(() => {
        throw new Error("bad draft");
      }),
    ).toThrow("bad draft");
    expect(store.getView()).toBe(before);
    expect(store.latestDocument()).toBe(before.document);
  });

  it("view choices mark the document unsaved but are not undoable", () => {
    const store = testStore();
    openClean(store, eurDocument([account("a1", 100)]));
    store.updateDocument(withBalance(200));
    store.updateDocument((document) => ({ ...document, obfuscateValues: true }), { undoable: false });
    expect(store.getView()).toMatchObject({ isDirty: true, undoDepth: 1 });
    store.undo();
    // Back to the state before the last undoable change, which includes the old choice.
    expect(store.latestDocument().obfuscateValues).toBe(false);
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(100);
  });
});

describe("undo", () => {
  it("keeps 50 snapshots: 51 edits then 50 undos give the state after the first edit", () => {
    const store = testStore();
    openClean(store, eurDocument([account("a1", 0)]));
    for (let edit = 1; edit <= 51; edit += 1) store.updateDocument(withBalance(edit));
    expect(store.getView().undoDepth).toBe(50);
    for (let step = 0; step < 50; step += 1) store.undo();
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(1);
    store.undo();
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(1);
    expect(store.getView().isDirty).toBe(true);
  });

  it("undo back to the baseline is clean; changing a value back by hand is not", () => {
    const store = testStore();
    openClean(store, eurDocument([account("a1", 100)]));
    store.updateDocument(withBalance(200));
    store.updateDocument(withBalance(100));
    expect(store.getView().isDirty).toBe(true);
    store.undo();
    store.undo();
    expect(store.getView()).toMatchObject({ isDirty: false, status: { kind: "saved" } });
  });

  it("a document whose journal gained today's values at open stays dirty after undo to the opened state", () => {
    const clock = testClock("2026-03-10");
    const store = testStore(clock);
    const read = eurDocument([account("a1", 100)]);
    const recorded = recordDocumentInJournal(read, clock.now);
    store.replaceDocument(recorded, { baseline: snapshotDocument(read), hasOpenDocument: true, currentFile: undefined, isDirty: true });
    store.updateDocument(withBalance(300));
    store.undo();
    expect(store.getView().isDirty).toBe(true);
  });

  it("is refused while a blocking dialog or a refresh is open, and closes the other dialogs", () => {
    const store = testStore();
    store.undoPolicy = { blocksUndo: (slot) => slot === "asset-editor" };
    openClean(store, eurDocument([account("a1", 100)]));
    store.updateDocument(withBalance(200));
    store.openDialog("asset-editor", { id: "a1" });
    store.undo();
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(200);
    store.closeDialog("asset-editor");
    store.update({ refreshRunning: true });
    store.undo();
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(200);
    store.update({ refreshRunning: false });
    store.openDialog("goal-editor", { id: "g1" });
    store.undo();
    expect(store.latestDocument().savingsAccountAssets[0]?.balance).toBe(100);
    expect(store.getView().dialogs).toEqual({});
  });
});

describe("snapshots", () => {
  it("share unchanged parts and cannot be changed afterwards", () => {
    const store = testStore();
    const picture = "data:image/png;base64,AAAA";
    openClean(store, eurDocument([account("a1", 100), account("a2", 5, { name: picture })]));
    store.updateDocument(withBalance(200));
    store.updateDocument(withBalance(300));
    const current = store.latestDocument();
    store.undo();
    const restored = store.latestDocument();
    // The untouched account is the same object in both documents, not a copy.
    expect(restored.savingsAccountAssets[1]).toBe(current.savingsAccountAssets[1]);
    expect(() => {
      (restored.savingsAccountAssets[0] as { balance: number }).balance = 1;
    }).toThrow(TypeError);
  });

  it("undo rebuilds the history the snapshot left out, up to today", () => {
    const clock = testClock("2026-03-10");
    const store = testStore(clock);
    openClean(store, recordDocumentInJournal(eurDocument([account("a1", 100)]), clock.now));
    store.updateDocument(withBalance(200));
    const before = store.latestDocument();
    store.updateDocument(withBalance(300));
    store.undo();
    expect(store.latestDocument().history).toEqual(before.history);
    clock.setDate("2026-03-12");
    store.updateDocument(withBalance(400));
    store.undo();
    expect(store.latestDocument().history.map((point) => [point.date, point.totalValue])).toEqual([
      ["2026-03-10", 200],
      ["2026-03-11", 200],
      ["2026-03-12", 200],
    ]);
  });

  it("the dirty test ignores the derived history of a journalled document", () => {
    const document = recordDocumentInJournal(eurDocument([account("a1", 100)]));
    expect(sameDocumentContent(document, { ...document, history: [] })).toBe(true);
    expect(sameDocumentContent(undefined, document)).toBe(false);
    expect(sameDocumentContent(document, { ...document, name: "Other" })).toBe(false);
  });
});

describe("writes that bypass updateDocument", () => {
  it("record highs rise only on a strictly greater value and mark the document unsaved", () => {
    const clock = testClock("2026-03-10");
    const store = testStore(clock);
    openClean(store, eurDocument([account("a1", 100)], { highestVoreviValue: 100 }));
    store.applyRecordHighs();
    expect(store.getView().isDirty).toBe(false);
    openClean(store, eurDocument([account("a1", 150)], { highestVoreviValue: 100 }));
    store.applyRecordHighs();
    expect(store.latestDocument()).toMatchObject({ highestVoreviValue: 150, highestVoreviValueDate: "2026-03-10" });
    expect(store.getView()).toMatchObject({ isDirty: true, undoDepth: 0, status: { kind: "unsaved" } });
  });

  it("a history ending yesterday gains today at the next tick without becoming dirty", () => {
    const clock = testClock("2026-03-10");
    const store = testStore(clock);
    openClean(store, recordDocumentInJournal(eurDocument([account("a1", 100)]), clock.now));
    clock.setDate("2026-03-11");
    store.extendHistoryToToday();
    expect(store.latestDocument().history.map((point) => point.date)).toEqual(["2026-03-10", "2026-03-11"]);
    expect(store.getView().isDirty).toBe(false);
  });

  it("reportError keeps cancellations silent", () => {
    const store = testStore();
    const abort = Object.assign(new Error("Save cancelled"), { name: "AbortError" });
    store.reportError(abort);
    expect(store.getView().status).toEqual({ kind: "saved" });
    store.reportError("Disk full");
    expect(store.getView().status).toEqual({ kind: "error", text: "Disk full" });
  });
});
