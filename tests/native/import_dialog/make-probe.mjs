// Bundles probe-entry.ts as one script and writes the probe the window runs.
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..", "..");
const [out] = process.argv.slice(2);
const result = await build({
  configFile: false,
  root,
  logLevel: "error",
  build: { write: false, minify: false, lib: { entry: join(here, "probe-entry.ts"), formats: ["iife"], name: "NestkeepImportDialogProbe" } },
});
const code = (Array.isArray(result) ? result : [result])[0].output[0].code;
const pdf = readFileSync(join(root, "web", "imports", "fixtures", "statement-2p.pdf")).toString("base64");
writeFileSync(out, `${code}\nreturn await NestkeepImportDialogProbe.probe(${JSON.stringify(pdf)});\n`);
