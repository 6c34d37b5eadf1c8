// The local assistant's request run from the page, through the bridge host,
// against the stand-in inference server answering a script in order and
// recording every request: a read answered from the preloaded summary, a
// confirmed write undone, a declined one, a repeated write suppressed, an
// ungrounded number corrected then refused (and logged), the iteration
// limit, an abort, the error texts, and the tools the permissions offer.
import { createHash } from "node:crypto";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, fixtureScript, startBridgeHost } from "./harness.mjs";
import { chatRequests, installScriptedPack } from "./scriptedPack.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const fixture = fixtureScript("tests/e2e/pages/assistant-fixture.ts", "NestkeepAssistantFixture");
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const modelKey = "basic-1";

/** A pack whose identity is the qualified Qwen pair, its server the stand-in on `script`. */
const installPack = (dataDir, script, records) =>
  installScriptedPack(dataDir, {
    key: modelKey,
    modelId: "Qwen/Qwen3.5-9B",
    revision: "c202236235762e1c871ad0ccb60c8ee5ba337b9a",
    runtimeVersion: "1ec7ba0c14f33f17e980daeeda5f35b225d41994",
    script,
    records,
  });


const sessionId = "6c1d3b9f-2a4e-4d7c-8b8f-3e5a7b9d1f23";
const call = (id, name, args) => ({ id, name, arguments: JSON.stringify(args) });
const calls = (...toolCalls) => ({ finishReason: "tool_calls", toolCalls });
const selection = (tools, intent = "read") => calls(call("s1", "submit_tool_selection", { intent, missingRequiredInputs: [], entityMentions: [], tools, fallbackTools: [] }));
const approve = () =>
  calls(call("a1", "submit_write_audit", { decision: "approve", requiredInputPresence: { name: true }, referenceNeeds: [], unsupportedInputPaths: [], unsupportedExplanation: "" }));
const createOwner = (id, name) => call(id, "create_owner", { documentSessionId: sessionId, expectedRevision: 4, values: { name } });
const text = (content) => ({ content });

async function withSetup(browser, body) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-assistant-"));
  const dataDir = join(folder, "data");
  const script = join(folder, "script.json");
  const records = join(folder, "records.jsonl");
  const log = join(dataDir, "Programs", "Corvane", "Local-AI", "logs", "local-ai.log");
  installPack(dataDir, script, records);
  const host = await startBridgeHost({ dataDir });
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  // Every command the page sends to the host, in order.
  const commands = [];
  page.on("request", (request) => {
    if (new URL(request.url()).pathname === "/__nestkeep/invoke") commands.push(request.postDataJSON()?.cmd);
  });
  try {
    await page.goto(host.url);
    await page.addScriptTag({ content: await fixture() });
    /** Runs one request: the engine is stopped, so the request starts the stand-in on a fresh script. */
    const ask = async (replies, options) => {
      await host.invoke("ai_stop_engine");
      writeFileSync(script, JSON.stringify(replies));
      rmSync(records, { force: true });
      const first = commands.length;
      const finishedBefore = finishedLines().length;
      const outcome = await page.evaluate((o) => window.NestkeepAssistantFixture.ask(o), { modelKey, ...options });
      const sent = commands.slice(first);
      outcome.chatCalls = sent.filter((cmd) => cmd === "ai_chat").length;
      outcome.cancelCalls = sent.filter((cmd) => cmd === "ai_cancel_generation").length;
      return { outcome, requests: chatRequests(records), finished: () => finishedAfter(finishedBefore) };
    };
    const finishedLines = () => (existsSync(log) ? readFileSync(log, "utf8").split("\n").filter((line) => line.includes("event=request-finished")) : []);
    /** The request-finished line of the request that ended after `before` such lines, once it is written. */
    const finishedAfter = async (before) => {
      for (let attempt = 0; attempt < 40; attempt += 1) {
        const lines = finishedLines();
        if (lines.length > before) return lines.at(-1);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return "";
    };
    await body({ page, ask });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.invoke("ai_stop_engine").catch(() => undefined);
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

export const tests = [
  {
    name: "assistant: a read answered from the preloaded summary, a confirmed write undone, a declined one, a repeated write suppressed",
    run: ({ browser }) =>
      withSetup(browser, async ({ ask }) => {
        {
          const { outcome, requests } = await ask([selection(["get_portfolio_summary"]), text("Your net wealth is 3700 EUR.")], { question: "What is my net wealth?" });
          assertEqual(outcome.answer, { content: "Your net wealth is 3700 EUR.", toolSummaries: ["Reading the wealth summary"] }, JSON.stringify(outcome.error));
          assertEqual([outcome.chatCalls, requests.length], [2, 2], "selection, then generation");
          assertEqual(requests[0].tools.map((tool) => tool.function.name), ["submit_tool_selection"], "the selection's one tool");
          assert(
            requests[1].messages[0].content.includes('The exact current user request is "What is my net wealth?". Answer only this request.'),
            "the generation system message names the request",
          );
        }
        {
          const { outcome } = await ask([selection(["get_mcp_status", "create_owner"], "write"), approve(), calls(createOwner("w1", "Alex")), text("Alex was added as an owner.")], {
            question: "Add an owner named Alex",
            undo: true,
          });
          assertEqual(outcome.answer?.content, "Alex was added as an owner.", JSON.stringify(outcome.error));
          assertEqual(outcome.confirmations, [{ toolName: "create_owner", summary: "Create owner: Alex", target: "Portfolio", destructive: false }], "one confirmation");
          assert(outcome.owners.includes("Alex"), `Alex is an owner: ${outcome.owners}`);
          assertEqual(outcome.revisionChange, 1, "the revision rises by one");
          assert(!outcome.ownersAfterUndo.includes("Alex"), `one undo removes Alex: ${outcome.ownersAfterUndo}`);
        }
        {
          const { outcome, requests } = await ask([selection(["get_mcp_status", "create_owner"], "write"), approve(), calls(createOwner("w1", "Alex"), createOwner("w2", "Bea"))], {
            question: "Add owners Alex and Bea",
            confirm: false,
          });
          assertEqual(outcome.answer?.content, "Generation cancelled.", JSON.stringify(outcome.error));
          assertEqual(outcome.confirmations.length, 1, "the second call of the reply never runs");
          assertEqual([outcome.revisionChange, outcome.owners.includes("Alex"), outcome.owners.includes("Bea")], [0, false, false], "nothing written");
          assertEqual(requests.length, 3, "no request after the decline");
        }
        {
          const { outcome, requests } = await ask(
            [selection(["get_mcp_status", "create_owner"], "write"), approve(), calls(createOwner("w1", "Alex"), createOwner("w2", "Alex")), text("Alex was added as an owner.")],
            { question: "Add an owner named Alex" },
          );
          assertEqual(outcome.answer?.content, "Alex was added as an owner.", JSON.stringify(outcome.error));
          assertEqual([outcome.confirmations.length, outcome.revisionChange], [1, 1], "one confirmation, one write");
          assertEqual(outcome.owners.filter((name) => name === "Alex").length, 1, "one Alex");
          const toolAnswers = requests.at(-1).messages.filter((message) => message.role === "tool").map((message) => message.content);
          assert(toolAnswers.at(-1).includes("DUPLICATE_CALL_SUPPRESSED"), `the repetition is suppressed: ${toolAnswers.at(-1)}`);
        }
      }),
  },
  {
    name: "assistant: an ungrounded number corrected then refused and logged, the iteration limit, an abort, the error texts, the permitted tools",
    run: ({ browser }) =>
      withSetup(browser, async ({ page, ask }) => {
        const corrections = await page.evaluate(() => window.NestkeepAssistantFixture.corrections);
        {
          const { outcome, requests, finished: logged } = await ask([selection(["get_portfolio_summary"]), text("Your net wealth is 999 EUR."), text("Your net wealth is 999 EUR.")], {
            question: "What is my net wealth?",
          });
          assertEqual(outcome.error?.message, "AI_RESPONSE_INVALID", JSON.stringify(outcome));
          assertEqual(outcome.error.text, "The local AI engine returned an invalid response.", "its text");
          assert(requests[2].messages[0].content.includes(`\n\n${corrections.readNumbers}`), "the correction in the next system message");
          const finished = await logged();
          assert(/outcome=failed\b.*error=AI_RESPONSE_INVALID\b|error=AI_RESPONSE_INVALID\b.*outcome=failed\b/.test(finished), `local-ai.log: ${finished}`);
        }
        {
          const reads = Array.from({ length: 8 }, (_, index) => calls(call(`r${index}`, "get_portfolio_summary", {})));
          const { outcome } = await ask([selection(["get_portfolio_summary", "list_owners"]), text(JSON.stringify({ calls: { list_owners: {} } })), ...reads], {
            question: "Who owns what, and what is my net wealth?",
          });
          assertEqual(outcome.error?.message, "AI_ITERATION_LIMIT", JSON.stringify(outcome));
        }
        {
          const { outcome, finished: logged } = await ask([{ hang: true }], { question: "What is my net wealth?", abortAfterMs: 1500 });
          assertEqual(outcome.error?.message, "AI_GENERATION_CANCELLED", JSON.stringify(outcome));
          assertEqual(outcome.cancelCalls, 1, "ai_cancel_generation once");
          const finished = await logged();
          assert(/outcome=cancelled\b/.test(finished), `local-ai.log: ${finished}`);
        }
        {
          const { outcome } = await ask([{ status: 503, body: '{"error":{"code":503,"message":"busy","type":"unavailable_error"}}' }], { question: "What is my net wealth?" });
          assertEqual([outcome.error?.message, outcome.error?.text], ["AI_HTTP_503", "The local AI engine rejected the request."], JSON.stringify(outcome));
          const texts = await page.evaluate(() => ["AI_PACK_MISSING", "AI_ENGINE_TASK_FAILED:boom"].map((code) => window.NestkeepAssistantFixture.errorText(code)));
          assertEqual(texts, ["The Local AI catalog or package is invalid, unavailable or incompatible.", "The local AI engine stopped unexpectedly."], "error texts");
        }
        const catalogue = await page.evaluate(() => window.NestkeepAssistantFixture.catalogueTools());
        const offered = (request) => request.tools[0].function.parameters.properties.tools.items.enum;
        {
          const { outcome, requests } = await ask([selection([], "general"), text("Hello.")], { question: "Hello", allowRead: false, allowWrite: false });
          assertEqual(outcome.answer?.content, "Hello.", JSON.stringify(outcome.error));
          assertEqual([...offered(requests[0])].sort(), ["get_mcp_status", ...catalogue.marketData].sort(), "without reading: the status and the market-data tools");
          assertEqual(catalogue.marketData.length, 10, "ten market-data tools");
        }
        {
          const { requests } = await ask([selection([], "general"), text("Hello.")], { question: "Hello", allowRead: true, allowWrite: false });
          const tools = offered(requests[0]);
          assert(tools.includes("list_assets"), "reads are offered");
          assertEqual(tools.filter((name) => catalogue.writes.includes(name)), [], "no write tool without writing");
        }
      }),
  },
];
