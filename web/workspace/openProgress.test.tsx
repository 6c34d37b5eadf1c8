// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { capabilitiesForProfile } from "../app/runtime";
import type { RecentFileEntry } from "../app/settings";
import type { OpenProgress } from "../files/fileService";
import { cancellation, VoreviFileParseError, VoreviFilePasswordRequiredError, type VoreviFileInfo } from "../files/fileErrors";
import { DocumentLifecycle, lifecycleSlots, type LifecycleFileService, type LifecycleHooks } from "./lifecycle";
import { OpenProgressIndicator } from "./OpenProgressIndicator";
import { OpenProgressState } from "./openProgress";
import type { VoreviDocument } from "../document/types";
import { account, eurDocument, openClean, testClock, testStore } from "./testSupport";

afterEach(cleanup);

const file: VoreviFileInfo = { name: "home.nestkeep", path: "/data/home.nestkeep", encrypted: false };
const recent: RecentFileEntry = { id: "r1", name: "home.nestkeep", path: "/data/home.nestkeep", savedAt: "2026-03-01T10:00:00Z" };

/** A file service whose open reports the fractions it is told to and then settles as told. */
function readingFiles() {
  let report!: OpenProgress;
  let settle!: (outcome: { document: ReturnType<typeof eurDocument> } | { error: unknown }) => void;
  const open = (onProgress?: OpenProgress) =>
    new Promise<{ document: ReturnType<typeof eurDocument>; file: VoreviFileInfo }>((resolve, reject) => {
      report = onProgress ?? (() => undefined);
      settle = (outcome) => ("error" in outcome ? reject(outcome.error) : resolve({ document: outcome.document, file }));
    });
  const unused = () => Promise.reject(new Error("not used in this test"));
  const files: LifecycleFileService = {
    openVoreviFileWithDialog: open,
    openRecentVoreviFile: async (_entry, onProgress) => ({ status: "opened", adoptedExternal: false, ...(await open(onProgress)) }),
    openVoreviFileAtPath: unused,
    writeDocumentToFile: unused,
    writeDocumentToNewFile: unused,
    clearFileEncryptionSession: async () => undefined,
    rememberRecentFile: async () => [],
    refreshRecentFiles: async () => [],
    openEncryptedWithPassword: unused,
    enableFileEncryption: unused,
    changeFilePassword: unused,
    disableFileEncryption: unused,
  };
  return { files, report: (fraction: number) => report(fraction), settle: (outcome: Parameters<typeof settle>[0]) => settle(outcome) };
}

function setup(overrides: Partial<LifecycleFileService> = {}, prepareOpenedDocument?: LifecycleHooks["prepareOpenedDocument"]) {
  const reading = readingFiles();
  const store = testStore(testClock("2026-03-10"));
  const lifecycle = new DocumentLifecycle(store, { ...reading.files, ...overrides }, {
    capabilities: capabilitiesForProfile("windows"),
    locale: () => "en",
    onRecentFiles: () => undefined,
    flushPendingEdits: () => undefined,
    cancelRefresh: () => undefined,
    checkForUpdates: () => undefined,
    afterPaint: async () => undefined,
    ...(prepareOpenedDocument !== undefined ? { prepareOpenedDocument } : {}),
  });
  render(<OpenProgressIndicator progress={lifecycle.openProgress} locale="en" />);
  return { ...reading, store, lifecycle };
}

const bar = () => screen.queryByRole("progressbar") as HTMLProgressElement | null;

describe("the opening progress on screen", () => {
  it.each([
    ["the open dialog", (l: DocumentLifecycle) => l.openDocument()],
    ["a recent entry", (l: DocumentLifecycle) => l.openRecentFile(recent)],
  ])("follows the reading through %s and goes once the document is open", async (_name, open) => {
    const context = setup();
    let opening!: Promise<void>;
    await act(async () => {
      opening = open(context.lifecycle);
    });
    // Nothing shows before the first report (the dialog may still be open).
    expect(bar()).toBeNull();
    act(() => context.report(0.1));
    expect(screen.getByRole("status").textContent).toBe("Opening the portfolio… 10%");
    act(() => context.report(0.424));
    expect(bar()?.value).toBe(42);
    expect(screen.getByRole("status").textContent).toBe("Opening the portfolio… 42%");
    await act(async () => {
      context.settle({ document: eurDocument() });
      await opening;
    });
    expect(bar()).toBeNull();
    expect(screen.queryByTestId("open-progress")).toBeNull();
    expect(context.store.getView()).toMatchObject({ hasOpenDocument: true, currentFile: file });
  });

  it.each([
    ["a damaged file", new VoreviFileParseError("home.nestkeep", new Error("bad zip")), lifecycleSlots.fileOpenError],
    ["a password-protected file", new VoreviFilePasswordRequiredError({ ...file, encrypted: true }), lifecycleSlots.fileEncryption],
    ["a cancelled open", cancellation("Open cancelled"), undefined],
  ])("goes when the reading ends in %s", async (_name, error, dialog) => {
    const context = setup();
    let opening!: Promise<void>;
    await act(async () => {
      opening = context.lifecycle.openDocument();
    });
    act(() => context.report(0.5));
    expect(bar()?.value).toBe(50);
    await act(async () => {
      context.settle({ error });
      await opening;
    });
    expect(bar()).toBeNull();
    expect(context.store.getView().hasOpenDocument).toBe(false);
    if (dialog !== undefined) expect(context.store.getView().dialogs[dialog]).toBeDefined();
  });

  it("stays at 100% while the read document is prepared, then goes as the prepared document shows", async () => {
    let prepared: VoreviDocument | undefined;
    let finishPreparing!: () => void;
    const context = setup({}, (document) => {
      prepared = document;
      return new Promise((resolve) => (finishPreparing = resolve));
    });
    let opening!: Promise<void>;
    await act(async () => {
      opening = context.lifecycle.openDocument();
    });
    act(() => context.report(0.6));
    await act(async () => {
      context.settle({ document: eurDocument([account("a1", 100)]) });
      await vi.waitFor(() => expect(prepared).toBeDefined());
    });
    expect(bar()?.value).toBe(100);
    expect(context.store.getView().hasOpenDocument).toBe(false);
    await act(async () => {
      finishPreparing();
      await opening;
    });
    expect(bar()).toBeNull();
    expect(context.store.getView()).toMatchObject({ hasOpenDocument: true, currentFile: file, isDirty: true });
    expect(context.store.latestDocument()).toBe(prepared);
  });

  it("gives way to a document closed or created while the read one is prepared", async () => {
    let finishPreparing!: () => void;
    const context = setup({}, () => new Promise((resolve) => (finishPreparing = resolve)));
    const previous = eurDocument([account("kept", 1)]);
    openClean(context.store, previous);
    let opening!: Promise<void>;
    await act(async () => {
      opening = context.lifecycle.openDocument();
    });
    await act(async () => {
      context.settle({ document: eurDocument([account("read", 2)]) });
      await vi.waitFor(() => expect(finishPreparing).toBeDefined());
    });
    await act(async () => {
      await context.lifecycle.closeDocument();
      finishPreparing();
      await opening;
    });
    expect(bar()).toBeNull();
    expect(context.store.getView()).toMatchObject({ hasOpenDocument: false, currentFile: undefined });
  });

  it("follows the reading of an unlocked file and goes once it is open", async () => {
    const encrypted: VoreviFileInfo = { ...file, encrypted: true };
    let unlocked!: () => void;
    const shown: (number | undefined)[] = [];
    const context = setup({
      openEncryptedWithPassword: async (_file, _password, callbacks) => {
        callbacks.onProgress?.(0.3);
        shown.push(context.lifecycle.openProgress.get());
        await new Promise<void>((resolve) => (unlocked = resolve));
        callbacks.onOpened({ document: eurDocument(), file: encrypted });
      },
    });
    context.store.openDialog(lifecycleSlots.fileEncryption, { mode: "unlock", file: encrypted });
    let submitting!: Promise<void>;
    await act(async () => {
      submitting = context.lifecycle.submitFileEncryption({ currentPassword: "secret" });
      await vi.waitFor(() => expect(unlocked).toBeDefined());
    });
    expect(shown).toEqual([30]);
    expect(bar()?.value).toBe(30);
    await act(async () => {
      unlocked();
      await submitting;
    });
    expect(bar()).toBeNull();
    expect(context.store.getView()).toMatchObject({ hasOpenDocument: true, currentFile: encrypted, dialogs: {} });
  });

  it("in French and German", () => {
    for (const [locale, text] of [
      ["fr", "Ouverture du portefeuille… 7 %"],
      ["de", "Portfolio wird geöffnet… 7 %"],
    ] as const) {
      const progress = new OpenProgressState();
      progress.report(0.07);
      render(<OpenProgressIndicator progress={progress} locale={locale} />);
      expect(screen.getByRole("status").textContent).toBe(text);
      cleanup();
    }
  });
});

describe("OpenProgressState", () => {
  it("tells its listeners only when the whole percentage changes, clamped, ignoring reports that are not numbers", () => {
    const progress = new OpenProgressState();
    const listener = vi.fn();
    progress.subscribe(listener);
    for (const fraction of [0.001, 0.004, 0.011, 0.019, Number.NaN, 1.7, -1]) progress.report(fraction);
    expect(listener).toHaveBeenCalledTimes(4); // 0, 1, 100, 0
    expect(progress.get()).toBe(0);
    progress.clear();
    expect(progress.get()).toBeUndefined();
    expect(listener).toHaveBeenCalledTimes(5);
  });
});
