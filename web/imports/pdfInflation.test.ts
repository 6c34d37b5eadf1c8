import { readFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { checkImportPdfInflation } from "./pdfInflation";

const mebibyte = 1 << 20;

/** A file with one stream object holding `data` under the given dictionary text. */
function pdfWith(dictionary: string, data: Uint8Array, extra = ""): Uint8Array {
  return Buffer.concat([
    Buffer.from(`%PDF-1.4\n${extra}4 0 obj\n<< /Length ${data.length} ${dictionary} >>\nstream\n`, "latin1"),
    data,
    Buffer.from("\nendstream\nendobj\n%%EOF\n", "latin1"),
  ]);
}

const spaces = (bytes: number) => Buffer.alloc(bytes, 0x20);
const deflated = (data: Uint8Array, layers: number) => {
  let current = Buffer.from(data);
  for (let layer = 0; layer < layers; layer += 1) current = deflateSync(current);
  return current;
};
const outcome = (bytes: Uint8Array, limit = 4 * mebibyte) =>
  checkImportPdfInflation(bytes, undefined, limit).then(
    () => "read",
    (error: Error) => error.message,
  );

describe("the decoded size of a PDF", () => {
  it.each([
    ["one Flate filter under the bound", "/Filter /FlateDecode", deflated(spaces(3 * mebibyte), 1), "read"],
    ["one Flate filter above the bound", "/Filter /FlateDecode", deflated(spaces(5 * mebibyte), 1), "IMPORT_SOURCE_LIMIT"],
    ["two Flate filters above the bound", "/Filter [/FlateDecode /FlateDecode]", deflated(spaces(5 * mebibyte), 2), "IMPORT_SOURCE_LIMIT"],
    ["abbreviated names", "/Filter [/Fl /Fl]", deflated(spaces(5 * mebibyte), 2), "IMPORT_SOURCE_LIMIT"],
    ["hexadecimal text before Flate", "/Filter [/AHx /Fl]", Buffer.from(deflated(spaces(5 * mebibyte), 1).toString("hex") + ">"), "IMPORT_SOURCE_LIMIT"],
    ["run lengths", "/Filter /RunLengthDecode", Buffer.from(Array.from({ length: 40_000 }, () => [129, 0x20]).flat().concat([128])), "IMPORT_SOURCE_LIMIT"],
    ["data after the end of the compressed stream", "/Filter [/FlateDecode /FlateDecode]", Buffer.concat([deflated(spaces(5 * mebibyte), 2), Buffer.from("\n junk")]), "IMPORT_SOURCE_LIMIT"],
    ["a filter held in a compressed object", "/Filter 9 0 R", deflated(spaces(5 * mebibyte), 2), "IMPORT_SOURCE_LIMIT"],
    ["an unfiltered stream", "", spaces(2 * mebibyte), "read"],
  ])("%s", async (_, dictionary, data, expected) => {
    expect(await outcome(pdfWith(dictionary, data))).toBe(expected);
  });

  it("counts every stream of the file together", async () => {
    const one = deflated(spaces(3 * mebibyte), 1);
    const two = Buffer.concat([pdfWith("/Filter /FlateDecode", one), pdfWith("/Filter /FlateDecode", one).subarray(9)]);
    expect(await outcome(two)).toBe("IMPORT_SOURCE_LIMIT");
  });

  it("reads a filter named by a reference to a plain object", async () => {
    const data = deflated(spaces(5 * mebibyte), 2);
    expect(await outcome(pdfWith("/Filter 9 0 R", data, "9 0 obj\n[/FlateDecode /FlateDecode]\nendobj\n"))).toBe("IMPORT_SOURCE_LIMIT");
  });

  it("reads the statement fixture and a damaged stream", async () => {
    expect(await outcome(readFileSync(join(__dirname, "fixtures", "statement-2p.pdf")))).toBe("read");
    expect(await outcome(pdfWith("/Filter /FlateDecode", Buffer.from("x\u0001garbage")))).toBe("read");
  });

  it("stops when cancelled", async () => {
    const controller = new AbortController();
    controller.abort();
    await expect(checkImportPdfInflation(pdfWith("", spaces(10)), controller.signal)).rejects.toThrow("AI_GENERATION_CANCELLED");
  });
});
