// The local AI against a real llama.cpp inference server: plants model packs
// whose runtime is the llama-server of ../shared/tools/llama-server (tiny
// random-weight models, see its README) and runs through the bridge host what
// a user's session does. It checks the protocol and the application's
// handling of real answers, never their words. Prints one line per step and
// "realserver: N passed, M failed"; without the server folder it says so and
// is skipped. picture-64.png and picture-64.webp are the 64x64 pictures it
// sends (the WebP one lossy, which the server's own decoder cannot read).
import { createHash } from "node:crypto";
import { chmodSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startBridgeHost } from "../e2e/harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
// CI clones the repository with shared/ beside it; NESTKEEP_LLAMA_SERVER_DIR
// points elsewhere (a worktree whose parent holds no shared/).
const serverDir = process.env.NESTKEEP_LLAMA_SERVER_DIR ?? join(root, "..", "shared", "tools", "llama-server");

if (!existsSync(join(serverDir, "bin", "llama-server"))) {
  console.log(`realserver: skipped, no inference server at ${serverDir}`);
  console.log("realserver: 0 passed, 0 failed");
  process.exit(0);
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const architecture = process.arch === "arm64" ? "aarch64" : "x86_64";

/** Copies a pack made of the shared server, `model` and the template into models/<key>/. */
function plantPack(localAi, model, version, modelFile, templateFile) {
  const key = `${model}-${version}`;
  const folder = join(localAi, "models", key);
  const files = {};
  const put = (path, bytes) => {
    mkdirSync(dirname(join(folder, path)), { recursive: true });
    writeFileSync(join(folder, path), bytes);
    files[path] = bytes;
  };
  for (const name of readdirSync(join(serverDir, "bin"))) put(`runtime/${name}`, readFileSync(join(serverDir, "bin", name)));
  chmodSync(join(folder, "runtime", "llama-server"), 0o700);
  put(`models/${modelFile}`, readFileSync(join(serverDir, "models", modelFile)));
  put("models/mmproj.gguf", readFileSync(join(serverDir, "models", "mmproj.gguf")));
  put(`templates/${templateFile}`, readFileSync(join(serverDir, "models", templateFile)));
  put("LICENSE.txt", readFileSync(join(serverDir, "LICENSE-llama.cpp")));
  put("qualification.json", '{"qualified":true}');
  put("measurements.json", '{"tokensPerSecond":100}');
  put("provenance.json", '{"source":"integration test"}');
  const artifacts = Object.entries(files)
    .sort(([a], [b]) => (a < b ? -1 : 1))
    .map(([path, bytes]) => ({
      mediaType: path.endsWith(".json") ? "application/json" : "application/octet-stream",
      path,
      sha256: sha256(bytes),
      sizeBytes: bytes.length,
    }));
  const total = artifacts.reduce((sum, a) => sum + a.sizeBytes, 0);
  const manifest = {
    schemaVersion: "1.0.0",
    model,
    version,
    platform: "linux",
    architecture,
    sizes: { downloadBytes: total, installedBytes: total, temporaryStorageBytes: total, requiredDiskBytes: total },
    runtime: { id: "llama.cpp", version: "b6937" },
    llm: { id: "test/Tiny-Random-GGUF", revision: "tiny", quantization: "F32", contextLength: 32768, license: "MIT" },
    qualificationDocument: { path: "qualification.json" },
    artifacts,
  };
  writeFileSync(join(folder, "manifest.json"), JSON.stringify(manifest, null, 2));
  return key;
}

/** Process ids of the inference servers started from `folder`. */
function serversUnder(folder) {
  const pids = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, "utf8");
      const state = readFileSync(`/proc/${entry}/stat`, "utf8").split(") ")[1]?.[0];
      if (cmdline.includes(folder) && state !== "Z") pids.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return pids;
}

/** Ended but unreaped children of `parent` (zombies). */
function zombiesOf(parent) {
  const out = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const [state, ppid] = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      if (state === "Z" && Number(ppid) === parent) out.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return out;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Processor time (clock ticks) a process has used so far: grows while the server works. */
function cpuTicks(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return Number(fields[11]) + Number(fields[12]);
}

/** The process has ended: it is a zombie waiting for its parent, or gone. */
function processEnded(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return ["Z", "X"].includes(stat.slice(stat.lastIndexOf(")") + 2, stat.lastIndexOf(")") + 3));
  } catch {
    return true;
  }
}

/** Waits until `test()` holds, checking every 50 ms; past `seconds`, fails naming `what`. */
async function until(what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`still waiting after ${seconds} s for ${what}`);
    await sleep(50);
  }
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

const folder = mkdtempSync(join(tmpdir(), "nestkeep-realserver-"));
const localAi = join(folder, "Programs", "Corvane", "Local-AI");
const textKey = plantPack(localAi, "basic", 1, "tiny-text.gguf", "chat-tools.jinja");
const toolsKey = plantPack(localAi, "medium", 1, "tiny-tools.gguf", "chat-tools.jinja");
const png = readFileSync(join(here, "picture-64.png")).toString("base64");
const webp = readFileSync(join(here, "picture-64.webp")).toString("base64");

// llama.cpp takes one thread per core by default; on a machine busy with other work its threads wait on
// each other at every step (prompt processing fell from thousands of tokens a second to about 60 at a
// load of 80). Two threads keep each request bounded by its own work.
const host = await startBridgeHost({ dataDir: folder, env: { LLAMA_ARG_THREADS: "2" } });
const call = async (cmd, args = {}) => {
  const answer = await host.invoke(cmd, args);
  if (!answer.ok) throw new Error(`${cmd} failed: ${answer.error}`);
  return answer.result;
};
// The random-weight model sometimes writes what the server's own reply parser cannot read, which it answers
// with HTTP 500 ("does not match the expected … format"): a property of the tiny model, not of the engine. A
// step that needs an answer asks again, a few times, for that error only.
const answeredChat = async (args) => {
  for (let attempt = 1; ; attempt += 1) {
    const answer = await host.invoke("ai_chat", args);
    if (answer.ok) return answer.result;
    if (answer.error !== "AI_HTTP_500" || attempt === 5) throw new Error(`ai_chat failed: ${answer.error}`);
  }
};
const startArgs = (modelKey) => ({ modelKey, idleUnloadMinutes: 0, gpuLayersMode: "cpu", gpuLayers: 0 });
const user = (content, extra = {}) => ({ role: "user", content, ...extra });
const checkChatResult = (r) => {
  assert(typeof r.content === "string", "content is a text");
  assert(["stop", "length", "tool_calls"].includes(r.finishReason), `finish reason ${r.finishReason}`);
  assert(Array.isArray(r.toolCalls), "toolCalls is a list");
  assert(Number.isInteger(r.promptTokens) && r.promptTokens > 0, `prompt tokens ${r.promptTokens}`);
  assert(Number.isInteger(r.completionTokens) && r.completionTokens >= 0, `completion tokens ${r.completionTokens}`);
};

const steps = [
  ["the planted packs are found and valid", async () => {
    const listed = await call("local_ai_scan_models");
    const keys = listed.map((m) => `${m.key}:${m.validationStatus}`);
    assert(keys.includes(`${textKey}:valid`) && keys.includes(`${toolsKey}:valid`), `packs ${JSON.stringify(keys)}`);
  }],
  ["backend availability: the real --list-devices gives the processor", async () => {
    const list = await call("local_ai_get_backend_availability", { modelKey: textKey });
    assert(JSON.stringify(list.map((b) => b.backend)) === '["cuda","vulkan","cpu"]', JSON.stringify(list));
    const cpu = list.find((b) => b.backend === "cpu");
    assert(cpu.availability === "available" && cpu.device === null, `cpu ${JSON.stringify(cpu)}`);
    for (const gpu of list.filter((b) => b.backend !== "cpu")) assert(gpu.availability === "unavailable", JSON.stringify(gpu));
  }],
  ["hardware recommendation answers a tier", async () => {
    const r = await call("local_ai_get_hardware_recommendation");
    assert(["basic", "medium", "advanced"].includes(r.modelType) && typeof r.cpuLikely === "boolean", JSON.stringify(r));
  }],
  ["select the text pack", async () => {
    const s = await call("local_ai_select_model", { modelKey: textKey });
    assert(s.phase === "installed" && s.installedPackVersion === "basic/1", JSON.stringify(s));
  }],
  ["ai_start_engine reaches ready with a real server", async () => {
    const s = await call("ai_start_engine", startArgs(textKey));
    assert(s.phase === "ready" && s.engineRunning === true && s.backend === "cpu" && s.contextSize === 32768, JSON.stringify(s));
    assert(serversUnder(folder).length === 1, `servers ${serversUnder(folder)}`);
  }],
  ["ai_count_prompt_tokens counts through /apply-template and /tokenize", async () => {
    const short = await call("ai_count_prompt_tokens", { messages: [user("Hi")], tools: [] });
    const long = await call("ai_count_prompt_tokens", { messages: [user("Hi ".repeat(200))], tools: [] });
    assert(Number.isInteger(short) && short > 0 && long > short, `counts ${short} ${long}`);
  }],
  ["ai_chat: a plain answer", async () => {
    const r = await answeredChat({ messages: [user("Say something.")], tools: [], maxTokens: 12 });
    checkChatResult(r);
    assert(r.toolCalls.length === 0, "no tool calls");
    assert(r.completionTokens <= 12, `completion tokens ${r.completionTokens}`);
  }],
  ["ai_chat: an answer constrained by a response JSON schema", async () => {
    const schema = { type: "object", properties: { ok: { type: "boolean" } }, required: ["ok"], additionalProperties: false };
    let parsed;
    for (let attempt = 0; attempt < 3 && parsed === undefined; attempt += 1) {
      const r = await call("ai_chat", {
        messages: [user("Answer in JSON.")],
        tools: [],
        toolChoice: "none",
        maxTokens: 64,
        temperature: 0,
        responseJsonSchema: schema,
        responseJsonSchemaText: JSON.stringify(schema),
      });
      checkChatResult(r);
      if (r.finishReason === "stop") parsed = JSON.parse(r.content);
    }
    assert(parsed !== undefined, "the constrained answer never ended within 64 tokens");
    assert(typeof parsed === "object" && Object.keys(parsed).join() === "ok" && typeof parsed.ok === "boolean", JSON.stringify(parsed));
  }],
  ["ai_chat: a PNG and a WebP picture reach the real decoder", async () => {
    for (const [mimeType, dataBase64] of [["image/png", png], ["image/webp", webp]]) {
      const answer = await host.invoke("ai_chat", { messages: [user("What is this?", { images: [{ mimeType, dataBase64 }] })], tools: [], maxTokens: 4 });
      assert(answer.ok, `${mimeType}: ${answer.error}`);
      checkChatResult(answer.result);
    }
    const both = await call("ai_chat", {
      messages: [user("Compare.", { images: [{ mimeType: "image/png", dataBase64: png }, { mimeType: "image/webp", dataBase64: webp }] })],
      tools: [],
      maxTokens: 8,
    });
    checkChatResult(both);
  }],
  ["ai_cancel_generation during a long generation", async () => {
    const [server] = serversUnder(folder);
    const before = cpuTicks(server);
    const pending = host.invoke("ai_chat", { messages: [user("Write a very long story.")], tools: [], maxTokens: 16384, temperature: 1.5 });
    // Cancel once the server is working on the request (its processor time grows), however busy the machine.
    await until("the server to start generating", () => cpuTicks(server) > before + 10, 300);
    assert((await call("ai_cancel_generation")) === null, "cancel resolves with null");
    const answer = await pending;
    assert(!answer.ok && answer.error === "AI_GENERATION_CANCELLED", `pending chat: ${JSON.stringify(answer).slice(0, 200)}`);
    const s = await call("ai_get_status");
    assert(s.phase === "installed" && s.engineRunning === false, `status after cancel ${JSON.stringify(s)}`);
    await until("the cancelled server to end", () => serversUnder(folder).length === 0);
  }],
  ["the next request starts the engine again", async () => {
    checkChatResult(await answeredChat({ messages: [user("Again.")], tools: [], maxTokens: 8 }));
    assert(serversUnder(folder).length === 1, `servers ${serversUnder(folder)}`);
  }],
  ["a second ai_start_engine with the same settings reuses the server", async () => {
    const before = serversUnder(folder);
    const s = await call("ai_start_engine", startArgs(textKey));
    assert(s.phase === "ready", JSON.stringify(s));
    assert(JSON.stringify(serversUnder(folder)) === JSON.stringify(before), `servers ${before} then ${serversUnder(folder)}`);
  }],
  ["a server killed from outside is replaced, not reused", async () => {
    const [killed] = serversUnder(folder);
    process.kill(killed, "SIGKILL");
    // Ended means the kernel has finished it (a zombie for its parent to reap, or reaped): until then a
    // waitpid of the engine still sees it running, as any check of a process that is being killed would.
    await until("the killed server to end", () => processEnded(killed));
    const s = await call("ai_start_engine", startArgs(textKey));
    assert(s.phase === "ready", JSON.stringify(s));
    const now = serversUnder(folder);
    assert(now.length === 1 && now[0] !== killed, `servers ${now} after killing ${killed}`);
    assert(zombiesOf(host.child.pid).length === 0, `unreaped servers ${zombiesOf(host.child.pid)}`);
    checkChatResult(await answeredChat({ messages: [user("Still there?")], tools: [], maxTokens: 8 }));
  }],
  ["the tools pack answers real tool_calls", async () => {
    const selected = await call("ai_start_engine", startArgs(toolsKey));
    assert(selected.phase === "ready" && selected.installedPackVersion === "medium/1", JSON.stringify(selected));
    const tools = [
      { type: "function", function: { name: "get_portfolio_summary", description: "Totals of the portfolio", parameters: { type: "object", properties: {}, additionalProperties: false } } },
      { type: "function", function: { name: "list_goals", description: "The investment goals", parameters: { type: "object", properties: { active: { type: "boolean" } }, required: ["active"], additionalProperties: false } } },
    ];
    const r = await call("ai_chat", {
      messages: [user("What is my net worth?")],
      tools,
      toolChoice: "required",
      parallelToolCalls: false,
      maxTokens: 128,
      temperature: 0,
    });
    checkChatResult(r);
    assert(r.finishReason === "tool_calls" && r.toolCalls.length > 0, `answer ${JSON.stringify(r).slice(0, 300)}`);
    for (const c of r.toolCalls) {
      assert(["get_portfolio_summary", "list_goals"].includes(c.name), `tool ${c.name}`);
      assert(typeof c.id === "string" && c.id.length > 0, "tool call id");
      const args = JSON.parse(c.arguments);
      assert(args !== null && typeof args === "object" && !Array.isArray(args), `arguments ${c.arguments}`);
    }
    // The tool's result goes back and the model answers again.
    const call0 = r.toolCalls[0];
    const next = await answeredChat({
      messages: [
        user("What is my net worth?"),
        { role: "assistant", content: "", toolCalls: [{ id: call0.id, name: call0.name, arguments: call0.arguments }] },
        { role: "tool", content: '{"netWorth":1000}', toolCallId: call0.id },
      ],
      tools,
      toolChoice: "none",
      maxTokens: 16,
    });
    checkChatResult(next);
  }],
  ["ai_stop_engine ends the server", async () => {
    const s = await call("ai_stop_engine");
    assert(s.phase === "installed" && s.engineRunning === false, JSON.stringify(s));
    await until("the stopped server to end", () => serversUnder(folder).length === 0);
  }],
  ["the host's exit leaves no server behind", async () => {
    await call("ai_start_engine", startArgs(toolsKey));
    assert(serversUnder(folder).length === 1, "a server runs before the exit");
    host.child.stdin.end();
    const code = await Promise.race([host.exited, sleep(60000).then(() => "timeout")]);
    assert(code !== "timeout", "the host did not exit within 60 s");
    await until("the server to end after the host's exit", () => serversUnder(folder).length === 0);
  }],
];

let passed = 0;
let failed = 0;
let stopped = false;
for (const [name, run] of steps) {
  if (stopped) {
    failed += 1;
    console.log(`FAIL realserver › ${name} (not run after an earlier failure)`);
    continue;
  }
  const started = Date.now();
  // Each step is bounded by its own work; the limit only names a step that never ends.
  const limitSeconds = 600;
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`the step was still running after ${limitSeconds} s`)), limitSeconds * 1000);
  });
  try {
    await Promise.race([run(), limit]);
    passed += 1;
    console.log(`ok   realserver › ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL realserver › ${name}\n     ${error?.stack ?? error}`);
    // The steps build on each other: the rest would fail for the same reason.
    stopped = true;
  } finally {
    clearTimeout(timer);
  }
}
await host.stop();
for (const pid of serversUnder(folder)) process.kill(pid, "SIGKILL");
rmSync(folder, { recursive: true, force: true });
console.log(`realserver: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
