// The file service: the user interface's only way to touch document files.
// It turns documents into container bytes and back, carries the bytes to and
// from the back end's file commands as Base64 text, and turns every failure
// into a typed error (see fileErrors.ts) or the back end's own error text.
// It holds no state: the open file's `VoreviFileInfo` is the workspace's.

import { fileReferenceKey, type RecentFileEntry } from "../app/settings";
import type { BootFileService, StartupOpenResult } from "../app/startup";
import { invoke, isDesktopHost } from "../bridge";
import type { VoreviDocument } from "../document/types";
import { base64ToBytesInSteps, bytesToBase64 } from "./base64";
import { readVoreviContainer, writeVoreviContainer } from "./container";
import {
  cancellation,
  isDecryptionFailure,
  VoreviFileDecryptionError,
  VoreviFileParseError,
  VoreviFilePasswordRequiredError,
  type VoreviFileInfo,
} from "./fileErrors";
import { nextTask, Pacer } from "./pacing";
import { refreshRecentFiles } from "./recentFiles";

/** The document file extension. */
export const voreviFileExtension = ".nestkeep";

import type { CallArgs, VoreviFileContent, VoreviFileResult } from "../bridge";
export type { VoreviFileContent, VoreviFileResult };

/** An opened document with the description of its file. */
export interface OpenedVoreviFile {
  readonly document: VoreviDocument;
  readonly file: VoreviFileInfo;
}

export type OpenResult = StartupOpenResult<VoreviDocument>;

function fileInfoOf(result: { readonly name: string; readonly path?: string; readonly encrypted: boolean }): VoreviFileInfo {
  return { name: result.name, path: result.path, encrypted: result.encrypted };
}

// ---------------------------------------------------------------------------
// Reading

/** Longest stretch of reading a document before the page handles input again, in milliseconds. */
const openSliceMs = 12;

/** Base64 characters decoded in one step of an open: a few milliseconds of work, so that a slice ends near its length. */
const base64StepChars = 1 << 18;

/** Reports how much of a document has been read, from 0 to 1. */
export type OpenProgress = (fraction: number) => void;

/**
 * The document in a file's bytes; any failure is a `VoreviFileParseError`
 * keeping the container's code. The read runs in steps that leave the page
 * responsive, reporting its progress to `onProgress`.
 */
export async function parseVoreviFileBytes(bytes: Uint8Array, fileName: string, onProgress?: OpenProgress): Promise<VoreviDocument> {
  try {
    return (await readVoreviContainer(bytes, { sliceMs: openSliceMs, ...(onProgress !== undefined ? { onProgress } : {}) })).document;
  } catch (error) {
    throw new VoreviFileParseError(fileName, error);
  }
}

/**
 * The document of a back-end read result. An encrypted file without content
 * asks for its password; missing content or content that does not read is a
 * `VoreviFileParseError` for the file's name.
 */
export async function documentFromFileResult(content: VoreviFileContent, onProgress?: OpenProgress): Promise<VoreviDocument> {
  const file = fileInfoOf(content);
  const base64 = content.contentBase64;
  if (content.encrypted && (base64 === null || base64 === undefined)) throw new VoreviFilePasswordRequiredError(file);
  if (base64 === null || base64 === undefined || base64 === "") {
    throw new VoreviFileParseError(content.name, new Error("The file content is unavailable"));
  }
  let bytes: Uint8Array;
  try {
    // The decoding starts in a task of its own, not in the one that received the answer.
    await nextTask();
    const pacer = new Pacer(undefined, openSliceMs);
    bytes = await base64ToBytesInSteps(base64, () => pacer.pause(0), base64StepChars);
  } catch (error) {
    throw new VoreviFileParseError(content.name, error);
  }
  // The read paces itself from its start: it starts in a task of its own, not
  // at the end of a slice of decoding.
  await nextTask();
  return parseVoreviFileBytes(bytes, content.name, onProgress);
}

async function openedFrom(content: VoreviFileContent, onProgress?: OpenProgress): Promise<OpenedVoreviFile> {
  return { document: await documentFromFileResult(content, onProgress), file: fileInfoOf(content) };
}

/** Shows the open dialog; a cancelled dialog rejects with the "Open cancelled" cancellation. */
export async function openVoreviFileWithDialog(onProgress?: OpenProgress): Promise<OpenedVoreviFile> {
  const content = await invoke("open_vorevi_file_dialog");
  if (content === null || content === undefined) throw cancellation("Open cancelled");
  return openedFrom(content, onProgress);
}

/** Opens an entry of the recent-files list. */
export async function openRecentVoreviFile(entry: RecentFileEntry, onProgress?: OpenProgress): Promise<OpenResult> {
  if (entry.path === undefined) throw new Error("Recent file path is not available");
  const opened = await openedFrom(await invoke("read_vorevi_file", { path: entry.path }), onProgress);
  return { status: "opened", ...opened, adoptedExternal: false };
}

/** Opens the document at a path (a path handed over by a later start of the application). */
export async function openVoreviFileAtPath(path: string, onProgress?: OpenProgress): Promise<OpenedVoreviFile> {
  return openedFrom(await invoke("read_vorevi_file", { path }), onProgress);
}

/** Opens the document named on the command line; null when there is none (always outside the desktop host). */
export async function openStartupVoreviFile(onProgress?: OpenProgress): Promise<OpenResult | null> {
  if (!isDesktopHost()) return null;
  const content = await invoke("startup_vorevi_file");
  if (content === null || content === undefined) return null;
  return { status: "opened", ...(await openedFrom(content, onProgress)), adoptedExternal: false };
}

// ---------------------------------------------------------------------------
// Unlocking

/**
 * Opens an encrypted file with its password. A wrong password (or a damaged
 * encrypted file) is a `VoreviFileDecryptionError`; a decrypted file whose
 * content does not read is its `VoreviFileParseError`; other failures are
 * passed on.
 */
export async function unlockEncryptedFile(file: VoreviFileInfo, password: string, onProgress?: OpenProgress): Promise<OpenedVoreviFile> {
  if (file.path === undefined) throw new VoreviFileDecryptionError();
  let content: VoreviFileContent;
  try {
    content = await invoke("unlock_vorevi_file", { path: file.path, password });
  } catch (error) {
    if (isDecryptionFailure(error)) throw new VoreviFileDecryptionError();
    throw error;
  }
  const document = await documentFromFileResult({ ...content, encrypted: true }, onProgress);
  return { document, file: { name: content.name, path: content.path, encrypted: true } };
}

export interface EncryptedOpenCallbacks {
  /** The reading's progress once the file is decrypted (see `OpenProgress`). */
  readonly onProgress?: OpenProgress;
  readonly onOpened: (result: OpenedVoreviFile) => void;
  readonly onDecryptionError: () => void;
  readonly onOpenError: (fileName: string, error: unknown) => void;
}

/** Unlocks a file and calls exactly one of the callbacks. */
export async function openEncryptedWithPassword(file: VoreviFileInfo, password: string, callbacks: EncryptedOpenCallbacks): Promise<void> {
  let opened: OpenedVoreviFile;
  try {
    opened = await unlockEncryptedFile(file, password, callbacks.onProgress);
  } catch (error) {
    if (error instanceof VoreviFileDecryptionError) callbacks.onDecryptionError();
    else callbacks.onOpenError(error instanceof VoreviFileParseError ? error.fileName : file.name, error);
    return;
  }
  callbacks.onOpened(opened);
}

// ---------------------------------------------------------------------------
// Saving

/**
 * The base of the name the save dialog suggests: the document's name trimmed,
 * each run of characters that file names cannot hold replaced by "-";
 * "nestkeep" when nothing remains.
 */
export function suggestedFileBaseName(name: string): string {
  // A file name stays within what file systems accept, whatever the document's name.
  const base = name.trim().slice(0, 120).trim().replace(/[<>:"/\\|?*]+/g, "-");
  return base === "" ? "nestkeep" : base;
}

async function containerBase64(document: VoreviDocument): Promise<string> {
  return bytesToBase64(await writeVoreviContainer(document));
}

/**
 * Saves under a new name chosen in the save dialog. From an encrypted file the
 * new file is encrypted with the same key (its path goes as the source);
 * otherwise it is written in plain form. A cancelled dialog rejects with the
 * "Save cancelled" cancellation.
 */
export async function writeDocumentToNewFile(document: VoreviDocument, file?: VoreviFileInfo): Promise<VoreviFileInfo> {
  const contentBase64 = await containerBase64(document);
  const suggestedName = suggestedFileBaseName(document.name) + voreviFileExtension;
  const sourcePath = file?.encrypted === true && file.path !== undefined ? { sourcePath: file.path } : {};
  const result = await invoke("save_vorevi_file_as_dialog", { suggestedName, contentBase64, ...sourcePath });
  if (result === null || result === undefined) throw cancellation("Save cancelled");
  return fileInfoOf(result);
}

/**
 * Saves the document to its file. A document read from a JSON file, or one
 * without a file, is saved under a new name instead.
 */
export async function writeDocumentToFile(document: VoreviDocument, file?: VoreviFileInfo): Promise<VoreviFileInfo> {
  if (file !== undefined && file.name.toLowerCase().endsWith(".json")) return writeDocumentToNewFile(document, file);
  if (file?.path === undefined) return writeDocumentToNewFile(document);
  const contentBase64 = await containerBase64(document);
  const result = await invoke("save_vorevi_file", {
    path: file.path,
    contentBase64,
    expectedEncrypted: file.encrypted === true,
  });
  return fileInfoOf(result);
}

// ---------------------------------------------------------------------------
// Encryption

type EncryptionCommand = "enable_vorevi_file_encryption" | "change_vorevi_file_password" | "disable_vorevi_file_encryption";

/**
 * Writes the document as it is now to its file with a new protection. A file
 * never saved is refused; a wrong current password is a
 * `VoreviFileDecryptionError`.
 */
export async function runFileEncryptionCommand<C extends EncryptionCommand>(
  command: C,
  document: VoreviDocument,
  file: VoreviFileInfo | undefined,
  extra: Omit<CallArgs<C>, "path" | "contentBase64">,
): Promise<VoreviFileInfo> {
  const contentBase64 = await containerBase64(document);
  if (file?.path === undefined) throw new Error("File encryption is only available for a saved native file");
  const args = { path: file.path, contentBase64, ...extra } as CallArgs<EncryptionCommand>;
  try {
    return fileInfoOf(await invoke(command as EncryptionCommand, args));
  } catch (error) {
    if (isDecryptionFailure(error)) throw new VoreviFileDecryptionError();
    throw error;
  }
}

export function enableFileEncryption(document: VoreviDocument, file: VoreviFileInfo | undefined, password: string): Promise<VoreviFileInfo> {
  return runFileEncryptionCommand("enable_vorevi_file_encryption", document, file, { password });
}

export function changeFilePassword(
  document: VoreviDocument,
  file: VoreviFileInfo | undefined,
  currentPassword: string,
  newPassword: string,
): Promise<VoreviFileInfo> {
  return runFileEncryptionCommand("change_vorevi_file_password", document, file, { currentPassword, newPassword });
}

export function disableFileEncryption(document: VoreviDocument, file: VoreviFileInfo | undefined, currentPassword: string): Promise<VoreviFileInfo> {
  return runFileEncryptionCommand("disable_vorevi_file_encryption", document, file, { currentPassword });
}

/** Forgets the key session of an encrypted file; nothing for any other file. */
export async function clearFileEncryptionSession(file?: VoreviFileInfo): Promise<void> {
  if (file?.path === undefined || !file.encrypted) return;
  await invoke("clear_vorevi_file_encryption_session", { path: file.path });
}

/** True when both describe the same file: the same reference key, else the same path (exact text). */
export function isSameFile(a?: VoreviFileInfo, b?: VoreviFileInfo): boolean {
  if (a?.reference !== undefined && b?.reference !== undefined && fileReferenceKey(a.reference) === fileReferenceKey(b.reference)) {
    return true;
  }
  return a?.path !== undefined && b?.path !== undefined && a.path === b.path;
}

// ---------------------------------------------------------------------------
// Page boot

/** The file service as the page boot uses it (`services.files` of `bootPage`). */
export const bootFileService: BootFileService<VoreviDocument> = Object.freeze({
  openStartupVoreviFile,
  openVoreviFileAtPath,
  refreshRecentFiles,
  parseErrorFileName: (error: unknown): string | undefined => (error instanceof VoreviFileParseError ? error.fileName : undefined),
});
