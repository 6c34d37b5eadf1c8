// The assistant panel, the smart import dialog's first page and the update
// centre in German, Polish and Romanian, as a user of each language reads
// them: the assistant's tool steps and its confirmation card name the tools
// and the change in the language (never a tool identifier or the model's
// English description), the counts take the language's plural forms, and no
// label is cut. Screenshots go to build/screenshots (and NESTKEEP_SHOTS_DIR
// when set).
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, pageToday, startBridgeHost, waitForStart } from "./harness.mjs";
import { installScriptedPack } from "./scriptedPack.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");
const fixture = fixtureScript("tests/e2e/pages/import-dialog-fixture.ts", "NestkeepImportDialog");

const call = (name, args, id = "c1") => ({ finishReason: "tool_calls", toolCalls: [{ id, name, arguments: JSON.stringify(args) }] });
const selection = (tools, intent = "read") => call("submit_tool_selection", { intent, missingRequiredInputs: [], entityMentions: [], tools, fallbackTools: [] });
const approve = () => call("submit_write_audit", { decision: "approve", requiredInputPresence: { name: true }, referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "" });
const createOwner = (name) => ({
  finishReason: "tool_calls",
  toolCalls: [{ id: "w1", name: "create_owner", arguments: `{"documentSessionId":"{{sessionId}}","expectedRevision":{{revision}},"values":{"name":"${name}"}}` }],
});

/** What each language's user reads: the texts the checks look for. */
const languages = {
  de: {
    navigation: /Aktualisierungs/,
    smartImport: "Intelligenter Import",
    count: "3 Vermögenswerte",
    send: "Senden",
    toolsUsed: "Verwendete Werkzeuge",
    steps: ["Vermögensübersicht wird abgerufen"],
    action: "Eigentümer anlegen: Priya",
    target: "Portfolio",
  },
  pl: {
    navigation: /centrum aktualizacji/,
    smartImport: "Inteligentny import",
    count: "3 aktywa",
    send: "Wyślij",
    toolsUsed: "Użyte narzędzia",
    steps: ["Przeglądanie podsumowania majątku"],
    action: "Utworzenie właściciela: Priya",
    target: "Portfel",
  },
  ro: {
    navigation: /Centrul dvs/,
    smartImport: "Import inteligent",
    count: "3 active",
    send: "Trimiteți",
    toolsUsed: "Instrumente folosite",
    steps: ["Consultarea sintezei patrimoniului"],
    action: "Crearea proprietarului: Priya",
    target: "Portofoliu",
  },
};

function shoot(file) {
  const extra = process.env.NESTKEEP_SHOTS_DIR;
  if (extra) {
    mkdirSync(extra, { recursive: true });
    copyFileSync(join(shots, file), join(extra, file));
  }
}

/** Texts inside `scope` that their box cuts (wider or taller than the box that clips them). */
function cutTexts(scope) {
  return scope.evaluate((element) =>
    [...element.querySelectorAll("*")]
      .filter((node) => {
        if (!(node instanceof HTMLElement) || node.offsetParent === null || node.childElementCount > 0 || (node.textContent ?? "").trim() === "") return false;
        const style = getComputedStyle(node);
        // A 1 px box is a text kept for screen readers only.
        if (node.clientWidth <= 1 || node.clientHeight <= 1) return false;
        // A box that scrolls shows all of its text; one that hides or ellipsises its overflow cuts it.
        const clips = ["hidden", "clip"].includes(style.overflowX) || ["hidden", "clip"].includes(style.overflowY) || style.textOverflow === "ellipsis";
        return clips && (node.scrollWidth > node.clientWidth + 1 || node.scrollHeight > node.clientHeight + 2);
      })
      .map((node) => `${node.textContent} (${node.scrollWidth}x${node.scrollHeight} in ${node.clientWidth}x${node.clientHeight})`),
  );
}

async function withLocale(browser, locale, script, body) {
  const folder = mkdtempSync(join(tmpdir(), `nestkeep-locale-${locale}-`));
  const dataDir = join(folder, "data");
  const scriptFile = join(folder, "script.json");
  writeFileSync(scriptFile, JSON.stringify(script));
  installScriptedPack(dataDir, { key: "medium-1", modelId: "Qwen/Qwen3.5-9B", script: scriptFile, records: join(folder, "records.jsonl") });
  const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(settingsFile), { recursive: true });
  writeFileSync(settingsFile, JSON.stringify({ version: 7, locale, localAi: { enabled: true, assistantPanelVisible: false, selectedModelKey: "medium-1" } }));
  const dialogs = join(folder, "dialogs.txt");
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
    await page.evaluate(
      (day) =>
        window.__nestkeepWorkspace.updateDocument(() => ({
          ...window.NestkeepImportDialog.importDialogFixture(day),
          localAiPermissions: { allowRead: true, allowWrite: true },
        })),
      today,
    );
    await body({ page });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.invoke("ai_stop_engine").catch(() => undefined);
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

const script = [
  selection(["get_portfolio_summary"]),
  { content: "Das Portfolio hält drei Wertpapiere." },
  selection(["get_mcp_status", "create_owner"], "write"),
  approve(),
  createOwner("Priya"),
  { content: "Not reached." },
];

export const tests = Object.entries(languages).map(([locale, expected]) => ({
  name: `${locale}: the update centre, the smart import's first page and the assistant read in the language, with its plural forms and no cut label`,
  run: ({ browser }) =>
    withLocale(browser, locale, script, async ({ page }) => {
      mkdirSync(shots, { recursive: true });
      // The update centre: the support's row counts its assets with the language's plural form.
      await page.locator(".desktop-navigation-item").filter({ hasText: expected.navigation }).first().click();
      await page.locator("#page-section-updates").waitFor();
      const row = page.locator(".update-centre-row").filter({ hasText: "Broker account" });
      assert((await row.textContent()).includes(expected.count), `the row counts "${expected.count}": ${await row.textContent()}`);
      assertEqual(await cutTexts(page.locator(".app-shell")), [], "no cut label in the update centre");
      await page.screenshot({ path: join(shots, `update-centre-${locale}.png`) });
      shoot(`update-centre-${locale}.png`);

      // The smart import's first page.
      await row.getByRole("button", { name: new RegExp(expected.smartImport) }).first().click();
      const dialog = page.getByRole("dialog", { name: new RegExp(`^${expected.smartImport}`) });
      await dialog.waitFor();
      const dialogText = await dialog.textContent();
      assert(!/Smart import|Intelligent import|Choose a file|Update source/.test(dialogText), `no English in the dialog: ${dialogText}`);
      await page.screenshot({ path: join(shots, `import-dialog-${locale}.png`) });
      shoot(`import-dialog-${locale}.png`);
      assertEqual(await cutTexts(dialog), [], "no cut label in the dialog");
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });

      // The assistant: its tool steps in "Tools used", then the confirmation card of a write.
      await page.locator('[data-workspace-panel-command="assistant"]').first().click();
      const panel = page.locator("aside.assistant-panel.is-docked");
      await panel.waitFor();
      await panel.locator("textarea").fill("Welche Vermögenswerte habe ich?");
      await panel.getByRole("button", { name: expected.send }).click();
      await panel.getByText("Das Portfolio hält drei Wertpapiere.").waitFor({ timeout: 30000 });
      const used = panel.locator("details", { hasText: expected.toolsUsed }).last();
      await used.locator("summary").click();
      const steps = await used.textContent();
      for (const step of expected.steps) assert(steps.includes(step), `"Tools used" lists "${step}": ${steps}`);
      assert(!/[a-z]_[a-z]/.test(steps), `no tool identifier in "Tools used": ${steps}`);

      await panel.locator("textarea").fill("Priya");
      await panel.getByRole("button", { name: expected.send }).click();
      const confirmation = panel.locator(".assistant-confirmation");
      await confirmation.waitFor({ timeout: 30000 });
      assertEqual(await confirmation.locator("dd").allTextContents(), [expected.action, expected.target], "the change and what it applies to");
      assert(!/atomically|normalized|portfolio\b/.test(await confirmation.textContent()), "no description meant for the model, no raw target");
      assertEqual(await cutTexts(panel), [], "no cut label in the panel");
      await page.screenshot({ path: join(shots, `assistant-${locale}.png`) });
      shoot(`assistant-${locale}.png`);
      await confirmation.getByRole("button").first().click();
      await confirmation.waitFor({ state: "detached", timeout: 20000 });
    }),
}));
