// Texts rendered in German, Polish and Czech come from those locales' own
// catalogues, not from English.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, startBridgeHost } from "./harness.mjs";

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
