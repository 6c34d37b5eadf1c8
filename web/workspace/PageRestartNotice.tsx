// The page after its web process ended (the engine crashed, or the system
// ended it for memory): the desktop host reloads the page, tells it so with
// "nestkeep://page-restarted" ({ reopened, skipped }), and answers the
// start-up document step with the document that was open. This module keeps
// the host told of the open document's path (`note_open_document`) and shows
// the reloaded page's message: what was lost, and whether the document was
// opened again.

import { useEffect, useState } from "react";
import { invoke } from "../bridge";
import type { BootServices } from "../app/startup";
import { MessageDialog } from "../dialogs/MessageDialog";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { isRecord } from "../shared/objects";

export const pageRestartedEvent = "nestkeep://page-restarted";

export interface PageRestart {
  /** The document that was open is opened again, as last saved. */
  readonly reopened: boolean;
  /** A document was open but is not opened again (the page ended again soon after a restart). */
  readonly skipped: boolean;
}

/** The event's payload, or undefined when it is not one. */
export function pageRestartFrom(payload: unknown): PageRestart | undefined {
  if (!isRecord(payload)) return undefined;
  return { reopened: payload.reopened === true, skipped: payload.skipped === true };
}

/** The message in the interface's language: what was lost, then what became of the document. */
export function pageRestartMessage(locale: Locale, restart: PageRestart): string {
  const parts = [uiText(locale, "app.pageRestartedMessage")];
  if (restart.reopened) parts.push(uiText(locale, "app.pageRestartedReopened"));
  else if (restart.skipped) parts.push(uiText(locale, "app.pageRestartedNotReopened"));
  return parts.join(" ");
}

type RestartServices = Pick<BootServices, "isDesktopHost" | "listen">;

/** The restart the host reported to this page, if any, and how to dismiss its message. */
export function usePageRestart(services: RestartServices): readonly [PageRestart | undefined, () => void] {
  const [restart, setRestart] = useState<PageRestart | undefined>(undefined);
  useEffect(() => {
    if (!services.isDesktopHost()) return undefined;
    return services.listen<unknown>(pageRestartedEvent, (payload) => setRestart(pageRestartFrom(payload)));
  }, [services]);
  return [restart, () => setRestart(undefined)];
}

/** Tells the host the open document's path ("" for none, or a document never saved) whenever it changes. */
export function useOpenDocumentNote(services: RestartServices, path: string | undefined): void {
  useEffect(() => {
    if (!services.isDesktopHost()) return;
    // Without the note a crash reopens an older document or none: nothing to repair here.
    invoke("note_open_document", { path: path ?? "" }).catch(() => undefined);
  }, [services, path]);
}

export function PageRestartNotice({ locale, restart, onClose }: { readonly locale: Locale; readonly restart: PageRestart | undefined; readonly onClose: () => void }) {
  if (!restart) return null;
  return <MessageDialog locale={locale} title={uiText(locale, "app.pageRestartedTitle")} message={pageRestartMessage(locale, restart)} onClose={onClose} />;
}
