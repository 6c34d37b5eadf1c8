// The status line's text: "Saved", "Unsaved changes", an operation's outcome
// or a reported failure, always in the language of the moment: outcomes are
// kept as message keys, and failures that are codes of the back end are shown
// as their catalogue text.

import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { mcpMessage } from "../mcp/messages";
import type { WorkspaceStatus } from "./documentStore";

/** Failure codes of the back end that the status line shows as a sentence. */
const codeTexts: Readonly<Record<string, (locale: Locale) => string>> = Object.assign(Object.create(null) as Record<string, (locale: Locale) => string>, {
  mcp_request_expired: (locale: Locale) => mcpMessage(locale, "requestExpired"),
});

export function statusLabel(status: WorkspaceStatus, locale: Locale): string {
  if (status.kind === "notice") return uiText(locale, status.key);
  if (status.kind === "error") return codeTexts[status.text.trim()]?.(locale) ?? status.text;
  return uiText(locale, status.kind === "saved" ? "file.saved" : "file.unsaved");
}
