// The assistant panel in the workspace, through the bridge host, against the
// stand-in inference server answering a script in order (it fills in the
// document session and revision the page really has): the ribbon command
// and the welcome, a read question with its progress and tool summary, a
// write proposal confirmed (then undone) and declined, Stop during a hung
// answer, an engine error, pasted pictures refused and accepted, the
// conversation report with its warning, the Markdown view's limits, and a
// change of the open document.
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createPortfolio, seriousViolations, settled, startBridgeHost, waitForStart } from "./harness.mjs";
import { installScriptedPack } from "./scriptedPack.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

const installPack = (dataDir, key, modelId, script, records, serverOptions) => installScriptedPack(dataDir, { key, modelId, script, records, serverOptions });

const call = (name, args, id = "c1") => ({ finishReason: "tool_calls", toolCalls: [{ id, name, arguments: JSON.stringify(args) }] });
const selection = (tools, intent = "read") => call("submit_tool_selection", { intent, missingRequiredInputs: [], entityMentions: [], tools, fallbackTools: [] });
const approve = () => call("submit_write_audit", { decision: "approve", requiredInputPresence: { name: true }, referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "" });
const createOwner = (name) => ({
  finishReason: "tool_calls",
  toolCalls: [{ id: "w1", name: "create_owner", arguments: `{"documentSessionId":"{{sessionId}}","expectedRevision":{{revision}},"values":{"name":"${name}"}}` }],
});

function records(file) {
  if (!existsSync(file)) return [];
  return readFileSync(file, "utf8")
    .split("\n")
    .filter(Boolean)
    .map((line) => JSON.parse(line));
}

const processAlive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

async function withAssistant(browser, body, { serverOptions = "" } = {}) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-assistant-"));
  const dataDir = join(folder, "data");
  const script = join(folder, "script.json");
  const record = join(folder, "records.jsonl");
  const answers = join(folder, "dialog-answers.txt");
  writeFileSync(answers, "");
  writeFileSync(script, "[]");
  installPack(dataDir, "medium-1", "Qwen/Qwen3.5-9B", script, record, serverOptions);
  const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(settingsFile), { recursive: true });
  writeFileSync(settingsFile, JSON.stringify({ version: 7, locale: "en", localAi: { enabled: true, assistantPanelVisible: false, selectedModelKey: "medium-1" } }));
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: answers } });
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createPortfolio(page);
    /** The next answers: the engine is stopped so that its next start reads the new script. */
    const scriptNext = async (entries) => {
      await host.invoke("ai_stop_engine");
      writeFileSync(script, JSON.stringify(entries));
    };
    const panel = page.locator("aside.assistant-panel.is-docked");
    const area = panel.getByPlaceholder("Ask a question about your wealth...");
    const ask = async (question) => {
      await area.fill(question);
      await panel.getByRole("button", { name: "Send" }).click();
    };
    try {
      await body({ page, host, panel, area, ask, scriptNext, record, answers, folder, settingsFile });
    } catch (error) {
      const shown = await panel.textContent().catch(() => "");
      const chats = records(record).filter((line) => line.request === "POST /v1/chat/completions").length;
      console.error(`  panel: ${shown.slice(-600)}\n  chat requests so far: ${chats}`);
      for (const line of records(record).filter((entry) => entry.request === "POST /v1/chat/completions").slice(-3)) {
        const b = line.body ?? {};
        console.error(`  request: tools=${(b.tools ?? []).map((t) => t.function?.name).join(",")} choice=${JSON.stringify(b.tool_choice)} format=${JSON.stringify(b.response_format)?.slice(0, 80)} last=${JSON.stringify(b.messages?.at(-1))?.slice(0, 300)}`);
      }
      throw error;
    }
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.invoke("ai_stop_engine").catch(() => undefined);
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

/** Pastes files (base64, name, type) into the text area as the clipboard would. */
async function paste(area, files) {
  await area.evaluate((element, list) => {
    const transfer = new DataTransfer();
    for (const { base64, name, type } of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name, { type }));
    }
    element.dispatchEvent(new ClipboardEvent("paste", { clipboardData: transfer, bubbles: true, cancelable: true }));
  }, files);
}

const drawn = (size, format) => execFileSync("convert", ["-size", size, "xc:white", `${format}:-`]).toString("base64");

export const tests = [
  {
    name: "assistant panel: New conversation while the model loads, then a new question at once, runs to its own answer",
    run: ({ browser }) =>
      withAssistant(
        browser,
        async ({ page, host, panel, ask, scriptNext }) => {
          await page.locator('[data-workspace-panel-command="assistant"]').first().click();
          await panel.waitFor();
          await scriptNext([selection(["get_portfolio_summary"]), { content: "Your portfolio holds no asset yet." }]);
          await ask("What is my net wealth?");
          await panel.getByText("Loading the model").first().waitFor({ timeout: 10000 });
          await page.waitForTimeout(150);
          await panel.getByRole("button", { name: "New conversation" }).click();
          await ask("What is my net wealth today?");
          await panel.getByText("Your portfolio holds no asset yet.").waitFor({ timeout: 30000 });
          assertEqual(await panel.locator(".assistant-message.user .assistant-question").allTextContents(), ["What is my net wealth today?"], "only the new question");
          const { result: status } = await host.invoke("ai_get_status");
          assertEqual([status.phase, status.engineRunning], ["ready", true], "the engine stays ready");
        },
        { serverOptions: "--scenario slow:1500" },
      ),
  },
  {
    name: "assistant panel: ribbon command, read answer, write confirmed and undone, declined, Stop, engine error",
    run: ({ browser }) =>
      withAssistant(browser, async ({ page, host, panel, area, ask, scriptNext, record }) => {
        const command = page.locator('[data-workspace-panel-command="assistant"]').first();
        await command.click();
        await panel.waitFor();
        assertEqual(await panel.getAttribute("aria-label"), "Local AI assistant");
        assert((await panel.locator(".assistant-header").textContent()).includes("Runs locally on this computer"), "the header's line");
        assertEqual(await panel.locator(".assistant-examples button").count(), 4, "four examples");
        assertEqual(await panel.locator(".assistant-examples button").nth(2).textContent(), "Which asset has the best performance?");
        assert(await panel.getByRole("button", { name: "Send" }).isDisabled(), "Send is disabled while the text is empty");
        assertEqual(await command.getAttribute("aria-pressed"), "true", "the command is pressed while the panel shows");

        // A read question: the progress, then the typed answer with its tool summary.
        await scriptNext([{ ...selection(["get_portfolio_summary"]), delayMs: 800 }, { content: "Your portfolio holds no asset yet." }]);
        await ask("What is my net wealth?");
        await panel.getByText("Analyzing your request").first().waitFor({ timeout: 10000 });
        await panel.getByText("Your portfolio holds no asset yet.").waitFor({ timeout: 20000 });
        assert(await panel.getByText("Tools used").isVisible(), "the tool summary");
        assertEqual(await seriousViolations(page, "aside.assistant-panel.is-docked"), [], "no serious axe violations in the panel");
        mkdirSync(join(root, "build", "screenshots"), { recursive: true });
        await page.screenshot({ path: join(root, "build", "screenshots", "assistant-panel-answer.png") });

        // An answer arriving while the checks tab shows marks the command "A response is ready"; opening the assistant clears it.
        const checksCommand = page.locator('[data-workspace-panel-command="checks"]').locator("visible=true").first();
        await scriptNext([{ ...selection(["get_portfolio_summary"]), delayMs: 1500 }, { content: "Still nothing is invested." }]);
        await ask("What is my net wealth now?");
        await checksCommand.click();
        await page.waitForFunction(() => document.querySelector('[data-workspace-panel-command="assistant"]')?.textContent?.includes("A response is ready"), null, { timeout: 20000 });
        await command.click();
        await page.waitForFunction(() => document.querySelector('[data-workspace-panel-command="assistant"]')?.textContent?.includes("Local AI assistant"), null, { timeout: 30000 });
        assert(await panel.getByText("Still nothing is invested.").isVisible(), "the answer is there");

        // A write proposal: nothing written before Confirm; after it the document changed; one undo removes it.
        const properties = async (body) => {
          await page.getByRole("button", { name: "Properties", exact: true }).locator("visible=true").first().click();
          const dialog = page.getByRole("dialog").last();
          await dialog.waitFor();
          await body(dialog);
        };
        await properties(async (dialog) => {
          await dialog.getByText("Artificial intelligence", { exact: true }).first().click();
          await dialog.getByLabel("Allow modifications by the local AI").first().check();
          await dialog.getByRole("button", { name: /^(Apply|Save|OK)$/ }).last().click();
          await dialog.waitFor({ state: "detached" });
        });
        const ownersShown = async () => {
          let text = "";
          await properties(async (dialog) => {
            await dialog.getByText("Owners", { exact: true }).first().click();
            text = (await dialog.textContent()) ?? "";
            await page.keyboard.press("Escape");
            await dialog.waitFor({ state: "detached" });
          });
          return text;
        };
        const undo = page.getByRole("button", { name: "Undo", exact: true }).locator("visible=true").first();
        const dirtyBefore = await page.getByTestId("app-root").getAttribute("data-dirty");
        await scriptNext([selection(["get_mcp_status", "create_owner"], "write"), approve(), createOwner("Priya"), { content: "Priya was added as an owner." }]);
        await ask("Add an owner named Priya");
        const confirmation = panel.locator(".assistant-confirmation");
        await confirmation.waitFor({ timeout: 20000 });
        assert((await confirmation.textContent()).includes("Confirm the proposed action"), "the confirmation's heading");
        assertEqual(await confirmation.locator("dd").allTextContents(), ["Create owner: Priya", "Portfolio"], "the change and what it applies to, never the tool's description");
        assert(await panel.getByText("Waiting for your confirmation").first().isVisible(), "waiting for the decision");
        assertEqual(await page.getByTestId("app-root").getAttribute("data-dirty"), dirtyBefore, "nothing is written before Confirm");
        assert(!(await ownersShown()).includes("Priya"), "no owner is added before Confirm");
        await confirmation.getByRole("button", { name: "Confirm" }).click();
        await panel.getByText("Priya was added as an owner.").waitFor({ timeout: 20000 });
        assertEqual(await page.getByTestId("app-root").getAttribute("data-dirty"), "true", "the owner is written after Confirm");
        assert((await page.locator(".app-sticky-header").textContent()).includes("Unsaved changes"), "the status reads Unsaved changes");
        assert((await ownersShown()).includes("Priya"), "Priya is an owner");
        await undo.click();
        const afterUndo = await ownersShown();
        assert(!afterUndo.includes("Priya"), `one undo removes the owner: ${afterUndo.slice(0, 400)} / undo disabled ${await undo.isDisabled()}`);

        await scriptNext([selection(["get_mcp_status", "create_owner"], "write"), approve(), createOwner("Quentin"), { content: "Not reached." }]);
        await ask("Add an owner named Quentin");
        await confirmation.waitFor({ timeout: 20000 });
        await confirmation.getByRole("button", { name: "Decline" }).click();
        await panel.getByRole("button", { name: "Send" }).waitFor({ timeout: 20000 });
        assert(!(await ownersShown()).includes("Quentin"), "a declined proposal writes nothing");

        // Stop during a hung answer.
        await scriptNext([{ hang: true }]);
        await ask("Which asset has the best performance?");
        await panel.getByRole("button", { name: "Stop" }).click();
        const stopped = Date.now();
        await panel.getByRole("button", { name: "Send" }).waitFor({ timeout: 10000 });
        assert(Date.now() - stopped < 10000, "Send is back within 10 s");
        await panel.locator(".assistant-state", { hasText: "Generation cancelled." }).waitFor();
        const pids = records(record).filter((line) => line.pid !== undefined).map((line) => line.pid);
        // The engine's processes end after the cancel is answered: wait for them to go.
        const left = await settled(() => pids.filter(processAlive), (alive) => alive.length === 0);
        assert(pids.length > 0 && left.length === 0, `no engine process is left: ${left} of ${pids}`);
        await scriptNext([selection(["get_portfolio_summary"]), { content: "Nothing is invested yet." }]);
        await ask("Which asset has the best performance?");
        await panel.getByText("Nothing is invested yet.").waitFor({ timeout: 20000 });

        // An engine error keeps the question.
        await scriptNext([{ status: 503, body: '{"error":{"code":503,"message":"Loading model","type":"unavailable_error"}}', delayMs: 1500 }]);
        await ask("How is my wealth distributed?");
        await page.locator("#workspace-side-tab-checks").click();
        await page.waitForFunction(() => document.querySelector('[data-workspace-panel-command="assistant"]')?.textContent?.includes("The request could not be completed"), null, { timeout: 20000 });
        await command.click();
        await panel.getByText("The local AI engine rejected the request.").waitFor({ timeout: 20000 });
        assert(await panel.getByText("How is my wealth distributed?").isVisible(), "the question stays");
        await host.invoke("ai_stop_engine");
      }),
  },
  {
    name: "assistant panel: pictures, the conversation report, the Markdown view's limits and a change of document",
    run: ({ browser }) =>
      withAssistant(browser, async ({ page, panel, area, ask, scriptNext, answers, folder, settingsFile }) => {
        await page.locator('[data-workspace-panel-command="assistant"]').first().click();
        await panel.waitFor();
        const invalid = "Use a PNG, JPEG or WebP image up to 5 MB and 4096 x 4096 pixels.";
        const small = drawn("8x6", "png");
        const oversized = Buffer.concat([Buffer.from(small, "base64"), Buffer.alloc(5_242_881 - Buffer.from(small, "base64").length)]).toString("base64");
        for (const [base64, name, type] of [
          [drawn("4x4", "gif"), "a.gif", "image/gif"],
          [drawn("4097x2", "png"), "wide.png", "image/png"],
          [oversized, "big.png", "image/png"],
        ]) {
          await paste(area, [{ base64, name, type }]);
          await panel.getByText(invalid).waitFor({ timeout: 30000 });
          assertEqual(await panel.locator(".assistant-image-list li").count(), 0, `${name} is not added`);
        }
        await paste(area, [1, 2, 3].map((n) => ({ base64: small, name: `${n}.png`, type: "image/png" })));
        await page.waitForFunction(() => document.querySelectorAll(".assistant-image-list li").length === 3);
        await paste(area, [{ base64: small, name: "4.png", type: "image/png" }]);
        await page.waitForTimeout(300);
        assertEqual(await panel.locator(".assistant-image-list li").count(), 3, "a fourth picture adds nothing");

        // An answer whose Markdown holds raw HTML, a loopback image and a script link.
        // The picture's address carries no digit (the answer's numbers must come from the evidence); every request of the page is watched.
        const hits = [];
        page.on("request", (request) => {
          if (request.url().includes("pixel")) hits.push(request.url());
        });
        {
          await scriptNext([
            selection(["get_portfolio_summary"]),
            { content: `Here is the chart.\n\n<script>window.__injected = 1</script>\n\n![pixel](http://localhost/pixel.png)\n\n[click](javascript:alert(document.cookie))` },
          ]);
          await ask("Describe these screenshots");
          await panel.locator(".assistant-markdown").waitFor({ timeout: 20000 });
          await page.waitForTimeout(500);
          const markdown = panel.locator(".assistant-markdown");
          assert((await markdown.textContent()).includes("<script>window.__injected = 1</script>"), "the script shows as text");
          assertEqual(await page.evaluate(() => window.__injected), undefined, "the script never ran");
          assertEqual(await markdown.locator("a").count(), 0, "a javascript: link is plain text");
          assertEqual(hits, [], "the loopback picture is never requested");
        }
        assertEqual(await panel.locator(".assistant-image-reference").count(), 3, "the question shows its three pictures");

        // The report: the warning, the box, the saved file; the setting is stored and the next report asks nothing.
        const reportFile = join(folder, "report.json");
        writeFileSync(answers, `path=${reportFile}\npath=${join(folder, "report-2.json")}\n`);
        await panel.getByRole("button", { name: "Create a diagnostic report" }).click();
        const warning = page.getByRole("dialog", { name: "Diagnostic report" });
        await warning.waitFor();
        await warning.getByLabel("Do not show this message again").check();
        await warning.getByRole("button", { name: "Create report" }).click();
        await panel.getByText("Diagnostic report saved.").waitFor({ timeout: 10000 });
        const report = JSON.parse(readFileSync(reportFile, "utf8"));
        assertEqual(report.schemaVersion, "1.0");
        assertEqual(report.application.name, "Nestkeep");
        assertEqual(report.pendingProposal, null);
        assert("logs" in report, "the back end added the logs");
        const picture = report.conversation[0].images[0];
        assertEqual(picture.dataBase64, small, "the picture is the Base64 of its whole bytes");
        assertEqual(picture.sha256, sha256(Buffer.from(small, "base64")));
        assertEqual(picture.size, Buffer.from(small, "base64").length);
        assertEqual(JSON.parse(readFileSync(settingsFile, "utf8")).localAi.hideDiagnosticReportWarning, true, "the setting is stored");
        await panel.getByRole("button", { name: "Create a diagnostic report" }).click();
        await page.waitForTimeout(300);
        assertEqual(await page.getByRole("dialog", { name: "Diagnostic report" }).count(), 0, "the next report opens no dialog");
        await panel.getByText("Diagnostic report saved.").waitFor({ timeout: 10000 });
        assert(existsSync(join(folder, "report-2.json")), "the second report is written");

        // Another portfolio opened in place of this one clears the conversation and says why.
        await page.getByRole("button", { name: "New", exact: true }).locator("visible=true").first().click();
        const discard = page.getByRole("dialog", { name: "Save portfolio" }).getByRole("button", { name: "No", exact: true });
        const created = page.getByRole("dialog", { name: "New portfolio" });
        await Promise.race([discard.first().waitFor({ timeout: 5000 }), created.waitFor({ timeout: 5000 })]).catch(() => undefined);
        if (await discard.count()) await discard.first().click();
        await created.waitFor();
        await created.getByLabel("Portfolio name").fill("Second");
        await created.getByRole("button", { name: "Create portfolio" }).click();
        await created.waitFor({ state: "detached" });
        await page.locator('[data-workspace-panel-command="assistant"]').locator("visible=true").first().waitFor();
        if (!(await panel.isVisible())) await page.locator('[data-workspace-panel-command="assistant"]').first().click();
        await panel.getByText("The conversation was cleared because the open portfolio changed.").waitFor({ timeout: 10000 });
        assertEqual(await panel.locator(".assistant-message").count(), 0, "the conversation is cleared");
      }),
  },
];
