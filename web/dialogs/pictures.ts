// Pictures are shown only from inline data URLs of the four raster types the
// documents store; anything else (remote addresses, SVG, scripts) is ignored.

const renderablePicture = /^data:image\/(png|jpeg|webp|gif);base64,[A-Za-z0-9+/]*={0,2}$/;

export function isRenderableImageDataUrl(value: unknown): value is string {
  return typeof value === "string" && renderablePicture.test(value);
}
