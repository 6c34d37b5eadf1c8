// Runs the situation benchmarks: the first render in Debian's Chromium with
// React's production build (built first: the module runner below switches
// the process to development mode), then the figures in Node (Vite's module
// runner loads the TypeScript).
//   node bench/workspace/situation.run.mjs
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";
import { runInChromium } from "./chromiumBench.mjs";

const renderText = await runInChromium(
  new URL("./situationPage.tsx", import.meta.url),
  "SituationBench",
  async (page) => {
    let text = await page.evaluate(() => window.SituationBench.formatRenderBenchmark(window.SituationBench.runRenderBenchmark()));
    if (process.argv.includes("--parts")) text += `\n${await page.evaluate(() => JSON.stringify(window.SituationBench.renderParts()))}`;
    return text;
  },
  { width: 1280, height: 900 },
);

const { module } = await runnerImport(fileURLToPath(new URL("./situationFigures.ts", import.meta.url)), { configFile: false, logLevel: "error" });
console.log(module.formatFiguresBenchmark(module.runFiguresBenchmark()));
console.log(renderText);
