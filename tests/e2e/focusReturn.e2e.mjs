// Where the keyboard focus goes when a dialog closes, in Chromium as a user
// meets it: back to the control that opened the dialog (the Operations button
// of a portfolio row for its balance operations, the row's Actions button for
// the update centre's prompts, the button inside a dialog for the dialog it
// opened, the budget's add button for its income dialog), and never to the
// page body, not even after Create portfolio.
import { assert, assertEqual, fixtureScript, pageToday } from "./harness.mjs";
import { withPortfolio } from "./ribbon.e2e.mjs";

const updatesFixture = fixtureScript("tests/e2e/pages/updates-fixture.ts", "NestkeepUpdates");
const budgetFixture = fixtureScript("tests/e2e/pages/budget-fixture.ts", "NestkeepBudgetFixture");

/** What has the focus: its tag, its class, its accessible name or text, and the row it sits in. */
const focused = (page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    if (active === null || active === document.body) return "the page body";
    const name = active.getAttribute("aria-label") ?? active.textContent.trim().replace(/\s+/g, " ");
    const row = active.closest("[id^='asset-row-'], [data-schedule-id]");
    return `${active.tagName.toLowerCase()} "${name}"${row ? ` in ${row.id || row.dataset.scheduleId}` : ""}`;
  });

/** Waits for every dialog to close, then for the focus to settle (the return waits a frame). */
async function settled(page, dialogs = 0) {
  await page.waitForFunction((count) => document.querySelectorAll('[role="dialog"], [role="alertdialog"]').length === count, dialogs, { timeout: 30000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

export const tests = [
  {
    name: "closing a balance operation opened from a portfolio row's Operations menu gives the focus back to that button",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        await page.evaluate(() => {
          const stamp = new Date().toISOString();
          const account = (id, name) => ({
            id, name, supportId: "", accountType: "savings_account", currency: "USD", balance: 2500.5, interestRate: 1, createdAt: stamp, updatedAt: stamp,
          });
          window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, savingsAccountAssets: [account("a1", "Livret"), account("a2", "Joint")] }));
        });
        await page.evaluate(() => window.__nestkeepWorkspace.revealNewItem("savings", "a1"));
        const operations = page.locator("#asset-row-a1 .portfolio-row-operations");
        await operations.waitFor();
        for (const [choice, close] of [["Deposit", "Escape"], ["Withdrawal", "Cancel"], ["Transfer", "Escape"]]) {
          await operations.click();
          await page.getByRole("menu").getByRole("menuitem", { name: choice }).click();
          const dialog = page.getByRole("dialog").last();
          await dialog.waitFor();
          if (close === "Escape") await page.keyboard.press("Escape");
          else await dialog.getByRole("button", { name: "Cancel" }).click();
          await settled(page);
          assertEqual(await focused(page), 'button "Operations" in asset-row-a1', `after ${choice} closed with ${close}`);
        }
      }),
  },
  {
    name: "the update centre's confirm prompt, and the delete prompt over the schedule dialog, give the focus back to what opened them",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        await page.addScriptTag({ content: await updatesFixture() });
        const today = await pageToday(page);
        await page.evaluate((day) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepUpdates.updatesFixture(day)), today);
        await page.locator(".desktop-navigation-item").nth(4).click();
        const row = page.locator('[data-schedule-id="sch-t1"]');
        await row.waitFor();
        const actions = row.getByRole("button", { name: "Actions" });
        // The confirm prompt, cancelled with Escape and with its Cancel button.
        for (const close of ["Escape", "Cancel"]) {
          await actions.click();
          await page.getByRole("menu", { name: "Actions" }).getByRole("menuitem", { name: "Confirm update" }).click();
          const prompt = page.getByRole("dialog", { name: "Confirm update" });
          await prompt.waitFor();
          if (close === "Escape") await page.keyboard.press("Escape");
          else await prompt.getByRole("button", { name: "Cancel" }).click();
          await settled(page);
          assertEqual(await focused(page), 'button "Actions" in sch-t1', `after the confirm prompt closed with ${close}`);
        }
        // Edit, then Delete tracking: cancelling the prompt comes back to Delete tracking, closing the dialog to Actions.
        await actions.click();
        await page.getByRole("menu", { name: "Actions" }).getByRole("menuitem", { name: "Edit" }).click();
        const dialog = page.getByRole("dialog", { name: "Edit" });
        await dialog.waitFor();
        await dialog.getByRole("button", { name: "Delete tracking" }).click();
        const prompt = page.getByRole("dialog", { name: "Delete tracking" });
        await prompt.waitFor();
        await prompt.getByRole("button", { name: "Cancel" }).click();
        await settled(page, 1);
        assertEqual(await focused(page), 'button "Delete tracking"', "after the delete prompt closed over the schedule dialog");
        await page.keyboard.press("Escape");
        await settled(page);
        assertEqual(await focused(page), 'button "Actions" in sch-t1', "after the schedule dialog closed");
      }),
  },
  {
    name: "the budget's income dialog gives the focus back to the add button; Create portfolio leaves it on the new workspace",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        await page.addScriptTag({ content: await budgetFixture() });
        await page.evaluate(() => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepBudgetFixture.budgetFixture({})));
        await page.locator(".desktop-navigation").getByRole("button", { name: "Budget", exact: true }).click();
        const add = page.locator("#page-section-budget-account-a1 .budget-add-button");
        await add.waitFor();
        await add.click();
        await page.locator('#page-section-budget-account-a1 [data-choice="free_income"]').click();
        await page.getByRole("dialog").last().waitFor();
        await page.keyboard.press("Escape");
        await settled(page);
        assert((await focused(page)).startsWith('button "'), `focus after the income dialog: ${await focused(page)}`);
        assertEqual(await page.evaluate(() => document.activeElement?.classList.contains("budget-add-button") === true), true, `the add button has the focus (${await focused(page)})`);

        // A new portfolio from the ribbon, the open one left unsaved ("No" to saving it).
        await page.locator('.modern-ribbon [data-command="new-document"]').click();
        await page.locator(".unsaved-changes-dialog").getByRole("button", { name: "No", exact: true }).click();
        const create = page.getByRole("dialog", { name: "New portfolio" });
        await create.waitFor();
        await create.getByRole("button", { name: "Create portfolio" }).click();
        await settled(page);
        assert((await focused(page)) !== "the page body", "the focus is not left on the page body after Create portfolio from the ribbon");

        // From the welcome page, whose button goes away with it: the focus lands on the new workspace's page item.
        await page.locator('.modern-ribbon [data-command="close"]').click();
        const unsaved = page.locator(".unsaved-changes-dialog");
        await unsaved.waitFor({ timeout: 2000 }).then(() => unsaved.getByRole("button", { name: "No", exact: true }).click(), () => undefined);
        await page.getByRole("button", { name: "New portfolio" }).click();
        await page.getByRole("dialog", { name: "New portfolio" }).getByRole("button", { name: "Create portfolio" }).click();
        await settled(page);
        assertEqual(await focused(page), 'button "Situation"', "the focus after Create portfolio from the welcome page");
      }),
  },
];
