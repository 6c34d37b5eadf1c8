// Bundles probe-entry.ts as one script and writes the probe the window runs.
import { writeFileSync } from "node:fs";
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
  define: { "process.env.NODE_ENV": JSON.stringify("production") },
  build: { write: false, minify: false, lib: { entry: join(here, "probe-entry.ts"), formats: ["iife"], name: "NestkeepImportReviewProbe" } },
});
const code = (Array.isArray(result) ? result : [result])[0].output[0].code;
writeFileSync(out, `${code}\nreturn await NestkeepImportReviewProbe.probe();\n`);
