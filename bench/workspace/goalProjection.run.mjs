// Runs the goal projection view benchmark in Debian's Chromium: the benchmark is
// built with Vite (React's production build) into one script and run in a
// blank page, so that both figures use the browser's own DOM.
//   node bench/workspace/goalProjection.run.mjs
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBrowser } from "../../tests/e2e/harness.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const result = await build({
  configFile: false,
  root,
  logLevel: "error",
  mode: "production",
  define: { "process.env.NODE_ENV": JSON.stringify("production") },
  build: {
    write: false,
    minify: true,
    lib: { entry: fileURLToPath(new URL("./goalProjection.tsx", import.meta.url)), formats: ["iife"], name: "GoalProjectionBench" },
  },
});
const output = (Array.isArray(result) ? result[0] : result).output;
const script = output.find((item) => item.type === "chunk").code;
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  // A page on localhost: a secure context, as the application's own page is (random UUIDs).
  await page.route("http://localhost/bench", (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html><html><body></body></html>" }));
  await page.goto("http://localhost/bench");
  await page.addScriptTag({ content: script });
  const text = await page.evaluate(() => window.GoalProjectionBench.formatGoalProjectionBenchmark(window.GoalProjectionBench.runGoalProjectionBenchmark()));
  console.log(text);
} finally {
  await browser.close();
}
