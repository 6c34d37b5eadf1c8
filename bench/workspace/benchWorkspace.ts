// The workspace a page benchmark renders in: the given view and document,
// and commands that do nothing, so that only the page's own work is timed.

import { capabilitiesForProfile } from "../../web/app/runtime";
import type { VoreviDocument } from "../../web/document/types";
import type { WorkspaceView } from "../../web/workspace/documentStore";
import type { WorkspaceApi } from "../../web/workspace/workspaceContext";

export function benchWorkspace(document: VoreviDocument, view: WorkspaceView, today: string): WorkspaceApi {
  const nothing = () => undefined;
  return {
    view,
    locale: "en",
    capabilities: capabilitiesForProfile("windows"),
    appSettings: undefined,
    documentSessionId: "bench",
    today,
    latestDocument: () => document,
    updateDocument: nothing,
    openDialog: nothing,
    closeDialog: nothing,
    reportError: nothing,
    toggleExpanded: nothing,
    setPortfolioSearch: nothing,
    revealNewItem: nothing,
    showPage: nothing,
    commands: {
      newDocument: async () => undefined,
      openDocument: async () => undefined,
      saveDocument: async () => false,
      saveDocumentAs: async () => undefined,
      close: async () => undefined,
      undo: nothing,
      quit: async () => undefined,
    },
    registerPendingEditFlush: () => nothing,
  };
}
