// The file service against a small stand-in back end installed as the page's
// bridge (the same transport the desktop host and the bridge host provide).
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { resetAppSettingsModelForTests, type RecentFileEntry } from "../app/settings";
import { resetBridgeForTests } from "../bridge";
import { readVoreviContainer, writeVoreviContainer } from "./container";
import {
  isCancellation,
  VoreviFileDecryptionError,
  VoreviFileParseError,
  VoreviFilePasswordRequiredError,
  type VoreviFileInfo,
} from "./fileErrors";
import {
  changeFilePassword,
  clearFileEncryptionSession,
  disableFileEncryption,
  documentFromFileResult,
  enableFileEncryption,
  isSameFile,
  openEncryptedWithPassword,
  openRecentVoreviFile,
  openStartupVoreviFile,
  openVoreviFileAtPath,
  openVoreviFileWithDialog,
  suggestedFileBaseName,
  writeDocumentToFile,
  writeDocumentToNewFile,
} from "./fileService";
import { mergeRecentFileMetadata, refreshRecentFiles, rememberRecentFile } from "./recentFiles";
import { base64Of, sampleDocument } from "./testFixtures";

type Args = Record<string, unknown>;

/** A back end that keeps files in memory; encrypted files are marked, not really encrypted. */
class FakeBackEnd {
  files = new Map<string, { bytes: Uint8Array; password?: string }>();
  sessions = new Set<string>();
  calls: { cmd: string; args: Args }[] = [];
  settingsText: string | null = JSON.stringify({ version: 7, locale: "en" });
  settingsWrites = 0;
  startup: string | null = null;
  dialogSelection: string | null = null;
  saveAsSelection: string | null = null;
  metadata: Record<string, { available: boolean; modifiedAtMs: number | null }> = {};

  name(path: string): string {
    return path.split("/").pop() as string;
  }

  content(path: string, withPassword = false) {
    const file = this.files.get(path);
    if (file === undefined) throw "No such file or directory (os error 2)";
    const encrypted = file.password !== undefined;
    return {
      path,
      name: this.name(path),
      contentBase64: encrypted && !withPassword ? null : base64Of(file.bytes),
      encrypted,
    };
  }

  write(path: string, args: Args, password?: string) {
    const bytes = Buffer.from(args.contentBase64 as string, "base64");
    if (bytes.length === 0) throw "Nestkeep refuses to save an empty portfolio";
    this.files.set(path, { bytes: new Uint8Array(bytes), password });
    return { path, name: this.name(path), encrypted: password !== undefined };
  }

  checkPassword(path: string, password: unknown) {
    if (this.files.get(path)?.password !== password) throw "VOREVI_DECRYPTION_FAILED";
  }

  async invoke(cmd: string, args: Args): Promise<unknown> {
    this.calls.push({ cmd, args });
    const path = args.path as string;
    switch (cmd) {
      case "read_app_settings":
        return this.settingsText;
      case "save_app_settings":
        this.settingsWrites += 1;
        this.settingsText = args.content as string;
        return null;
      case "read_vorevi_file":
        return this.content(path);
      case "startup_vorevi_file":
        return this.startup === null ? null : this.content(this.startup);
      case "open_vorevi_file_dialog":
        return this.dialogSelection === null ? null : this.content(this.dialogSelection);
      case "unlock_vorevi_file":
        this.checkPassword(path, args.password);
        this.sessions.add(path);
        return { ...this.content(path, true), encrypted: true };
      case "save_vorevi_file":
        if (!this.sessions.has(path) && args.expectedEncrypted === true) throw "Encryption session is unavailable";
        return this.write(path, args, this.sessions.has(path) ? this.files.get(path)?.password : undefined);
      case "save_vorevi_file_as_dialog": {
        if (this.saveAsSelection === null) return null;
        const source = args.sourcePath as string | undefined;
        if (source !== undefined && !this.sessions.has(source)) throw "Encryption session is unavailable";
        const result = this.write(this.saveAsSelection, args, source !== undefined ? this.files.get(source)?.password : undefined);
        if (source !== undefined) this.sessions.add(this.saveAsSelection);
        return result;
      }
      case "enable_vorevi_file_encryption":
        this.sessions.add(path);
        return this.write(path, args, args.password as string);
      case "change_vorevi_file_password":
        this.checkPassword(path, args.currentPassword);
        return this.write(path, args, args.newPassword as string);
      case "disable_vorevi_file_encryption":
        this.checkPassword(path, args.currentPassword);
        this.sessions.delete(path);
        return this.write(path, args);
      case "clear_vorevi_file_encryption_session":
        this.sessions.delete(path);
        return null;
      case "recent_file_metadata":
        return (args.paths as string[]).map((p) => ({ path: p, ...(this.metadata[p] ?? { available: true, modifiedAtMs: null }) }));
      default:
        throw `unknown command ${cmd}`;
    }
  }

  storedRecentFiles(): RecentFileEntry[] {
    return (JSON.parse(this.settingsText as string) as { recentFiles: RecentFileEntry[] }).recentFiles;
  }
}

let backEnd: FakeBackEnd;
const globals = globalThis as unknown as { window?: unknown };

beforeEach(() => {
  backEnd = new FakeBackEnd();
  globals.window = { __NESTKEEP_BRIDGE__: { invoke: (cmd: string, args: Args) => backEnd.invoke(cmd, args), setEventSink: () => {} } };
  resetBridgeForTests();
  resetAppSettingsModelForTests();
});

afterEach(() => {
  delete globals.window;
  resetBridgeForTests();
  resetAppSettingsModelForTests();
});

async function rejection(promise: Promise<unknown>): Promise<unknown> {
  try {
    await promise;
  } catch (error) {
    return error;
  }
  throw new Error("no rejection");
}

async function storeSample(path: string, password?: string): Promise<void> {
  backEnd.files.set(path, { bytes: await writeVoreviContainer(sampleDocument()), password });
}

const commands = () => backEnd.calls.map((call) => call.cmd).filter((cmd) => !cmd.endsWith("app_settings"));

describe("opening", () => {
  it("opens a file at a path and describes it", async () => {
    await storeSample("/docs/home.nestkeep");
    const { document, file } = await openVoreviFileAtPath("/docs/home.nestkeep");
    expect(file).toEqual({ name: "home.nestkeep", path: "/docs/home.nestkeep", encrypted: false });
    expect(document.owners.map((owner) => owner.name)).toEqual(["Ann", "Ben"]);
  });

  it("passes a read failure on as the back end's text", async () => {
    expect(await rejection(openVoreviFileAtPath("/missing.nestkeep"))).toBe("No such file or directory (os error 2)");
  });

  it("asks for a password for an encrypted file", async () => {
    await storeSample("/docs/safe.nestkeep", "secret");
    const error = await rejection(openVoreviFileAtPath("/docs/safe.nestkeep"));
    expect(error).toBeInstanceOf(VoreviFilePasswordRequiredError);
    expect((error as VoreviFilePasswordRequiredError).file).toEqual({ name: "safe.nestkeep", path: "/docs/safe.nestkeep", encrypted: true });
    expect((error as Error).message).toBe("Encrypted Nestkeep file requires a password");
  });

  it.each([
    [{ path: "/a", name: "a", contentBase64: null, encrypted: false }, "The file content is unavailable", undefined],
    [{ path: "/a", name: "a", contentBase64: "", encrypted: false }, "The file content is unavailable", undefined],
    [{ path: "/a", name: "a", contentBase64: base64Of(new TextEncoder().encode('{"version":1,')), encrypted: false }, "The Nestkeep JSON content is invalid.", "invalid_document"],
  ])("refuses unreadable content %#", async (content, message, code) => {
    const error = (await rejection(documentFromFileResult(content))) as VoreviFileParseError;
    expect(error).toBeInstanceOf(VoreviFileParseError);
    expect([error.message, error.code, error.fileName]).toEqual([message, code, "a"]);
  });

  it("cancels silently when the open dialog is closed", async () => {
    const error = await rejection(openVoreviFileWithDialog());
    expect(isCancellation(error)).toBe(true);
    expect((error as Error).message).toBe("Open cancelled");
  });

  it("refuses a recent entry without a path", async () => {
    const error = await rejection(openRecentVoreviFile({ id: "x", name: "x.nestkeep", savedAt: "2025-01-01T00:00:00.000Z" }));
    expect((error as Error).message).toBe("Recent file path is not available");
  });

  it("opens the start-up document only when the command line named one, and never outside the host", async () => {
    expect(await openStartupVoreviFile()).toBeNull();
    await storeSample("/docs/start.nestkeep");
    backEnd.startup = "/docs/start.nestkeep";
    const result = await openStartupVoreviFile();
    expect(result).toMatchObject({ status: "opened", adoptedExternal: false, file: { name: "start.nestkeep", encrypted: false } });
    delete globals.window;
    backEnd.calls = [];
    expect(await openStartupVoreviFile()).toBeNull();
    expect(backEnd.calls).toEqual([]);
  });
});

describe("unlocking", () => {
  const file: VoreviFileInfo = { name: "safe.nestkeep", path: "/docs/safe.nestkeep", encrypted: true };

  function callbacks() {
    const seen: string[] = [];
    return {
      seen,
      onOpened: () => seen.push("opened"),
      onDecryptionError: () => seen.push("decryption"),
      onOpenError: (name: string, error: unknown) => seen.push(`open-error ${name} ${(error as VoreviFileParseError).code}`),
    };
  }

  it("calls only onDecryptionError for a wrong password", async () => {
    await storeSample(file.path as string, "secret");
    const seen = callbacks();
    await openEncryptedWithPassword(file, "wrong", seen);
    expect(seen.seen).toEqual(["decryption"]);
  });

  it("calls onOpenError with the parse error when the decrypted container is broken", async () => {
    backEnd.files.set(file.path as string, { bytes: new TextEncoder().encode("PK\u0005\u0006 broken"), password: "secret" });
    const seen = callbacks();
    await openEncryptedWithPassword(file, "secret", seen);
    expect(seen.seen).toEqual(["open-error safe.nestkeep corrupt_archive"]);
  });

  it("opens with the right password and marks the file encrypted", async () => {
    await storeSample(file.path as string, "secret");
    let opened: unknown;
    await openEncryptedWithPassword(file, "secret", { ...callbacks(), onOpened: (result) => (opened = result) });
    expect(opened).toMatchObject({ file: { ...file, encrypted: true } });
  });
});

describe("saving", () => {
  it("saves to the file's path and the saved bytes read back to the same document", async () => {
    const document = sampleDocument();
    const info = await writeDocumentToFile(document, { name: "home.nestkeep", path: "/docs/home.nestkeep", encrypted: false });
    expect(info).toEqual({ name: "home.nestkeep", path: "/docs/home.nestkeep", encrypted: false });
    const call = backEnd.calls.find((entry) => entry.cmd === "save_vorevi_file") as { args: Args };
    expect(call.args.expectedEncrypted).toBe(false);
    const read = await readVoreviContainer(backEnd.files.get("/docs/home.nestkeep")?.bytes as Uint8Array);
    expect(read.document.savingsAccountAssets).toEqual(document.savingsAccountAssets);
  });

  it("saves a document opened from a JSON file under a new name built from the document's name", async () => {
    backEnd.saveAsSelection = "/docs/Family.nestkeep";
    const document = { ...sampleDocument(), name: "Family" };
    await writeDocumentToFile(document, { name: "portfolio.JSON", path: "/docs/portfolio.JSON", encrypted: false });
    expect(commands()).toEqual(["save_vorevi_file_as_dialog"]);
    expect(backEnd.calls.at(-1)?.args.suggestedName).toBe("Family.nestkeep");
  });

  it.each([
    ["  A/B: C?  ", "A-B- C-"],
    ["   ", "nestkeep"],
    ['x<>:"|?*y', "x-y"],
    ["Plain name", "Plain name"],
  ])("suggests %j as %j", (name, base) => {
    expect(suggestedFileBaseName(name)).toBe(base);
  });

  it("suggests at most 120 characters of a name of a million", () => {
    expect(suggestedFileBaseName(`${"n".repeat(119)} ${"x".repeat(1_000_000)}`)).toBe("n".repeat(119));
  });

  it("passes an encrypted file's path as the source of a save-as, and never a plain file's", async () => {
    await storeSample("/docs/safe.nestkeep", "secret");
    backEnd.sessions.add("/docs/safe.nestkeep");
    backEnd.saveAsSelection = "/docs/copy.nestkeep";
    const info = await writeDocumentToNewFile(sampleDocument(), { name: "safe.nestkeep", path: "/docs/safe.nestkeep", encrypted: true });
    expect(backEnd.calls.at(-1)?.args.sourcePath).toBe("/docs/safe.nestkeep");
    expect(info.encrypted).toBe(true);
    expect(backEnd.files.get("/docs/copy.nestkeep")?.password).toBe("secret");
    await writeDocumentToNewFile(sampleDocument(), { name: "plain.nestkeep", path: "/docs/plain.nestkeep", encrypted: false });
    expect(backEnd.calls.at(-1)?.args).not.toHaveProperty("sourcePath");
  });

  it("cancels silently when the save dialog is closed", async () => {
    const error = await rejection(writeDocumentToFile(sampleDocument()));
    expect(isCancellation(error)).toBe(true);
    expect((error as Error).message).toBe("Save cancelled");
  });

  it("passes on the back end's refusal of an encrypted save without a session", async () => {
    const error = await rejection(writeDocumentToFile(sampleDocument(), { name: "s.nestkeep", path: "/docs/s.nestkeep", encrypted: true }));
    expect(error).toBe("Encryption session is unavailable");
  });
});

describe("encryption", () => {
  const saved: VoreviFileInfo = { name: "home.nestkeep", path: "/docs/home.nestkeep", encrypted: false };

  it("refuses a file that was never saved", async () => {
    const error = await rejection(enableFileEncryption(sampleDocument(), { name: "New", encrypted: false }, "pw"));
    expect((error as Error).message).toBe("File encryption is only available for a saved native file");
  });

  it("enables, changes and disables the password, writing the current document each time", async () => {
    const document = sampleDocument();
    expect(await enableFileEncryption(document, saved, "one")).toMatchObject({ encrypted: true });
    expect(await rejection(changeFilePassword(document, { ...saved, encrypted: true }, "wrong", "two"))).toBeInstanceOf(VoreviFileDecryptionError);
    expect(await changeFilePassword(document, { ...saved, encrypted: true }, "one", "two")).toMatchObject({ encrypted: true });
    expect(await disableFileEncryption(document, { ...saved, encrypted: true }, "two")).toMatchObject({ encrypted: false });
    const sent = backEnd.calls.filter((call) => call.cmd.includes("encryption") || call.cmd.includes("password"));
    expect(sent.map((call) => Object.keys(call.args).sort())).toEqual([
      ["contentBase64", "password", "path"],
      ["contentBase64", "currentPassword", "newPassword", "path"],
      ["contentBase64", "currentPassword", "newPassword", "path"],
      ["contentBase64", "currentPassword", "path"],
    ]);
  });

  it("clears the key session only of an encrypted file with a path", async () => {
    await clearFileEncryptionSession(saved);
    await clearFileEncryptionSession({ name: "x", encrypted: true });
    await clearFileEncryptionSession(undefined);
    expect(commands()).toEqual([]);
    await clearFileEncryptionSession({ ...saved, encrypted: true });
    expect(commands()).toEqual(["clear_vorevi_file_encryption_session"]);
  });

  it.each([
    [{ name: "a", path: "/p" }, { name: "b", path: "/p" }, true],
    [{ name: "a", path: "/p" }, { name: "a", path: "/P" }, false],
    [{ name: "a" }, { name: "a" }, false],
    [{ name: "a", reference: { kind: "desktopPath", path: "/q" } }, { name: "b", path: "/x", reference: { kind: "desktopPath", path: "/q" } }, true],
    [undefined, { name: "a", path: "/p" }, false],
  ] as const)("isSameFile(%j, %j) is %s", (a, b, same) => {
    const info = (value: object | undefined) => (value === undefined ? undefined : ({ encrypted: false, ...value } as VoreviFileInfo));
    expect(isSameFile(info(a), info(b))).toBe(same);
  });
});

describe("recent files", () => {
  const entry = (id: string, savedAt = "2025-01-01T00:00:00.000Z"): RecentFileEntry => ({
    id,
    name: id.split("/").pop() as string,
    path: id,
    reference: { kind: "desktopPath", path: id },
    savedAt,
  });

  it("keeps five files, newest first, and moves a reopened file to the top without duplicating it", async () => {
    for (const name of ["a", "b", "c", "d", "e", "f"]) await rememberRecentFile({ name: `${name}.nestkeep`, path: `/docs/${name}.nestkeep`, encrypted: false });
    expect(backEnd.storedRecentFiles().map((file) => file.name)).toEqual(["f", "e", "d", "c", "b"].map((n) => `${n}.nestkeep`));
    const list = await rememberRecentFile({ name: "c.nestkeep", path: "/docs/c.nestkeep", encrypted: false });
    expect(list.map((file) => file.id)).toEqual(["/docs/c.nestkeep", "/docs/f.nestkeep", "/docs/e.nestkeep", "/docs/d.nestkeep", "/docs/b.nestkeep"]);
    expect(list[0]).toMatchObject({ reference: { kind: "desktopPath", path: "/docs/c.nestkeep" } });
  });

  it("drops a deleted file and keeps an unreadable one on refresh, rewriting the settings", async () => {
    backEnd.settingsText = JSON.stringify({ version: 7, locale: "en", recentFiles: [entry("/gone.nestkeep"), entry("/locked.nestkeep"), entry("/kept.nestkeep")] });
    backEnd.metadata = {
      "/gone.nestkeep": { available: false, modifiedAtMs: null },
      "/locked.nestkeep": { available: true, modifiedAtMs: null },
      "/kept.nestkeep": { available: true, modifiedAtMs: Date.UTC(2025, 4, 6, 7, 8, 9, 123) },
    };
    const list = await refreshRecentFiles();
    expect(list.map((file) => [file.id, file.savedAt])).toEqual([
      ["/locked.nestkeep", "2025-01-01T00:00:00.000Z"],
      ["/kept.nestkeep", "2025-05-06T07:08:09.123Z"],
    ]);
    expect(backEnd.settingsWrites).toBe(1);
    expect(backEnd.storedRecentFiles()).toEqual(list);
  });

  it("does not rewrite the settings when a refresh changes nothing", async () => {
    backEnd.settingsText = JSON.stringify({ version: 7, locale: "en", recentFiles: [entry("/kept.nestkeep")] });
    await refreshRecentFiles();
    expect(backEnd.settingsWrites).toBe(0);
  });

  it("merges answers by path, a later answer winning, and keeps entries without a path or answer", () => {
    const noPath: RecentFileEntry = { id: "n", name: "n", savedAt: "2025-01-01T00:00:00.000Z" };
    const merged = mergeRecentFileMetadata(
      [noPath, entry("/a"), entry("/b")],
      [
        { path: "/a", available: false, modifiedAtMs: null },
        { path: "/a", available: true, modifiedAtMs: 0 },
      ],
    );
    expect(merged).toEqual([noPath, { ...entry("/a"), savedAt: "1970-01-01T00:00:00.000Z" }, entry("/b")]);
  });
});
