// The ribbon, the navigations, the welcome and portfolio pages in Chromium
// through the bridge host: adaptive ribbon, navigation state in local
// storage, the compact menu, accent-folding search, obfuscated values,
// allocation without positive wealth, the highlight of a new item,
// screenshots and accessibility.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, ribbonSettled, seriousViolations, settledInPage, startBridgeHost, waitForStart, watchHighlight } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");

const fixture = fixtureScript("tests/e2e/pages/portfolio-fixture.ts", "NestkeepFixture");

async function withPortfolio(browser, fn, { viewport = { width: 1280, height: 800 }, initScript, fixtureOptions = {}, open = true } = {}) {
  const host = await startBridgeHost();
  const context = await browser.newContext({ viewport, locale: "en-US" });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.waitForFunction(() => document.documentElement.lang === "en");
    if (open) {
      await createProposedPortfolio(page);
      await page.addScriptTag({ content: await fixture() });
      await page.evaluate((options) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepFixture.portfolioFixture(options)), fixtureOptions);
      // A document opens on the situation page: these checks are about the portfolio page.
      await page.locator(".desktop-navigation-item, .smartphone-bottom-tabs button").filter({ hasText: "Portfolio" }).filter({ visible: true }).first().click();
      await page.locator("#page-section-savings").waitFor();
    }
    await fn(page);
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
  }
}

const collapsedGroups = (page) =>
  page.evaluate(() => [...document.querySelectorAll('[data-ribbon-group][data-collapsed="true"]')].map((group) => group.dataset.ribbonGroup));

export const tests = [
  {
    name: "narrowing the ribbon lowers the density, then collapses File before Add; Edit never, its collapsed form is not narrower",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        const density = () => page.locator(".ribbon-home-content").getAttribute("data-density");
        assertEqual(await collapsedGroups(page), []);
        assertEqual(await density(), "large");
        // The groups of this build fit every desktop window; the content is narrowed instead.
        const narrow = async (width) => {
          await page.evaluate((px) => {
            document.querySelector(".ribbon-home-content").style.width = `${px}px`;
          }, width);
          await ribbonSettled(page);
        };
        await narrow(400);
        assert((await density()) !== "large", "a smaller density at 400 px");
        await narrow(200);
        assertEqual(await density(), "small");
        const collapsed = await collapsedGroups(page);
        assertEqual(collapsed[0], "file", "File collapses first");
        assert(!collapsed.includes("edit"), "Edit does not collapse");
        await page.locator('[data-ribbon-group="file"] .ribbon-group-toggle').click();
        await page.locator('[data-ribbon-group="file"][data-open="true"] [data-command="save-as"]').waitFor();
        await narrow(2000);
        assertEqual(await collapsedGroups(page), []);
      }),
  },
  {
    name: "the navigation's collapsed state survives a reload; a throwing local storage still lets the page work",
    run: async ({ browser }) => {
      await withPortfolio(browser, async (page) => {
        await page.getByRole("button", { name: "Collapse navigation" }).click();
        assertEqual(await page.evaluate(() => localStorage.getItem("nestkeep.desktop-navigation.collapsed")), "true");
        await page.reload();
        await page.waitForSelector('[data-startup-file-checked="true"]');
        await page.locator(".welcome-create").click();
        await page.keyboard.press("Enter");
        await page.locator(".desktop-navigation.is-collapsed").waitFor();
      });
      await withPortfolio(
        browser,
        async (page) => {
          await page.locator(".desktop-navigation:not(.is-collapsed)").waitFor();
          await page.getByRole("button", { name: "Collapse navigation" }).click();
          await page.locator(".desktop-navigation.is-collapsed").waitFor();
        },
        {
          initScript: () => {
            const denied = () => {
              throw new DOMException("denied", "SecurityError");
            };
            Object.defineProperty(window, "localStorage", { get: denied, configurable: true });
          },
        },
      );
    },
  },
  {
    name: "at 390 px the compact menu offers no Close item; axe finds nothing serious on the compact page",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async (page) => {
          await page.getByRole("button", { name: "Menu" }).click();
          const sheet = page.getByRole("dialog", { name: "Menu" });
          await sheet.waitFor();
          const rows = await sheet.locator(".smartphone-command-row").allTextContents();
          assert(rows.includes("Save as..."), `file commands listed: ${rows}`);
          assert(!rows.some((row) => row.trim() === "Close"), `no Close item: ${rows}`);
          mkdirSync(shots, { recursive: true });
          await page.screenshot({ path: join(shots, "portfolio-compact-menu.png") });
          await page.keyboard.press("Escape");
          await sheet.waitFor({ state: "detached" });
          await page.screenshot({ path: join(shots, "portfolio-compact.png") });
          assertEqual(await seriousViolations(page), [], "axe on the compact portfolio page");
        },
        { viewport: { width: 390, height: 844 } },
      ),
  },
  {
    name: "searching epargne finds Épargne items; obfuscation masks amounts but not rates and is not undoable",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        await page.getByRole("searchbox", { name: "Search in portfolio" }).fill("epargne");
        await page.locator("#asset-row-a1").waitFor();
        assertEqual(await page.locator(".asset-row").count(), 1, "one matching row, shown expanded");
        await page.getByRole("button", { name: "Clear search" }).click();
        await page.getByRole("tab", { name: "View" }).click();
        await page.getByRole("button", { name: "Obfuscate values" }).click();
        await page.waitForFunction(() => document.querySelector("#page-section-savings .metric-amount dd")?.textContent === "••••");
        const rate = await page.locator("#page-section-securities .metric-rate dd").first().textContent();
        assertEqual(rate, "+25.0%", "performance rates stay visible");
        assertEqual(await page.locator(".ribbon-status-text").textContent(), "Unsaved changes");
        await page.locator("body").click();
        await page.keyboard.press("Control+z");
        // Undo restores the state before the last undoable change (the fixture), obfuscation included.
        await page.waitForFunction(() => document.querySelector("#page-section-savings") === null);
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().obfuscateValues), false);
      }),
  },
  {
    name: "the Organize menu opens the support editor; cancelling it stores nothing",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        await page.getByRole("button", { name: "Organize" }).click();
        await page.getByRole("menuitem", { name: "New support" }).click();
        const dialog = page.getByRole("dialog").last();
        await dialog.waitFor();
        await page.keyboard.press("Escape");
        await dialog.waitFor({ state: "detached" });
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().supports.length), 2, "cancel stores nothing");
      }),
  },
  {
    name: "after Apply of a new support from the Organize menu the portfolio shows the depositary grouping, no search, the support's card selected and its row expanded",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        await page.getByRole("searchbox", { name: "Search in portfolio" }).fill("daily");
        await page.getByRole("button", { name: "Organize" }).click();
        await page.getByRole("menuitem", { name: "New support" }).click();
        const dialog = page.getByRole("dialog", { name: "Add support" });
        await dialog.getByLabel("Support name").fill("Joint account");
        await dialog.getByRole("button", { name: /^Holding structure/ }).click();
        await page.getByRole("option", { name: /Broker North/ }).click();
        await dialog.getByRole("button", { name: "Apply" }).click();
        await dialog.waitFor({ state: "detached" });
        const support = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().supports.find((entry) => entry.name === "Joint account"));
        assertEqual(support?.depositaryId, "d2");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().voreviView.groupBy), "depositary");
        assertEqual(await page.getByRole("searchbox", { name: "Search in portfolio" }).inputValue(), "", "the search is cleared");
        const card = page.locator("#page-section-depositary-d2");
        await card.waitFor();
        const row = card.locator(".portfolio-support-row").filter({ hasText: "Joint account" });
        assertEqual(await row.locator(".portfolio-row-toggle").getAttribute("aria-expanded"), "true", "the new support's row is expanded");
        await page.waitForFunction(() => document.querySelector('[aria-current="location"]')?.textContent?.includes("Broker North") ?? false, undefined, { timeout: 30000 });
      }),
  },
  {
    name: "the Properties command opens the portfolio properties dialog; Escape closes it and stores nothing",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        const before = await page.evaluate(() => JSON.stringify(window.__nestkeepWorkspace.latestDocument()));
        await page.getByRole("button", { name: "Properties" }).click();
        const dialog = page.getByRole("dialog", { name: "Portfolio properties" });
        await dialog.waitFor();
        await page.keyboard.press("Escape");
        await dialog.waitFor({ state: "detached" });
        const after = await page.evaluate(() => JSON.stringify(window.__nestkeepWorkspace.latestDocument()));
        assertEqual(after, before, "cancel stores nothing");
      }),
  },
  {
    name: "with a net wealth at or below 0 every family allocation reads N/A",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async (page) => {
          const allocations = await page.locator('.section-card-metric.metric-rate:has(dt:text-is("Allocation")) dd').allTextContents();
          assert(allocations.length >= 3, `allocations shown: ${allocations}`);
          assert(allocations.every((text) => text === "N/A"), `allocations: ${allocations}`);
        },
        { fixtureOptions: { netNegative: true } },
      ),
  },
  {
    name: "a new item stays highlighted 2,600 ms after revealNewItem; desktop screenshots and axe on both pages",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "portfolio-desktop.png") });
        assertEqual(await seriousViolations(page), [], "axe on the portfolio page");
        // Timed in the page, from the call to the highlight's end.
        const highlight = await watchHighlight(page, "#asset-row-a2.asset-row-highlight");
        await page.evaluate(() => window.__nestkeepWorkspace.revealNewItem("savings", "a2"));
        const seen = await highlight.removed();
        const elapsed = seen.removed - seen.started;
        assert(elapsed >= 2500 && elapsed < 4500, `the highlight lasted about 2,600 ms (${Math.round(elapsed)} ms)`);
        await page.getByRole("button", { name: "Close", exact: true }).click();
        await page.getByRole("dialog", { name: "Save portfolio" }).getByRole("button", { name: "No" }).click();
        await page.getByRole("heading", { name: "Welcome to Nestkeep", level: 1 }).waitFor();
        await page.screenshot({ path: join(shots, "welcome-desktop.png") });
        assertEqual(await seriousViolations(page), [], "axe on the welcome page");
      }),
  },
  {
    name: "a row's Operations menu: Deposit opens the operation dialog; Update… writes the typed balance in one step that one Undo reverts",
    run: ({ browser }) =>
      withPortfolio(browser, async (page) => {
        // The search shows every card and row expanded.
        await page.getByRole("searchbox", { name: "Search in portfolio" }).fill("daily");
        const row = page.locator("#asset-row-a2");
        await row.waitFor();
        const operations = row.getByRole("button", { name: "Operations" });
        await operations.click();
        const menu = page.getByRole("menu", { name: "Operations" });
        await menu.waitFor();
        assertEqual(await menu.getByRole("menuitem").allTextContents(), ["Deposit", "Withdrawal", "Transfer", "Update…"]);
        await page.keyboard.press("Escape");
        await menu.waitFor({ state: "detached" });
        assertEqual(await page.evaluate(() => document.activeElement?.getAttribute("aria-label")), "Operations", "focus back on the button");

        await operations.click();
        await menu.getByRole("menuitem", { name: "Deposit" }).click();
        const deposit = page.getByRole("dialog", { name: "Deposit" });
        await deposit.waitFor();
        await deposit.getByRole("button", { name: "Cancel" }).click();
        await deposit.waitFor({ state: "detached" });

        await operations.click();
        await menu.getByRole("menuitem", { name: "Update…" }).click();
        const dialog = page.getByRole("dialog", { name: "Update · Daily account" });
        await dialog.waitFor();
        const balance = dialog.getByLabel("Balance · EUR");
        await balance.fill("2450");
        await dialog.getByRole("button", { name: "Save" }).click();
        await dialog.waitFor({ state: "detached" });
        const stored = () => page.evaluate(() => window.__nestkeepWorkspace.latestDocument().savingsAccountAssets.find((asset) => asset.id === "a2").balance);
        assertEqual(await stored(), 2450);
        await page.locator("body").click({ position: { x: 2, y: 2 } });
        await page.keyboard.press("Control+z");
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().savingsAccountAssets.find((asset) => asset.id === "a2")?.balance === 2300);

        // A support's grid lists its positions; an automatically tracked loan cannot be updated by hand.
        await page.getByRole("searchbox", { name: "Search in portfolio" }).fill("compte");
        const support = page.locator(".portfolio-support-row").filter({ hasText: "Compte courant" }).first();
        await support.locator(".portfolio-row-header").getByRole("button", { name: "Operations" }).click();
        await menu.getByRole("menuitem", { name: "Update…" }).click();
        const grid = page.getByRole("dialog", { name: "Update · Compte courant" });
        await grid.getByLabel("Épargne logement · Balance · EUR").waitFor();
        await grid.getByLabel("Daily account · Balance · EUR").waitFor();
        await page.screenshot({ path: join(shots, "manual-update-support.png") });
        assertEqual(await seriousViolations(page), [], "axe on the grid");
        await page.keyboard.press("Escape");
        await grid.waitFor({ state: "detached" });
      }),
  },
  {
    name: "a search that opens a long card renders only the rows on screen; find-in-page, Tab from row to row, scrolling to the end and revealing a new position reach its rows",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async (page) => {
          await page.getByRole("searchbox", { name: "Search in portfolio" }).fill("bulk");
          await page.locator("#asset-row-a-bulk-000").waitFor();
          const rendered = await page.locator(".asset-row").count();
          assert(rendered > 3 && rendered < 60, `only the rows on screen are rendered (${rendered} of 150)`);
          assertEqual(await page.locator("#asset-row-a-bulk-149").count(), 0, "the last row is not rendered before it is scrolled to");
          assert(await page.evaluate(() => window.find("Bulk account 002")), "find-in-page finds a row on screen");

          // Tab walks the rows; the browser scrolls each focused row on screen and the rows after it render.
          await page.getByRole("button", { name: "Edit savings account: Bulk account 000" }).focus();
          for (let press = 0; press < 120; press += 1) await page.keyboard.press("Tab");
          const focused = await page.evaluate(() => {
            const active = document.activeElement;
            const line = active?.closest(".portfolio-support-row");
            const box = active?.getBoundingClientRect();
            return { line: line?.querySelector(".portfolio-row-toggle")?.textContent ?? "", onScreen: box !== undefined && box.top >= 0 && box.bottom <= window.innerHeight };
          });
          assertEqual(focused.line, "Bulk support 020", "twenty rows further down after 120 Tab presses (six stops a row)");
          assert(focused.onScreen, "the focused row is on screen");

          // Scrolling to the end renders the last rows.
          await page.evaluate(async () => {
            const row = document.querySelector("#asset-row-a-bulk-020");
            let scroller = row?.parentElement ?? null;
            while (scroller !== null && !["auto", "scroll"].includes(getComputedStyle(scroller).overflowY)) scroller = scroller.parentElement;
            for (let step = 0; step < 40 && document.querySelector("#asset-row-a-bulk-149") === null; step += 1) {
              if (scroller === null) window.scrollTo(0, document.documentElement.scrollHeight);
              else scroller.scrollTop = scroller.scrollHeight;
              await new Promise((resolve) => setTimeout(resolve, 50));
            }
          });
          await page.locator("#asset-row-a-bulk-149").waitFor();
          assert((await page.locator(".asset-row").count()) < 60, "still only the rows on screen");

          // A new position far down a long card is scrolled to and highlighted.
          await page.getByRole("button", { name: "Clear search" }).click();
          const highlight = await watchHighlight(page, "#asset-row-a-bulk-070.asset-row-highlight");
          await page.evaluate(() => window.__nestkeepWorkspace.revealNewItem("savings", "a-bulk-070"));
          await highlight.added();
          assert(await page.locator("#asset-row-a-bulk-070").isVisible(), "the new position's row is on screen");
        },
        { fixtureOptions: { bulkSupports: 150 } },
      ),
  },
  {
    name: "opening a long institution while the page is scrolled keeps the page where it is",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async (page) => {
          await page.locator("#page-section-savings .section-card-toggle").first().click();
          const bulk = page.locator(".portfolio-depositary-row").filter({ hasText: "Bulk bank" }).getByRole("button").first();
          await bulk.waitFor();
          // The page scrolls a little, the institution's line still on screen.
          const before = await page.evaluate(() => {
            const line = [...document.querySelectorAll(".portfolio-depositary-row")].find((row) => row.textContent?.includes("Bulk bank"));
            let scroller = line?.parentElement ?? null;
            while (scroller !== null && !["auto", "scroll"].includes(getComputedStyle(scroller).overflowY)) scroller = scroller.parentElement;
            const target = scroller ?? document.scrollingElement;
            target.scrollTop = 60;
            return { top: target.scrollTop, line: line.getBoundingClientRect().top };
          });
          assert(before.top > 0, `the page scrolls (${before.top})`);
          await bulk.click();
          await page.locator(".portfolio-support-row").filter({ hasText: "Bulk support 000" }).waitFor();
          // The list mounts in passes: read the page once it holds still.
          const after = await settledInPage(page, () => {
            const line = [...document.querySelectorAll(".portfolio-depositary-row")].find((row) => row.textContent?.includes("Bulk bank"));
            let scroller = line?.parentElement ?? null;
            while (scroller !== null && !["auto", "scroll"].includes(getComputedStyle(scroller).overflowY)) scroller = scroller.parentElement;
            return { top: (scroller ?? document.scrollingElement).scrollTop, line: line.getBoundingClientRect().top, rows: document.querySelectorAll(".portfolio-support-row").length };
          });
          assert(after.rows < 60, `only the lines on screen are rendered (${after.rows} of 152)`);
          assertEqual(after.top, before.top, "the page keeps its scroll position");
          assertEqual(Math.round(after.line), Math.round(before.line), "the institution's line stays where it was on screen");
        },
        { fixtureOptions: { bulkSupports: 150 }, viewport: { width: 1280, height: 420 } },
      ),
  },
];
