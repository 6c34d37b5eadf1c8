// The intelligent import dialog in Chromium through the bridge host, against
// the stand-in inference server answering a script in order: opening from a
// due support's row, a CSV analysed to its review, identifying a line, a
// refused and then accepted save with the remembered match, one Undo, a
// second import using that match; an engine failure with its error report,
// a cancel, and the source edge cases (two files, 51 pages, a scanned page,
// a pasted screenshot).
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, pageToday, seriousViolations, settled, startBridgeHost, waitForStart } from "./harness.mjs";
import { pdfOf, stalledPdf, textPage } from "./pdfFixture.mjs";
import { chatRequests, installScriptedPack } from "./scriptedPack.mjs";

// How long a scripted analysis may take to reach its review or its error report: it ends as soon as it
// does; the bound only catches one that never ends on a busy machine.
const analysisLimitMs = 120_000;

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const fixtures = join(root, "web", "imports", "fixtures");
const shots = join(root, "build", "screenshots");
const noteShots = "/work/notes/shots";
const fixture = fixtureScript("tests/e2e/pages/import-dialog-fixture.ts", "NestkeepImportDialog");
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

const installPack = (dataDir, key, modelId, script, records) => installScriptedPack(dataDir, { key, modelId, script, records });

const property = (field, value, observedUnit = null) => ({ field, evidence: String(value), derivation: null, observedUnit, status: "recognized", value, confidence: 0.9 });
const absent = (field) => ({ field, evidence: "", derivation: null, observedUnit: null, status: "absent", value: null, confidence: 0.9 });
const detection = (name, family, properties, patch = {}) => ({
  name,
  kind: family === "unknown" ? "unknown" : "asset",
  family,
  evidence: `ligne ${name}`,
  confidence: 0.9,
  warnings: [],
  suggestedReference: null,
  properties,
  ...patch,
});
const statementAnswer = JSON.stringify({
  schemaVersion: 3,
  warnings: [{ scope: "expected-position-absent", message: "Old bond is not listed in this statement." }],
  detections: [
    detection("Amundi MSCI World UCITS ETF", "unknown", [property("quantity", 12)]),
    detection("Air Liquide", "securities", [property("quantity", 35), absent("purchasePrice"), absent("currentValue")], { observedIdentity: { symbol: "AI", ticker: null, code: null, isin: null } }),
    detection("Apple Inc.", "securities", [property("quantity", 8), absent("purchasePrice"), property("currentValue", 212.4, "EUR")]),
  ],
  supportObservation: null,
});
const reply = (content, patch = {}) => ({ content, finishReason: "stop", ...patch });
const operand = (name, value, observedUnit = null) => ({ name, evidence: String(value), observedUnit, value });
// Air Liquide's price does not match its calculation; the fund's calculation gives an amount in EUR for a value without a unit.
const calculationAnswer = JSON.stringify({
  schemaVersion: 3,
  warnings: [],
  detections: [
    detection("Air Liquide", "securities", [property("quantity", 35), absent("purchasePrice"), { ...property("currentValue", 170), derivation: { expression: "total / shares", operands: [operand("total", 5891.9), operand("shares", 35)] } }], {
      observedIdentity: { symbol: "AI", ticker: null, code: null, isin: null },
    }),
    detection("Global equity fund", "securities", [property("quantity", 12), absent("purchasePrice"), { ...property("currentValue", 452.1), derivation: { expression: "total / shares", operands: [operand("total", 5425.2, "EUR"), operand("shares", 12)] } }]),
  ],
  supportObservation: null,
});
// A statement that lists the support's three positions as they stand and its deposits: 5,000 EUR.
const depositAnswer = JSON.stringify({
  schemaVersion: 3,
  warnings: [],
  detections: [
    detection("Air Liquide", "securities", [property("quantity", 30)], { observedIdentity: { symbol: "AI", ticker: null, code: null, isin: null } }),
    detection("Global equity fund", "securities", [property("quantity", 10)], { observedIdentity: { symbol: "GEF", ticker: null, code: null, isin: null } }),
    detection("Old bond", "securities", [property("quantity", 5)], { observedIdentity: { symbol: "OBD", ticker: null, code: null, isin: null } }),
  ],
  supportObservation: { properties: [property("depositAmount", 5000, "EUR"), absent("withdrawalAmount"), absent("openingDate")], warnings: [] },
});


async function withImport(browser, script, body, { logging = false } = {}) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-import-dialog-"));
  const dataDir = join(folder, "data");
  const scriptFile = join(folder, "script.json");
  const records = join(folder, "records.jsonl");
  const dialogs = join(folder, "dialogs.txt");
  writeFileSync(scriptFile, JSON.stringify(script));
  installPack(dataDir, "basic-3", "ggml-org/Test-Model-GGUF", scriptFile, records);
  const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(settingsFile), { recursive: true });
  writeFileSync(settingsFile, JSON.stringify({ version: 7, locale: "en", localAi: { enabled: true, selectedModelKey: "basic-3", diagnosticLoggingEnabled: logging } }));
  writeFileSync(dialogs, "");
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: dialogs } });
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createProposedPortfolio(page);
    await page.addScriptTag({ content: await fixture() });
    const today = await pageToday(page);
    await page.evaluate((day) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepImportDialog.importDialogFixture(day)), today);
    await page.locator(".desktop-navigation-item").filter({ hasText: "Your wealth update center" }).first().click();
    await page.locator("#page-section-updates").waitFor();
    await body({ page, host, folder, dialogs, records });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.invoke("ai_stop_engine").catch(() => undefined);
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

const latest = (page) => page.evaluate(() => window.__nestkeepWorkspace.latestDocument());
const securities = async (page) => Object.fromEntries((await latest(page)).securitiesAssets.map((asset) => [asset.name, asset.quantity]));
const supportOf = async (page) => (await latest(page)).supports.find((support) => support.id === "s1");
const rulesOf = async (page) => (await latest(page)).supports.find((support) => support.id === "s1")?.updatePreferences?.local_ai?.matchingRules ?? [];

async function openDialog(page) {
  await page.locator(".update-centre-row").filter({ hasText: "Broker account" }).getByRole("button", { name: "Update · Smart import" }).click();
  const dialog = page.getByRole("dialog", { name: "Smart import · Broker account" });
  await dialog.waitFor();
  return dialog;
}

async function chooseCsv(dialog) {
  await dialog.locator("input[data-import-file]").setInputFiles(join(fixtures, "broker-fr.csv"));
  await dialog.locator("[data-source-description]").waitFor();
}

const item = (dialog, name) => dialog.locator(".import-review-item").filter({ has: dialog.page().locator(".import-review-item-name", { hasText: name }) });
const count = (dialog, which) => dialog.locator(`[data-count="${which}"] dd`).textContent();
const groupCount = (dialog, which) => dialog.locator(`[data-group="${which}"] .count-badge`).textContent();

export const tests = [
  {
    name: "import dialog: CSV to review, identify a line, refused then accepted save, remembered match, one Undo",
    run: ({ browser }) =>
      withImport(browser, [reply(statementAnswer, { delayMs: 1500 }), reply(statementAnswer)], async ({ page }) => {
        const dialog = await openDialog(page);
        assertEqual(await dialog.locator(".import-steps li").allTextContents(), ["Update source", "Analysis", "Review"]);
        assertEqual(await page.evaluate(() => document.activeElement?.textContent), "Choose a fileImages, text PDFs, CSV, TSV, TXT, OFX", "focus on Choose a file");
        await dialog.locator("[data-model-label]").getByText("Test-Model").waitFor();
        await chooseCsv(dialog);
        assertEqual(await dialog.locator("[data-source-description]").textContent(), "broker-fr.csv · CSV · 0.3 kB");
        assertEqual(await seriousViolations(page, ".intelligent-import-dialog"), [], "axe on the source page");
        assert((await dialog.locator(".import-source-text").textContent()).includes("Air Liquide;FR0000120073"), "the CSV preview");
        assertEqual(await dialog.locator(".import-remembered").count(), 0, "no remembered matches yet");

        await dialog.getByRole("button", { name: "Analyze source" }).click();
        await dialog.getByText("Local AI is analyzing…").waitFor();
        assert(/^00:0\d$/.test(await dialog.locator("[data-import-timer]").textContent()), "the timer");
        await dialog.locator("[data-import-progress]").getByText("The model is reading the source…").waitFor();
        await dialog.locator("[data-review-headline]").waitFor({ timeout: analysisLimitMs });
        assertEqual(await dialog.locator("[data-review-headline]").textContent(), "4 items are affected by the selected changes.");
        assertEqual([await count(dialog, "modify"), await count(dialog, "add"), await count(dialog, "delete")], ["1", "1", "2"]);
        assertEqual(
          [await groupCount(dialog, "existing"), await groupCount(dialog, "deletion"), await groupCount(dialog, "new"), await groupCount(dialog, "unidentified")],
          ["1", "2", "1", "1"],
        );
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "import-review.png") });
        assertEqual(await seriousViolations(page, ".intelligent-import-dialog"), [], "axe on the review");

        // "Review" in the points to review jumps to the bond not found in the source.
        await dialog.getByRole("button", { name: "Review", exact: true }).click();
        await page.waitForFunction(() => document.activeElement?.closest(".import-review-item")?.textContent?.includes("Old bond"));
        assert(await item(dialog, "Old bond").evaluate((element) => element.classList.contains("is-highlighted")), "the bond is highlighted");

        // Identifying the fund line as the held fund selects it and turns that fund's deletion off.
        assertEqual(await item(dialog, "Global equity fund").getByRole("radio", { name: "Delete position" }).isChecked(), true);
        await item(dialog, "Amundi MSCI World UCITS ETF").getByRole("button", { name: "Identify this item" }).click();
        const interpretation = page.getByRole("dialog", { name: "Change interpretation" });
        await interpretation.getByRole("radio", { name: "Existing item to update" }).waitFor();
        await interpretation.getByRole("combobox").selectOption({ label: "Global equity fund · EUR" });
        await interpretation.getByRole("button", { name: "Confirm interpretation" }).click();
        await interpretation.waitFor({ state: "detached" });
        const fundUpdate = dialog.locator('[data-group="existing"] .import-review-item').filter({ hasText: "Global equity fund" });
        assertEqual(await fundUpdate.getByRole("radio", { name: "Apply changes" }).isChecked(), true, "the identified line is selected");
        assertEqual(await dialog.locator('[data-group="deletion"] .import-review-item').filter({ hasText: "Global equity fund" }).getByRole("radio", { name: "Ignore" }).isChecked(), true);
        assertEqual(await dialog.locator('[data-group="unidentified"]').count(), 0);

        // The creation lacks its symbol and purchase price: Save is refused and the focus goes to the first gap.
        await dialog.getByRole("button", { name: "Save changes" }).click();
        await dialog.locator("[data-apply-error]").getByText("Correct incomplete or inconsistent proposals.").waitFor();
        await page.waitForFunction(() => document.activeElement?.getAttribute("data-field-input") === "identity");
        const apple = item(dialog, "Apple Inc.");
        await apple.locator('[data-field-input="identity"]').fill("AAPL");
        await apple.locator('[data-field-input="purchasePrice"]').fill("150");
        await dialog.getByRole("button", { name: "Save changes" }).click();
        await dialog.waitFor({ state: "detached" });
        assertEqual(await securities(page), { "Air Liquide": 35, "Global equity fund": 12, "Apple Inc.": 8 });
        const rules = await rulesOf(page);
        assertEqual(rules.map((rule) => rule.sourceName), ["Amundi MSCI World UCITS ETF"], "the match is remembered");
        const prompt = page.getByRole("dialog", { name: "Confirm update" });
        await prompt.getByText("Confirm this item is up to date?").waitFor();
        await page.keyboard.press("Escape");
        await prompt.waitFor({ state: "detached" });

        // A second import of the same file uses the remembered match without asking.
        const again = await openDialog(page);
        await again.locator("summary").getByText("Remembered matches (1)").waitFor();
        await again.locator("summary").click();
        await again.getByText("Amundi MSCI World UCITS ETF → Global equity fund").waitFor();
        await chooseCsv(again);
        await again.getByRole("button", { name: "Analyze source" }).click();
        await again.locator("[data-review-headline]").waitFor({ timeout: analysisLimitMs });
        assertEqual(await again.locator('[data-group="unidentified"]').count(), 0, "nothing to identify");
        await again.locator('[data-group="existing"] .import-review-item').filter({ hasText: "Global equity fund" }).waitFor();
        await again.getByRole("button", { name: "Cancel" }).click();
        await again.waitFor({ state: "detached" });
        await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Update · Smart import", undefined, { timeout: 30000 });

        // One Undo ("Import applied" · Undo in the status) reverts the whole applied import.
        await page.locator("[data-import-applied]").getByText("Import applied").waitFor();
        await page.locator("[data-import-applied]").getByRole("button", { name: "Undo" }).click();
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().securitiesAssets.length === 3 && window.__nestkeepWorkspace.latestDocument().securitiesAssets.some((asset) => asset.name === "Old bond"));
        assertEqual(await securities(page), { "Air Liquide": 30, "Global equity fund": 10, "Old bond": 5 });
        assertEqual(await rulesOf(page), [], "the remembered match is undone too");
      }),
  },
  {
    name: "import dialog: the support's deposit read from the statement is saved with the review and one Undo takes it back",
    run: ({ browser }) =>
      withImport(browser, [reply(depositAnswer)], async ({ page }) => {
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => ({
            ...document,
            supports: document.supports.map((support) => ({ ...support, performanceTrackingMode: "manual", depositAmount: 0, withdrawalAmount: 0 })),
          })),
        );
        const dialog = await openDialog(page);
        await chooseCsv(dialog);
        await dialog.getByRole("button", { name: "Analyze source" }).click();
        await dialog.locator("[data-review-headline]").waitFor({ timeout: analysisLimitMs });
        const section = dialog.locator("[data-support]");
        await section.getByRole("heading", { name: "Support properties" }).waitFor();
        assertEqual(await section.getByRole("radio", { name: "Apply changes" }).isChecked(), true, "the support's figures are selected");
        assertEqual(await section.locator(".import-review-item-summary").textContent(), "1 property changed", "a figure the statement leaves out changes nothing");
        await section.locator(".import-review-item-toggle").click();
        const deposit = section.locator("tr").filter({ hasText: "Cumulative contributions" }).locator("input");
        assertEqual(await deposit.inputValue(), "5,000", "the deposit read from the statement, shown in the locale's number format");
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "import-review-support.png") });

        await dialog.getByRole("button", { name: "Save changes" }).click();
        await dialog.waitFor({ state: "detached" });
        assertEqual([(await supportOf(page)).depositAmount, (await supportOf(page)).withdrawalAmount], [5000, 0], "the deposit is saved");
        await page.getByRole("dialog", { name: "Confirm update" }).waitFor();
        await page.keyboard.press("Escape");

        await page.locator("[data-import-applied]").getByRole("button", { name: "Undo" }).click();
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().supports[0].depositAmount === 0);
        assertEqual(await securities(page), { "Air Liquide": 30, "Global equity fund": 10, "Old bond": 5 }, "the positions are as before");
      }),
  },
  {
    name: "import dialog: HTTP 500 opens the error report (saved, 1.1), cancel offers none, source edge cases show their texts",
    run: ({ browser }) =>
      withImport(browser, [{ status: 500, body: '{"error":"boom"}' }, reply(statementAnswer, { hang: true })], async ({ page, folder, dialogs }) => {
        const dialog = await openDialog(page);
        await chooseCsv(dialog);
        await dialog.locator("textarea").fill("Amounts are in EUR.");
        await dialog.getByRole("button", { name: "Analyze source" }).click();
        const report = page.getByRole("dialog", { name: "Smart import failed" });
        await report.waitFor({ timeout: analysisLimitMs });
        await report.getByText("The engine rejected the request. Check model settings.").waitFor();
        assertEqual(await report.locator("[data-error-code]").textContent(), "AI_HTTP_500");
        await report.getByText(/^Diagnostic logging was disabled/).waitFor();
        const hints = (await latest(page)).supports[0].updatePreferences?.local_ai?.additionalInformation;
        assertEqual(hints, "Amounts are in EUR.", "the information is saved even though the analysis failed");
        const saved = join(folder, "report.json");
        writeFileSync(dialogs, `path=${saved}\n`);
        await report.getByRole("button", { name: "Create report" }).click();
        await report.getByText("Diagnostic report saved.").waitFor();
        const written = JSON.parse(readFileSync(saved, "utf8"));
        const log = readFileSync(`${dialogs}.log`, "utf8");
        assert(/"suggestedName":"nestkeep-import-report-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json"/.test(log), `suggested name: ${log}`);
        assert(log.includes('"title":"Diagnostic report"'), "dialog title");
        assertEqual([written.schemaVersion, written.reportType, written.error?.code, written.error?.message], ["1.1", "intelligent-import", "AI_HTTP_500", "The engine rejected the request. Check model settings."]);
        assertEqual(written.analysis?.detailedCaptureEnabled, false);
        assert(written.analysis.events.every((event) => !("detail" in event)), "no details without diagnostic logging");
        await report.getByRole("button", { name: "Close" }).last().click();
        await report.waitFor({ state: "detached" });
        await page.waitForFunction(() => document.activeElement?.textContent === "Analyze source");

        // A hung answer, cancelled: "Analysis cancelled." and no report.
        await dialog.getByRole("button", { name: "Analyze source" }).click();
        await dialog.getByText("Local AI is analyzing…").waitFor();
        await dialog.getByRole("button", { name: "Cancel" }).click();
        await dialog.getByRole("status").getByText("Analysis cancelled.").waitFor();
        await dialog.locator("[data-source-description]").waitFor();
        assertEqual(await dialog.locator("textarea").inputValue(), "Amounts are in EUR.", "the hints are kept");
        await page.waitForTimeout(300);
        assertEqual(await page.getByRole("dialog", { name: "Smart import failed" }).count(), 0, "no report after a cancel");

        // Two files dropped at once.
        await dialog.locator("[data-drop-zone]").evaluate((zone) => {
          const transfer = new DataTransfer();
          transfer.items.add(new File(["a;b\n1;2\n"], "one.csv", { type: "text/csv" }));
          transfer.items.add(new File(["a;b\n1;2\n"], "two.csv", { type: "text/csv" }));
          zone.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
        });
        await dialog.getByText("Drop one file at a time.").waitFor();
        assertEqual(await dialog.locator("[data-source-description]").textContent(), "broker-fr.csv · CSV · 0.3 kB", "the source is kept");

        const file = dialog.locator("input[data-import-file]");
        await file.setInputFiles({ name: "long.pdf", mimeType: "application/pdf", buffer: pdfOf(Array.from({ length: 51 }, (_, i) => textPage(`Page ${i + 1}`))) });
        await dialog.getByText(/^Technical limit exceeded: 5 MiB, 50 PDF pages/).waitFor({ timeout: 30000 });
        await file.setInputFiles({ name: "scanned.pdf", mimeType: "application/pdf", buffer: pdfOf([textPage("Statement"), "0.5 w 50 50 m 500 700 l S"]) });
        await dialog.getByText("This PDF contains a page without extractable text. Image or mixed PDFs are not supported yet.").waitFor({ timeout: 30000 });

        // A pasted screenshot.
        const png = readFileSync(join(fixtures, "screenshot.png"));
        await dialog.evaluate((element, base64) => {
          const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
          const transfer = new DataTransfer();
          transfer.items.add(new File([bytes], "", { type: "image/png" }));
          element.dispatchEvent(new ClipboardEvent("paste", { clipboardData: transfer, bubbles: true, cancelable: true }));
        }, png.toString("base64"));
        const size = new Intl.NumberFormat("en-US", { style: "unit", unit: "kilobyte", maximumFractionDigits: 1 }).format(png.length / 1000);
        await dialog.locator("[data-source-description]").getByText(`Paste an image · image/png · ${size}`).waitFor();
        assert(existsSync(saved), "report kept");
      }),
  },
  {
    name: "import dialog: with diagnostic logging on, the error report of a failed analysis carries the details",
    run: ({ browser }) =>
      withImport(
        browser,
        [{ status: 500, body: '{"error":"boom"}' }],
        async ({ page, folder, dialogs }) => {
          const dialog = await openDialog(page);
          await chooseCsv(dialog);
          await dialog.getByRole("button", { name: "Analyze source" }).click();
          const report = page.getByRole("dialog", { name: "Smart import failed" });
          await report.waitFor({ timeout: analysisLimitMs });
          assertEqual(await report.getByText(/^Diagnostic logging was disabled/).count(), 0);
          const saved = join(folder, "detailed.json");
          writeFileSync(dialogs, `path=${saved}\n`);
          await report.getByRole("button", { name: "Create report" }).click();
          await report.getByText("Diagnostic report saved.").waitFor();
          const written = JSON.parse(readFileSync(saved, "utf8"));
          assertEqual(written.analysis.detailedCaptureEnabled, true);
          const start = written.analysis.events.find((event) => event.stage === "start");
          assert(JSON.stringify(start?.detail ?? {}).includes("Air Liquide"), "the source is in the detailed report");
        },
        { logging: true },
      ),
  },
  {
    name: "import dialog from the user's side: a reading ends on Cancel and at the limit, messages beside the control, calculation texts, the review from the keyboard",
    run: ({ browser }) =>
      withImport(browser, [reply(statementAnswer, { hang: true })], async ({ page, host, folder, records }) => {
        const dialog = await openDialog(page);
        const file = dialog.locator("input[data-import-file]");
        const sourceMessage = dialog.locator('[data-drop-zone] [data-import-message="source"]');
        const focusedMessage = () => page.evaluate(() => document.activeElement?.getAttribute("data-import-message"));
        // A reading that would take long ends at once on Cancel, said where the user looks.
        await file.setInputFiles({ name: "stalled.pdf", mimeType: "application/pdf", buffer: stalledPdf() });
        await dialog.getByText("Reading file…").waitFor();
        await dialog.locator("[data-cancel-reading]").click();
        // Within a second of Cancel on an idle machine; the bound allows for a busy one (the fault was a read that never ended).
        await sourceMessage.getByText("Reading cancelled.").waitFor({ timeout: 30000 });
        assertEqual(await focusedMessage(), "source", "the focus is on the message");
        assertEqual(await dialog.getByRole("button", { name: /Choose a file/ }).isEnabled(), true, "the source buttons are free again");
        // The same reading left alone ends at the 30 s limit with its message.
        await file.setInputFiles({ name: "stalled.pdf", mimeType: "application/pdf", buffer: stalledPdf() });
        await sourceMessage.getByText(/^Technical limit exceeded/).waitFor({ timeout: 60_000 });
        assertEqual(await focusedMessage(), "source", "the focus is on the limit's message");

        // The analysis page has the source page's height; a cancel is said beside "Analyze source", which has the focus.
        await chooseCsv(dialog);
        const height = async () => Math.round((await dialog.boundingBox()).height);
        const sourceHeight = await height();
        await dialog.getByRole("button", { name: "Analyze source" }).click();
        await dialog.getByText("Local AI is analyzing…").waitFor();
        assertEqual(await height(), sourceHeight, "one height for the source and the analysis pages");
        // Cancel while the model is answering: that stops the engine, and its next start answers this
        // script from its beginning. (A cancel while the engine is still starting leaves it running with
        // its first script, so the test waits for the question to reach the model.)
        assertEqual((await settled(() => chatRequests(records).length, (count) => count > 0)) > 0, true, "the question reached the model");
        writeFileSync(join(folder, "script.json"), JSON.stringify([reply(calculationAnswer, { delayMs: 3000 })]));
        await dialog.getByRole("button", { name: "Cancel" }).click();
        await dialog.locator('.dialog-footer [data-import-message="analysis"]').getByText("Analysis cancelled.").waitFor();
        await page.waitForFunction(() => document.activeElement?.textContent === "Analyze source");
        const status = await settled(() => host.invoke("ai_get_status"), (answer) => answer.ok && answer.result.engineRunning === false);
        assertEqual(status.result.engineRunning, false, "the cancel stopped the engine");

        // While the answer is under way the engine's counts are shown: tokens read of all, tokens written.
        await dialog.getByRole("button", { name: "Analyze source" }).click();
        await page.waitForFunction(() => /^Tokens read: [\d,]+ \/ 3,200 · written: [1-9]\d*$/.test(document.querySelector("[data-import-tokens]")?.textContent ?? ""), undefined, { timeout: analysisLimitMs });

        // Both calculation texts.
        await dialog.locator("[data-review-headline]").waitFor({ timeout: analysisLimitMs });
        const air = item(dialog, "Air Liquide");
        const fund = dialog.locator('[data-group="existing"] .import-review-item').filter({ hasText: "Global equity fund" });
        for (const line of [air, fund]) {
          const toggle = line.locator(".import-review-item-toggle");
          if ((await toggle.getAttribute("aria-expanded")) !== "true") await toggle.click();
        }
        await air.locator(".import-review-attention").getByText("The calculation for “Current unit price” does not match the AI's value. That value remains proposed; check it before saving.").waitFor();
        await fund.locator(".import-review-attention").getByText("The calculation for “Current unit price” could not be verified. The AI's value remains proposed; check the formula, its values and units.").waitFor();
        mkdirSync(noteShots, { recursive: true });
        await air.scrollIntoViewIfNeeded();
        await page.screenshot({ path: join(noteShots, "import-review-calculation-mismatch.png") });
        await fund.scrollIntoViewIfNeeded();
        await page.screenshot({ path: join(noteShots, "import-review-calculation-unverified.png") });

        // The detected-value list: ArrowDown opens it without choosing, End and Enter choose, Escape closes only the list.
        const price = air.locator('[data-field="currentValue"]');
        const chooser = price.locator("[data-detected-chooser]");
        const priceInput = price.locator('[data-field-input="currentValue"]');
        const before = await priceInput.inputValue();
        await chooser.focus();
        await page.keyboard.press("ArrowDown");
        const list = page.getByRole("listbox", { name: /^Choose a detected value/ });
        await list.waitFor();
        assertEqual(await priceInput.inputValue(), before, "opening the list chooses nothing");
        await page.keyboard.press("Escape");
        await list.waitFor({ state: "detached" });
        assert(await dialog.locator("[data-review-headline]").isVisible(), "Escape on the list keeps the review");
        await page.keyboard.press("ArrowDown");
        await list.waitFor();
        await page.keyboard.press("Home");
        assertEqual(await list.getByRole("option").first().getAttribute("aria-selected"), "true", "Home moves to the first value");
        await page.keyboard.press("End");
        assertEqual(await list.getByRole("option").last().getAttribute("aria-selected"), "true", "End moves to the last value");
        await page.keyboard.press("Home");
        await page.keyboard.press("Enter");
        await list.waitFor({ state: "detached" });
        assertEqual(await priceInput.inputValue(), "35", "Enter chooses the first detected value (the quantity)");

        // The interpretation dialog confirms with Enter on its focused choice; Escape there closes only it.
        await air.getByRole("button", { name: "Change interpretation" }).click();
        const interpretation = page.getByRole("dialog", { name: "Change interpretation" });
        await interpretation.waitFor();
        await page.keyboard.press("Escape");
        await interpretation.waitFor({ state: "detached" });
        assert(await dialog.locator("[data-review-headline]").isVisible(), "Escape on the nested dialog keeps the review");
        await air.getByRole("button", { name: "Change interpretation" }).click();
        await interpretation.waitFor();
        assertEqual(await page.evaluate(() => document.activeElement?.getAttribute("type")), "radio", "the chosen option has the focus");
        await page.keyboard.press("Enter");
        await interpretation.waitFor({ state: "detached" });
      }),
  },
];
