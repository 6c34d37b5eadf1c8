// The update centre in Chromium through the bridge host, on a household with
// fixed ids and schedule dates relative to today: the navigation badge, the
// tiles, filters and order, confirming with its prompt and Undo, the
// schedule dialog, manual saves from a schedule, the smart import's set-up
// prompt, an anchor on the 31st, the empty portfolio and Delete tracking.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, pageToday, seriousViolations, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

const fixture = fixtureScript("tests/e2e/pages/updates-fixture.ts", "NestkeepUpdates");
const title = "Your wealth update center";
const dayMs = 86_400_000;

function addDays(date, days) {
  return new Date(Date.parse(`${date}T00:00:00Z`) + days * dayMs).toISOString().slice(0, 10);
}

/** Month arithmetic that keeps the anchor's day, clamped to the month's end. */
function addMonthsClamped(date, months) {
  const year = Number(date.slice(0, 4));
  const month = Number(date.slice(5, 7)) - 1 + months;
  const day = Number(date.slice(8, 10));
  const last = new Date(Date.UTC(year, month + 1, 0)).getUTCDate();
  return new Date(Date.UTC(year, month, Math.min(day, last))).toISOString().slice(0, 10);
}

const longDate = (date) => new Intl.DateTimeFormat("en-US", { day: "numeric", month: "long", year: "numeric", timeZone: "UTC" }).format(Date.parse(`${date}T00:00:00Z`));

async function withHousehold(browser, fn, { empty = false, clock } = {}) {
  const host = await startBridgeHost();
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, locale: "en-US" });
  if (clock !== undefined) await context.clock.install({ time: clock });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createProposedPortfolio(page);
    await page.addScriptTag({ content: await fixture() });
    const today = await pageToday(page);
    await page.evaluate(
      ({ empty, today }) => window.__nestkeepWorkspace.updateDocument(() => (empty ? window.NestkeepUpdates.emptyFixture() : window.NestkeepUpdates.updatesFixture(today))),
      { empty, today },
    );
    await navigationItem(page).click();
    await page.locator("#page-section-updates").waitFor();
    await fn(page, today);
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
  }
}

const navigationItem = (page) => page.locator(".desktop-navigation-item").filter({ hasText: title }).first();
const badge = (page) => navigationItem(page).locator(".count-badge");
const rowNames = (page) => page.locator(".update-centre-row-name").allTextContents();
const row = (page, name) => page.locator(".update-centre-row").filter({ has: page.locator(".update-centre-row-name", { hasText: name }) });
const schedule = (page, id) => page.evaluate((wanted) => window.__nestkeepWorkspace.latestDocument().updateSchedules.find((entry) => entry.id === wanted) ?? null, id);
const undo = async (page) => {
  await page.locator("body").click({ position: { x: 2, y: 2 } });
  await page.keyboard.press("Control+z");
};

async function openRowMenu(page, name) {
  await row(page, name).getByRole("button", { name: "Actions" }).click();
  const menu = page.getByRole("menu", { name: "Actions" });
  await menu.waitFor();
  return menu;
}

export const tests = [
  {
    name: "three due schedules: the badge reads 3, the tiles 3 / 2 / 0, the default filter lists the due rows by date",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        assertEqual(await badge(page).textContent(), "3");
        const navigation = await page.locator(".desktop-navigation-item").allTextContents();
        const portfolio = navigation.findIndex((text) => text.startsWith("Portfolio"));
        assert(navigation[portfolio + 1]?.startsWith(title), `the centre right after Portfolio: ${navigation}`);
        assertEqual(await page.locator(".update-centre-tile-count").allTextContents(), ["3", "2", "0"]);
        assert(await page.locator('[data-tile="due"]').evaluate((tile) => tile.classList.contains("is-alert")), "the due tile is an alert");
        assertEqual(await page.locator('[data-filter="attention"]').getAttribute("aria-pressed"), "true");
        assertEqual(await rowNames(page), ["Term deposit", "World index fund", "Current account"]);
        await page.getByRole("searchbox", { name: "Search items" }).fill("WORLD");
        assertEqual(await rowNames(page), ["World index fund"]);
        await page.getByRole("searchbox", { name: "Search items" }).fill("nothing like it");
        await page.getByText("No results").waitFor();
        assertEqual(await seriousViolations(page, ".update-centre"), [], "axe on the centre");
      }),
  },
  {
    name: "All lists every schedule, the stopped one last with — and Resume tracking; support rows count their positions",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        await page.locator('[data-filter="all"]').click();
        assertEqual(await rowNames(page), ["Term deposit", "World index fund", "Current account", "Broker account", "Watch collection", "Holiday flat"]);
        const stopped = row(page, "Holiday flat");
        assertEqual(await stopped.locator('[data-field="next"]').textContent(), "—");
        await stopped.getByRole("button", { name: "Resume tracking" }).waitFor();
        assertEqual(await stopped.getByRole("button", { name: /^Update/ }).count(), 0);
        assertEqual(await row(page, "Broker account").locator(".update-centre-row-count").textContent(), "4 assets, 1 with its own schedule");
        assertEqual(await row(page, "Current account").locator(".update-centre-row-count").textContent(), "2 assets and 1 liability");
        await row(page, "Current account").getByRole("button", { name: "Update · Smart import" }).waitFor();
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "update-centre-all.png") });
        await page.locator('[data-filter="upcoming"]').click();
        assertEqual(await rowNames(page), ["Broker account", "Watch collection"]);
      }),
  },
  {
    name: "the action menu of a stopped row above another stays in front of the next row: Edit opens the schedule dialog",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        // The watch collection completed: two inactive rows, "Holiday flat" above "Watch collection".
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => ({
            ...document,
            updateSchedules: document.updateSchedules.map((entry) => (entry.id === "sch-o2" ? { ...entry, status: "completed", nextOccurrence: null } : entry)),
          })),
        );
        await page.locator('[data-filter="all"]').click();
        assertEqual((await rowNames(page)).slice(-2), ["Holiday flat", "Watch collection"]);
        for (const name of ["Holiday flat", "Watch collection"]) {
          const menu = await openRowMenu(page, name);
          const edit = menu.getByRole("menuitem", { name: "Edit" });
          const box = await edit.boundingBox();
          const hit = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.closest('[role="menuitem"]')?.textContent ?? null, [box.x + box.width / 2, box.y + box.height / 2]);
          assertEqual(hit, "Edit", `${name}: what lies under the Edit item's centre`);
          await edit.click({ timeout: 30000 });
          const dialog = page.getByRole("dialog", { name: "Edit" });
          await dialog.waitFor();
          await page.keyboard.press("Escape");
          await dialog.waitFor({ state: "detached" });
        }
      }),
  },
  {
    name: "confirming a due row asks with the next occurrence one period later; the badge drops; one Undo restores; upcoming rows cannot be confirmed",
    run: ({ browser }) =>
      withHousehold(browser, async (page, today) => {
        const menu = await openRowMenu(page, "World index fund");
        await menu.getByRole("menuitem", { name: "Confirm update" }).click();
        const prompt = page.getByRole("dialog", { name: "Confirm update" });
        await prompt.waitFor();
        const next = addMonthsClamped(addDays(today, -3), 1);
        const days = Math.round((Date.parse(`${next}T00:00:00Z`) - Date.parse(`${today}T00:00:00Z`)) / dayMs);
        await prompt.getByText("Confirm this item is up to date?").waitFor();
        await prompt.getByText(`The next occurrence will be in ${days} days, on ${longDate(next)}.`).waitFor();
        await prompt.getByRole("button", { name: "Confirm update" }).click();
        await prompt.waitFor({ state: "detached" });
        assertEqual((await schedule(page, "sch-t1")).nextOccurrence, next);
        assertEqual(await badge(page).textContent(), "2");
        assertEqual(await page.locator(".update-centre-tile-count").allTextContents(), ["2", "3", "1"]);
        await undo(page);
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().updateSchedules.find((entry) => entry.id === "sch-t1").lastConfirmedAt === null);
        assertEqual((await schedule(page, "sch-t1")).nextOccurrence, addDays(today, -3));
        assertEqual(await badge(page).textContent(), "3");

        await page.locator('[data-filter="upcoming"]').click();
        const upcoming = await openRowMenu(page, "Broker account");
        assert(await upcoming.getByRole("menuitem", { name: "Confirm update" }).isDisabled(), "Confirm update is disabled on an upcoming row");
        await page.keyboard.press("Escape");
        await upcoming.waitFor({ state: "detached" });
      }),
  },
  {
    name: "Schedule an update: file and online disabled, Save only with a target, saving a quarterly manual schedule from the next occurrence",
    run: ({ browser }) =>
      withHousehold(browser, async (page, today) => {
        await page.getByRole("button", { name: "Schedule an update" }).click();
        const dialog = page.getByRole("dialog", { name: "Schedule an update" });
        await dialog.waitFor();
        assert(await dialog.getByRole("button", { name: /^File import/ }).isDisabled(), "File import disabled");
        assert(await dialog.getByRole("button", { name: /^Online update/ }).isDisabled(), "Online update disabled");
        const save = dialog.getByRole("button", { name: "Save tracking" });
        assert(await save.isDisabled(), "Save disabled without a target");
        // Every support is scheduled: the dialog starts on assets.
        assertEqual(await dialog.getByRole("button", { name: /^Asset Update an individual asset/ }).getAttribute("aria-pressed"), "true");
        await page.screenshot({ path: join(shots, "update-centre-schedule-dialog.png") });
        await dialog.locator(".picker-trigger").click();
        await page.getByRole("option", { name: /Family home/ }).click();
        assert(await save.isEnabled(), "Save enabled once a target is chosen");
        await dialog.getByLabel("Frequency").selectOption("quarterly");
        const date = addDays(today, 7);
        await dialog.getByLabel("Next occurrence").fill(date);
        await save.click();
        await dialog.waitFor({ state: "detached" });
        const created = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().updateSchedules.find((entry) => entry.target.id === "r1"));
        assertEqual(
          { frequency: created.frequency, method: created.method, status: created.status, anchorDate: created.anchorDate, nextOccurrence: created.nextOccurrence, targetName: created.targetName },
          { frequency: "quarterly", method: "manual", status: "active", anchorDate: date, nextOccurrence: date, targetName: "Family home" },
        );
      }),
  },
  {
    name: "a manual save on an upcoming support writes every row with no prompt; a due single asset is followed by the confirm prompt",
    run: ({ browser }) =>
      withHousehold(browser, async (page, today) => {
        await page.locator('[data-filter="upcoming"]').click();
        const before = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument());
        await row(page, "Broker account").getByRole("button", { name: "Update · Manual" }).click();
        const grid = page.getByRole("dialog", { name: "Update · Broker account" });
        await grid.waitFor();
        // t1 has its own schedule: the support's grid leaves it out.
        assertEqual(await grid.getByLabel(/^World index fund/).count(), 0);
        await grid.getByLabel("Bond fund · Quantity").fill("12");
        await grid.getByRole("button", { name: "Save" }).click();
        await grid.waitFor({ state: "detached" });
        await page.waitForTimeout(200);
        assertEqual(await page.getByRole("dialog").count(), 0, "no prompt after an upcoming save");
        const after = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument());
        const moved = (collection, id) => after[collection].find((x) => x.id === id).updatedAt !== before[collection].find((x) => x.id === id).updatedAt;
        assertEqual(after.securitiesAssets.find((x) => x.id === "t2").quantity, 12);
        assert(moved("securitiesAssets", "t2") && moved("securitiesAssets", "t3") && moved("cryptoAssets", "c1") && moved("otherAssets", "o1"), "every row written");
        assert(!moved("securitiesAssets", "t1"), "the separately scheduled asset untouched");

        await page.locator('[data-filter="attention"]').click();
        await row(page, "World index fund").getByRole("button", { name: "Update · Manual" }).click();
        const single = page.getByRole("dialog", { name: "Update · World index fund" });
        await single.getByLabel("Current unit price · EUR").fill("120");
        await single.getByRole("button", { name: "Save" }).click();
        await single.waitFor({ state: "detached" });
        const prompt = page.getByRole("dialog", { name: "Confirm update" });
        await prompt.waitFor();
        await prompt.getByRole("button", { name: "Confirm update" }).click();
        await prompt.waitFor({ state: "detached" });
        assertEqual((await schedule(page, "sch-t1")).nextOccurrence, addMonthsClamped(addDays(today, -3), 1));
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().securitiesAssets.find((x) => x.id === "t1").currentValue), 120);
      }),
  },
  {
    name: "300 more due schedules render only the rows on screen; Tab walks down them in view; scrolling to the end shows the last row",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => {
            const model = document.securitiesAssets.find((asset) => asset.id === "t2");
            const due = document.updateSchedules.find((entry) => entry.id === "sch-t1");
            const funds = Array.from({ length: 300 }, (_, index) => ({ ...model, id: `f${index}`, name: `Fund ${String(index).padStart(3, "0")}` }));
            const schedules = funds.map((fund) => ({ ...due, id: `sch-${fund.id}`, target: { kind: "asset", family: "securities", id: fund.id }, targetName: fund.name }));
            return { ...document, securitiesAssets: [...document.securitiesAssets, ...funds], updateSchedules: [...document.updateSchedules, ...schedules] };
          }),
        );
        await badge(page).filter({ hasText: "303" }).waitFor();
        const rows = page.locator(".update-centre-list > li");
        await row(page, "Fund 000").waitFor();
        const rendered = await rows.count();
        assert(rendered > 3 && rendered < 60, `${rendered} rows rendered of 303`);

        // Two buttons a row: 40 Tab presses go 20 rows down, past the first screen, the focused button in view.
        await row(page, "Fund 000").getByRole("button", { name: "Update · Manual" }).focus();
        for (let press = 0; press < 40; press += 1) await page.keyboard.press("Tab");
        const focused = await page.evaluate(() => {
          const active = document.activeElement;
          const box = active.getBoundingClientRect();
          return { name: active.closest("li")?.querySelector(".update-centre-row-name")?.textContent ?? "", inView: box.top >= 0 && box.bottom <= window.innerHeight };
        });
        assertEqual(focused.name, "Fund 020", "the focused row after 40 Tab presses");
        assert(focused.inView, "the focused button is on screen");

        // Due by date, then by name: the schedule due yesterday is the last row.
        const onScreen = async () => (await row(page, "Current account").count()) > 0 && (await row(page, "Current account").boundingBox()).y + 20 <= 900;
        const box = await row(page, "Fund 020").boundingBox();
        await page.mouse.move(box.x + 100, 400);
        for (let turn = 0; turn < 80 && !(await onScreen()); turn += 1) await page.mouse.wheel(0, 600);
        assert(await onScreen(), "the last row is on screen");
        assertEqual(await row(page, "Fund 000").count(), 0, "the first rows are no longer rendered");
      }),
  },
  {
    name: "the manual grid of a support with 200 more funds renders only the rows on screen; Tab walks down it in view; a fund scrolled to at its end is saved",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => {
            const model = document.securitiesAssets.find((asset) => asset.id === "t2");
            const funds = Array.from({ length: 200 }, (_, index) => ({ ...model, id: `f${index}`, name: `Fund ${String(index).padStart(3, "0")}` }));
            return { ...document, securitiesAssets: [...document.securitiesAssets, ...funds] };
          }),
        );
        await page.locator('[data-filter="upcoming"]').click();
        await row(page, "Broker account").getByRole("button", { name: "Update · Manual" }).click();
        const grid = page.getByRole("dialog", { name: "Update · Broker account" });
        await grid.waitFor();
        const rows = grid.locator(".manual-update-family tbody tr:not(.virtual-rows-spacer)");
        await rows.first().waitFor();
        const rendered = await rows.count();
        assert(rendered > 5 && rendered < 80, `${rendered} grid rows rendered of 204`);
        const firstField = await page.evaluate(() => document.activeElement?.getAttribute("aria-label"));
        assert(/· Quantity$/.test(firstField ?? ""), `the first field has the focus (${firstField})`);

        // Three fields a row: 60 Tab presses go 20 rows down, past the first screen, the focused field in view.
        for (let press = 0; press < 60; press += 1) await page.keyboard.press("Tab");
        const focused = await page.evaluate(() => {
          const active = document.activeElement;
          const box = active.getBoundingClientRect();
          return { label: active.getAttribute("aria-label") ?? "", inView: box.top >= 0 && box.bottom <= window.innerHeight };
        });
        assert(/^Fund 0[1-9]\d · /.test(focused.label), `focus on ${JSON.stringify(focused.label)} after 60 Tab presses`);
        assert(focused.inView, "the focused field is on screen");

        const last = grid.getByLabel("Fund 199 · Quantity");
        const onScreen = async () => (await last.count()) > 0 && (await last.boundingBox()).y + 20 <= 900;
        const box = await rows.first().boundingBox();
        await page.mouse.move(box.x + 60, 300);
        for (let turn = 0; turn < 80 && !(await onScreen()); turn += 1) await page.mouse.wheel(0, 400);
        await last.fill("7");
        assertEqual(await grid.getByLabel("Fund 000 · Quantity").count(), 0, "the first funds are no longer rendered");
        await grid.getByRole("button", { name: "Save" }).click();
        await grid.waitFor({ state: "detached" });
        const stored = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().securitiesAssets.find((asset) => asset.id === "f199").quantity);
        assertEqual(stored, 7);
      }),
  },
  {
    name: "with the local AI off, Smart import… shows the set-up prompt with Open settings focused, which opens the Local AI tab",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        // From the update centre's row.
        await row(page, "Current account").getByRole("button", { name: "Update · Smart import" }).click();
        const prompt = page.getByRole("dialog", { name: "Smart import" });
        await prompt.waitFor();
        await prompt.getByText("To use smart import, enable local AI, then download and select a model in the application settings.").waitFor();
        await page.keyboard.press("Escape");
        await prompt.waitFor({ state: "detached" });

        // From a support's Operations menu.
        await page.locator(".desktop-navigation-item").filter({ hasText: "Portfolio" }).first().click();
        await page.getByRole("searchbox", { name: "Search in portfolio" }).fill("current account");
        const support = page.locator(".portfolio-support-row").filter({ hasText: "Current account" }).first();
        await support.locator(".portfolio-row-header").getByRole("button", { name: "Operations" }).click();
        const menu = page.getByRole("menu", { name: "Operations" });
        await menu.getByRole("menuitem", { name: "Smart import…" }).click();
        await prompt.waitFor();
        assertEqual(await page.evaluate(() => document.activeElement?.textContent), "Open settings");
        await page.keyboard.press("Enter");
        await prompt.waitFor({ state: "detached" });
        const tab = page.getByRole("dialog").getByRole("tab", { selected: true });
        await tab.waitFor();
        assertEqual((await tab.textContent())?.trim(), "Local AI");
      }),
  },
  {
    name: "an anchor on the 31st confirmed mid-month after skipped months lands on a month's last day",
    run: ({ browser }) =>
      withHousehold(browser, async (page, today) => {
        const menu = await openRowMenu(page, "Term deposit");
        await menu.getByRole("menuitem", { name: "Confirm update" }).click();
        const prompt = page.getByRole("dialog", { name: "Confirm update" });
        await prompt.getByRole("button", { name: "Confirm update" }).click();
        await prompt.waitFor({ state: "detached" });
        const monthEnd = (date, months) => new Date(Date.UTC(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1 + months + 1, 0)).toISOString().slice(0, 10);
        const expected = monthEnd(today, 0) > today ? monthEnd(today, 0) : monthEnd(today, 1);
        const confirmed = await schedule(page, "sch-g1");
        assertEqual([confirmed.anchorDate.slice(8), confirmed.nextOccurrence], ["31", expected]);
      }),
  },
  {
    name: "the badge moves at midnight: a schedule due tomorrow counts once the minute's date check passes midnight",
    run: ({ browser }) =>
      withHousehold(
        browser,
        async (page, today) => {
          assertEqual(await badge(page).textContent(), "3");
          const tomorrow = addDays(today, 1);
          await page.evaluate(
            (date) =>
              window.__nestkeepWorkspace.updateDocument((latest) => ({
                ...latest,
                updateSchedules: [
                  ...latest.updateSchedules,
                  { id: "sch-r1", target: { kind: "asset", family: "real_estate", id: "r1" }, targetName: "Family home", anchorDate: date, nextOccurrence: date, frequency: "monthly", method: "manual", status: "active", lastConfirmedAt: null },
                ],
              })),
            tomorrow,
          );
          assertEqual(await badge(page).textContent(), "3");
          await page.clock.fastForward("04:00");
          await page.waitForFunction(() => document.querySelector(".desktop-navigation-item .count-badge")?.textContent === "4");
        },
        // Two minutes before midnight, local time (the set-up takes a few seconds of it).
        { clock: new Date(2026, 5, 14, 23, 58, 0) },
      ),
  },
  {
    name: "an empty portfolio shows its message; Delete tracking keeps the entity and one Undo brings the schedule back",
    run: async ({ browser }) => {
      await withHousehold(
        browser,
        async (page) => {
          await page.getByRole("heading", { name: "Your portfolio is empty" }).waitFor();
          await page.getByText("Start by adding assets and liabilities to your portfolio. You can then return here to schedule update reminders and keep your wealth fully tracked.").waitFor();
          assertEqual(await page.getByRole("button", { name: "Schedule an update" }).count(), 0);
          assertEqual(await badge(page).count(), 0);
        },
        { empty: true },
      );
      await withHousehold(browser, async (page) => {
        const menu = await openRowMenu(page, "Term deposit");
        await menu.getByRole("menuitem", { name: "Edit" }).click();
        const dialog = page.getByRole("dialog", { name: "Edit" });
        await dialog.getByRole("button", { name: "Delete tracking" }).click();
        const prompt = page.getByRole("dialog", { name: "Delete tracking" });
        await prompt.getByText("Permanently delete this tracking? The support, asset or liability will remain in your wealth.").waitFor();
        await prompt.getByRole("button", { name: "Delete tracking" }).click();
        await prompt.waitFor({ state: "detached" });
        await dialog.waitFor({ state: "detached" });
        assertEqual(await schedule(page, "sch-g1"), null);
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().cashInvestmentAssets.map((x) => x.id)), ["g1"]);
        assertEqual(await badge(page).textContent(), "2");
        await undo(page);
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().updateSchedules.some((entry) => entry.id === "sch-g1"));
        assertEqual(await rowNames(page), ["Term deposit", "World index fund", "Current account"]);
      });
    },
  },
];
