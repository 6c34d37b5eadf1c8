// Pieces the listed-asset dialogs share: a number field with a refresh
// button, the refresh itself, and the family message shown when a refresh or
// a pick fails.

import { useState, type ReactNode } from "react";
import { MessageDialog } from "../dialogs/MessageDialog";
import { RefreshCw } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import { isAbortError } from "./addressSearch";

export function FieldWithRefresh({ field, label, busy, onRefresh }: { field: ReactNode; label: string; busy: boolean; onRefresh: () => void }) {
  return (
    <div className="field-with-action">
      {field}
      <button type="button" className="inline-action" disabled={busy} onClick={onRefresh} aria-busy={busy || undefined}>
        <RefreshCw size={16} />
        {label}
      </button>
    </div>
  );
}

export function FamilyMessage({ locale, title, message, onClose }: { locale: Locale; title: string; message: string | null; onClose: () => void }) {
  return message === null ? null : <MessageDialog locale={locale} title={title} message={message} layer="top" onClose={onClose} />;
}

/** The back end's answer for a code the service does not know (its 404). */
const resultNotFoundCode = "OSTREL_RESULT_NOT_FOUND";

/** Whether a failed request means "unknown code" rather than "service not reached". */
export function isNotFoundFailure(error: unknown): boolean {
  const text = typeof error === "string" ? error : error instanceof Error ? error.message : "";
  return text.includes(resultNotFoundCode);
}

/**
 * A price refresh: `run(key, fetchAndApply)` shows `notFound` for an empty key, for an answer that
 * `fetchAndApply` reports as not found (false) and for the service's not-found answer; a request that fails
 * otherwise (offline, service unreachable) shows `unavailable`; a cancellation shows nothing. `refreshing` is
 * true while it runs.
 */
export function useMarketRefresh(notFound: string, showMessage: (message: string) => void, unavailable: string = notFound) {
  const [refreshing, setRefreshing] = useState(false);
  const run = async (key: string, fetchAndApply: (key: string) => Promise<boolean>) => {
    if (key === "") {
      showMessage(notFound);
      return;
    }
    setRefreshing(true);
    try {
      if (!(await fetchAndApply(key))) showMessage(notFound);
    } catch (error) {
      if (!isAbortError(error)) showMessage(isNotFoundFailure(error) ? notFound : unavailable);
    } finally {
      setRefreshing(false);
    }
  };
  return { refreshing, run };
}
