// Opening a document and showing its situation page with ten times as many
// owners, assets or supports, in Debian's Chromium (goal: at most 12x).
//   node bench/workspace/scaling.run.mjs [count]   (count defaults to 1000)
import { runInChromium } from "./chromiumBench.mjs";

const count = Number(process.argv[2] ?? 1000);
const text = await runInChromium(
  new URL("./scaling.tsx", import.meta.url),
  "ScalingBench",
  async (page) => page.evaluate(async (n) => window.formatScaling(await window.runScalingBenchmark(n)), count),
  { width: 1280, height: 900 },
);
console.log(text);
