// The file service in the page, through the bridge host's real file commands:
// a document saved with `save_vorevi_file` reads back equal (after a second
// save with its backup too), an encrypted copy opens only with its password,
// and the recent-files list follows the files on disk.
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { assert, assertEqual, startBridgeHost } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

let bundle;
/** The file service and the document model as one script exposing `NestkeepFiles`. */
async function filesBundle() {
  if (bundle === undefined) {
    const result = await build({
      configFile: false,
      root,
      logLevel: "error",
      build: {
        write: false,
        minify: false,
        lib: { entry: join(root, "tests/e2e/pages/files-entry.ts"), formats: ["iife"], name: "NestkeepFiles" },
      },
    });
    const outputs = Array.isArray(result) ? result : [result];
    bundle = outputs[0].output[0].code;
  }
  return bundle;
}

async function withFilePage(browser, fn) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-files-"));
  const host = await startBridgeHost();
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    await page.goto(host.url);
    await page.waitForSelector('[data-settings-loaded="true"]', { timeout: 15000 });
    await page.addScriptTag({ content: await filesBundle() });
    await page.waitForFunction(() => window.NestkeepFiles !== undefined);
    await page.addScriptTag({ content: `window.e2eDocument = ${pageDocument.toString()};` });
    await fn(page, folder, host);
  } finally {
    await context.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

// Runs in the page: a document with owners sharing a photo, an account and a loan.
function pageDocument() {
  const F = window.NestkeepFiles;
  const photo =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
  const support = { ...F.createSupport("EUR"), id: "s1", name: "Bank" };
  return F.normalizeVoreviDocument({
    ...F.createVoreviDocument("en"),
    name: "E2E household",
    primaryCurrency: "EUR",
    owners: [
      { ...F.createOwner("Ann"), id: "o1", imageDataUrl: photo },
      { ...F.createOwner("Ben"), id: "o2", imageDataUrl: photo },
    ],
    primaryOwnerId: "o1",
    supports: [support],
    savingsAccountAssets: [{ ...F.createSavingsAccountAsset(), id: "a1", name: "Current", supportId: "s1", currency: "EUR", balance: 4200.5 }],
    personalLoanLiabilities: [
      { ...F.createPersonalLoan("EUR"), id: "l1", name: "Car", initialPrincipal: 9000, annualRate: 2.5, startDate: "2024-02-01", durationMonths: 60 },
    ],
  });
}

export const tests = [
  {
    name: "a document saved through save_vorevi_file reads back equal, also after a second save",
    run: ({ browser }) =>
      withFilePage(browser, async (page, folder) => {
        const path = join(folder, "household.nestkeep");
        const outcome = await page.evaluate(
          async ({ path }) => {
            const F = window.NestkeepFiles;
            const document = window.e2eDocument();
            const comparable = (doc) => {
              const { history, propertyJournal, updatedAt, ...rest } = doc;
              return JSON.stringify({ ...rest, personalLoanLiabilities: rest.personalLoanLiabilities.map(({ history: h, ...loan }) => loan) });
            };
            const file = await F.writeDocumentToFile(document, { name: "household.nestkeep", path, encrypted: false });
            const first = await F.openVoreviFileAtPath(path);
            const second = await F.writeDocumentToFile(first.document, first.file);
            const again = await F.openVoreviFileAtPath(path);
            return {
              file,
              second,
              sameAfterFirst: comparable(first.document) === comparable(document),
              sameAfterSecond: comparable(again.document) === comparable(document),
              journalKept: JSON.stringify(again.document.propertyJournal) === JSON.stringify(first.document.propertyJournal),
              photos: again.document.owners.map((owner) => owner.imageDataUrl === document.owners[0].imageDataUrl),
              loanHistory: again.document.personalLoanLiabilities[0].history.length,
            };
          },
          { path },
        );
        assertEqual(outcome.file, { name: "household.nestkeep", path, encrypted: false });
        assertEqual(outcome.second, outcome.file);
        assert(outcome.sameAfterFirst, "the first save reads back equal");
        assert(outcome.sameAfterSecond, "the second save reads back equal");
        assert(outcome.journalKept, "the journal survives a save of the same day unchanged");
        assertEqual(outcome.photos, [true, true]);
        assertEqual(outcome.loanHistory, 1);
        const bytes = readFileSync(path);
        assertEqual([...bytes.subarray(0, 4)], [0x50, 0x4b, 3, 4], "a ZIP container on disk");
        const backups = readdirSync(folder).filter((name) => /^household\.nestkeep\.\d{8}-\d{6}(-\d+)?\.bak$/.test(name));
        assertEqual(backups.length, 1, "the second save kept a backup");
      }),
  },
  {
    name: "an encrypted file opens only with its password and reads back equal",
    run: ({ browser }) =>
      withFilePage(browser, async (page, folder) => {
        const path = join(folder, "safe.nestkeep");
        const outcome = await page.evaluate(
          async ({ path }) => {
            const F = window.NestkeepFiles;
            const document = window.e2eDocument();
            const plain = await F.writeDocumentToFile(document, { name: "safe.nestkeep", path, encrypted: false });
            const encrypted = await F.enableFileEncryption(document, plain, "correct horse");
            await F.clearFileEncryptionSession(encrypted);
            const needsPassword = await F.openVoreviFileAtPath(path).then(
              () => "opened",
              (error) => error.name,
            );
            const wrong = await F.unlockEncryptedFile(encrypted, "wrong").then(
              () => "opened",
              (error) => error.name,
            );
            const unlocked = await F.unlockEncryptedFile(encrypted, "correct horse");
            const resaved = await F.writeDocumentToFile(unlocked.document, unlocked.file);
            return {
              encrypted,
              needsPassword,
              wrong,
              unlockedFile: unlocked.file,
              resaved,
              same: JSON.stringify(unlocked.document.savingsAccountAssets) === JSON.stringify(document.savingsAccountAssets),
            };
          },
          { path },
        );
        assertEqual(outcome.encrypted, { name: "safe.nestkeep", path, encrypted: true });
        assertEqual(outcome.needsPassword, "VoreviFilePasswordRequiredError");
        assertEqual(outcome.wrong, "VoreviFileDecryptionError");
        assertEqual(outcome.unlockedFile, { name: "safe.nestkeep", path, encrypted: true });
        assertEqual(outcome.resaved, { name: "safe.nestkeep", path, encrypted: true });
        assert(outcome.same, "the unlocked document equals the saved one");
        assertEqual(readFileSync(path).subarray(0, 8).toString("latin1"), "NKPENC01");
      }),
  },
  {
    name: "the recent-files list keeps saved files and drops one deleted from disk",
    run: ({ browser }) =>
      withFilePage(browser, async (page, folder) => {
        const paths = ["one", "two"].map((name) => join(folder, `${name}.nestkeep`));
        const listed = await page.evaluate(
          async ({ paths }) => {
            const F = window.NestkeepFiles;
            const document = window.e2eDocument();
            for (const path of paths) {
              const file = await F.writeDocumentToFile(document, { name: path.split("/").pop(), path, encrypted: false });
              await F.rememberRecentFile(file);
            }
            return (await F.refreshRecentFiles()).map((entry) => entry.path);
          },
          { paths },
        );
        assertEqual(listed, [paths[1], paths[0]]);
        rmSync(paths[1]);
        assert(!existsSync(paths[1]), "removed");
        const refreshed = await page.evaluate(async () => (await window.NestkeepFiles.refreshRecentFiles()).map((entry) => entry.path));
        assertEqual(refreshed, [paths[0]]);
        const stored = await page.evaluate(async () => (await window.NestkeepFiles.listRecentFiles()).map((entry) => entry.path));
        assertEqual(stored, [paths[0]]);
      }),
  },
];
