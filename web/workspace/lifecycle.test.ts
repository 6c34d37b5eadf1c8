import { describe, expect, it, vi } from "vitest";
import { capabilitiesForProfile } from "../app/runtime";
import type { RecentFileEntry } from "../app/settings";
import { recordDocumentInJournal } from "../document/journalDocument";
import type { VoreviDocument } from "../document/types";
import { cancellation, VoreviFileParseError, VoreviFilePasswordRequiredError, type VoreviFileInfo } from "../files/fileErrors";
import { DocumentLifecycle, lifecycleSlots, type LifecycleFileService } from "./lifecycle";
import { account, eurDocument, openClean, testClock, testStore, withBalance } from "./testSupport";

const file: VoreviFileInfo = { name: "home.nestkeep", path: "/data/home.nestkeep", encrypted: false };

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function fakeFiles(overrides: Partial<LifecycleFileService> = {}): LifecycleFileService {
  const unused = () => Promise.reject(new Error("not used in this test"));
  return {
    openVoreviFileWithDialog: unused,
    openRecentVoreviFile: unused,
    openVoreviFileAtPath: unused,
    writeDocumentToFile: vi.fn(async (_document: VoreviDocument, current?: VoreviFileInfo) => current ?? file),
    writeDocumentToNewFile: vi.fn(async () => file),
    clearFileEncryptionSession: vi.fn(async () => undefined),
    rememberRecentFile: vi.fn(async () => [] as RecentFileEntry[]),
    refreshRecentFiles: async () => [],
    openEncryptedWithPassword: unused,
    enableFileEncryption: unused,
    changeFilePassword: unused,
    disableFileEncryption: unused,
    ...overrides,
  };
}

function setup(files: LifecycleFileService = fakeFiles()) {
  const clock = testClock("2026-03-10");
  const store = testStore(clock);
  const flushPendingEdits = vi.fn();
  const lifecycle = new DocumentLifecycle(store, files, {
    capabilities: capabilitiesForProfile("windows"),
    locale: () => "en",
    onRecentFiles: () => undefined,
    flushPendingEdits,
    cancelRefresh: () => undefined,
    checkForUpdates: () => undefined,
    afterPaint: async () => undefined,
  });
  return { clock, store, lifecycle, files, flushPendingEdits };
}

function dirtyOpenDocument(context: ReturnType<typeof setup>, autoSave = false) {
  openClean(context.store, eurDocument([account("a1", 100)], { autoSave }));
  context.store.updateDocument(withBalance(200));
}

describe("ensureDocumentCanClose", () => {
  it("goes on at once without unsaved changes", async () => {
    const context = setup();
    openClean(context.store, eurDocument());
    await expect(context.lifecycle.ensureDocumentCanClose()).resolves.toBe(true);
  });

  it.each([
    ["cancel", (c: ReturnType<typeof setup>) => c.lifecycle.answerUnsavedCancel(), false],
    ["no", (c: ReturnType<typeof setup>) => c.lifecycle.answerUnsavedDiscard(false), true],
  ] as const)("answers %s from the dialog", async (_name, answer, expected) => {
    const context = setup();
    dirtyOpenDocument(context);
    const asked = context.lifecycle.ensureDocumentCanClose();
    expect(context.store.getView().dialogs[lifecycleSlots.unsavedChanges]).toEqual({ autoSave: false });
    answer(context);
    await expect(asked).resolves.toBe(expected);
    expect(context.store.getView().dialogs).toEqual({});
    expect(context.store.getView().isDirty).toBe(true);
  });

  it("no with the box ticked switches automatic saving on without saving", async () => {
    const context = setup();
    dirtyOpenDocument(context);
    const asked = context.lifecycle.ensureDocumentCanClose();
    context.lifecycle.answerUnsavedDiscard(true);
    await expect(asked).resolves.toBe(true);
    expect(context.store.latestDocument().autoSave).toBe(true);
    expect(context.files.writeDocumentToFile).not.toHaveBeenCalled();
    expect(context.store.getView()).toMatchObject({ isDirty: true, undoDepth: 1 });
  });

  it("yes with the box ticked saves with automatic saving on; the next guard saves without asking", async () => {
    const context = setup();
    dirtyOpenDocument(context);
    const asked = context.lifecycle.ensureDocumentCanClose();
    await context.lifecycle.answerUnsavedSave(true);
    await expect(asked).resolves.toBe(true);
    const written = vi.mocked(context.files.writeDocumentToFile).mock.calls[0]![0];
    expect(written.autoSave).toBe(true);
    expect(context.flushPendingEdits).toHaveBeenCalled();
    expect(context.store.getView()).toMatchObject({ isDirty: false, status: { kind: "saved" } });
    expect(context.store.latestDocument().autoSave).toBe(true);

    context.store.updateDocument(withBalance(300));
    await expect(context.lifecycle.ensureDocumentCanClose()).resolves.toBe(true);
    expect(context.store.getView().dialogs).toEqual({});
    expect(context.files.writeDocumentToFile).toHaveBeenCalledTimes(2);
  });

  it("a yes whose save is cancelled stops the flow that asked", async () => {
    const context = setup(fakeFiles({ writeDocumentToFile: vi.fn(async () => Promise.reject(cancellation("Save cancelled"))) }));
    dirtyOpenDocument(context);
    const asked = context.lifecycle.ensureDocumentCanClose();
    await context.lifecycle.answerUnsavedSave(false);
    await expect(asked).resolves.toBe(false);
    expect(context.store.getView()).toMatchObject({ isDirty: true, status: { kind: "unsaved" } });
  });

  it("a second request takes over the open dialog and the first one stops", async () => {
    const context = setup();
    dirtyOpenDocument(context);
    const first = context.lifecycle.ensureDocumentCanClose();
    const second = context.lifecycle.ensureDocumentCanClose();
    await expect(first).resolves.toBe(false);
    context.lifecycle.answerUnsavedDiscard(false);
    await expect(second).resolves.toBe(true);
  });
});

describe("save", () => {
  it("a change made while the write runs keeps the document unsaved", async () => {
    const write = deferred<VoreviFileInfo>();
    const context = setup(fakeFiles({ writeDocumentToFile: vi.fn(() => write.promise) }));
    dirtyOpenDocument(context);
    const saving = context.lifecycle.saveDocument();
    context.store.updateDocument(withBalance(999));
    write.resolve(file);
    await expect(saving).resolves.toBe(true);
    expect(context.store.latestDocument().savingsAccountAssets[0]?.balance).toBe(999);
    expect(context.store.getView()).toMatchObject({ isDirty: true, status: { kind: "unsaved" } });
  });

  it("a cancelled save as of a new document stays unsaved and shows no error", async () => {
    const context = setup(fakeFiles({ writeDocumentToFile: vi.fn(async () => Promise.reject(cancellation("Save cancelled"))) }));
    await context.lifecycle.createNewPortfolio({ name: "Home", primaryCurrency: "EUR", primaryOwnerName: "Ann" });
    await expect(context.lifecycle.saveDocument()).resolves.toBe(false);
    expect(context.store.getView()).toMatchObject({ isDirty: true, status: { kind: "unsaved" }, currentFile: undefined });
  });

  it("a failed save keeps the document and shows the error", async () => {
    const context = setup(fakeFiles({ writeDocumentToFile: vi.fn(async () => Promise.reject("Access denied")) }));
    dirtyOpenDocument(context);
    await expect(context.lifecycle.saveDocument()).resolves.toBe(false);
    expect(context.store.getView()).toMatchObject({ isDirty: true, undoDepth: 1, status: { kind: "error", text: "Access denied" } });
  });

  it("does nothing without an open document", async () => {
    const context = setup();
    await expect(context.lifecycle.saveDocument()).resolves.toBe(false);
    expect(context.files.writeDocumentToFile).not.toHaveBeenCalled();
  });
});

describe("new, open and close", () => {
  it("creates the portfolio from the draft: trimmed owner as the only and primary owner, unsaved", async () => {
    const context = setup();
    context.store.openDialog(lifecycleSlots.newPortfolio);
    await context.lifecycle.createNewPortfolio({ name: " Family ", primaryCurrency: "PLN", primaryOwnerName: "  Ann Lee " });
    const document = context.store.latestDocument();
    expect(document).toMatchObject({ name: "Family", primaryCurrency: "PLN", primaryOwnerId: document.owners[0]?.id });
    expect(document.owners.map((owner) => owner.name)).toEqual(["Ann Lee"]);
    expect(context.store.getView()).toMatchObject({
      hasOpenDocument: true,
      isDirty: true,
      currentFile: undefined,
      activePage: "situation",
      activeSection: "getting-started",
      dialogs: {},
    });
  });

  it.each([
    ["a document whose journal already holds today", true, false],
    ["a document without journal", false, true],
  ])("opening %s is dirty only when recording today changed it", (_name, journalled, dirty) => {
    const context = setup();
    const read = eurDocument([account("a1", 100)]);
    const document = journalled ? recordDocumentInJournal(read, context.clock.now) : read;
    context.lifecycle.adoptOpenedDocument(document, file);
    expect(context.store.getView()).toMatchObject({ hasOpenDocument: true, isDirty: dirty, currentFile: file, undoDepth: 0 });
  });

  it("adopting in steps marks the document changed exactly when recording today or the record highs changed it", async () => {
    const highs = { highestVoreviValue: 1e9, highestPassiveIncomeMonthlyNet: 1e9 };
    const context = setup();
    const earlier = recordDocumentInJournal(eurDocument([account("a1", 100)], highs), testClock("2026-03-01").now);
    const cases: [string, VoreviDocument, boolean][] = [
      ["a document whose journal already holds today", recordDocumentInJournal(eurDocument([account("a1", 100)], highs), context.clock.now), false],
      ["a document recorded on an earlier day, unchanged since", earlier, false],
      ["a document recorded on an earlier day, changed since", withBalance(150)(earlier), true],
      ["a document without journal", eurDocument([account("a1", 100)], highs), true],
      ["a document whose net wealth is a new record", recordDocumentInJournal(eurDocument([account("a1", 100)]), context.clock.now), true],
    ];
    for (const [name, document, dirty] of cases) {
      await expect(context.lifecycle.adoptOpenedDocumentInSteps(document, file)).resolves.toBe(true);
      expect(context.store.getView(), name).toMatchObject({ hasOpenDocument: true, isDirty: dirty, currentFile: file, undoDepth: 0 });
      const sync = setup();
      sync.lifecycle.adoptOpenedDocument(document, file);
      expect(sync.store.latestDocument().propertyJournal, name).toEqual(context.store.latestDocument().propertyJournal);
    }
  });

  it("opening another file clears the encryption session of the current one; reopening the same keeps it", () => {
    const context = setup();
    const encrypted: VoreviFileInfo = { name: "safe.nestkeep", path: "/data/safe.nestkeep", encrypted: true };
    context.lifecycle.adoptOpenedDocument(eurDocument(), encrypted);
    context.lifecycle.adoptOpenedDocument(eurDocument(), encrypted);
    expect(context.files.clearFileEncryptionSession).not.toHaveBeenCalledWith(encrypted);
    context.lifecycle.adoptOpenedDocument(eurDocument(), file);
    expect(context.files.clearFileEncryptionSession).toHaveBeenCalledWith(encrypted);
  });

  it("a password-protected file opens the unlock dialog; a damaged one the file-open error", async () => {
    const encrypted: VoreviFileInfo = { name: "safe.nestkeep", path: "/data/safe.nestkeep", encrypted: true };
    const context = setup(
      fakeFiles({
        openVoreviFileWithDialog: vi
          .fn()
          .mockRejectedValueOnce(new VoreviFilePasswordRequiredError(encrypted))
          .mockRejectedValueOnce(new VoreviFileParseError("broken.nestkeep", new Error("bad zip")))
          .mockRejectedValueOnce(cancellation("Open cancelled")),
      }),
    );
    await context.lifecycle.openDocument();
    expect(context.store.getView().dialogs[lifecycleSlots.fileEncryption]).toEqual({ mode: "unlock", file: encrypted });
    context.store.closeDialogs("all");
    await context.lifecycle.openDocument();
    expect(context.store.getView().dialogs[lifecycleSlots.fileOpenError]).toMatchObject({ fileName: "broken.nestkeep", error: "bad zip" });
    context.store.closeDialogs("all");
    await context.lifecycle.openDocument();
    expect(context.store.getView()).toMatchObject({ dialogs: {}, status: { kind: "saved" }, hasOpenDocument: false });
  });

  it("a wrong password keeps the unlock dialog open with the decryption message", async () => {
    const encrypted: VoreviFileInfo = { name: "safe.nestkeep", path: "/data/safe.nestkeep", encrypted: true };
    const context = setup(fakeFiles({ openEncryptedWithPassword: async (_file, _password, callbacks) => callbacks.onDecryptionError() }));
    context.store.openDialog(lifecycleSlots.fileEncryption, { mode: "unlock", file: encrypted });
    await context.lifecycle.submitFileEncryption({ currentPassword: "wrong" });
    expect(context.store.getView().dialogs[lifecycleSlots.fileEncryption]).toEqual({
      mode: "unlock",
      file: encrypted,
      error: "file.encryption.decryptError",
    });
  });

  it("an unlocked file whose preparation fails leaves the open document as it was and reports the failure", async () => {
    const encrypted: VoreviFileInfo = { name: "safe.nestkeep", path: "/data/safe.nestkeep", encrypted: true };
    const files = fakeFiles({
      openEncryptedWithPassword: async (_file, _password, callbacks) => callbacks.onOpened({ document: eurDocument([account("x", 5)]), file: encrypted }),
    });
    const clock = testClock("2026-03-10");
    const store = testStore(clock);
    const lifecycle = new DocumentLifecycle(store, files, {
      capabilities: capabilitiesForProfile("windows"),
      locale: () => "en",
      onRecentFiles: () => undefined,
      flushPendingEdits: () => undefined,
      cancelRefresh: () => undefined,
      checkForUpdates: () => undefined,
      afterPaint: async () => undefined,
      prepareOpenedDocument: async () => {
        throw new Error("The page could not be prepared");
      },
    });
    openClean(store, eurDocument([account("a1", 100)]));
    const before = store.latestDocument();
    store.openDialog(lifecycleSlots.fileEncryption, { mode: "unlock", file: encrypted });
    await expect(lifecycle.submitFileEncryption({ currentPassword: "right" })).resolves.toBeUndefined();
    expect(store.latestDocument()).toBe(before);
    expect(store.getView().status).toMatchObject({ kind: "error" });
  });

  it("no in the guard followed by a cancelled open leaves the old document open and dirty", async () => {
    const context = setup(fakeFiles({ openVoreviFileWithDialog: async () => Promise.reject(cancellation("Open cancelled")) }));
    dirtyOpenDocument(context);
    const before = context.store.latestDocument();
    const opening = context.lifecycle.openDocument();
    await Promise.resolve();
    context.lifecycle.answerUnsavedDiscard(false);
    await opening;
    expect(context.store.latestDocument()).toBe(before);
    expect(context.store.getView().isDirty).toBe(true);
  });

  it("close replaces the document by an empty one and forgets the encryption session", async () => {
    const encrypted: VoreviFileInfo = { name: "safe.nestkeep", path: "/data/safe.nestkeep", encrypted: true };
    const context = setup();
    context.lifecycle.adoptOpenedDocument(recordDocumentInJournal(eurDocument(), context.clock.now), encrypted);
    await context.lifecycle.close();
    expect(context.store.getView()).toMatchObject({ hasOpenDocument: false, isDirty: false, currentFile: undefined, undoDepth: 0 });
    expect(context.files.clearFileEncryptionSession).toHaveBeenCalledWith(encrypted);
  });
});
