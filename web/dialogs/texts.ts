// Catalogue lookups for the dialogs and controls.

import type { Locale } from "../i18n/locales";
import { message, type MessageKey, type PlaceholderValues } from "../i18n/messages";
import { fillMessage } from "../i18n/plural";

/** The text of `key` in `locale` with its placeholders filled; empty when the catalogue has none. */
export function uiText(locale: Locale, key: MessageKey | (string & {}), values?: PlaceholderValues): string {
  const text = message(locale, key) ?? "";
  return values === undefined ? text : fillMessage(locale, text, values);
}
