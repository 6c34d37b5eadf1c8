// The pickers that start a creation: which kind of asset, or which kind of
// loan. Options are sorted by their label in the interface language; the
// workspace opens the matching editor on a choice.

import type { ComponentType } from "react";
import type { ArtworkIconProps } from "../dialogs/AppIcon";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CrossMark } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { AssetFamily, Family, LiabilityFamily } from "../document/types";
import type { Locale } from "../i18n/locales";
import { labelCollator } from "./portfolio/compareRows";
import { familyIcons, familyKeyStems } from "./portfolio/familyArtwork";

export interface FamilyChoice<F extends Family = Family> {
  readonly family: F;
  /** The dialog family key ("savings", "realEstate", ...). */
  readonly key: string;
  readonly label: string;
  readonly description: string;
}

export const allAssetFamilies: readonly AssetFamily[] = [
  "savings",
  "cash_investments",
  "real_estate",
  "scpi",
  "securities",
  "crypto",
  "precious_metals",
  "other_assets",
];
export const allLiabilityFamilies: readonly LiabilityFamily[] = ["real_estate_loans", "personal_loans"];
/** The getting-started card's subsets. */
export const investmentFamilies: readonly AssetFamily[] = ["cash_investments", "securities", "scpi", "crypto"];
export const otherAssetFamilies: readonly AssetFamily[] = ["precious_metals", "other_assets"];

/** The choices for these families in the locale, sorted by label (base sensitivity). */
export function familyChoices<F extends Family>(families: readonly F[], locale: Locale): FamilyChoice<F>[] {
  const collator = labelCollator(locale);
  return families
    .map((family) => {
      const key = familyKeyStems[family];
      return { family, key, label: uiText(locale, `${key}.title`), description: uiText(locale, `assetFamilyDescription.${key}`) };
    })
    .sort((a, b) => collator.compare(a.label, b.label));
}

interface PickerProps<F extends Family> {
  readonly locale: Locale;
  readonly items: readonly FamilyChoice<F>[];
  readonly onSelect: (family: F) => void;
  readonly onCancel: () => void;
}

function FamilyPicker<F extends Family>({ locale, items, onSelect, onCancel, title, titleId, className }: PickerProps<F> & {
  readonly title: string;
  readonly titleId: string;
  readonly className: string;
}) {
  useDialogKeyboardShortcuts({ onCancel });
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId={titleId}
        title={title}
        className={className}
        onClose={onCancel}
        footer={
          <button type="button" onClick={onCancel}>
            <CrossMark size={18} />
            {uiText(locale, "common.cancel")}
          </button>
        }
      >
        <div className="family-picker-options">
          {items.map((item) => {
            const Icon: ComponentType<ArtworkIconProps> = familyIcons[item.family as Family];
            return (
              <button key={item.family} type="button" className="family-picker-option" data-family={item.key} onClick={() => onSelect(item.family)}>
                <Icon size={30} />
                <span>
                  <strong>{item.label}</strong>
                  <small>{item.description}</small>
                </span>
              </button>
            );
          })}
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}

export function NewAssetFamilyPicker(props: PickerProps<AssetFamily> & { readonly title?: string }) {
  return (
    <FamilyPicker
      {...props}
      title={props.title ?? uiText(props.locale, "assets.addNew")}
      titleId="new-asset-dialog-title"
      className="new-asset-dialog"
    />
  );
}

export function NewLiabilityFamilyPicker(props: PickerProps<LiabilityFamily>) {
  return (
    <FamilyPicker
      {...props}
      title={uiText(props.locale, "liabilities.addNew")}
      titleId="new-liability-dialog-title"
      className="new-asset-dialog new-liability-dialog"
    />
  );
}
