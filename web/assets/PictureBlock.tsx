// The picture of an entity: a drop zone with a preview, a hidden file chooser
// behind "Browse", "Remove image" and an error line. Files are reduced to a
// JPEG data URL before they reach the draft.

import { useId, useRef, useState, type DragEvent } from "react";
import { ImageOff } from "../dialogs/icons";
import { InputModalityHint } from "../dialogs/InputModalityHint";
import { isRenderableImageDataUrl } from "../dialogs/pictures";
import type { Locale } from "../i18n/locales";
import { firstImageFile, resizeImageFile } from "./pictures";
import { t } from "./texts";

export interface PictureBlockProps {
  readonly label: string;
  readonly touchHint: string;
  readonly pointerHint: string;
  readonly previewLabel: string;
  readonly browseLabel: string;
  readonly removeLabel: string;
  readonly errorText: string;
  readonly value: string;
  /** Strict blocks accept JPEG, PNG and WebP only. */
  readonly strict: boolean;
  readonly maxWidth: number;
  readonly maxHeight: number;
  readonly onChange: (dataUrl: string) => void;
}

export function PictureBlock({
  label,
  touchHint,
  pointerHint,
  previewLabel,
  browseLabel,
  removeLabel,
  errorText,
  value,
  strict,
  maxWidth,
  maxHeight,
  onChange,
}: PictureBlockProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const [dragging, setDragging] = useState(false);
  const [failed, setFailed] = useState(false);
  const labelId = useId();

  const take = async (file: File | undefined) => {
    if (file === undefined) {
      setFailed(true);
      return;
    }
    try {
      const dataUrl = await resizeImageFile(file, maxWidth, maxHeight, !strict);
      setFailed(false);
      onChange(dataUrl);
    } catch {
      setFailed(true);
    }
  };

  const onDragOver = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    setDragging(true);
  };

  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    setDragging(false);
    void take(firstImageFile(event.dataTransfer.files));
  };

  return (
    <div
      className={`picture-block wide${dragging ? " is-dragging" : ""}`}
      role="group"
      aria-labelledby={labelId}
      onDragOver={onDragOver}
      onDragLeave={() => setDragging(false)}
      onDrop={onDrop}
    >
      <div className="picture-preview">
        {isRenderableImageDataUrl(value) ? <img src={value} alt={previewLabel} /> : <ImageOff size={36} aria-label={previewLabel} />}
      </div>
      <div className="picture-block-text">
        <span id={labelId} className="field-label">
          <strong>{label}</strong>
        </span>
        <InputModalityHint touch={touchHint} finePointer={pointerHint} />
        {failed ? (
          <p className="field-error" role="alert">
            {errorText}
          </p>
        ) : null}
        <div className="picture-actions">
          <button type="button" onClick={() => inputRef.current?.click()}>
            {browseLabel}
          </button>
          {value !== "" ? (
            <button type="button" onClick={() => onChange("")}>
              {removeLabel}
            </button>
          ) : null}
        </div>
        <input
          ref={inputRef}
          className="hidden-file-input"
          type="file"
          tabIndex={-1}
          aria-hidden="true"
          accept={strict ? "image/jpeg,image/png,image/webp" : "image/*"}
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = "";
            if (file !== undefined) void take(file);
          }}
        />
      </div>
    </div>
  );
}

/** Families whose picture is a small square (a logo or an object photo). */
export type SquarePictureFamily = "crypto" | "otherAssets" | "preciousMetals" | "scpi";

/**
 * The square picture of a listed or movable asset: at most 500 x 500, any
 * image type the browser reads, with the family's own label, hint and
 * preview texts and the shared browse, remove and error texts.
 */
export function SquarePicture({
  locale,
  family,
  value,
  onChange,
}: {
  readonly locale: Locale;
  readonly family: SquarePictureFamily;
  readonly value: string;
  readonly onChange: (dataUrl: string) => void;
}) {
  return (
    <PictureBlock
      label={t(locale, `${family}.image`)}
      touchHint={t(locale, "fileInteraction.imageSelectSquare")}
      pointerHint={t(locale, `${family}.imageHint`)}
      previewLabel={t(locale, `${family}.imagePreview`)}
      browseLabel={t(locale, "realEstate.imageBrowse")}
      removeLabel={t(locale, "realEstate.imageRemove")}
      errorText={t(locale, "realEstate.imageError")}
      value={value}
      strict={false}
      maxWidth={500}
      maxHeight={500}
      onChange={onChange}
    />
  );
}
