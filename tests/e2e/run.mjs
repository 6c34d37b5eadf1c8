// Runs every tests/e2e/*.e2e.mjs file. Each exports `tests`: a list of
// { name, run({ browser }) }. Prints one line per test and a closing count.
import { readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const only = process.argv[2];
const files = readdirSync(here)
  .filter((f) => f.endsWith(".e2e.mjs"))
  .filter((f) => !only || f.includes(only))
  .sort();
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
for (const file of files) {
  const { tests } = await import(pathToFileURL(join(here, file)).href);
  for (const test of tests) {
    const started = Date.now();
    try {
      await test.run({ browser });
      passed += 1;
      console.log(`ok   ${file} › ${test.name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL ${file} › ${test.name}\n     ${error?.stack ?? error}`);
    }
  }
}
await browser.close();
console.log(`e2e: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
