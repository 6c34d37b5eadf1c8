// Bridge benchmark: a trivial command's round trip (p50, p99 over 1,000 calls,
// while the page starts and again once it has settled)
// and a 20 MiB Base64 document saved and read back, through the real WebKit
// transport (under Xvfb) and through the bridge host (in Chromium), each
// against a page-local JSON parse/stringify of the same payload in the same
// run. Goal: the 20 MiB round trip within 3x of the local parse/stringify.
// The trivial rounds also run in a bare WebKitGTK window whose script message
// is answered at once inside its handler (bench/bridge/message_floor.cpp):
// the least WebKit's own message passing takes on this machine, next to
// which the window's figures are read (goal: the window's p99 within 1.5x of
// it, while the page starts and once settled). The bare window's page is
// empty, so while it "starts" nothing else runs beside the rounds; the
// application's page meanwhile runs its own start (modules, the first render,
// its start-up commands), whose tasks hold the page's thread for tens of
// milliseconds and so make the slowest rounds in any host. The bare window
// therefore runs a second time showing the application's own page, its
// messages still answered at once inside the handler: the window against that
// floor is what our back end adds while the same page starts. Likewise
// Chromium's fetch to a plain loopback server that answers at once is the
// floor of the bridge host's.
// Usage: node bench/bridge/run.mjs [build folder of the window's program]
// (the build of this tree by default; another build compares two programs).
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, startBridgeHost } from "../../tests/e2e/harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
const build = process.argv[2] ?? join(root, "build");
const work = mkdtempSync(join(tmpdir(), "nestkeep-bench-bridge-"));
const script = readFileSync(join(here, "page-bench.js"), "utf8");
const body = script.replace("BENCH_DIR", JSON.stringify(work));

function reportTrivial(name, r, goal) {
  console.log(
    `bridge[${name}]: trivial p50 ${r.trivialP50.toFixed(2)} ms, p99 ${r.trivialP99.toFixed(2)} ms${goal}; ` +
      `once the page has settled p50 ${r.trivialSettledP50.toFixed(2)} ms, p99 ${r.trivialSettledP99.toFixed(2)} ms`,
  );
}

function report(name, r) {
  reportTrivial(name, r, " (goal: p99 under 2 ms)");
  console.log(
    `bridge[${name}]: 20 MiB in+out ${r.bigRoundTrip.toFixed(0)} ms vs local parse/stringify ` +
      `${r.localParseStringify.toFixed(0)} ms: ratio ${(r.bigRoundTrip / r.localParseStringify).toFixed(2)}x (goal: at most 3x)`,
  );
  const runs = (xs) => xs.map((x) => x.toFixed(0)).join(", ");
  // The local baseline falls from run to run as the engine warms up (down to
  // a fifth of its first figure), so the ratio of the medians is given too.
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(
    `bridge[${name}]: medians: in+out ${median(r.bigRuns).toFixed(0)} ms vs local ${median(r.localRuns).toFixed(0)} ms: ` +
      `ratio ${(median(r.bigRuns) / median(r.localRuns)).toFixed(2)}x`,
  );
  console.log(
    `bridge[${name}]: each run in+out ${runs(r.bigRuns)} ms (of which in ${runs(r.saveRuns)} ms); ` +
      `local ${runs(r.localRuns)} ms`,
  );
}

// The window's trivial p99 against a floor's, starting and settled (the
// page's clock counts whole milliseconds in WebKit).
function reportAgainstFloor(floorName, window, floor) {
  if (floor.viewport !== window.viewport) {
    console.log(`bridge[${floorName}]: page of ${floor.viewport}, the window's ${window.viewport}`);
  }
  const ratio = (a, b) => {
    const r = a / Math.max(b, 1);
    return `${a.toFixed(0)} / ${b.toFixed(0)} ms = ${r.toFixed(2)}x (${r <= 1.5 ? "met" : "missed"})`;
  };
  console.log(
    `bridge[webkit window against ${floorName}]: trivial p99 while the page starts ` +
      `${ratio(window.trivialP99, floor.trivialP99)}; once settled ` +
      `${ratio(window.trivialSettledP99, floor.trivialSettledP99)} (goal: at most 1.5x)`,
  );
}

// Runs a program under Xvfb and answers the JSON its page probe printed.
async function inWindow(command, env) {
  const child = spawn("bash", [join(root, "tests/native/with_display.sh"), ...command], {
    stdio: ["ignore", "pipe", "inherit"],
    detached: true,
    env: { ...process.env, ...env, LOCALAPPDATA: join(work, "data") },
  });
  const line = await new Promise((resolve, reject) => {
    let buffer = "";
    child.stdout.on("data", (d) => {
      buffer += d;
      const m = buffer.match(/^NESTKEEP_PROBE (.*)$/m);
      if (m) resolve(m[1]);
    });
    child.on("exit", () => reject(new Error("the window ended before answering")));
  });
  process.kill(-child.pid, "SIGTERM");
  const figures = JSON.parse(line);
  if (figures.trivialP50 === undefined) throw new Error("the probe failed: " + line);
  return figures;
}

try {
  const host = await startBridgeHost();
  const browser = await launchBrowser();
  const page = await browser.newPage();
  await page.goto(host.url);
  await page.waitForFunction(() => window.__NESTKEEP_BRIDGE__ !== undefined);
  report("bridge host", await page.evaluate(`(async () => { ${body} })()`));
  await host.stop();

  // The same trivial rounds through Chromium's fetch against a loopback
  // server that answers every call at once, with no command behind it.
  const plain = createServer((request, response) => {
    if (request.method !== "POST") {
      response.setHeader("content-type", "text/html");
      response.end("<!doctype html><title>floor</title>");
      return;
    }
    request.resume();
    request.on("end", () => {
      response.setHeader("content-type", "application/json");
      response.end('{"ok":false,"error":"refused"}');
    });
  });
  await new Promise((resolve) => plain.listen(0, "127.0.0.1", resolve));
  await page.goto(`http://127.0.0.1:${plain.address().port}/`);
  await page.evaluate(() => {
    window.__NESTKEEP_BRIDGE__ = {
      invoke: async (cmd, args) => {
        const response = await fetch("/invoke", { method: "POST", body: JSON.stringify({ cmd, args }) });
        const answer = await response.json();
        if (!answer.ok) throw new Error(answer.error);
        return answer;
      },
    };
  });
  const fetchFloor = await page.evaluate(`(async () => { ${script.replace("BENCH_DIR", "null")} })()`);
  reportTrivial("Chromium fetch to a loopback server answering at once", fetchFloor, " (the floor of the bridge host's figures)");
  await browser.close();
  await new Promise((resolve) => plain.close(resolve));

  const probe = join(work, "probe.js");
  writeFileSync(probe, body);
  const windowFigures = await inWindow([join(build, "nestkeep")], { NESTKEEP_TEST_PAGE_PROBE: probe });
  report("webkit window", windowFigures);

  const floorProbe = join(work, "floor-probe.js");
  writeFileSync(floorProbe, script.replace("BENCH_DIR", "null"));
  const floorProgram = join(root, "build", "nk_bench_message_floor");
  // The floor's page has the size of the window's (the window opens at the
  // size of a large screen).
  const viewport = ["--viewport", windowFigures.viewport];
  const floor = await inWindow([floorProgram, floorProbe, ...viewport], {});
  reportTrivial("bare WebKitGTK message, answered at once", floor, " (the floor of the window's figures)");
  reportAgainstFloor("the bare window", windowFigures, floor);
  const pageFloor = await inWindow([floorProgram, floorProbe, "--app-page", ...viewport], {});
  reportTrivial(
    "bare WebKitGTK message, answered at once, beside the application's page",
    pageFloor,
    " (the floor while the same page starts)",
  );
  reportAgainstFloor("the bare window showing the application's page", windowFigures, pageFloor);
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(0);
