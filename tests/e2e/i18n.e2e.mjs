// Texts rendered in German, Polish and Czech come from those locales' own
// catalogues, not from English; the MCP settings tab and the licence notices
// read in German, Italian and Polish.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

async function unlockDialogTexts(browser, host, locale) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  try {
    await page.goto(`${host.url}?locale=${locale}#showcase`);
    await page.getByRole("button", { name: "Encryption: unlock" }).click();
    const dialog = page.getByRole("dialog").last();
    await dialog.waitFor();
    const texts = await dialog.evaluate((node) =>
      [...node.querySelectorAll("h1,h2,h3,button,label,p")].map((e) => e.textContent.trim()).filter(Boolean),
    );
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `i18n-unlock-${locale}.png`) });
    return texts;
  } finally {
    await page.close();
  }
}

export const tests = [
  {
    name: "the unlock dialog shows no English fallback in de, pl and cs",
    run: async ({ browser }) => {
      const host = await startBridgeHost();
      try {
        const english = new Set(await unlockDialogTexts(browser, host, "en"));
        assert(english.size >= 3, `expected several English texts, got ${[...english]}`);
        for (const locale of ["de", "pl", "cs"]) {
          const texts = await unlockDialogTexts(browser, host, locale);
          // The file name in the prompt is the same in every language; everything else differs.
          const fallbacks = texts.filter((t) => english.has(t) && !t.includes(".nestkeep"));
          assert(fallbacks.length === 0, `${locale} shows English: ${JSON.stringify(fallbacks)}`);
        }
      } finally {
        await host.stop();
      }
    },
  },
];

// The MCP settings tab and the licence notices, opened as a user would from
// the welcome page's menu, in English and then in German, Italian and Polish.
const catalogText = (locale, group, key) => {
  const source = readFileSync(join(root, "web", "i18n", "catalog", locale, `${group}.ts`), "utf8");
  const match = source.match(new RegExp(`"${key.replace(/\./g, "\\.")}": "((?:[^"\\\\]|\\\\.)*)"`));
  assert(match, `no ${key} in the ${locale} catalogue`);
  return JSON.parse(`"${match[1]}"`);
};
const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
/** The texts of a table's `english` record, read from its source. */
const englishTable = (path) => {
  const source = readFileSync(join(root, path), "utf8");
  const block = source.slice(source.indexOf("const english"), source.indexOf("} as const"));
  return [...block.matchAll(/^\s+\w+:\s*"((?:[^"\\]|\\.)*)"/gm)].map((match) => JSON.parse(`"${match[1]}"`));
};
const visibleTexts = (locator) =>
  locator.evaluate((node) => {
    const texts = [];
    for (const element of node.querySelectorAll("h1,h2,h3,h4,p,label span,legend,option,button,dt,dd,strong,span.field-label")) {
      const own = [...element.childNodes].filter((child) => child.nodeType === 3).map((child) => child.textContent.trim()).join(" ").trim();
      if (own) texts.push(own);
    }
    for (const element of node.querySelectorAll("[aria-label],[placeholder]")) {
      texts.push(element.getAttribute("aria-label") ?? element.getAttribute("placeholder"));
    }
    return texts.filter(Boolean);
  });

async function mcpAndNoticeTexts(browser, locale) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-i18n-"));
  const settingsFile = join(folder, "data", "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(settingsFile), { recursive: true });
  writeFileSync(settingsFile, JSON.stringify({ version: 7, locale }));
  const host = await startBridgeHost({ dataDir: join(folder, "data") });
  // Narrow first: the welcome page's menu is in its top bar at this size.
  const context = await browser.newContext({ viewport: { width: 720, height: 900 } });
  const page = await context.newPage();
  try {
    await page.goto(host.url);
    await waitForStart(page);
    const openMenuItem = async (label) => {
      await page.locator(".welcome-menu-button").click();
      await page.locator(".welcome-menu-item", { hasText: label }).click();
    };
    await openMenuItem(catalogText(locale, "settings", "settings.action"));
    await page.setViewportSize({ width: 1280, height: 900 });
    await page.locator("#application-settings-tab-external-ai").click();
    const tab = page.locator("section.mcp-settings-tab");
    await tab.waitFor();
    const mcp = [await page.locator("#application-settings-tab-external-ai").getAttribute("aria-label"), ...(await visibleTexts(tab))];
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `i18n-mcp-${locale}.png`) });
    await tab.evaluate((node) => {
      for (let element = node; element; element = element.parentElement) {
        if (element.scrollHeight > element.clientHeight + 1) element.scrollTop = element.scrollHeight;
      }
    });
    await page.screenshot({ path: join(shots, `i18n-mcp-${locale}-security.png`) });
    await page.keyboard.press("Escape");
    await page.locator("#application-settings-tab-external-ai").waitFor({ state: "detached" });

    await page.setViewportSize({ width: 720, height: 900 });
    await openMenuItem(catalogText(locale, "about", "about.action"));
    await page.locator(".about-notices-button").click();
    await page.setViewportSize({ width: 1280, height: 900 });
    const notices = page.locator('section[aria-labelledby="third-party-title"]');
    await page.locator("#third-party-component-name").waitFor();
    await page.locator("#third-party-license-text pre").waitFor();
    const licence = await visibleTexts(notices);
    await page.screenshot({ path: join(shots, `i18n-licences-${locale}.png`) });
    return { mcp, licence };
  } finally {
    await context.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

tests.push({
  name: "the MCP settings tab and the licence notices show no English in de, it and pl",
  run: async ({ browser }) => {
    const english = await mcpAndNoticeTexts(browser, "en");
    assert(english.mcp.includes("External AI (MCP)") && english.mcp.includes("Start server"), `English MCP texts: ${english.mcp}`);
    assert(english.licence.includes("Third-party licenses"), `English licence texts: ${english.licence}`);
    // The English texts of the two tables; component names, versions and licences are data, the same in every language.
    const interfaceTexts = new Set([...englishTable("web/mcp/messages.ts"), ...englishTable("web/app/thirdPartyNoticeTexts.ts")]);
    assert(interfaceTexts.size >= 70, `read ${interfaceTexts.size} English texts`);
    for (const locale of ["de", "it", "pl"]) {
      const texts = await mcpAndNoticeTexts(browser, locale);
      const fallbacks = [...texts.mcp, ...texts.licence].filter((text) => interfaceTexts.has(text));
      assert(fallbacks.length === 0, `${locale} shows English: ${JSON.stringify(fallbacks)}`);
      assert(texts.mcp.length >= 15 && texts.licence.length >= 10, `${locale}: too few texts read`);
    }
  },
});
