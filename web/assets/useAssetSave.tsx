// The save sequence of the asset dialogs: the date check, then the family's
// missing-value warnings (the user may continue anyway), then onSave.

import { useState, type ReactElement } from "react";
import type { AnyAsset, AssetFamily } from "../document/types";
import { IncompleteSaveDialog } from "../dialogs/IncompleteSaveDialog";
import type { Locale } from "../i18n/locales";
import { incompleteSaveTexts, missingValueWarnings } from "./saveRules";
import { t } from "./texts";

export interface AssetSaveOptions<A extends AnyAsset> {
  readonly family: AssetFamily;
  readonly locale: Locale;
  readonly draft: A;
  readonly validateDate: () => boolean;
  readonly onSave: (asset: A) => void;
}

export interface AssetSave {
  /** Runs the sequence (Save button or Enter). */
  readonly save: () => void;
  /** The warning dialog while it is open, else null. */
  readonly warningDialog: ReactElement | null;
  readonly warningOpen: boolean;
}

export function useAssetSave<A extends AnyAsset>({ family, locale, draft, validateDate, onSave }: AssetSaveOptions<A>): AssetSave {
  const [warnings, setWarnings] = useState<readonly string[] | null>(null);

  const save = () => {
    if (!validateDate()) return;
    const missing = missingValueWarnings(family, draft);
    if (missing.length === 0) {
      onSave(draft);
      return;
    }
    setWarnings(missing.map((key) => t(locale, key)));
  };

  const texts = incompleteSaveTexts(family, locale);
  const warningDialog =
    warnings === null ? null : (
      <IncompleteSaveDialog
        locale={locale}
        title={texts.title}
        warnings={warnings}
        confirmMessage={texts.question}
        confirmLabel={texts.confirm}
        onCancel={() => setWarnings(null)}
        onConfirm={() => {
          if (!validateDate()) {
            setWarnings(null);
            return;
          }
          setWarnings(null);
          onSave(draft);
        }}
      />
    );
  return { save, warningDialog, warningOpen: warnings !== null };
}
