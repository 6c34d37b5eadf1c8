// The entity dialogs in Chromium on the hidden "#entities" page: keyboard and
// focus, the compact bottom-sheet layout, pictures, the address search against
// a stand-in on 127.0.0.1, and axe-core. Screenshots go to build/screenshots/.
import { mkdirSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, startBridgeHost, seriousViolations } from "./harness.mjs";

const screenshotDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");
const desktop = { width: 1280, height: 720 };
const compact = { width: 390, height: 844 };

/** A stand-in for the address search on 127.0.0.1 that records each request's query. */
async function startAddressStandIn(answer) {
  const requests = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    requests.push({ path: url.pathname, query: url.search.slice(1), acceptLanguage: request.headers["accept-language"], at: Date.now() });
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end(JSON.stringify(answer(url.searchParams.get("q") ?? "")));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  return { base, requests, close: () => new Promise((resolve) => server.close(resolve)) };
}

async function withEntities(browser, fn, { viewport = desktop, answer = () => [] } = {}) {
  const host = await startBridgeHost();
  const standIn = await startAddressStandIn(answer);
  const context = await browser.newContext({ viewport });
  // The page keeps the production addresses; the test sends them to the stand-in.
  await context.route("https://nominatim.openstreetmap.org/**", async (route) => {
    const url = new URL(route.request().url());
    const response = await route.fetch({ url: `${standIn.base}${url.pathname}${url.search}`, headers: route.request().headers() });
    await route.fulfill({ response, headers: { ...response.headers(), "access-control-allow-origin": "*" } });
  });
  await context.route("https://www.openstreetmap.org/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>map</p>" }));
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(`${host.url}#entities`);
    await page.getByRole("heading", { name: "Entity dialogs" }).waitFor();
    await fn(page, standIn);
    assertEqual(errors.join("\n"), "", "no page errors");
  } finally {
    await context.close();
    await standIn.close();
    await host.stop();
  }
}

const dialogs = (page) => page.locator('section[role="dialog"]');
const storedJson = async (page) => JSON.parse(await page.getByTestId("document-json").textContent());

const dialogViolations = (page) => seriousViolations(page, 'section[role="dialog"]');

async function screenshot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`) });
}

/** A PNG of the given size drawn by the page itself. */
async function pngFile(page, width, height) {
  const base64 = await page.evaluate(
    ([w, h]) => {
      const canvas = document.createElement("canvas");
      canvas.width = w;
      canvas.height = h;
      const context = canvas.getContext("2d");
      context.fillStyle = "#3366cc";
      context.fillRect(0, 0, w / 2, h);
      return canvas.toDataURL("image/png").split(",")[1];
    },
    [width, height],
  );
  return Buffer.from(base64, "base64");
}

const everyOpener = [
  "Edit real estate",
  "Edit SCPI",
  "Edit securities",
  "Edit crypto",
  "Edit precious metal",
  "Edit savings",
  "Edit cash investment",
  "Edit other asset",
  "Edit mortgage",
  "New personal loan",
  "Deposit",
  "Withdrawal",
  "Transfer",
  "New support",
  "Edit support",
  "Edit depositary",
  "Delete flat",
  "Portfolio properties",
  "Missing rate",
];

const gif1x1 = Buffer.from("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==", "base64");

export const tests = [
  {
    name: "real estate: the support picker has focus, Escape cancels and focus returns to the opener",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "Edit real estate" }).click();
        await page.locator("#asset-dialog-title").waitFor();
        const focused = await page.evaluate(() => document.activeElement?.closest("section[role=dialog]") !== null);
        assert(focused, "focus is inside the dialog");
        assertEqual(await dialogViolations(page), [], "no serious axe violations");
        await screenshot(page, "entities-real-estate-desktop");
        await page.keyboard.press("Escape");
        await dialogs(page).first().waitFor({ state: "detached" });
        await page.waitForFunction(() => document.activeElement?.textContent === "Edit real estate");
      }),
  },
  {
    name: "real estate: a blank name is stored under the property type, Enter saves, one undo restores",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "New real estate" }).click();
        await page.getByRole("button", { name: "Valuation" }).click();
        await page.getByLabel("Current value").fill("150000");
        await page.getByLabel("Current value").press("Enter");
        await dialogs(page).first().waitFor({ state: "detached" });
        const stored = (await storedJson(page)).realEstateAssets;
        assertEqual(stored.length, 2, "one asset added");
        assertEqual(stored[1].name, "Apartment", "blank name stored as the type's label");
        assertEqual(stored[1].currency, "GBP", "currency of the support it started from");
        await page.getByRole("button", { name: "Undo" }).click();
        assertEqual((await storedJson(page)).realEstateAssets.length, 1, "undo removed it");
      }),
  },
  {
    name: "real estate: a 4000x3000 PNG becomes a 1440x1080 JPEG; a GIF is refused with the error text",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "Edit real estate" }).click();
        const chooser = page.locator("section[role=dialog] input[type=file]");
        await chooser.setInputFiles({ name: "photo.png", mimeType: "image/png", buffer: await pngFile(page, 4000, 3000) });
        const preview = page.locator('section[role=dialog] img[alt="Property image preview"]');
        await preview.waitFor();
        const size = await preview.evaluate((image) => [image.naturalWidth, image.naturalHeight, image.src.slice(0, 23)]);
        assertEqual(size, [1440, 1080, "data:image/jpeg;base64,"], "reduced to Full HD as JPEG");
        await chooser.setInputFiles({ name: "anim.gif", mimeType: "image/gif", buffer: gif1x1 });
        await page.getByText("The image could not be loaded. Use a valid JPEG, PNG, or WebP file.").waitFor();
        assertEqual(await preview.evaluate((image) => image.naturalWidth), 1440, "previous picture kept");
      }),
  },
  {
    name: "address: three characters send nothing; the fourth sends one request after 650 ms; the chosen address shows a sandboxed map",
    run: ({ browser }) =>
      withEntities(
        browser,
        async (page, standIn) => {
          await page.getByRole("button", { name: "Edit real estate" }).click();
          await page.getByRole("button", { name: "Location" }).click();
          const address = page.getByLabel("Address", { exact: true });
          await address.pressSequentially("Rue");
          await page.waitForTimeout(900);
          assertEqual(standIn.requests.length, 0, "three characters send nothing");
          // The key's time in the page against the request's arrival (one clock, the system's).
          await address.evaluate((input) => input.addEventListener("keydown", () => (window.__addressKeyAt = Date.now()), { once: true }));
          await address.press("d");
          await page.getByRole("button", { name: "Rued Langgaards Vej 7, København" }).waitFor();
          const typedAt = await page.evaluate(() => window.__addressKeyAt);
          assert(standIn.requests[0].at - typedAt >= 600, `the request waited for the pause (${standIn.requests[0].at - typedAt} ms)`);
          assertEqual(standIn.requests.length, 1, "one request");
          assertEqual(standIn.requests[0].path, "/search");
          assertEqual(standIn.requests[0].query, "format=jsonv2&limit=5&addressdetails=1&q=Rued");
          assertEqual(standIn.requests[0].acceptLanguage, "en-US,en;q=0.9,en;q=0.6");
          // Enter does not save while suggestions are listed.
          await address.press("Enter");
          assertEqual(await dialogs(page).count(), 1, "Enter kept the dialog open");
          await page.getByRole("button", { name: "Rued Langgaards Vej 7, København" }).click();
          const map = page.locator('iframe[title="Property address map"]');
          await map.waitFor();
          assertEqual(await map.getAttribute("sandbox"), "allow-scripts allow-same-origin");
          assert((await map.getAttribute("src")).startsWith("https://www.openstreetmap.org/export/embed.html?bbox="), "map address");
          await screenshot(page, "entities-real-estate-address");
          await page.getByRole("button", { name: "Apply" }).click();
          const flat = (await storedJson(page)).realEstateAssets[0];
          assertEqual([flat.address, flat.countryCode], ["Rued Langgaards Vej 7, København", "DK"]);
        },
        { answer: () => [{ display_name: "Rued Langgaards Vej 7, København", lat: "55.66", lon: "12.59", address: { country_code: "dk" } }] },
      ),
  },
  {
    name: "real estate on a compact screen: a bottom sheet with the section strip; axe-core passes",
    run: ({ browser }) =>
      withEntities(
        browser,
        async (page) => {
          await page.getByRole("button", { name: "Edit real estate" }).click();
          const box = await dialogs(page).first().boundingBox();
          assertEqual(Math.round(box.width), compact.width, "full width");
          assert(Math.abs(box.y + box.height - compact.height) <= 1, "anchored to the bottom edge");
          const nav = await page.locator(".sectioned-dialog-nav").boundingBox();
          assert(nav.height <= 80, "sections are a strip of icons");
          assertEqual(await dialogViolations(page), [], "no serious axe violations");
          await screenshot(page, "entities-real-estate-compact");
        },
        { viewport: compact },
      ),
  },
  {
    name: "every entity dialog: Escape closes it, focus returns to its opener, axe-core finds nothing serious",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        for (const label of everyOpener) {
          await page.getByRole("button", { name: label, exact: true }).click();
          await dialogs(page).first().waitFor();
          const violations = await dialogViolations(page);
          assertEqual(violations, [], `${label}: no serious axe violations`);
          await screenshot(page, `entities-${label.toLowerCase().replace(/\W+/g, "-")}-desktop`);
          await page.keyboard.press("Escape");
          await dialogs(page).first().waitFor({ state: "detached" });
          await page.waitForFunction((text) => document.activeElement?.textContent === text, label);
        }
      }),
  },
  {
    name: "income section: a property without loans shows its annual loans as 0, never -0; the breakdown passes axe in the seven dialogs that show it",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "New real estate" }).click();
        await dialogs(page).getByRole("button", { name: "Income / yield" }).click();
        const loans = (await dialogs(page).locator('[data-figure="loans"]').textContent()).trim();
        assert(!/^[-\u2212]/.test(loans) && /0\.00/.test(loans), `annual loans without a sign: ${loans}`);
        await page.keyboard.press("Escape");
        await dialogs(page).first().waitFor({ state: "detached" });
        for (const label of ["Edit real estate", "Edit SCPI", "Edit securities", "Edit crypto", "Edit savings", "Edit cash investment", "Edit other asset"]) {
          await page.getByRole("button", { name: label, exact: true }).click();
          await dialogs(page).getByRole("button", { name: "Income / yield" }).click();
          await dialogs(page).getByTestId("income-summary-card").waitFor();
          assertEqual(await dialogViolations(page), [], `${label}: income section without serious axe violations`);
          await page.keyboard.press("Escape");
          await dialogs(page).first().waitFor({ state: "detached" });
        }
      }),
  },
  {
    name: "Escape with the associated-assets list of a loan or the asset list of a deposit open closes only the list; a second Escape closes the dialog",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        for (const opener of ["Edit mortgage", "Deposit"]) {
          await page.getByRole("button", { name: opener, exact: true }).click();
          await dialogs(page).first().waitFor();
          await dialogs(page).locator(".entity-multi-trigger").first().click();
          const list = dialogs(page).locator(".entity-multi-list");
          await list.waitFor();
          await dialogs(page).locator('.entity-multi-list input[type="search"]').focus();
          await page.keyboard.press("Escape");
          await list.waitFor({ state: "detached" });
          assertEqual(await dialogs(page).count(), 1, `${opener}: the dialog stays open`);
          assertEqual(await page.evaluate(() => document.activeElement?.classList.contains("entity-multi-trigger")), true, `${opener}: focus back on the list's button`);
          await page.keyboard.press("Escape");
          await dialogs(page).first().waitFor({ state: "detached" });
        }
      }),
  },
  {
    name: "a holding structure created from the support dialog opens in front of it and takes the next Escape",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "New support", exact: true }).click();
        const support = page.getByRole("dialog", { name: "Add support" });
        await support.waitFor();
        await support.getByRole("button", { name: /^Holding structure/ }).click();
        await page.getByRole("button", { name: "Create a new holding structure" }).click();
        const depositary = page.getByRole("dialog", { name: "Add holding structure" });
        await depositary.waitFor();
        const inFront = await page.evaluate(() => {
          const dialog = [...document.querySelectorAll('section[role="dialog"]')].find((element) => element.textContent.includes("Holding structure name"));
          const box = dialog.getBoundingClientRect();
          const hit = document.elementFromPoint(box.left + box.width / 2, box.top + Math.min(60, box.height / 2));
          return dialog.contains(hit);
        });
        assertEqual(inFront, true, "the holding-structure dialog is the one the user sees and clicks");
        await page.keyboard.press("Escape");
        await depositary.waitFor({ state: "detached" });
        await support.waitFor();
        await page.keyboard.press("Escape");
        await support.waitFor({ state: "detached" });
      }),
  },
  {
    name: "a date half typed and left for another section blocks Apply: the details section returns with the date focused and its error; nothing is stored",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        const before = await storedJson(page);
        await page.getByRole("button", { name: "New real estate" }).click();
        await dialogs(page).getByRole("button", { name: "Details" }).click();
        const date = dialogs(page).getByLabel("Purchase date");
        await date.focus();
        await page.keyboard.type("05");
        assertEqual(await date.evaluate((input) => input.validity.badInput), true, "the date is half typed");
        await dialogs(page).getByRole("button", { name: "General information" }).click();
        await dialogs(page).getByLabel("Purchase date").waitFor({ state: "detached" });
        await dialogs(page).getByRole("button", { name: "Apply" }).click();
        await dialogs(page).getByText("Enter a valid date or clear the field.").waitFor();
        assertEqual(await page.evaluate(() => document.activeElement?.getAttribute("type")), "date", "the date has the focus");
        assertEqual(await dialogs(page).count(), 1, "the dialog stays open");
        assertEqual(await storedJson(page), before, "nothing stored");
      }),
  },
  {
    name: "every entity dialog on a compact screen rises from the bottom edge at full width",
    run: ({ browser }) =>
      withEntities(
        browser,
        async (page) => {
          for (const label of everyOpener) {
            await page.getByRole("button", { name: label, exact: true }).click();
            const box = await dialogs(page).first().boundingBox();
            assertEqual(Math.round(box.width), compact.width, `${label}: full width`);
            assert(Math.abs(box.y + box.height - compact.height) <= 1, `${label}: anchored to the bottom edge`);
            if (label === "Edit securities" || label === "Deposit" || label === "Edit mortgage") {
              assertEqual(await dialogViolations(page), [], `${label}: no serious axe violations`);
              await screenshot(page, `entities-${label.toLowerCase().replace(/\W+/g, "-")}-compact`);
            }
            await page.keyboard.press("Escape");
            await dialogs(page).first().waitFor({ state: "detached" });
          }
        },
        { viewport: compact },
      ),
  },
  {
    name: "securities: quantity and value missing warn in order; Continue stores the symbol upper-cased",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "New securities", exact: true }).click();
        await page.getByLabel("Ticker / symbol").pressSequentially(" msft");
        await page.getByRole("button", { name: "Apply" }).click();
        const warning = page.locator("#incomplete-save-dialog-title").locator("xpath=ancestor::section");
        assertEqual(await warning.locator("li").allTextContents(), ["The quantity is not filled in", "The current value is not filled in"]);
        await page.keyboard.press("Enter");
        await dialogs(page).first().waitFor({ state: "detached" });
        const stored = (await storedJson(page)).securitiesAssets.at(-1);
        assertEqual([stored.symbol, stored.name], ["MSFT", "MSFT"]);
      }),
  },
  {
    name: "deposit: 100 USD at a rate of 0.9 adds 90 to the balance; Apply stores it",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        await page.getByRole("button", { name: "Deposit", exact: true }).click();
        await page.locator("section[role=dialog]").getByRole("button", { name: /^Currency/ }).click();
        await page.getByRole("combobox", { name: "Search currencies" }).fill("USD");
        await page.keyboard.press("Enter");
        await page.getByLabel("Amount deposited").fill("100");
        assertEqual(await page.getByLabel("Balance after deposit").inputValue(), "12,090");
        await page.getByRole("button", { name: "Apply" }).click();
        await dialogs(page).first().waitFor({ state: "detached" });
        assertEqual((await storedJson(page)).savingsAccountAssets[0].balance, 12090);
      }),
  },
  {
    name: "depositary: Delete stays disabled until both boxes are ticked; deleting removes supports and items; one Undo restores everything",
    run: ({ browser }) =>
      withEntities(browser, async (page) => {
        const before = await storedJson(page);
        await page.getByRole("button", { name: "Delete depositary", exact: true }).click();
        const remove = page.locator("section[role=dialog]").getByRole("button", { name: "Delete" });
        assert(await remove.isDisabled(), "disabled at first");
        await page.getByLabel("Also delete associated supports").check();
        assert(await remove.isDisabled(), "disabled with only the supports ticked");
        await page.getByLabel("Also delete associated assets and liabilities").check();
        await page.getByLabel("Also delete assets and liabilities from history").check();
        await page.getByText("Erasing this history also removes affected portfolio and owner points").waitFor();
        assertEqual(await dialogViolations(page), [], "no serious axe violations");
        await screenshot(page, "entities-delete-depositary");
        await remove.click();
        await dialogs(page).first().waitFor({ state: "detached" });
        const after = await storedJson(page);
        assertEqual(after.depositaries, [], "depositary gone");
        assertEqual(after.supports.map((support) => support.id), ["sup-home"], "its support gone");
        assertEqual(after.securitiesAssets, [], "items on it gone");
        await page.getByRole("button", { name: "Undo" }).click();
        assertEqual(await storedJson(page), before, "one undo restores everything");
      }),
  },
];
