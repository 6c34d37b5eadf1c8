// The small "Checks" button that pages show beside a partial figure.

import { ListChecks } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import { checksTexts } from "./checksTexts";

export interface ChecksResultLinkProps {
  readonly locale: Locale;
  /** Nothing is shown without it. */
  readonly onClick?: () => void;
}

export function ChecksResultLink({ locale, onClick }: ChecksResultLinkProps) {
  if (onClick === undefined) return null;
  return (
    <button type="button" className="checks-inline-link" data-workspace-panel-command="checks" onClick={onClick}>
      <ListChecks size={14} aria-hidden="true" />
      {checksTexts[locale].title}
    </button>
  );
}
