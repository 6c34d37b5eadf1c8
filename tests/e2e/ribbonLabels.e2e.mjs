// The ribbon's labels in the fourteen languages at 1024, 1280 and 1600 px:
// no label's text runs into another's, and none spills out of its button or
// out of the ribbon. Each case leaves a screenshot of the ribbon under
// NESTKEEP_RIBBON_SHOTS (default build/screenshots/ribbon).
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assertEqual, ribbonSettled, startBridgeHost, waitForStart } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = process.env.NESTKEEP_RIBBON_SHOTS ?? join(root, "build", "screenshots", "ribbon");
const locales = ["fr", "en", "de", "it", "hr", "lt", "es", "pt", "nl", "pl", "ro", "cs", "sv", "da"];
const widths = [1024, 1280, 1600];

/**
 * Every visible label of the ribbon's shown tab with the box of its text
 * (the glyphs, not the element) and the box of the control it belongs to;
 * then the pairs of texts that intersect and the texts outside their control
 * or outside the ribbon's content.
 */
function labelFaults() {
  const content = document.querySelector(".ribbon-content");
  const area = content.getBoundingClientRect();
  const labels = [...content.querySelectorAll(".ribbon-command-label, .ribbon-command-detail, .ribbon-group-caption")]
    .filter((element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden")
    .map((element) => {
      const range = document.createRange();
      range.selectNodeContents(element);
      const text = range.getBoundingClientRect();
      const owner = element.closest("button") ?? element.closest(".ribbon-adaptive-group");
      return { name: element.textContent.trim(), text, owner: owner.getBoundingClientRect() };
    })
    .filter((label) => label.name !== "" && label.text.width > 0);
  const faults = [];
  const slack = 0.5;
  const overlaps = (a, b) => a.left < b.right - slack && b.left < a.right - slack && a.top < b.bottom - slack && b.top < a.bottom - slack;
  const inside = (a, b) => a.left >= b.left - slack && a.right <= b.right + slack && a.top >= b.top - slack && a.bottom <= b.bottom + slack;
  labels.forEach((label, index) => {
    if (!inside(label.text, label.owner)) faults.push(`"${label.name}" spills out of its control`);
    if (!inside(label.text, area)) faults.push(`"${label.name}" is cut off by the ribbon's edge`);
    for (const other of labels.slice(index + 1)) {
      if (overlaps(label.text, other.text)) faults.push(`"${label.name}" runs into "${other.name}"`);
    }
  });
  return faults;
}

async function checkLocale(browser, locale) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-ribbon-labels-"));
  const dataDir = join(folder, "data");
  mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
  writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale }));
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_SERVICE_ORIGIN: "https://127.0.0.1:1" } });
  const context = await browser.newContext({ viewport: { width: widths[0], height: 800 } });
  const page = await context.newPage();
  const found = [];
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.waitForFunction((expected) => document.documentElement.lang.startsWith(expected), locale);
    await page.locator(".welcome-create").click();
    const dialog = page.locator('[role="dialog"]');
    await dialog.locator('input[type="text"]').first().fill("Family");
    await dialog.locator(".primary-action").click();
    await dialog.waitFor({ state: "detached" });
    await page.locator("#page-section-situation").waitFor();
    // An unread error, so that the checks command shows its state and badge.
    await page.evaluate(() => {
      const stamp = new Date().toISOString();
      const share = {
        purchaseDate: "", id: "sec-1", supportId: "", symbol: "", importTicker: "", name: "Apple", currency: "USD", quantity: 1,
        purchasePrice: 10, currentValue: 10, netDividendsReceived: 0, yieldRate: 0, incomeFrequency: "quarterly",
        riskIndicator: 0, notes: "", createdAt: stamp, updatedAt: stamp,
      };
      window.__nestkeepWorkspace.updateDocument((document) => ({
        ...document,
        primaryCurrency: "EUR",
        securitiesAssets: [share],
        exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0, updatedAt: stamp } },
      }));
    });
    await page.locator('.modern-ribbon [data-command="portfolio-checks"].severity-error').waitFor({ timeout: 30000 }).catch(() => undefined);
    await page.evaluate(() => document.fonts.ready);
    for (const width of widths) {
      await page.setViewportSize({ width, height: 800 });
      // The layout settles on the resize observer's next frames.
      await ribbonSettled(page);
      mkdirSync(shots, { recursive: true });
      await page.locator(".modern-ribbon").screenshot({ path: join(shots, `${locale}-${width}.png`) });
      const density = await page.locator(".ribbon-home-content").getAttribute("data-density");
      for (const fault of await page.evaluate(labelFaults)) found.push(`${locale} ${width}px (${density}): ${fault}`);
      // The View tab on the portfolio page (grouping and the six sort orders) and the Help tab.
      await page.locator(".desktop-navigation-items > li > button").nth(3).click();
      for (const tab of ["view", "help"]) {
        await page.locator(`.ribbon-tab-list [data-tab="${tab}"]`).click();
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        for (const fault of await page.evaluate(labelFaults)) found.push(`${locale} ${width}px (${tab} tab): ${fault}`);
      }
      await page.locator('.ribbon-tab-list [data-tab="home"]').click();
      await page.locator(".desktop-navigation-items > li > button").nth(0).click();
    }
  } finally {
    await context.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
  return found;
}

export const tests = [
  {
    name: "no ribbon label overlaps another or spills out of its button in any of the 14 languages at 1024, 1280 and 1600 px",
    run: async ({ browser }) => {
      const faults = [];
      for (const locale of locales) faults.push(...(await checkLocale(browser, locale)));
      assertEqual(faults, [], "label faults");
    },
  },
];
