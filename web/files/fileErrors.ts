// The typed errors of the file service. The workspace presents each one in
// its own way: the password dialog, the wrong-password message, the
// file-open error dialog; a cancellation ends an operation silently.

import type { FileReference } from "../app/settings";
import { commandErrorCode } from "../bridge";
import { NestkeepContainerError, type NestkeepContainerErrorCode } from "./containerErrors";

/** The description of the open document's file. */
export interface VoreviFileInfo {
  /** The file name as the back end reported it. */
  readonly name: string;
  /** Absent for a document that has never been saved. */
  readonly path?: string;
  /** The file on disk is encrypted and a key session is expected. */
  readonly encrypted: boolean;
  readonly reference?: FileReference;
}

export class VoreviFilePasswordRequiredError extends Error {
  readonly file: VoreviFileInfo;

  constructor(file: VoreviFileInfo) {
    super("Encrypted Nestkeep file requires a password");
    this.name = "VoreviFilePasswordRequiredError";
    this.file = file;
  }
}

export class VoreviFileDecryptionError extends Error {
  constructor() {
    super("The file cannot be decrypted with this password or is damaged");
    this.name = "VoreviFileDecryptionError";
  }
}

/** A file whose content could not be read as a document; `code` is the container's code when it has one. */
export class VoreviFileParseError extends Error {
  readonly fileName: string;
  readonly code?: NestkeepContainerErrorCode;

  constructor(fileName: string, cause: unknown) {
    super(cause instanceof Error ? cause.message : String(cause), { cause });
    this.name = "VoreviFileParseError";
    this.fileName = fileName;
    if (cause instanceof NestkeepContainerError) this.code = cause.code;
  }
}

/** A cancelled open or save: an error named "AbortError", which callers treat as a silent end. */
export function cancellation(message: "Open cancelled" | "Save cancelled"): Error {
  const error = new Error(message);
  error.name = "AbortError";
  return error;
}

export function isCancellation(error: unknown): boolean {
  return error instanceof Error && error.name === "AbortError";
}

/** The text of an error: a back-end error string as it is, else the error's message. */
export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

/** True for the back end's decryption failures (a wrong password or a damaged encrypted file). */
export function isDecryptionFailure(error: unknown): boolean {
  const code = commandErrorCode(error);
  return code === "VOREVI_DECRYPTION_FAILED" || code === "VOREVI_INVALID_ENCRYPTED_FILE";
}
