// The status line's text: "Saved", "Unsaved changes", or a reported failure.

import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import type { WorkspaceStatus } from "./documentStore";

export function statusLabel(status: WorkspaceStatus, locale: Locale): string {
  if (status.kind === "error" || status.kind === "notice") return status.text;
  return uiText(locale, status.kind === "saved" ? "file.saved" : "file.unsaved");
}
