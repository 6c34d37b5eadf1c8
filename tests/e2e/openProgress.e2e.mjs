// Opening a large document in the workspace shows its reading progress: the
// generated household document of the benchmarks (at a tenth of its size)
// opened through "Open a file", the dialog answered by the bridge host's test
// seam. The indicator shows percentages while the file is read and is gone
// once the document's page shows; an open that fails takes it away as well.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";
import { assert, assertEqual, startBridgeHost, waitForStart } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");

/** Records every percentage the indicator paints. */
function watchIndicator() {
  const shown = [];
  window.__openProgressShown = shown;
  new MutationObserver(() => {
    const bar = document.querySelector('[data-testid="open-progress"] progress');
    if (bar !== null && shown.at(-1) !== bar.value) shown.push(bar.value);
  }).observe(document.body, { subtree: true, childList: true, attributes: true });
}

export const tests = [
  {
    name: "opening a large document shows its progress until the page shows; a damaged file takes it away too",
    run: async ({ browser }) => {
      const folder = mkdtempSync(join(tmpdir(), "nestkeep-open-progress-"));
      try {
        const { module } = await runnerImport(join(root, "bench/files/container.ts"), { configFile: false, logLevel: "error" });
        const bytes = await module.largeContainerBytes(0.1);
        const large = join(folder, "large.nestkeep");
        writeFileSync(large, bytes);
        const damaged = join(folder, "damaged.nestkeep");
        writeFileSync(damaged, bytes.subarray(0, Math.floor(bytes.length / 2)));
        const dataDir = join(folder, "data");
        mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
        writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale: "en" }));
        const answers = join(folder, "dialog-answers.txt");
        writeFileSync(answers, `path=${damaged}\npath=${large}\n`);
        const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: answers } });
        const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
        try {
          const page = await context.newPage();
          await page.setExtraHTTPHeaders({ "Accept-Encoding": "identity" });
          const errors = [];
          page.on("pageerror", (error) => errors.push(error.message));
          await page.goto(host.url);
          await waitForStart(page);
          await page.evaluate(watchIndicator);

          // The damaged file: the open error, and no indicator left behind.
          await page.getByRole("button", { name: "Open a file" }).click();
          const failure = page.getByRole("dialog", { name: "Unable to open this file" });
          await failure.waitFor({ timeout: 30000 });
          assertEqual(await page.locator('[data-testid="open-progress"]').count(), 0, "indicator after the failed open");
          await failure.getByRole("button").first().click();
          await failure.waitFor({ state: "detached" });

          await page.evaluate(() => window.__openProgressShown.splice(0));
          await page.getByRole("button", { name: "Open a file" }).click();
          const status = page.getByRole("status").filter({ hasText: "Opening the portfolio…" });
          await status.waitFor({ timeout: 30000 });
          await page.screenshot({ path: join(shots, "open-progress.png") });
          assert(/^Opening the portfolio… \d{1,3}%$/.test(await status.textContent()), "the status text with its percentage");
          await page.waitForSelector(".ribbon-status-text", { timeout: 60000 });
          assertEqual(await page.locator('[data-testid="open-progress"]').count(), 0, "indicator once the document is open");
          const shown = await page.evaluate(() => window.__openProgressShown);
          assert(shown.length >= 2, `progress shown as it goes (${JSON.stringify(shown)})`);
          assert(shown.every((value, index) => value >= 0 && value <= 100 && (index === 0 || value > shown[index - 1])), `rising percentages ${JSON.stringify(shown)}`);
          assertEqual(errors, [], "page errors");
        } finally {
          await context.close();
          await host.stop();
        }
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
