// Errors of the document container. Every failure of the container writer and
// reader is a `NestkeepContainerError` whose code selects the text the user
// sees; the English message is for logs and diagnostics.

export type NestkeepContainerErrorCode =
  | "corrupt_archive"
  | "missing_manifest"
  | "invalid_manifest"
  | "missing_document"
  | "invalid_document"
  | "missing_history"
  | "invalid_history"
  | "unsafe_path"
  | "newer_version"
  | "unsupported_version"
  | "missing_picture"
  | "invalid_picture";

export class NestkeepContainerError extends Error {
  readonly code: NestkeepContainerErrorCode;

  constructor(code: NestkeepContainerErrorCode, message: string, cause?: unknown) {
    super(message, cause === undefined ? undefined : { cause });
    this.name = "NestkeepContainerError";
    this.code = code;
  }
}

export function isNestkeepContainerError(error: unknown): error is NestkeepContainerError {
  return error instanceof NestkeepContainerError;
}

/** A picture that is missing from the archive or cannot be accepted. */
export class PictureResourceError extends Error {
  readonly kind: "missing" | "invalid";

  constructor(kind: "missing" | "invalid", message: string) {
    super(message);
    this.name = "PictureResourceError";
    this.kind = kind;
  }
}

/** The container error of a picture failure: "missing_picture" or "invalid_picture", same message. */
export function pictureContainerError(error: PictureResourceError): NestkeepContainerError {
  return new NestkeepContainerError(error.kind === "missing" ? "missing_picture" : "invalid_picture", error.message, error);
}
