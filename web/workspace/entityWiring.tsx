// The dialog rows of the entity editors and the family pickers: what the
// workspace gives them and what it does with their answers.

import type { AssetFamily, LiabilityFamily } from "../document/types";
import type { EntityDialogRequest } from "../assets/EntityDialogHost";
import { entitySlots } from "./entitySlots";
import { allAssetFamilies, allLiabilityFamilies, familyChoices, NewAssetFamilyPicker, NewLiabilityFamilyPicker } from "./FamilyPickers";
import type { DialogProps } from "./wiring";
import { useWorkspace } from "./workspaceContext";
import { uiText } from "../dialogs/texts";

export interface AssetPickerParams {
  readonly items?: readonly AssetFamily[];
  readonly titleKey?: string;
  readonly supportId?: string;
}

export function AssetPickerSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const { items = allAssetFamilies, titleKey, supportId } = (params ?? {}) as AssetPickerParams;
  return (
    <NewAssetFamilyPicker
      locale={locale}
      items={familyChoices(items, locale)}
      title={titleKey ? uiText(locale, titleKey) : undefined}
      onCancel={close}
      onSelect={(family) => {
        close();
        workspace.openDialog(entitySlots.editor, { kind: "asset", family, ...(supportId ? { supportId } : {}) } satisfies EntityDialogRequest);
      }}
    />
  );
}

export function LiabilityPickerSlot({ locale, close }: DialogProps) {
  const workspace = useWorkspace();
  return (
    <NewLiabilityFamilyPicker
      locale={locale}
      items={familyChoices(allLiabilityFamilies, locale)}
      onCancel={close}
      onSelect={(family: LiabilityFamily) => {
        close();
        workspace.openDialog(entitySlots.editor, { kind: "liability", family } satisfies EntityDialogRequest);
      }}
    />
  );
}
