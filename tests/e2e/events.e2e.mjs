// Events reach the page through the bridge host's event stream: a document
// handed over through the single-instance port arrives as startup-wealth-file,
// also when it was handed over before the page existed.
import { createConnection, createServer } from "node:net";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assertEqual, startBridgeHost } from "./harness.mjs";

async function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function handOff(port, path) {
  return new Promise((resolve, reject) => {
    const socket = createConnection({ port, host: "127.0.0.1" }, () => {
      socket.end(Buffer.from(path, "utf8").toString("base64") + "\n");
    });
    let answer = "";
    socket.on("data", (d) => (answer += d));
    socket.on("end", () => resolve(answer.trim()));
    socket.on("error", reject);
    socket.setTimeout(5000, () => reject(new Error("no answer")));
  });
}

// Records every event the page's bridge receives, before any page script runs.
async function captureEvents(page) {
  await page.addInitScript(() => {
    window.__capturedEvents = [];
    const Original = window.EventSource;
    window.EventSource = class extends Original {
      constructor(...args) {
        super(...args);
        this.addEventListener("message", (m) => window.__capturedEvents.push(JSON.parse(m.data)));
      }
    };
  });
}

export const tests = [
  {
    name: "a hand-off made before the page loads is delivered once it listens",
    run: async ({ browser }) => {
      const port = await freePort();
      const dir = mkdtempSync(join(tmpdir(), "nestkeep-events-"));
      const doc = join(dir, "Family.nestkeep");
      writeFileSync(doc, "PK");
      const host = await startBridgeHost({ env: { NESTKEEP_TEST_SINGLE_INSTANCE_PORT: String(port) } });
      const page = await browser.newPage();
      try {
        assertEqual(await handOff(port, doc), "OK");
        await captureEvents(page);
        await page.goto(host.url);
        await page.waitForFunction(() => window.__capturedEvents.length > 0, null, { timeout: 10000 });
        const events = await page.evaluate(() => window.__capturedEvents);
        assertEqual(events, [{ event: "startup-wealth-file", payload: doc }]);
        // A second hand-off while the page listens arrives at once.
        assertEqual(await handOff(port, doc), "OK");
        await page.waitForFunction(() => window.__capturedEvents.length > 1, null, { timeout: 10000 });
        // Garbage is refused without an answer and changes nothing.
        const refused = await handOff(port, "not a document").catch(() => "");
        assertEqual(refused, "");
      } finally {
        await page.close();
        await host.stop();
      }
    },
  },
];
