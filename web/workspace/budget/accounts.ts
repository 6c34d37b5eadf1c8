// How the budget page names an account: its depositary's picture, and the
// depositary's name, the support's name (or the account type) and the
// currency joined with " · ".

import type { SavingsAccountAsset, VoreviDocument } from "../../document/types";
import { savingsAccountTypeLabels } from "../../i18n/labels";
import type { Locale } from "../../i18n/locales";
import { isRenderableImageDataUrl } from "../../dialogs/pictures";

export interface AccountPresentation {
  readonly name: string;
  readonly picture?: string;
  readonly depositaryName?: string;
  readonly supportName?: string;
  readonly typeLabel: string;
  readonly currency: string;
}

export function accountPresentation(document: VoreviDocument, account: SavingsAccountAsset, locale: Locale): AccountPresentation {
  const support = document.supports.find((item) => item.id === account.supportId);
  const depositary = support === undefined ? undefined : document.depositaries.find((item) => item.id === support.depositaryId);
  const picture = depositary?.imageDataUrl;
  return {
    name: account.name,
    ...(isRenderableImageDataUrl(picture) ? { picture } : {}),
    ...(depositary?.name ? { depositaryName: depositary.name } : {}),
    ...(support?.name ? { supportName: support.name } : {}),
    typeLabel: savingsAccountTypeLabels[locale][account.accountType] ?? account.accountType,
    currency: account.currency,
  };
}

/** The depositary, the support and the currency joined with " · " (missing parts left out). */
export function accountSupportDetail(presentation: AccountPresentation): string {
  return [presentation.depositaryName, presentation.supportName, presentation.currency].filter((part) => part).join(" · ");
}

/** The depositary, the account type and the currency joined with " · ". */
export function accountTypeDetail(presentation: AccountPresentation): string {
  return [presentation.depositaryName, presentation.typeLabel, presentation.currency].filter((part) => part).join(" · ");
}
