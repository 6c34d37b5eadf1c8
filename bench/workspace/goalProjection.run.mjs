// Runs the goal projection view benchmark in Debian's Chromium (React's production build).
//   node bench/workspace/goalProjection.run.mjs
import { runInChromium } from "./chromiumBench.mjs";

await runInChromium(new URL("./goalProjection.tsx", import.meta.url), "GoalProjectionBench", async (page) => {
  console.log(await page.evaluate(() => window.GoalProjectionBench.formatGoalProjectionBenchmark(window.GoalProjectionBench.runGoalProjectionBenchmark())));
});
