// An option row with a picture: the image, else the icon, else the Landmark
// icon, followed by the name and the details line (each with its full text as
// tooltip).

import { AppIcon } from "./AppIcon";
import type { Artwork } from "./icons/artwork";
import { artworks } from "./icons/artworks";
import { isRenderableImageDataUrl } from "./pictures";
import "./dialogs.css";

export interface AssetOptionPresentationProps {
  readonly imageDataUrl?: string;
  readonly icon?: Artwork;
  readonly name: string;
  readonly details: string;
  readonly compact?: boolean;
}

export function AssetOptionPresentation({ imageDataUrl, icon, name, details, compact = false }: AssetOptionPresentationProps) {
  const size = compact ? 18 : 20;
  return (
    <span className={`picker-option-content asset-option${compact ? " is-compact" : ""}`}>
      <span className="picker-option-picture">
        {isRenderableImageDataUrl(imageDataUrl) ? (
          <img src={imageDataUrl} alt="" />
        ) : (
          <AppIcon artwork={icon ?? artworks.Landmark} size={size} />
        )}
      </span>
      <span className="picker-option-text">
        <span className="picker-option-name" title={name}>
          {name}
        </span>
        <span className="picker-option-details" title={details}>
          {details === "" ? "\u00a0" : details}
        </span>
      </span>
    </span>
  );
}
