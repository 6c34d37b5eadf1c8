// Runs the portfolio page benchmark in Debian's Chromium (React's production build).
//   node bench/workspace/portfolio.run.mjs [--parts] [--profile]
// --profile also records Chromium's sampling profile of 40 keystrokes (the
// function `runKeystroke` holds exactly what the benchmark times) into
// build/portfolio-keystroke.cpuprofile, for the DevTools' Performance panel;
// with NK_BENCH_NOMINIFY=1 its functions keep their names.
import { mkdirSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { runInChromium } from "./chromiumBench.mjs";

await runInChromium(new URL("./portfolioPage.tsx", import.meta.url), "PortfolioBench", async (page) => {
  console.log(await page.evaluate(() => window.PortfolioBench.formatPortfolioBenchmark(window.PortfolioBench.runPortfolioBenchmark())));
  if (process.argv.includes("--parts")) console.log(await page.evaluate(() => JSON.stringify(window.PortfolioBench.keystrokeParts())));
  if (process.argv.includes("--profile")) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 50 });
    await cdp.send("Profiler.start");
    const mean = await page.evaluate(() => window.PortfolioBench.profileKeystrokes(40));
    const { profile } = await cdp.send("Profiler.stop");
    const path = fileURLToPath(new URL("../../build/portfolio-keystroke.cpuprofile", import.meta.url));
    mkdirSync(fileURLToPath(new URL("../../build", import.meta.url)), { recursive: true });
    writeFileSync(path, JSON.stringify(profile));
    console.log(`profile of 40 keystrokes (${mean.toFixed(1)} ms each under the profiler): ${path}`);
  }
});
