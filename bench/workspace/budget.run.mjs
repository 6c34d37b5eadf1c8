// Runs the budget page benchmark in Debian's Chromium (React's production build).
//   node bench/workspace/budget.run.mjs [--parts]
import { runInChromium } from "./chromiumBench.mjs";

await runInChromium(new URL("./budgetPage.tsx", import.meta.url), "BudgetPageBench", async (page) => {
  console.log(await page.evaluate(() => window.BudgetPageBench.formatBudgetPageBenchmark(window.BudgetPageBench.runBudgetBenchmark())));
  if (process.argv.includes("--parts")) console.log(await page.evaluate(() => JSON.stringify(window.BudgetPageBench.budgetPageParts())));
});
