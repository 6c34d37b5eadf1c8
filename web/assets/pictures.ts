// Pictures chosen or dropped in the entity dialogs, and pictures returned by
// the catalogue lookups: reduced to fit a box (never enlarged), painted on
// white and encoded as JPEG data URLs.

export const jpegQuality = 0.88;

const strictTypes: ReadonlySet<string> = new Set(["image/jpeg", "image/png", "image/webp"]);
const imageNamePattern = /\.(jpe?g|png|webp|gif|bmp|svg)$/i;

export interface FileLike {
  readonly type: string;
  readonly name: string;
}

/** Strict: JPEG, PNG or WebP only. Lenient: any image type, or an image file name when the type is unknown. */
export function isAcceptedImageFile(file: FileLike, lenient: boolean): boolean {
  if (!lenient) return strictTypes.has(file.type);
  if (file.type !== "") return file.type.startsWith("image/");
  return imageNamePattern.test(file.name);
}

/** The first image of a dropped list, or undefined. */
export function firstImageFile<F extends FileLike>(files: ArrayLike<F> | null | undefined): F | undefined {
  if (files === null || files === undefined) return undefined;
  for (let index = 0; index < files.length; index += 1) {
    const file = files[index];
    if (file.type.startsWith("image/") || (file.type === "" && imageNamePattern.test(file.name))) return file;
  }
  return undefined;
}

/** The output size: each side times min(1, maxWidth / width, maxHeight / height), rounded, at least 1. */
export function fittedSize(width: number, height: number, maxWidth: number, maxHeight: number): { width: number; height: number } {
  const scale = Math.min(1, maxWidth / width, maxHeight / height);
  return {
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

function loadImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("Image load failed"));
    image.src = url;
  });
}

function encodeOnWhite(image: HTMLImageElement, maxWidth: number, maxHeight: number): string {
  const { width, height } = fittedSize(image.naturalWidth || image.width, image.naturalHeight || image.height, maxWidth, maxHeight);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (context === null) throw new Error("Canvas unavailable");
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, width, height);
  context.drawImage(image, 0, 0, width, height);
  return canvas.toDataURL("image/jpeg", jpegQuality);
}

/** A picture file reduced to fit within maxWidth x maxHeight, as a JPEG data URL. */
export async function resizeImageFile(file: File, maxWidth = 1920, maxHeight = 1080, lenient = false): Promise<string> {
  if (!isAcceptedImageFile(file, lenient)) throw new Error("Unsupported image format");
  const url = URL.createObjectURL(file);
  try {
    const image = await loadImage(url);
    return encodeOnWhite(image, maxWidth, maxHeight);
  } finally {
    URL.revokeObjectURL(url);
  }
}

/** The same for a picture address (the data URLs of the catalogue lookups). */
export async function resizeImageUrl(url: string, maxWidth: number, maxHeight: number): Promise<string> {
  // Only inline pictures are drawn: a remote address is never fetched from here.
  if (typeof url !== "string" || !url.startsWith("data:image/")) throw new Error("Image load failed");
  const image = await loadImage(url);
  return encodeOnWhite(image, maxWidth, maxHeight);
}
