// Catalogue lookups for the dialogs and controls.

import type { Locale } from "../i18n/locales";
import { fillPlaceholders, message, type MessageKey, type PlaceholderValues } from "../i18n/messages";

/** The text of `key` in `locale` with its placeholders filled; empty when the catalogue has none. */
export function uiText(locale: Locale, key: MessageKey | (string & {}), values?: PlaceholderValues): string {
  const text = message(locale, key) ?? "";
  return values === undefined ? text : fillPlaceholders(text, values);
}
