// axe in Chromium over what a user reaches from the workspace: every page,
// the checks panel with an unread check, the ribbon with its groups collapsed
// and a group panel open, the compact menu, and the dialogs the ribbon opens.
// No serious or critical violation anywhere.
import { assertEqual, seriousViolations } from "./harness.mjs";
import { addUnconvertibleSecurity, withPortfolio } from "./ribbon.e2e.mjs";

async function noDialog(page) {
  await page.waitForFunction(() => document.querySelector('[role="dialog"], [role="alertdialog"]') === null, null, { timeout: 30000 });
}

/** Opens a dialog with `open`, checks the page with it, and closes it with Escape. */
async function checkDialog(page, found, name, open) {
  try {
    await open();
  } catch (error) {
    await page.screenshot({ path: `/tmp/a11y-${name.replace(/\W+/g, "-")}.png` });
    throw new Error(`${name}: ${error.message.split("\n")[0]}`);
  }
  await page.locator('[role="dialog"], [role="alertdialog"]').last().waitFor();
  await page.waitForTimeout(100);
  for (const violation of await seriousViolations(page)) found.push(`${name}: ${violation}`);
  for (let i = 0; i < 3 && (await page.locator('[role="dialog"], [role="alertdialog"]').count()) > 0; i += 1) await page.keyboard.press("Escape");
  await noDialog(page);
}

export const tests = [
  {
    name: "axe finds no serious or critical violation on the pages, panels, menus and dialogs of the workspace",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        const found = [];
        await addUnconvertibleSecurity(page);
        // Ten unconvertible currencies: the cards below the panel's fold stay unread, with their unread dot.
        await page.evaluate(() => {
          const currencies = ["USD", "GBP", "CHF", "JPY", "CAD", "AUD", "SEK", "NOK", "DKK", "PLN"];
          window.__nestkeepWorkspace.updateDocument((document) => ({
            ...document,
            securitiesAssets: currencies.map((currency, index) => ({ ...document.securitiesAssets[0], id: `sec-${index}`, name: `Share ${currency}`, currency })),
            exchangeRates: Object.fromEntries(currencies.map((from) => [`${from}_EUR`, { from, to: "EUR", rate: 0, updatedAt: new Date().toISOString() }])),
          }));
        });
        await page.locator('.modern-ribbon [data-command="portfolio-checks"]').click();
        await page.locator("#workspace-checks-panel .portfolio-check.is-unread .portfolio-check-unread-dot").first().waitFor();
        for (const violation of await seriousViolations(page)) found.push(`checks panel: ${violation}`);

        // Every page of the desktop navigation.
        const pages = await page.locator(".desktop-navigation-items > li > button").allInnerTexts();
        for (let index = 0; index < pages.length; index += 1) {
          await page.locator(".desktop-navigation-items > li > button").nth(index).click();
          await page.waitForTimeout(400);
          for (const violation of await seriousViolations(page)) found.push(`page ${pages[index].trim()}: ${violation}`);
        }

        // The dialogs of the ribbon's commands and menus.
        const ribbon = (id) => page.locator(`.modern-ribbon [data-command="${id}"]`);
        for (const id of ["properties", "settings", "new-investment-goal"]) await checkDialog(page, found, id, () => ribbon(id).click());
        for (const [menu, count] of [["organization", 2], ["new-asset", 8], ["new-liability", 2]]) {
          for (let index = 0; index < count; index += 1) {
            await checkDialog(page, found, `${menu} #${index + 1}`, async () => {
              await ribbon(menu).click();
              await page.getByRole("menuitem").nth(index).click();
            });
          }
        }
        await page.getByRole("tab", { name: "Help" }).click();
        for (const id of ["about", "problem-report"]) {
          if ((await ribbon(id).count()) > 0) await checkDialog(page, found, id, () => ribbon(id).click());
        }
        await page.getByRole("tab", { name: "Home" }).click();

        // The ribbon with its groups collapsed, one group's panel open.
        // A narrow window with a large default font size, so that groups collapse.
        await page.evaluate(() => (document.documentElement.style.fontSize = "24px"));
        await page.setViewportSize({ width: 780, height: 800 });
        await page.waitForTimeout(300);
        const toggle = page.locator('.ribbon-adaptive-group[data-collapsed="true"] > .ribbon-group-toggle').first();
        // The Monitoring toggle reads "{group} · {status}".
        const monitoring = page.locator('[data-ribbon-group="monitoring"] > .ribbon-group-toggle');
        assertEqual(await monitoring.getAttribute("aria-label"), "Monitoring · Checks — 10 active, 10 unread — Calculation error".replace("10 unread", `${await page.evaluate(() => document.querySelectorAll(".portfolio-check.is-unread").length)} unread`), "Monitoring toggle");
        await toggle.click();
        await page.locator('.ribbon-adaptive-group[data-open="true"]').waitFor();
        for (const violation of await seriousViolations(page)) found.push(`collapsed ribbon: ${violation}`);
        await page.keyboard.press("Escape");
        await page.evaluate(() => (document.documentElement.style.fontSize = ""));

        // The compact navigation and its menu.
        await page.setViewportSize({ width: 600, height: 800 });
        await page.waitForTimeout(300);
        for (const violation of await seriousViolations(page)) found.push(`compact layout: ${violation}`);
        await page.getByRole("button", { name: "Menu", exact: true }).click();
        await page.getByRole("dialog", { name: "Menu" }).waitFor();
        for (const violation of await seriousViolations(page)) found.push(`compact menu: ${violation}`);
        await page.keyboard.press("Escape");
        assertEqual(found, [], "serious or critical violations");
      }),
  },
];
