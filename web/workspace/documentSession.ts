// The identity of the open document for the MCP bridge and the pages that
// keep per-document state: `documentSessionId` is a new random identifier
// whenever a document becomes open or its identity (file path, file
// reference, or creation time of a never-saved document) changes; it is
// empty while no document is open. `documentRevision` is 0 for a new session
// and grows by one each time the document object changes.

import { useRef } from "react";
import type { VoreviDocument } from "../document/types";
import type { VoreviFileInfo } from "../files/fileErrors";

/** The open file's path, else the JSON text of its reference, else of {createdAt}; "" without a document. */
export function documentIdentity(hasOpenDocument: boolean, file: VoreviFileInfo | undefined, document: VoreviDocument): string {
  if (!hasOpenDocument) return "";
  if (file?.path !== undefined) return file.path;
  if (file?.reference !== undefined) return JSON.stringify(file.reference);
  return JSON.stringify({ createdAt: document.createdAt });
}

export interface DocumentSession {
  readonly documentSessionId: string;
  readonly documentRevision: number;
}

interface SessionMemory extends DocumentSession {
  readonly identity: string;
  readonly document: VoreviDocument | undefined;
}

/** The next session state for a render showing `document` under `identity` ("" = no document). */
export function nextDocumentSession(
  previous: SessionMemory | undefined,
  identity: string,
  document: VoreviDocument | undefined,
  newId: () => string = () => crypto.randomUUID(),
): SessionMemory {
  if (identity === "" || document === undefined) return { identity: "", document: undefined, documentSessionId: "", documentRevision: 0 };
  if (previous === undefined || previous.identity !== identity || previous.documentSessionId === "") {
    return { identity, document, documentSessionId: newId(), documentRevision: 0 };
  }
  if (previous.document === document) return previous;
  return { ...previous, document, documentRevision: previous.documentRevision + 1 };
}

export function useDocumentSession(identity: string, document: VoreviDocument | undefined): DocumentSession {
  const memory = useRef<SessionMemory | undefined>(undefined);
  memory.current = nextDocumentSession(memory.current, identity, document);
  return memory.current;
}
