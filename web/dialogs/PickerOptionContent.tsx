// The picture and text of one picker option: the none entry shows the Ban
// icon; others their picture, else their symbol in a badge, else their icon,
// else the Landmark icon.

import { AppIcon } from "./AppIcon";
import type { Artwork } from "./icons/artwork";
import { artworks } from "./icons/artworks";
import { isRenderableImageDataUrl } from "./pictures";

export interface PickerOption {
  /** The empty id is the "none" entry. */
  readonly id: string;
  readonly name: string;
  readonly details: string;
  readonly searchText: string;
  readonly isNone?: boolean;
  readonly disabled?: boolean;
  readonly imageDataUrl?: string;
  readonly symbol?: string;
  readonly icon?: Artwork;
  readonly hideDetails?: boolean;
  /** Tooltip of the details line; the details by default. */
  readonly detailsTitle?: string;
  /** A leading part of the details shown muted (a value still to be chosen). */
  readonly placeholderDetails?: string;
}

function OptionPicture({ option, compact }: { readonly option: PickerOption; readonly compact: boolean }) {
  const size = compact ? 18 : 20;
  let content;
  if (option.isNone) content = <AppIcon artwork={artworks.Ban} size={size} variant="semantic" />;
  else if (isRenderableImageDataUrl(option.imageDataUrl)) content = <img src={option.imageDataUrl} alt="" />;
  else if (option.symbol) content = <span className="picker-option-symbol">{option.symbol}</span>;
  else content = <AppIcon artwork={option.icon ?? artworks.Landmark} size={size} />;
  return <span className="picker-option-picture">{content}</span>;
}

function OptionDetails({ option }: { readonly option: PickerOption }) {
  const details = option.details;
  const title = option.detailsTitle ?? details;
  if (details === "") return <span className="picker-option-details">{"\u00a0"}</span>;
  const placeholder = option.placeholderDetails;
  if (placeholder && details.startsWith(placeholder)) {
    return (
      <span className="picker-option-details" title={title}>
        <span className="picker-option-placeholder">{placeholder}</span>
        {details.slice(placeholder.length)}
      </span>
    );
  }
  return (
    <span className="picker-option-details" title={title}>
      {details}
    </span>
  );
}

export function PickerOptionContent({ option, compact = false }: { readonly option: PickerOption; readonly compact?: boolean }) {
  const showDetails = !option.isNone && !option.hideDetails;
  return (
    <span className={`picker-option-content${compact ? " is-compact" : ""}`}>
      <OptionPicture option={option} compact={compact} />
      <span className="picker-option-text">
        <span className="picker-option-name" title={option.name}>
          {option.name}
        </span>
        {showDetails ? <OptionDetails option={option} /> : null}
      </span>
    </span>
  );
}
