// The "Unable to open link" message ("link-error" slot): shown when the
// desktop could not open an address, with that address.

import { MessageDialog } from "../dialogs/MessageDialog";
import { uiText } from "../dialogs/texts";
import type { DialogProps } from "./wiring";

export function LinkErrorSlot({ params, locale, close }: DialogProps) {
  const url = (params as { readonly url?: string } | undefined)?.url ?? "";
  return (
    <MessageDialog
      locale={locale}
      title={uiText(locale, "externalLinks.openErrorTitle")}
      message={uiText(locale, "externalLinks.openErrorMessage", { url })}
      onClose={close}
    />
  );
}
