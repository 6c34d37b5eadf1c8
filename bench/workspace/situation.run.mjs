// Runs the situation benchmarks: the first render in Debian's Chromium with
// React's production build (built first: the module runner below switches
// the process to development mode), then the figures in Node (Vite's module
// runner loads the TypeScript).
//   node bench/workspace/situation.run.mjs
import { fileURLToPath } from "node:url";
import { build, runnerImport } from "vite";
import { launchBrowser } from "../../tests/e2e/harness.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const result = await build({
  configFile: false,
  root,
  logLevel: "error",
  mode: "production",
  define: { "process.env.NODE_ENV": JSON.stringify("production") },
  build: { write: false, minify: true, lib: { entry: fileURLToPath(new URL("./situationPage.tsx", import.meta.url)), formats: ["iife"], name: "SituationBench" } },
});
const output = (Array.isArray(result) ? result[0] : result).output;
const script = output.find((item) => item.type === "chunk").code;
const browser = await launchBrowser();
let renderText;
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  page.on("pageerror", (error) => console.log("pageerror:", error.message));
  await page.route("http://localhost/bench", (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html><html><body></body></html>" }));
  await page.goto("http://localhost/bench");
  await page.addScriptTag({ content: script });
  renderText = await page.evaluate(() => window.SituationBench.formatRenderBenchmark(window.SituationBench.runRenderBenchmark()));
  if (process.argv.includes("--parts")) renderText += `\n${await page.evaluate(() => JSON.stringify(window.SituationBench.renderParts()))}`;
} finally {
  await browser.close();
}

const { module } = await runnerImport(fileURLToPath(new URL("./situationFigures.ts", import.meta.url)), { configFile: false, logLevel: "error" });
console.log(module.formatFiguresBenchmark(module.runFiguresBenchmark()));
console.log(renderText);
