// Texts and layout a user reads in Chromium at the window's default 1280x720:
// counts with their singular, a loan's date in the locale's format, a long
// German navigation label kept whole, the budget's add menu and the
// properties dialog's step list inside the window, the goals chart's tooltip
// holding its text, the deposit dialog's boxes lined up, and the file
// encryption opened from the properties leaving a saved document saved.
import { join } from "node:path";
import { assert, assertEqual, fixtureScript } from "./harness.mjs";
import { withPortfolio } from "./ribbon.e2e.mjs";

const portfolioFixture = fixtureScript("tests/e2e/pages/portfolio-fixture.ts", "NestkeepFixture");
const budgetFixture = fixtureScript("tests/e2e/pages/budget-fixture.ts", "NestkeepBudgetFixture");
const viewport = { width: 1280, height: 720 };

async function household(page, patch = {}) {
  await page.addScriptTag({ content: await portfolioFixture() });
  await page.evaluate((extra) => window.__nestkeepWorkspace.updateDocument(() => ({ ...window.NestkeepFixture.portfolioFixture(), ...extra })), patch);
}

/** The parts of `element`'s text (its glyphs) that lie outside `box` (both DOMRect-like), in px. */
function outside(text, box) {
  return Math.max(0, box.left - text.left, text.right - box.right, box.top - text.top, text.bottom - box.bottom);
}

export const tests = [
  {
    name: "portfolio rows count one asset in the singular, and a loan's valuation date reads as every other date",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          await household(page, { voreviView: { groupBy: "depositary", sortOrder: "alpha_asc" } });
          await page.locator(".desktop-navigation-item").nth(3).click();
          await page.locator(".portfolio-cards").waitFor();
          // Every card open, so that its rows show their counts.
          for (const toggle of await page.locator('.section-card [aria-expanded="false"]').all()) await toggle.click().catch(() => undefined);
          const metrics = (await page.locator(".portfolio-row-metric").allTextContents()).map((text) => text.trim());
          assert(metrics.includes("1 asset") && metrics.includes("2 assets"), `a support row with one position and one with two: ${JSON.stringify(metrics)}`);
          assertEqual(metrics.filter((text) => /^1 (Supports|Assets|Liabilities)$/.test(text)), [], "no count of 1 in the plural");
          await page.evaluate(() => window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, voreviView: { ...document.voreviView, groupBy: "family" } })));
          await page.evaluate(() => window.__nestkeepWorkspace.revealNewItem("personal_loans", "l2"));
          const details = await page.locator("#asset-row-l2 .asset-row-details").textContent();
          assert(details.endsWith(" - 1/1/2026"), `the car loan's details: ${details}`);
        },
        { viewport },
      ),
  },
  {
    name: "the German navigation keeps its long page label whole inside the navigation, with the full label as title",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          const faults = await page.evaluate(() =>
            [...document.querySelectorAll(".desktop-navigation-item")].flatMap((item) => {
              const label = item.querySelector(".desktop-navigation-label");
              const range = document.createRange();
              range.selectNodeContents(label);
              const text = range.getBoundingClientRect();
              const nav = item.closest(".desktop-navigation").getBoundingClientRect();
              const box = item.getBoundingClientRect();
              const faults = [];
              if (text.right > Math.min(nav.right, box.right) + 0.5 || label.scrollWidth > label.clientWidth + 1) faults.push(`"${label.textContent}" is cut at the edge`);
              if (item.getAttribute("title") !== label.textContent) faults.push(`"${label.textContent}" has the title ${JSON.stringify(item.getAttribute("title"))}`);
              return faults;
            }),
          );
          assertEqual(faults, [], "navigation labels");
        },
        { viewport, locale: "de" },
      ),
  },
  {
    name: "at 1280x720 the budget's add menu stays inside the window and the properties dialog shows every step, in English and German",
    run: async ({ browser }) => {
      for (const locale of ["en", "de"]) {
        await withPortfolio(
          browser,
          async ({ page }) => {
            await page.addScriptTag({ content: await budgetFixture() });
            await page.evaluate(() => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepBudgetFixture.budgetFixture({})));
            await page.locator(".desktop-navigation-item").nth(5).click();
            await page.locator("#page-section-budget-account-a1 .budget-add-button").waitFor();
            for (const account of ["a1", "a2"]) {
              const add = page.locator(`#page-section-budget-account-${account} .budget-add-button`);
              // The button at the window's bottom edge, where a menu opening downwards would run off it.
              await add.evaluate((button) => button.scrollIntoView({ block: "end" }));
              await add.click();
              const menu = page.locator(`#page-section-budget-account-${account} .budget-add-popover`);
              await menu.waitFor();
              const box = await menu.boundingBox();
              const header = await page.evaluate(() => document.querySelector(".app-sticky-header").getBoundingClientRect().bottom);
              assert(box.y >= header && box.y + box.height <= viewport.height, `${locale} ${account}: the add menu lies at ${JSON.stringify(box)}, the header ends at ${header}`);
              const last = menu.locator(".budget-add-item").last();
              await last.scrollIntoViewIfNeeded();
              const item = await last.boundingBox();
              assert(item.y >= box.y - 0.5 && item.y + item.height <= box.y + box.height + 0.5, `${locale} ${account}: the last choice is inside the menu`);
              await page.keyboard.press("Escape");
            }
            await page.locator('.modern-ribbon [data-command="properties"]').click();
            const steps = page.locator(".sectioned-dialog-nav");
            await steps.waitFor();
            const fits = await steps.evaluate((nav) => ({ scroll: nav.scrollHeight, client: nav.clientHeight }));
            assert(fits.scroll <= fits.client + 1, `${locale}: the step list needs ${fits.scroll} px in ${fits.client} px`);
            await page.keyboard.press("Escape");
          },
          { viewport, locale },
        );
      }
    },
  },
  {
    name: "the goals chart's tooltip holds its lines inside its box, in German",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          const goal = {
            id: "g1", name: "A goal with a rather long name for its tooltip lines", type: "value", scopeType: "family", family: "savings", supportIds: [], assetRefs: [],
            targetValue: 50000, targetCurrency: "EUR", targetAllocationPercent: 0, targetMonthlyIncome: 0, targetDate: "", contributionMode: "fixed",
            plannedMonthlyInvestment: 500, incomeYieldMode: "scope", customAnnualIncomeYieldPercent: 0, excludeLiabilities: false, includeAnnualValuation: false,
            annualValuationPercent: 0, reinvestIncome: false, state: "active", createdAt: "2026-01-01T00:00:00.000Z",
          };
          await household(page, { investmentGoals: [goal] });
          await page.locator(".desktop-navigation-item").nth(6).click();
          const chart = page.locator(".time-series-chart-drawing").first();
          await chart.waitFor();
          await chart.scrollIntoViewIfNeeded();
          const box = await chart.boundingBox();
          const faults = [];
          for (const share of [0.2, 0.5, 0.8]) {
            await page.mouse.move(box.x + box.width * share, box.y + box.height * 0.5);
            const tooltip = page.locator(".time-series-chart-tooltip").first();
            if (!(await tooltip.isVisible().catch(() => false))) continue;
            const found = await tooltip.evaluate((element, measure) => {
              const outsideOf = new Function(`return ${measure}`)();
              const frame = element.getBoundingClientRect();
              return [...element.children].flatMap((line) => {
                const range = document.createRange();
                range.selectNodeContents(line);
                const spill = outsideOf(range.getBoundingClientRect(), frame);
                return spill > 0.5 ? [`"${line.textContent}" runs ${Math.round(spill)} px out`] : [];
              });
            }, outside.toString());
            faults.push(...found);
          }
          assertEqual(faults, [], "tooltip lines");
        },
        { viewport, locale: "de" },
      ),
  },
  {
    name: "the deposit dialog writes the current balance with its currency beside its box, each box inside its column",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          await household(page);
          await page.locator('.modern-ribbon [data-command="operations"]').click();
          await page.getByRole("menu").getByRole("menuitem", { name: "Deposit" }).click();
          const dialog = page.getByRole("dialog", { name: "Deposit" });
          await dialog.waitFor();
          await dialog.locator(".entity-multi-trigger").first().click();
          await dialog.getByRole("radio", { name: /^Épargne logement/ }).click();
          const current = dialog.getByLabel("Current balance");
          assertEqual(await current.inputValue(), "12,500.5", "the current balance's text");
          const layout = await dialog.evaluate((element) => {
            const grid = element.querySelector(".form-grid").getBoundingClientRect();
            const boxes = [...element.querySelectorAll(".form-grid .field")].map((field) => {
              const input = field.querySelector("input, button, [role='combobox']");
              const unit = field.querySelector(".field-with-action > span");
              return { label: field.querySelector("label, .field-label")?.textContent ?? "", input: input?.getBoundingClientRect().toJSON(), unit: unit?.getBoundingClientRect().toJSON(), unitText: unit?.textContent };
            });
            return { grid: grid.toJSON(), boxes };
          });
          const byLabel = (label) => layout.boxes.find((box) => box.label === label);
          const amount = byLabel("Amount deposited");
          const balance = byLabel("Current balance");
          const after = byLabel("Balance after deposit");
          assertEqual(balance.unitText, "EUR", "the current balance's currency");
          for (const box of [amount, balance, after]) {
            assert(box.unit.right <= layout.grid.right + 0.5, `${box.label}: its currency lies inside the form (${box.unit.right} > ${layout.grid.right})`);
          }
          assert(Math.abs(balance.input.height - amount.input.height) < 1, `the current balance's box is as high as the amount's (${balance.input.height} vs ${amount.input.height})`);
          assert(Math.abs(balance.input.top - after.input.top) < 1, `the current balance's box lines up with the balance after (${balance.input.top} vs ${after.input.top})`);
        },
        { viewport },
      ),
  },
  {
    name: "opening Encrypt from the properties of a saved portfolio leaves it saved",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page, folder, answer }) => {
          answer(`path=${join(folder, "family.nestkeep")}`);
          await page.keyboard.press("Control+s");
          await page.waitForFunction(() => document.querySelector(".ribbon-status-text")?.textContent === "Saved");
          await page.locator('.modern-ribbon [data-command="properties"]').click();
          const properties = page.getByRole("dialog", { name: "Portfolio properties" });
          await properties.getByRole("button", { name: "File encryption" }).click();
          await properties.getByRole("button", { name: /^Encrypt/ }).click();
          await page.getByRole("dialog").last().locator('input[type="password"]').first().waitFor();
          assertEqual(await page.locator(".ribbon-status-text").textContent(), "Saved", "the status with the encryption dialog open");
          assertEqual(await page.locator(".ribbon-status").getAttribute("data-dirty"), "false", "not marked unsaved");
        },
        { viewport },
      ),
  },
];
