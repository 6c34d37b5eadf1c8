// Runs a page benchmark in Debian's Chromium: the module `entry` (a URL) is
// built with Vite (React's production build) into one script that sets the
// global `name` (its `loadTexts()` awaited when it has one), loaded into a blank page on localhost (a secure context, as
// the application's own page is), and handed to `measure(page)`.
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBrowser } from "../../tests/e2e/harness.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));

export async function runInChromium(entry, name, measure, viewport = { width: 1280, height: 800 }) {
  const result = await build({
    configFile: false,
    root,
    logLevel: "error",
    mode: "production",
    // NK_BENCH_NOMINIFY=1 keeps the functions named in a profile.
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: { write: false, minify: process.env.NK_BENCH_NOMINIFY ? false : true, lib: { entry: fileURLToPath(entry), formats: ["iife"], name } },
  });
  const output = (Array.isArray(result) ? result[0] : result).output;
  const script = output.find((item) => item.type === "chunk").code;
  // The page's own styles (the library build emits them apart from the script), so that layout costs what it does in the application.
  const styles = output.filter((item) => item.type === "asset" && item.fileName.endsWith(".css")).map((item) => String(item.source));
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport });
    page.on("pageerror", (error) => console.log("pageerror:", error.message));
    await page.route("http://localhost/bench", (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html><html><body></body></html>" }));
    await page.goto("http://localhost/bench");
    for (const content of styles) await page.addStyleTag({ content });
    await page.addScriptTag({ content: script });
    // The page loads its locale texts on demand; a module that renders texts exports `loadTexts`.
    await page.evaluate((global) => window[global].loadTexts?.(), name);
    return await measure(page);
  } finally {
    await browser.close();
  }
}
