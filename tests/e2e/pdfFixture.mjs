// Small PDF documents made in the test: each page one content stream, with
// Helvetica as font F1. A page is its content text, or {content, filters}
// for a stream written through Flate filters.
import { deflateSync } from "node:zlib";

function streamOf(page) {
  if (typeof page === "string") return { data: Buffer.from(page, "latin1"), dictionary: "" };
  let data = Buffer.isBuffer(page.content) ? page.content : Buffer.from(page.content, "latin1");
  for (let layer = 0; layer < page.flateLayers; layer += 1) data = deflateSync(data, { level: 9 });
  const filters = Array.from({ length: page.flateLayers }, () => "/FlateDecode").join(" ");
  return { data, dictionary: page.flateLayers > 0 ? ` /Filter [${filters}]` : "" };
}

/** A small PDF of the given pages (Helvetica as F1). */
export function pdfOf(pages) {
  const objects = [Buffer.from("<< /Type /Catalog /Pages 2 0 R >>"), null, Buffer.from("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")];
  const kids = [];
  for (const page of pages) {
    const { data, dictionary } = streamOf(page);
    const stream = objects.length + 1;
    objects.push(Buffer.concat([Buffer.from(`<< /Length ${data.length}${dictionary} >>\nstream\n`), data, Buffer.from("\nendstream")]));
    kids.push(`${objects.length + 1} 0 R`);
    objects.push(Buffer.from(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents ${stream} 0 R >>`));
  }
  objects[1] = Buffer.from(`<< /Type /Pages /Kids [${kids.join(" ")}] /Count ${pages.length} >>`);
  const parts = [Buffer.from("%PDF-1.4\n")];
  let length = parts[0].length;
  const offsets = objects.map((body, index) => {
    const offset = length;
    const part = Buffer.concat([Buffer.from(`${index + 1} 0 obj\n`), body, Buffer.from("\nendobj\n")]);
    parts.push(part);
    length += part.length;
    return offset;
  });
  const xref = length;
  parts.push(
    Buffer.from(
      `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n${offsets.map((o) => `${String(o).padStart(10, "0")} 00000 n \n`).join("")}` +
        `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`,
    ),
  );
  return Buffer.concat(parts);
}

/** A page content stream that writes one line of text. */
export const textPage = (text) => `BT /F1 12 Tf 50 780 Td (${text}) Tj ET`;

/** One page of 25 million "q" operators: small on disk, endless for an extractor. */
export const stalledPdf = () => pdfOf([{ content: "q ".repeat(25_000_000), flateLayers: 1 }]);

/** One page whose content stream decodes, through two Flate filters, to `bytes` spaces. */
export const inflationBombPdf = (bytes) => pdfOf([{ content: Buffer.alloc(bytes, 0x20), flateLayers: 2 }]);
