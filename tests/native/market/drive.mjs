// Starts the HTTPS stand-in with a stalled exchange-rate answer, runs the real
// window with the probe, and checks what the probe measured.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startStandin } from "../../standin/server.mjs";

const [app, probe] = process.argv.slice(2);
const standin = await startStandin({
  routes: [{ path: "/api/nestkeep/exchange-rates?from=EUR&to=USD", response: { body: "{}", stallAfterHead: true } }],
});
const data = mkdtempSync(join(tmpdir(), "nestkeep-market-native-"));
const child = spawn(app, [], {
  env: {
    ...process.env,
    ...standin.env,
    LOCALAPPDATA: data,
    NESTKEEP_TEST_PAGE_PROBE: probe,
    NESTKEEP_TEST_SERVICE_TIMEOUT_MS: "3000",
  },
  stdio: ["ignore", "pipe", "inherit"],
});
let out = "";
const line = await new Promise((resolve) => {
  const timer = setTimeout(() => resolve(null), 30000);
  child.stdout.on("data", (d) => {
    out += d;
    const m = out.match(/^NESTKEEP_PROBE (.*)$/m);
    if (m) {
      clearTimeout(timer);
      resolve(m[1]);
    }
  });
});
child.kill("SIGTERM");
await standin.close();
rmSync(data, { recursive: true, force: true });
const fail = (message, r) => {
  console.log(`market: ${message}\n${JSON.stringify(r, null, 1)}`);
  process.exit(1);
};
if (!line) fail("the probe did not answer", out);
const r = JSON.parse(line);
// A main thread blocked by the request draws no frame at all; a loaded machine still draws a few.
if (r.frames < 3) fail(`only ${r.frames} frames drawn in the second after the request`, r);
if (r.titleMs > 500 || r.settingsMs > 500) fail("other commands waited for the stalled request", r);
if (r.stalled.err !== "Nestkeep Ostrel response could not be read") fail("stalled request text", r);
if (r.stalledMs < 2900 || r.stalledMs > 8000) fail("stalled request did not end at its time-out", r);
console.log("market: ok");
