// Bundles probe-entry.ts as one script and writes the probe the window runs.
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { inflationBombPdf, pdfOf, stalledPdf, textPage } from "../../e2e/pdfFixture.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..", "..");
const [out] = process.argv.slice(2);
const result = await build({
  configFile: false,
  root,
  logLevel: "error",
  build: { write: false, minify: false, lib: { entry: join(here, "probe-entry.ts"), formats: ["iife"], name: "NestkeepImportPdfProbe" } },
});
const code = (Array.isArray(result) ? result : [result])[0].output[0].code;
const fixture = (name) => readFileSync(join(root, "web", "imports", "fixtures", name)).toString("base64");
const hostile = {
  stalled: stalledPdf().toString("base64"),
  bomb: inflationBombPdf(256 << 20).toString("base64"),
  fifty: pdfOf(Array.from({ length: 50 }, (_, i) => textPage(`Page ${i + 1} `.repeat(40)))).toString("base64"),
};
writeFileSync(
  out,
  `${code}\nreturn await NestkeepImportPdfProbe.probe(${JSON.stringify(fixture("statement-2p.pdf"))}, ${JSON.stringify(fixture("screenshot.png"))}, ${JSON.stringify(hostile)});\n`,
);
