// Pieces the listed-asset dialogs share: a number field with a refresh
// button, and the family message shown when a refresh or a pick fails.

import type { ReactNode } from "react";
import { MessageDialog } from "../dialogs/MessageDialog";
import { RefreshCw } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";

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
