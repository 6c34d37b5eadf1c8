// The open document's session identity and revision counter, and the
// guarded commit through which a tool changes the document.

import type { VoreviDocument } from "../document/types";
import { throwMcpError } from "./toolError";

export interface SessionState {
  readonly sessionId: string | null;
  readonly revision: number;
  readonly document: VoreviDocument | null;
  readonly identity: string;
}

export const emptySession: SessionState = { sessionId: null, revision: 0, document: null, identity: "" };

/**
 * The session after a render with `document` open under `identity`: a new
 * session when the identity changes, one revision more when the document
 * object changed, nothing otherwise.
 */
export function advanceSession(
  previous: SessionState,
  document: VoreviDocument | null,
  identity: string,
  newId: () => string = () => crypto.randomUUID(),
): SessionState {
  if (!document) return emptySession;
  if (previous.sessionId === null || previous.identity !== identity) {
    return { sessionId: newId(), revision: 0, document, identity };
  }
  if (previous.document !== document) return { ...previous, revision: previous.revision + 1, document };
  return previous;
}

/** The identity a session is bound to: the path, else the file reference, else the creation stamp. */
export function documentIdentityOf(document: VoreviDocument | null, path?: string | null, fileReference?: unknown): string {
  if (!document) return "";
  if (path) return path;
  if (fileReference !== undefined && fileReference !== null) return JSON.stringify(fileReference);
  return JSON.stringify({ createdAt: document.createdAt });
}

export interface SessionHolder {
  current(): SessionState;
  replace(next: SessionState): void;
}

/**
 * The guarded commit for (session, revision): refuses a commit whose session
 * or revision moved, runs the workspace's mutation path, and records the new
 * revision.
 */
export function guardedCommit(
  holder: SessionHolder,
  sessionId: string | null,
  revision: number,
  update: (document: VoreviDocument) => VoreviDocument,
): (document: VoreviDocument) => VoreviDocument {
  return (document) => {
    const before = holder.current();
    if (sessionId === null || before.sessionId !== sessionId) {
      throwMcpError("DOCUMENT_SESSION_CHANGED", "The document session changed before commit.");
    }
    if (before.revision !== revision) throwMcpError("REVISION_CONFLICT", "The document revision changed before commit.");
    const returned = update(document);
    const after = holder.current();
    if (after.sessionId !== sessionId) throwMcpError("DOCUMENT_SESSION_CHANGED", "The document session changed during commit.");
    if (!(after.document === returned && after.revision === revision + 1)) {
      holder.replace({ ...after, document: returned, revision: revision + 1 });
    }
    return returned;
  };
}

/**
 * A document committed on a tool caller's behalf keeps the permission blocks
 * of the document it replaces: no caller can change its own access rights.
 */
export function keepPermissionBlocks(next: VoreviDocument, current: VoreviDocument): VoreviDocument {
  if (next.mcpPermissions === current.mcpPermissions && next.localAiPermissions === current.localAiPermissions) return next;
  return { ...next, mcpPermissions: current.mcpPermissions, localAiPermissions: current.localAiPermissions };
}
