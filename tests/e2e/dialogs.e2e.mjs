// The dialog framework, form controls and icons, driven in Chromium on the
// hidden showcase page ("#showcase"). Also writes screenshots of the page at
// desktop and compact sizes into build/screenshots/.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, startBridgeHost, seriousViolations } from "./harness.mjs";

const screenshotDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");
const desktop = { width: 1280, height: 720 };
const compact = { width: 390, height: 844 };

async function withShowcase(browser, fn, { viewport = desktop, query = "" } = {}) {
  const host = await startBridgeHost();
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const consoleTexts = [];
  page.on("console", (message) => consoleTexts.push(message.text()));
  page.on("pageerror", (error) => consoleTexts.push(`pageerror: ${error.message}`));
  try {
    await page.goto(`${host.url}${query}#showcase`);
    await page.getByRole("heading", { name: "Dialogs, controls and icons" }).waitFor();
    await fn(page, consoleTexts);
  } finally {
    await context.close();
    await host.stop();
  }
}

const dialogs = (page) => page.locator('section[role="dialog"]');
const focusedText = (page) => page.evaluate(() => document.activeElement?.textContent?.trim() ?? "");
// Pickers give focus back on the next frame; wait for it rather than race it.
const waitForFocusText = (page, prefix) =>
  page.waitForFunction((text) => (document.activeElement?.textContent?.trim() ?? "").startsWith(text), prefix, { timeout: 30000 });

export const tests = [
  {
    name: "Escape closes only the top dialog, and an open picker before any dialog",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        await page.getByRole("button", { name: "Entity dialog" }).click();
        await dialogs(page).first().waitFor();
        await page.getByRole("dialog").getByRole("button", { name: "Message", exact: true }).click();
        await page.locator("#message-dialog-title").waitFor();
        assertEqual(await dialogs(page).count(), 2, "two dialogs open");
        await page.keyboard.press("Escape");
        await page.locator("#message-dialog-title").waitFor({ state: "detached" });
        assertEqual(await dialogs(page).count(), 1, "the entity dialog stays");

        // A picker popup takes Escape first; the dialog stays open.
        await page.locator("section[role=dialog]").getByRole("button", { name: /^Currency/ }).click();
        await page.getByRole("combobox", { name: "Search currencies" }).waitFor();
        await page.keyboard.press("Escape");
        await page.getByRole("combobox", { name: "Search currencies" }).waitFor({ state: "detached" });
        assertEqual(await dialogs(page).count(), 1, "Escape closed only the picker");
        await waitForFocusText(page, "EUR");

        // Enter in the picker's search picks a currency and never saves the dialog.
        await page.keyboard.press("ArrowDown");
        await page.keyboard.type("swiss franc");
        await page.keyboard.press("Enter");
        await page.getByRole("combobox", { name: "Search currencies" }).waitFor({ state: "detached" });
        assertEqual(await dialogs(page).count(), 1, "Enter in a picker did not save the dialog");
        await waitForFocusText(page, "CHF");

        await page.keyboard.press("Escape");
        await dialogs(page).first().waitFor({ state: "detached" });
        await waitForFocusText(page, "Entity dialog");
      }),
  },
  {
    name: "Tab and Shift+Tab wrap inside the dialog",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        await page.getByRole("button", { name: "Confirm deletion" }).click();
        const dialog = dialogs(page).first();
        await dialog.waitFor();
        await dialog.getByRole("button", { name: "Delete" }).focus();
        await page.keyboard.press("Tab");
        assertEqual(await page.evaluate(() => document.activeElement?.getAttribute("aria-label")), "Close", "Tab wrapped to the first");
        await page.keyboard.press("Shift+Tab");
        assertEqual(await focusedText(page), "Delete", "Shift+Tab wrapped to the last");
        // Enter on the focused Cancel button presses Cancel, not Delete.
        await dialog.getByRole("button", { name: "Cancel" }).focus();
        await page.keyboard.press("Enter");
        await dialog.waitFor({ state: "detached" });
        assertEqual(await page.getByTestId("showcase-log").textContent(), "", "nothing was deleted");
      }),
  },
  {
    name: "a picker near the bottom of the window opens upward",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        const trigger = page.locator("#showcase-bottom-picker");
        const triggerBox = await trigger.boundingBox();
        assert(desktop.height - triggerBox.y - triggerBox.height - 8 < 220, "the trigger sits near the bottom");
        await trigger.click();
        const popup = page.locator(".entity-picker-menu");
        await popup.waitFor();
        const popupBox = await popup.boundingBox();
        assert(Math.abs(popupBox.y + popupBox.height - (triggerBox.y - 6)) <= 1, `popup bottom ${popupBox.y + popupBox.height} above trigger ${triggerBox.y}`);
        assert(popupBox.height <= 320 && popupBox.height >= 80, `popup height ${popupBox.height}`);
        assertEqual(await popup.getAttribute("data-dialog-enter-block-container"), "true");
        // Accents are ignored by the search.
        await page.keyboard.type("curacao");
        await page.keyboard.press("Enter");
        await popup.waitFor({ state: "detached" });
        assert((await trigger.textContent()).includes("CW"), `picked Curaçao: ${await trigger.textContent()}`);
      }),
  },
  {
    name: "in French and German twelve comma five reads 12.5 and shows back as the language writes it; the maximum replaces a larger number at once",
    run: async ({ browser }) => {
      const limit = { fr: "1\u202f000,00", de: "1.000,00" };
      for (const locale of ["fr", "de"]) {
        await withShowcase(
          browser,
          async (page) => {
            const amount = page.getByLabel("Decimal amount");
            await amount.fill("12,5");
            assertEqual(await page.getByTestId("amount-value").textContent(), "12.5", locale);
            assertEqual(await amount.inputValue(), "12,5", "the typed text stays while focused");
            await amount.blur();
            assertEqual(await amount.inputValue(), "12,5", "shown as the language writes it");
            const limited = page.getByLabel("Limited to 1000 (two decimals)");
            await limited.fill("1500");
            assertEqual(await limited.inputValue(), limit[locale]);
            assertEqual(await page.getByTestId("limited-value").textContent(), "1000");
          },
          { query: `?locale=${locale}` },
        );
      }
    },
  },
  {
    name: "in English 450,000 reads four hundred and fifty thousand and shows as 450,000 on leaving; 1,5 reads 1.5; $1,200 is refused with a hint, not read as 0",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        const amount = page.getByLabel("Decimal amount");
        await amount.fill("450,000");
        assertEqual(await page.getByTestId("amount-value").textContent(), "450000");
        await amount.blur();
        assertEqual(await amount.inputValue(), "450,000");
        await amount.fill("$1,200");
        await amount.blur();
        assertEqual(await page.getByTestId("amount-value").textContent(), "450000", "the stored value is left as it was");
        assertEqual(await amount.inputValue(), "$1,200", "the text stays for the user to mend");
        assertEqual(await amount.getAttribute("aria-invalid"), "true");
        assert((await page.getByRole("alert").allTextContents()).some((text) => text.includes("Use a point for decimals")), "the hint shows");
        await amount.fill("1,5");
        await amount.blur();
        assertEqual(await page.getByTestId("amount-value").textContent(), "1.5");
        assertEqual(await amount.inputValue(), "1.5");
        assertEqual(await page.getByRole("alert").count(), 0);
      }),
  },
  {
    name: "a half-typed date blocks the check and shows its error",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        const date = page.getByLabel("Opening date");
        await date.click();
        await page.keyboard.type("03");
        await page.getByRole("button", { name: "Check the date" }).click();
        await page.getByText("Enter a valid date or clear the field.").waitFor();
        assertEqual(await page.getByTestId("showcase-log").textContent(), "date invalid");
        assertEqual(await date.getAttribute("aria-invalid"), "true");
        assert(await date.evaluate((element) => element === document.activeElement), "the date took focus");
      }),
  },
  {
    name: "the encryption dialog checks in order, never shows the password, and is inert while busy",
    run: ({ browser }) =>
      withShowcase(browser, async (page, consoleTexts) => {
        const secret = "correct horse battery staple";
        await page.getByRole("button", { name: "Encryption: enable" }).click();
        const dialog = page.getByRole("dialog", { name: "Encrypt file" });
        await dialog.waitFor();
        await page.getByLabel("New password").fill(secret);
        await page.getByLabel("Confirm password").fill(secret);
        await page.keyboard.press("Enter");
        await dialog.getByText("Confirm that you understand the consequence of losing the password.").waitFor();
        await page.getByLabel("I understand that losing this password makes the file permanently unusable.").check();
        await page.getByLabel("Confirm password").press("Enter");
        await dialog.getByRole("button", { name: "Processing..." }).waitFor();
        assert(await dialog.getByLabel("New password").isDisabled(), "fields are disabled while busy");
        await page.keyboard.press("Escape");
        assertEqual(await dialog.count(), 1, "Escape does nothing while busy");
        await dialog.waitFor({ state: "detached" });
        assertEqual(await page.getByTestId("showcase-log").textContent(), "submitted newPassword");
        const everything = (await page.content()) + consoleTexts.join("\n");
        assert(!everything.includes(secret), "the password reached the page text or the console");
      }),
  },
  {
    name: "axe finds no serious violations on the showcase and its dialogs",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        assertEqual(await seriousViolations(page), [], "page");
        await page.getByRole("button", { name: "Entity dialog" }).click();
        await dialogs(page).first().waitFor();
        await page.locator("section[role=dialog]").getByRole("button", { name: /^Support/ }).click();
        await page.locator(".entity-picker-menu").waitFor();
        assertEqual(await seriousViolations(page), [], "entity dialog with an open picker");
        await page.keyboard.press("Escape");
        await page.keyboard.press("Escape");
        for (const button of ["Encryption: change", "Open error (newer version)"]) {
          await page.getByRole("button", { name: button }).click();
          await dialogs(page).first().waitFor();
          assertEqual(await seriousViolations(page), [], button);
          await page.keyboard.press("Escape");
          await dialogs(page).first().waitFor({ state: "detached" });
        }
      }),
  },
  {
    name: "icons in emphasised buttons take the text colour; under forced colours no icon keeps a palette colour",
    run: ({ browser }) =>
      withShowcase(browser, async (page) => {
        const hexes = ["#647887", "#e0e7eb", "#2c659c", "#d9eaf8", "#4b8dce", "#16854b", "#d4eedf", "#ad7315", "#efb33b", "#ffe6ad", "#b96b2b", "#e4a064", "#fae1cd", "#7861a7", "#e8def6", "#ad657e", "#f5dce5", "#b43f3b", "#f8dedb"];
        const colours = hexes.map((hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(", ")})`);
        const paintedBefore = await page.evaluate(
          (palette) => [...document.querySelectorAll(".app-icon [class^='icon-paint-']")].filter((shape) => palette.includes(getComputedStyle(shape).stroke)).length,
          colours,
        );
        assert(paintedBefore > 100, `the colour variant paints with the palette (${paintedBefore} shapes)`);
        const destructive = await page.evaluate(() => {
          const button = document.querySelector(".showcase .goal-delete-action");
          const strokes = [...button.querySelectorAll("[class^='icon-paint-']")].map((shape) => getComputedStyle(shape).stroke);
          return { text: getComputedStyle(button).color, strokes: [...new Set(strokes)] };
        });
        assertEqual(destructive.strokes, [destructive.text], "Trash2 in a destructive button takes the button's text colour");
        await page.emulateMedia({ forcedColors: "active" });
        const palette = await page.evaluate((palette) => {
          const kept = [];
          for (const shape of document.querySelectorAll(".app-icon [class^='icon-paint-']")) {
            const style = getComputedStyle(shape);
            for (const value of [style.stroke, style.fill]) if (palette.includes(value)) kept.push(`${shape.closest("svg").dataset.appIcon}: ${value}`);
          }
          return kept;
        }, colours);
        assertEqual(palette.slice(0, 5), [], "palette colours under forced colours");
      }),
  },
  {
    name: "screenshots of the showcase at desktop and compact sizes",
    run: async ({ browser }) => {
      mkdirSync(screenshotDir, { recursive: true });
      for (const [size, viewport] of [["desktop", desktop], ["compact", compact]]) {
        await withShowcase(
          browser,
          async (page) => {
            const shot = (name) => page.screenshot({ path: join(screenshotDir, `dialogs-${size}-${name}.png`) });
            await page.screenshot({ path: join(screenshotDir, `dialogs-${size}-page.png`), fullPage: true });
            await shot("icons");
            await page.locator("#showcase-controls").evaluate((heading) => heading.scrollIntoView({ block: "start" }));
            await shot("controls");
            await page.getByRole("button", { name: "Entity dialog" }).click();
            await dialogs(page).first().waitFor();
            await shot("entity-dialog");
            await page.locator("section[role=dialog]").getByRole("button", { name: /^Support/ }).click();
            await page.locator(".entity-picker-menu").waitFor();
            await page.keyboard.type("a");
            await shot("support-picker");
            await page.keyboard.press("Escape");
            await page.locator("section[role=dialog]").getByRole("button", { name: "Message", exact: true }).click();
            await page.locator("#message-dialog-title").waitFor();
            await shot("message-over-entity");
            await page.keyboard.press("Escape");
            await page.keyboard.press("Escape");
            for (const [button, name] of [
              ["Encryption: change", "encryption-change"],
              ["Encryption: unlock", "encryption-unlock"],
              ["Open error (code)", "open-error"],
              ["Open error (newer version)", "open-error-newer"],
              ["Confirm deletion", "confirm-delete"],
            ]) {
              await page.getByRole("button", { name: button }).click();
              await dialogs(page).first().waitFor();
              if (name === "encryption-change") await page.keyboard.press("Enter");
              await shot(name);
              await page.keyboard.press("Escape");
              await dialogs(page).first().waitFor({ state: "detached" });
            }
          },
          { viewport },
        );
      }
    },
  },
];
