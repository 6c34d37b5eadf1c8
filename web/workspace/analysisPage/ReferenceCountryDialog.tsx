// The choice of the reference country of the national ranking, among the
// countries the ranking catalogue carries.

import { useState } from "react";
import { CountryCombobox } from "../../dialogs/CountryCombobox";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CheckMark } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";

export function ReferenceCountryDialog({
  locale,
  countryCode,
  availableCodes,
  onCancel,
  onSave,
}: {
  readonly locale: Locale;
  readonly countryCode: string;
  readonly availableCodes: readonly string[];
  readonly onCancel: () => void;
  readonly onSave: (code: string) => void;
}) {
  const [code, setCode] = useState(countryCode);
  const apply = () => onSave(code);
  useDialogKeyboardShortcuts({ onCancel, onConfirm: apply });
  return (
    <DialogPortal onBackdropClick={onCancel}>
      <DialogFrame
        locale={locale}
        titleId="reference-country-title"
        title={uiText(locale, "analysis.referenceCountryDialogTitle")}
        className="compact-dialog reference-country-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={apply}>
              <CheckMark size={18} />
              {uiText(locale, "common.save")}
            </button>
          </>
        }
      >
        <CountryCombobox
          label={uiText(locale, "portfolio.analysisCountry")}
          value={code}
          locale={locale}
          availableCodes={availableCodes}
          allowNone={false}
          autoFocus
          onChange={setCode}
        />
      </DialogFrame>
    </DialogPortal>
  );
}
