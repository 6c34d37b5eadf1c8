import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import {
  readClipboardImage,
  decodeImportText,
  importAcceptList,
  maximumImportSourceBytes,
  readImportSource,
  validateImportText,
  type ImageSizeReader,
  type ImportFileLike,
} from "./importSource";

const fixture = (name: string) => new Uint8Array(readFileSync(join(__dirname, "fixtures", name)));

function file(bytes: Uint8Array | number, name?: string, type = ""): ImportFileLike {
  const size = typeof bytes === "number" ? bytes : bytes.length;
  return {
    size,
    type,
    name,
    arrayBuffer: async () => (typeof bytes === "number" ? new ArrayBuffer(bytes) : bytes.slice().buffer),
  };
}

const png = (width: number, height: number) => ({ bytes: new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a]), width, height });
const sizeOf =
  (width: number, height: number): ImageSizeReader =>
  async () => ({ width, height });

async function codeOf(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
    return "resolved";
  } catch (error) {
    return (error as Error).message;
  }
}

describe("the fixtures", () => {
  it("reads the French broker CSV without its BOM, keeping CRLF, semicolons and narrow no-break spaces", async () => {
    const source = await readImportSource(file(fixture("broker-fr.csv"), "export-portefeuille.csv", "text/csv"));
    expect(source.kind).toBe("text");
    if (source.kind !== "text") return;
    expect(source.format).toBe("csv");
    expect(source.text.startsWith("Libellé;ISIN;")).toBe(true);
    expect(source.text).toContain("\r\n");
    expect(source.text).toContain("Air Liquide;FR0000120073;35;142,80;168,34;5\u202f891,90;EUR");
  });

  it.each([
    ["savings-1252.ofx", "Intérêts créditeurs"],
    ["broker-ofx2.ofx", "Intérêts réinvestis"],
  ])("reads %s with its accents", async (name, text) => {
    const source = await readImportSource(file(fixture(name), name));
    expect(source.kind === "text" && source.text.includes(text)).toBe(true);
  });

  it("refuses the windows-1252 OFX bytes under a .txt name", async () => {
    expect(await codeOf(readImportSource(file(fixture("savings-1252.ofx"), "savings.txt")))).toBe("IMPORT_TEXT_INVALID");
  });

  it("reads the PNG and JPEG screenshots as images of their declared kind, unchanged", async () => {
    for (const [name, type] of [["screenshot.png", "image/png"], ["screenshot.jpg", "image/jpeg"]]) {
      const bytes = fixture(name);
      const source = await readImportSource(file(bytes, name.toUpperCase()), undefined, { imageSize: sizeOf(1040, 420) });
      expect(source.kind).toBe("image");
      if (source.kind !== "image") continue;
      expect(source.image).toMatchObject({ mimeType: type, width: 1040, height: 420 });
      expect(Buffer.from(source.image.dataBase64, "base64").equals(Buffer.from(bytes))).toBe(true);
    }
  });
});

describe("readImportSource", () => {
  it.each([
    [file(0, "a.csv"), "IMPORT_SOURCE_INVALID"],
    [file(maximumImportSourceBytes + 1, "a.csv"), "IMPORT_SOURCE_LIMIT"],
    [file(new TextEncoder().encode("x"), "report.docx"), "IMPORT_SOURCE_INVALID"],
    [file(png(10, 10).bytes, "scan.png", "image/jpeg"), "IMPORT_IMAGE_INVALID"],
    [file(new TextEncoder().encode("not an image"), "photo.webp"), "IMPORT_IMAGE_INVALID"],
    [file(new TextEncoder().encode("%PDX-1.4"), "statement.pdf"), "IMPORT_PDF_INVALID"],
  ])("refuses %#", async (input, code) => {
    expect(await codeOf(readImportSource(input, undefined, { imageSize: sizeOf(10, 10), pdf: async () => { throw new Error("broken"); } }))).toBe(code);
  });

  it("reads a file of exactly 5 MiB, and one named exactly csv as CSV", async () => {
    const bytes = new Uint8Array(maximumImportSourceBytes);
    bytes.set(png(1, 1).bytes);
    expect((await readImportSource(file(bytes, "big.png"), undefined, { imageSize: sizeOf(800, 600) })).bytes).toBe(maximumImportSourceBytes);
    expect((await readImportSource(file(new TextEncoder().encode("a;b"), "csv"))).format).toBe("csv");
  });

  it("checks the image's sides: 4096 x 4096 passes, 4097 x 10 is refused, and a pasted image has no name", async () => {
    const pasted = { size: 6, type: "image/png", arrayBuffer: async () => png(1, 1).bytes.slice().buffer };
    expect(await readImportSource(pasted, undefined, { imageSize: sizeOf(4096, 4096) })).toMatchObject({ name: "", format: "image" });
    expect(await codeOf(readImportSource(pasted, undefined, { imageSize: sizeOf(4097, 10) }))).toBe("IMPORT_IMAGE_INVALID");
  });

  it("keeps import codes of the PDF reader, maps any other failure, and reports a cancelled read as cancelled", async () => {
    const pdf = file(new TextEncoder().encode("%PDF-1.4"), "s.pdf");
    expect(await codeOf(readImportSource(pdf, undefined, { pdf: async () => { throw new Error("IMPORT_PDF_IMAGE"); } }))).toBe("IMPORT_PDF_IMAGE");
    expect(await codeOf(readImportSource(pdf, undefined, { pdf: async () => { throw new TypeError("x is undefined"); } }))).toBe("IMPORT_PDF_INVALID");
    const controller = new AbortController();
    const reading = readImportSource(pdf, controller.signal, {
      pdf: async () => {
        controller.abort();
        throw new Error("IMPORT_PDF_INVALID");
      },
    });
    expect(await codeOf(reading)).toBe("AI_GENERATION_CANCELLED");
  });

  it("offers the picker the image types and the extensions in order", () => {
    expect(importAcceptList).toBe("image/png,image/jpeg,image/webp,.png,.jpg,.jpeg,.webp,.csv,.tsv,.txt,.ofx,.pdf");
  });
});

describe("decodeImportText", () => {
  const utf16le = (text: string, bom: boolean) => {
    const body = Buffer.from(text, "utf16le");
    return new Uint8Array(bom ? Buffer.concat([Buffer.from([0xff, 0xfe]), body]) : body);
  };
  it.each([
    ["UTF-16LE with BOM", utf16le("Compte;Solde", true), "csv", "Compte;Solde"],
    ["UTF-16BE with BOM", new Uint8Array([0xfe, 0xff, 0x00, 0x41]), "txt", "A"],
    ["OFX CHARSET:1252", new Uint8Array([...Buffer.from("CHARSET: 1252\r\n<OFX>"), 0xe9]), "ofx", "CHARSET: 1252\r\n<OFX>é"],
    ["OFX XML windows-1252", new Uint8Array([...Buffer.from("<?xml version='1.0' encoding='Windows-1252'?><OFX>"), 0xe9]), "ofx", "<?xml version='1.0' encoding='Windows-1252'?><OFX>é"],
  ])("decodes %s", (_, bytes, format, text) => {
    expect(decodeImportText(bytes, format)).toBe(text);
  });

  it.each([
    ["UTF-16LE without BOM", utf16le("Compte", false), "csv"],
    ["0xE9 in a TXT file", new Uint8Array([0x61, 0xe9]), "txt"],
    ["a CHARSET line after <OFX>", new Uint8Array([...Buffer.from("<OFX>\nCHARSET:1252\n"), 0xe9]), "ofx"],
  ])("refuses %s", (_, bytes, format) => {
    expect(() => decodeImportText(bytes, format)).toThrow("IMPORT_TEXT_INVALID");
  });
});

describe("validateImportText", () => {
  it.each([
    ["a".repeat(200_000), undefined],
    ["a".repeat(200_001), "IMPORT_SOURCE_LIMIT"],
    ["page one\fpage two", undefined],
    ["a\u0000b", "IMPORT_TEXT_INVALID"],
    ["a\u000bb", "IMPORT_TEXT_INVALID"],
    ["a\ufffdb", "IMPORT_TEXT_INVALID"],
    [" \n\n\t ", "IMPORT_TEXT_INVALID"],
  ])("%#", (text, code) => {
    if (code === undefined) expect(validateImportText(text)).toBe(text);
    else expect(() => validateImportText(text)).toThrow(code);
  });
});

describe("readClipboardImage", () => {
  const item = (types: string[]) => ({ types, getType: async (type: string) => new Blob(["x"], { type }) });
  it("takes the first item offering an image, in the order png, jpeg, webp", async () => {
    const clipboard = { read: async () => [item(["text/plain"]), item(["image/webp", "image/jpeg"])] as unknown as ClipboardItems };
    expect((await readClipboardImage(clipboard)).type).toBe("image/jpeg");
  });
  it.each([
    ["no image", { read: async () => [item(["text/html"])] as unknown as ClipboardItems }],
    ["a refused read", { read: async () => Promise.reject(new Error("NotAllowedError")) }],
    ["no clipboard", undefined],
  ])("refuses %s", async (_, clipboard) => {
    expect(await codeOf(readClipboardImage(clipboard))).toBe("IMPORT_CLIPBOARD_INVALID");
  });
});
