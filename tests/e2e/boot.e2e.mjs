// Page boot through the bridge host: locale before and after the settings
// step, concurrent settings updates, and the desktop/compact layouts.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, startBridgeHost } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

function settingsPath(dataDir) {
  return join(dataDir, "Programs", "Nestkeep", "settings.json");
}

async function withPage(browser, { settings, viewport } = {}, fn) {
  const dataDir = mkdtempSync(join(tmpdir(), "nestkeep-boot-"));
  if (settings !== undefined) {
    mkdirSync(dirname(settingsPath(dataDir)), { recursive: true });
    writeFileSync(settingsPath(dataDir), typeof settings === "string" ? settings : JSON.stringify(settings));
  }
  const host = await startBridgeHost({ dataDir });
  const context = await browser.newContext({ viewport: viewport ?? { width: 1280, height: 720 }, locale: "de-DE" });
  const page = await context.newPage();
  try {
    await fn(page, host, dataDir);
  } finally {
    await context.close();
    await host.stop();
  }
}

const settingsLoaded = (page) =>
  page.waitForSelector('[data-settings-loaded="true"]', { timeout: 15000 });

export const tests = [
  {
    name: "stored locale en gives an English page after a French start",
    run: ({ browser }) =>
      withPage(browser, { settings: { version: 7, locale: "en" } }, async (page, host) => {
        const initial = await (await fetch(host.url)).text();
        assert(/<html lang="fr"/.test(initial), "the start page is French");
        await page.goto(host.url);
        await settingsLoaded(page);
        await page.waitForFunction(() => document.documentElement.lang === "en");
      }),
  },
  {
    name: "a fresh data folder settles on the system locale of a supported language",
    run: ({ browser }) =>
      withPage(browser, {}, async (page, host) => {
        await page.goto(host.url);
        await settingsLoaded(page);
        const lang = await page.evaluate(() => document.documentElement.lang);
        assert(["fr", "de"].includes(lang), `unexpected lang ${lang}`);
      }),
  },
  {
    name: "a damaged settings file still boots and is not overwritten",
    run: ({ browser }) =>
      withPage(browser, { settings: "{ not json" }, async (page, host, dataDir) => {
        await page.goto(host.url);
        await settingsLoaded(page);
        await page.getByText("Nestkeep").filter({ visible: true }).first().waitFor();
        assertEqual(readFileSync(settingsPath(dataDir), "utf8"), "{ not json");
      }),
  },
  {
    name: "20 concurrent settings updates all reach the file",
    run: ({ browser }) =>
      withPage(browser, { settings: { version: 7, locale: "en" } }, async (page, host, dataDir) => {
        await page.goto(host.url);
        await settingsLoaded(page);
        await page.evaluate(async () => {
          const api = window.__nestkeepSettings;
          await Promise.all(
            Array.from({ length: 20 }, (_, i) =>
              api.updateAppSettings((s) => ({
                ...s,
                localAi: {
                  ...s.localAi,
                  modelSettings: { ...s.localAi.modelSettings, [`pack-${i}`]: { backend: "cpu" } },
                },
              })),
            ),
          );
        });
        const stored = JSON.parse(readFileSync(settingsPath(dataDir), "utf8"));
        const keys = Object.keys(stored.localAi?.modelSettings ?? {}).sort();
        assertEqual(keys.length, 20, "model settings kept");
        assertEqual(stored.locale, "en");
      }),
  },
  {
    name: "761x501 shows the desktop layout and 760 wide the compact one",
    run: async ({ browser }) => {
      mkdirSync(shots, { recursive: true });
      for (const [viewport, expected, file] of [
        [{ width: 761, height: 501 }, "desktop", "layout-761x501.png"],
        [{ width: 760, height: 720 }, "compact", "layout-760x720.png"],
        [{ width: 1024, height: 500 }, "compact", "layout-1024x500.png"],
      ]) {
        await withPage(browser, { viewport, settings: { version: 7, locale: "en" } }, async (page, host) => {
          await page.goto(host.url);
          await settingsLoaded(page);
          const layout = await page.evaluate(() => document.documentElement.dataset.layout);
          assertEqual(layout, expected, `${viewport.width}x${viewport.height}`);
          await page.screenshot({ path: join(shots, file) });
        });
      }
    },
  },
];
