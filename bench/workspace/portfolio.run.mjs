// Runs the portfolio page benchmark in Debian's Chromium (React's production build).
//   node bench/workspace/portfolio.run.mjs [--parts]
import { runInChromium } from "./chromiumBench.mjs";

await runInChromium(new URL("./portfolioPage.tsx", import.meta.url), "PortfolioBench", async (page) => {
  console.log(await page.evaluate(() => window.PortfolioBench.formatPortfolioBenchmark(window.PortfolioBench.runPortfolioBenchmark())));
  if (process.argv.includes("--parts")) console.log(await page.evaluate(() => JSON.stringify(window.PortfolioBench.keystrokeParts())));
});
