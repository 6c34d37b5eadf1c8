// The assistant panel and the smart import around the engine, through the
// bridge host in Debian's Chromium: the time from Send (or "Analyze source") to
// the page's first chat request to the engine, and the whole request (until
// the answer or the import's review shows) against the model's own time (the
// chat calls' own durations, as the page sees them). Each figure is taken with
// the engine stopped first (a start per request) and with it already running.
//   node bench/assistant/request.run.mjs              the scripted stand-in (build/nk_standin_llama)
//   node bench/assistant/request.run.mjs --real       the real inference server, output capped
// Goals: the first model request within 0.3 s, the whole request within 1.1x.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createPortfolio, createProposedPortfolio, fixtureScript, launchBrowser, pageToday, startBridgeHost, waitForStart } from "../../tests/e2e/harness.mjs";
import { installScriptedPack } from "../../tests/e2e/scriptedPack.mjs";

const real = process.argv.includes("--real");
const rounds = Number(process.env.NK_BENCH_ROUNDS ?? 3);
const modelDelayMs = 500;
const realOutputTokens = 32;

// Records every bridge call's start and end (page clock) and the moment of the last click.
const recorder = () => {
  window.__calls = [];
  const original = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const url = typeof input === "string" ? input : input.url;
    if (!url.includes("/__nestkeep/invoke") || typeof init?.body !== "string") return original(input, init);
    const entry = { cmd: JSON.parse(init.body).cmd, start: performance.now(), end: undefined };
    window.__calls.push(entry);
    try {
      return await original(input, init);
    } finally {
      entry.end = performance.now();
    }
  };
  document.addEventListener("click", () => (window.__clicked = performance.now()), true);
};

const selection = (tools) => ({
  finishReason: "tool_calls",
  toolCalls: [{ id: "c1", name: "submit_tool_selection", arguments: JSON.stringify({ intent: "read", missingRequiredInputs: [], entityMentions: [], tools, fallbackTools: [] }) }],
});

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** One request's figures from the page's records: click -> first chat, click -> shown, and the chat calls' own time. */
async function figures(page, shownAt) {
  const { calls, clicked } = await page.evaluate(() => ({ calls: window.__calls, clicked: window.__clicked }));
  const mine = calls.filter((call) => call.start >= clicked - 1);
  const chats = mine.filter((call) => call.cmd === "ai_chat");
  if (chats.length === 0) throw new Error(`no chat request: ${mine.map((call) => call.cmd).join(", ")}`);
  const model = chats.reduce((sum, call) => sum + (call.end - call.start), 0);
  const before = mine.filter((call) => call.start < chats[0].start).map((call) => `${call.cmd} @${(call.start - clicked).toFixed(0)}+${(call.end - call.start).toFixed(0)}`);
  const after = mine.filter((call) => call.start >= chats[0].start).map((call) => `${call.cmd} @${(call.start - clicked).toFixed(0)}+${(call.end - call.start).toFixed(0)}`);
  return { first: chats[0].start - clicked, whole: shownAt - clicked, model, chats: chats.length, before, after: [...after, `shown @${(shownAt - clicked).toFixed(0)}`] };
}

async function withHost(setupPack, body, openDocument = createPortfolio) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-bench-ai-"));
  const dataDir = join(folder, "data");
  const key = setupPack(dataDir, folder);
  const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(settingsFile), { recursive: true });
  writeFileSync(settingsFile, JSON.stringify({ version: 7, locale: "en", localAi: { enabled: true, assistantPanelVisible: openDocument === createPortfolio, selectedModelKey: key } }));
  // The real server's tiny model writes up to what it may: each of its answers is capped.
  const host = await startBridgeHost({ dataDir, env: real ? { NESTKEEP_TEST_MAX_OUTPUT_TOKENS: String(realOutputTokens), LLAMA_ARG_THREADS: "2" } : {} });
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 }, locale: "en-US" });
    await page.addInitScript(recorder);
    await page.goto(host.url);
    await waitForStart(page);
    await openDocument(page);
    return await body({ page, host, folder });
  } finally {
    await host.invoke("ai_stop_engine").catch(() => undefined);
    await browser.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function assistantRound(page, question, answerText) {
  const panel = page.locator("aside.assistant-panel.is-docked");
  await panel.getByPlaceholder("Ask a question about your wealth...").fill(question);
  const before = await panel.locator(".assistant-message").count();
  await panel.getByRole("button", { name: "Send" }).click();
  const shownAt = await page.evaluate(
    ({ before, answerText }) =>
      new Promise((resolve) => {
        const check = () => {
          const messages = document.querySelectorAll("aside.assistant-panel.is-docked .assistant-message");
          const last = messages[messages.length - 1];
          const ended = answerText === undefined && !document.querySelector('aside.assistant-panel.is-docked button[aria-label="Stop"], aside.assistant-panel.is-docked .assistant-stop');
          if ((messages.length > before + 1 && last.textContent.length > 0) || ended) resolve(performance.now());
          else requestAnimationFrame(check);
        };
        check();
      }),
    { before, answerText },
  );
  await panel.getByRole("button", { name: "Send" }).waitFor({ timeout: 60000 });
  return figures(page, shownAt);
}

function report(label, results, action = "Send") {
  const first = median(results.map((r) => r.first));
  const whole = median(results.map((r) => r.whole));
  const model = median(results.map((r) => r.model));
  const ratio = whole / model;
  console.log(`${label}: ${action} to the first model request ${first.toFixed(0)} ms (goal: at most 300 ms) ${first <= 300 ? "met" : "MISSED"}`);
  console.log(`  whole request ${whole.toFixed(0)} ms against the model's own ${model.toFixed(0)} ms (${results[0].chats} chat calls): ${ratio.toFixed(2)}x (goal: at most 1.1x) ${ratio <= 1.1 ? "met" : "MISSED"}`);
  console.log(`  before the first model request: ${results[results.length - 1].before.join(", ")}`);
  if (process.argv.includes("--calls")) console.log(`  from it on: ${results[results.length - 1].after.join(", ")}`);
}

async function scriptedAssistant() {
  let scriptFile;
  await withHost(
    (dataDir, folder) => {
      scriptFile = join(folder, "script.json");
      writeFileSync(scriptFile, "[]");
      installScriptedPack(dataDir, { key: "medium-1", modelId: "Qwen/Qwen3.5-9B", script: scriptFile, records: join(folder, "records.jsonl") });
      return "medium-1";
    },
    async ({ page, host }) => {
      const answer = "Your portfolio holds no asset yet.";
      // The stand-in reads its script as it starts: each request takes a selection and an answer.
      const script = (requests) => {
        const one = [{ ...selection(["get_portfolio_summary"]), delayMs: modelDelayMs }, { content: answer, delayMs: modelDelayMs }];
        writeFileSync(scriptFile, JSON.stringify(Array.from({ length: requests }, () => one).flat()));
      };
      const cold = [];
      for (let round = 0; round < rounds; round += 1) {
        await host.invoke("ai_stop_engine");
        script(1);
        cold.push(await assistantRound(page, `What is my net wealth (${round})?`, answer));
      }
      report("assistant, scripted stand-in, engine stopped before each request", cold);
      await host.invoke("ai_stop_engine");
      script(rounds + 1);
      await assistantRound(page, "What is my net wealth?", answer);
      const warm = [];
      for (let round = 0; round < rounds; round += 1) warm.push(await assistantRound(page, `And now (${round})?`, answer));
      report("assistant, scripted stand-in, engine already running", warm);
    },
  );
}

// The import: the update centre's broker account, a CSV of three lines, and the model's statement.
const root = fileURLToPath(new URL("../..", import.meta.url));
const importFixture = fixtureScript("tests/e2e/pages/import-dialog-fixture.ts", "NestkeepImportDialog");
const statement = JSON.stringify({
  schemaVersion: 3,
  warnings: [],
  detections: [
    {
      name: "Air Liquide",
      kind: "asset",
      family: "securities",
      evidence: "ligne Air Liquide",
      confidence: 0.9,
      warnings: [],
      suggestedReference: null,
      properties: [{ field: "quantity", evidence: "35", derivation: null, observedUnit: null, status: "recognized", value: 35, confidence: 0.9 }],
      observedIdentity: { symbol: "AI", ticker: null, code: null, isin: null },
    },
  ],
  supportObservation: null,
});

async function openImportWorkspace(page) {
  await createProposedPortfolio(page);
  await page.addScriptTag({ content: await importFixture() });
  const today = await pageToday(page);
  await page.evaluate((day) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepImportDialog.importDialogFixture(day)), today);
  await page.locator(".desktop-navigation-item").filter({ hasText: "Your wealth update center" }).first().click();
  await page.locator("#page-section-updates").waitFor();
}

async function importRound(page) {
  await page.locator(".update-centre-row").filter({ hasText: "Broker account" }).getByRole("button", { name: "Update · Smart import" }).click();
  const dialog = page.getByRole("dialog", { name: "Smart import · Broker account" });
  await dialog.locator("input[data-import-file]").setInputFiles(join(root, "web", "imports", "fixtures", "broker-fr.csv"));
  await dialog.locator("[data-source-description]").waitFor();
  await dialog.getByRole("button", { name: "Analyze source" }).click();
  const shownAt = await page.evaluate(
    () =>
      new Promise((resolve) => {
        // The review, or (the real server's random words) the failure's report or the dialog back at its source.
        let analyzing = false;
        const ended = () => {
          const text = document.body.textContent;
          analyzing ||= text.includes("Local AI is analyzing");
          return document.querySelector("[data-review-headline]") || text.includes("Intelligent import failed") || (analyzing && !text.includes("Local AI is analyzing"));
        };
        const check = () => (ended() ? resolve(performance.now()) : requestAnimationFrame(check));
        check();
      }),
  );
  const result = await figures(page, shownAt);
  const report = page.getByRole("dialog", { name: "Intelligent import failed" });
  if ((await report.count()) === 0 && (await dialog.locator("[data-review-headline]").count()) === 0) result.failed = (await dialog.getByRole("status").allTextContents()).join(" ").slice(0, 120) || "back at the source";
  if ((await report.count()) > 0) {
    result.failed = await report.locator("[data-error-code]").textContent();
    await report.getByRole("button", { name: "Close" }).last().click();
  }
  if (real) console.log(`  one analysis: first model request after ${result.first.toFixed(0)} ms, whole ${result.whole.toFixed(0)} ms, model ${result.model.toFixed(0)} ms (${result.chats} calls), ended in ${result.failed ?? "the review"}; before it: ${result.before.join(", ")}`);
  const cancel = dialog.getByRole("button", { name: "Cancel" });
  if ((await cancel.count()) > 0) await cancel.first().click();
  else await page.keyboard.press("Escape");
  await dialog.waitFor({ state: "detached" });
  return result;
}

async function scriptedImport() {
  let scriptFile;
  await withHost(
    (dataDir, folder) => {
      scriptFile = join(folder, "script.json");
      writeFileSync(scriptFile, "[]");
      installScriptedPack(dataDir, { key: "basic-3", modelId: "ggml-org/Test-Model-GGUF", script: scriptFile, records: join(folder, "records.jsonl") });
      return "basic-3";
    },
    async ({ page, host }) => {
      const script = (requests) => writeFileSync(scriptFile, JSON.stringify(Array.from({ length: requests }, () => ({ content: statement, finishReason: "stop", delayMs: 2 * modelDelayMs }))));
      const cold = [];
      for (let round = 0; round < rounds; round += 1) {
        await host.invoke("ai_stop_engine");
        script(1);
        cold.push(await importRound(page));
      }
      report("import, scripted stand-in, engine stopped before each analysis", cold, '"Analyze source"');
      await host.invoke("ai_stop_engine");
      script(rounds + 1);
      await importRound(page);
      const warm = [];
      for (let round = 0; round < rounds; round += 1) warm.push(await importRound(page));
      report("import, scripted stand-in, engine already running", warm, '"Analyze source"');
    },
    openImportWorkspace,
  );
}

// The real server: the native real-window suite's pack (a tiny random-weight model that answers
// meaningless words within the output limits the assistant sets), so the request ends in an answer
// or an error text; either way its whole time is set against its chat calls'.
const serverDir = process.env.NESTKEEP_LLAMA_SERVER_DIR ?? join(root, "..", "shared", "tools", "llama-server");

async function realAssistant() {
  await withHost(
    (dataDir) => {
      execFileSync(process.execPath, [join(root, "tests", "native", "assistant", "plant.mjs"), dataDir, serverDir]);
      return "basic-1";
    },
    async ({ page, host }) => {
      const cold = [];
      for (let round = 0; round < rounds; round += 1) {
        await host.invoke("ai_stop_engine");
        cold.push(await assistantRound(page, `What is my net wealth (${round})?`, undefined));
      }
      report("assistant, real server, engine stopped before each request", cold);
      const warm = [];
      for (let round = 0; round < rounds; round += 1) warm.push(await assistantRound(page, `And now (${round})?`, undefined));
      report("assistant, real server, engine already running", warm);
    },
  );
}

async function realImport() {
  await withHost(
    (dataDir) => {
      execFileSync(process.execPath, [join(root, "tests", "native", "import_dialog", "make-pack.mjs"), dataDir, serverDir]);
      return "basic-7";
    },
    async ({ page, host }) => {
      const cold = [];
      for (let round = 0; round < rounds; round += 1) {
        await host.invoke("ai_stop_engine");
        cold.push(await importRound(page));
      }
      report("import, real server, engine stopped before each analysis", cold, '"Analyze source"');
      const warm = [];
      for (let round = 0; round < rounds; round += 1) warm.push(await importRound(page));
      report("import, real server, engine already running", warm, '"Analyze source"');
      console.log(`  outcomes: ${[...cold, ...warm].map((result) => result.failed ?? "review").join(", ")}`);
    },
    openImportWorkspace,
  );
}

if (real) {
  if (!existsSync(join(serverDir, "bin", "llama-server"))) console.log(`assistant benchmark: no inference server at ${serverDir}, skipped`);
  else {
    if (!process.argv.includes("--assistant")) await realImport();
    if (!process.argv.includes("--import")) await realAssistant();
  }
} else {
  if (!process.argv.includes("--import")) await scriptedAssistant();
  if (!process.argv.includes("--assistant")) await scriptedImport();
}
