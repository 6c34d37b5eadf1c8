// Standard Base64 (RFC 4648, "+" and "/", "=" padding) for the bytes that
// cross the command bridge. Encoding always pads; decoding accepts only the
// canonical form: no white space, padding exactly where it belongs and no
// stray bits in the last symbol, as the back end's decoder does.

const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const decodeTable = (() => {
  const table = new Int16Array(256).fill(-1);
  for (let index = 0; index < alphabet.length; index += 1) table[alphabet.charCodeAt(index)] = index;
  return table;
})();

/** Standard padded Base64 of the bytes. */
export function bytesToBase64(bytes: Uint8Array): string {
  const parts: string[] = [];
  const chunk = 0x8000;
  for (let offset = 0; offset < bytes.length; offset += chunk) {
    parts.push(String.fromCharCode.apply(null, bytes.subarray(offset, offset + chunk) as unknown as number[]));
  }
  return btoa(parts.join(""));
}

/** Thrown for text that is not canonical standard Base64. */
export class Base64Error extends Error {
  constructor(message: string) {
    super(message);
    this.name = "Base64Error";
  }
}

/** The bytes of canonical standard Base64 text; fails with a `Base64Error` otherwise. */
export function base64ToBytes(text: string): Uint8Array {
  if (text.length % 4 !== 0) throw new Base64Error(`Invalid input length: ${text.length}`);
  const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
  const body = text.length - padding;
  for (let index = 0; index < body; index += 1) {
    const code = text.charCodeAt(index);
    if (code > 255 || decodeTable[code] < 0) {
      if (code === 0x3d) throw new Base64Error("Invalid padding");
      throw new Base64Error(`Invalid symbol ${code}, offset ${index}.`);
    }
  }
  if (padding > 0) {
    const last = decodeTable[text.charCodeAt(body - 1)];
    const strayBits = padding === 1 ? last & 0x03 : last & 0x0f;
    if (strayBits !== 0) throw new Base64Error(`Invalid last symbol ${text.charCodeAt(body - 1)}, offset ${body - 1}.`);
  }
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

/**
 * `base64ToBytes` in steps of `chunkChars` characters, `pause` awaited between
 * them, so that decoding a large document leaves the page responsive. The
 * same text gives the same bytes, and the same errors.
 */
export async function base64ToBytesInSteps(text: string, pause: () => Promise<void> | void, chunkChars = 1 << 20): Promise<Uint8Array> {
  const step = Math.max(4, chunkChars - (chunkChars % 4));
  if (text.length % 4 !== 0 || text.length <= step) return base64ToBytes(text);
  const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
  const bytes = new Uint8Array((text.length / 4) * 3 - padding);
  for (let offset = 0; offset < text.length; offset += step) {
    const chunk = text.slice(offset, offset + step);
    const last = offset + step >= text.length;
    // Padding belongs at the very end only.
    if (!last && chunk.charCodeAt(chunk.length - 1) === 0x3d) throw new Base64Error("Invalid padding");
    let decoded: Uint8Array;
    try {
      decoded = base64ToBytes(chunk);
    } catch (error) {
      if (!(error instanceof Base64Error)) throw error;
      throw new Base64Error(error.message.replace(/offset (\d+)\.$/, (_, at: string) => `offset ${Number(at) + offset}.`));
    }
    bytes.set(decoded, (offset / 4) * 3);
    if (!last) await pause();
  }
  return bytes;
}
