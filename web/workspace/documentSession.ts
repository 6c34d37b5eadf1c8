// The identity of the open document, which the MCP hook turns into the
// document session (a new `documentSessionId` whenever it changes).

import type { VoreviDocument } from "../document/types";
import type { VoreviFileInfo } from "../files/fileErrors";

/** The open file's path, else the JSON text of its reference, else of {createdAt}; "" without a document. */
export function documentIdentity(hasOpenDocument: boolean, file: VoreviFileInfo | undefined, document: VoreviDocument): string {
  if (!hasOpenDocument) return "";
  if (file?.path !== undefined) return file.path;
  if (file?.reference !== undefined) return JSON.stringify(file.reference);
  return JSON.stringify({ createdAt: document.createdAt });
}
