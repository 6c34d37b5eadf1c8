// Runs the budget page benchmark in Debian's Chromium (React's production build).
//   node bench/workspace/budget.run.mjs [--parts] [--profile]
// --profile: 20 more month switches under Chromium's tracing and sampling
// profiler, then where their time went: the trace's main-thread events (style,
// layout, script, paint) and the functions with the most self time (run with
// NK_BENCH_NOMINIFY=1 to keep their names).
import { runInChromium } from "./chromiumBench.mjs";
import { profileInChromium } from "./chromiumProfile.mjs";

await runInChromium(new URL("./budgetPage.tsx", import.meta.url), "BudgetPageBench", async (page) => {
  console.log(await page.evaluate(async () => window.BudgetPageBench.formatBudgetPageBenchmark(await window.BudgetPageBench.runBudgetBenchmark())));
  if (process.argv.includes("--parts")) console.log(await page.evaluate(() => JSON.stringify(window.BudgetPageBench.budgetPageParts())));
  if (process.argv.includes("--profile")) {
    await page.evaluate(async () => {
      const bench = window.BudgetPageBench;
      const mounted = bench.mountBudgetPage();
      for (let round = 0; round < 2; round += 1) {
        await bench.afterFrames();
        mounted.switchMonth();
      }
      await bench.afterFrames();
      window.budgetSwitch = () => {
        mounted.switchMonth();
        void mounted.container.offsetHeight;
      };
    });
    console.log(await profileInChromium(page, () => page.evaluate(async () => {
      for (let round = 0; round < 20; round += 1) {
        window.budgetSwitch();
        await window.BudgetPageBench.afterFrames();
      }
    }), 20));
  }
});
