// The page served by the bridge host boots and reaches the real commands.
import { assert, assertEqual, startBridgeHost } from "./harness.mjs";

async function withPage(browser, fn, options) {
  const host = await startBridgeHost(options);
  const context = await browser.newContext();
  const page = await context.newPage();
  try {
    await fn(page, host);
  } finally {
    await context.close();
    await host.stop();
  }
}

export const tests = [
  {
    name: "the page shows the product name and version",
    run: ({ browser }) =>
      withPage(browser, async (page, host) => {
        await page.goto(host.url);
        await page.getByText("Nestkeep", { exact: true }).filter({ visible: true }).first().waitFor();
        await page.getByText("1.7.6", { exact: true }).filter({ visible: true }).first().waitFor();
      }),
  },
  {
    name: "the page calls commands through the bridge and sees their exact errors",
    run: ({ browser }) =>
      withPage(browser, async (page, host) => {
        await page.goto(host.url);
        await page.waitForFunction(() => window.__NESTKEEP_BRIDGE__ !== undefined);
        const outcome = await page.evaluate(async () => {
          const bridge = window.__NESTKEEP_BRIDGE__;
          const settle = (p) => p.then((v) => ({ ok: v }), (e) => ({ err: e }));
          return {
            missing: await settle(bridge.invoke("read_vorevi_file", {})),
            unknown: await settle(bridge.invoke("quit_ap", {})),
            badType: await settle(bridge.invoke("local_ai_check_disk_space", { requiredBytes: "1" })),
          };
        });
        assertEqual(outcome.missing, {
          err: "invalid args `path` for command `read_vorevi_file`: command read_vorevi_file missing required key path",
        });
        assertEqual(outcome.unknown, { err: "Command quit_ap not found" });
        assert(String(outcome.badType.err).startsWith("invalid args `requiredBytes`"), JSON.stringify(outcome.badType));
      }),
  },
  {
    name: "missing assets answer the start page; scripts are typed as JavaScript",
    run: async () => {
      const host = await startBridgeHost();
      try {
        const missing = await fetch(new URL("/assets/nope.js?x=1", host.url));
        assertEqual(missing.headers.get("content-type"), "text/html");
        assert((await missing.text()).includes('id="root"'), "start page expected");
        const index = await (await fetch(host.url)).text();
        const script = index.match(/src="\.?\/?(assets\/[^"]+\.js)"/)?.[1];
        assert(script, "index.html names its entry script");
        const js = await fetch(host.url + "/" + script.replace("assets/", "assets//"));
        assertEqual(js.headers.get("content-type"), "text/javascript");
        const foreign = await fetch(host.url, { headers: { Origin: "http://evil.example" } });
        assertEqual(foreign.status, 403);
        const noToken = await fetch(new URL("/__nestkeep/invoke", host.url), { method: "POST", body: "{}" });
        assertEqual(noToken.status, 403);
      } finally {
        await host.stop();
      }
    },
  },
  {
    name: "quit_app ends the bridge host with exit code 0",
    run: async () => {
      const host = await startBridgeHost();
      const answer = await host.invoke("quit_app");
      assertEqual(answer, { ok: true, result: null });
      assertEqual(await host.exited, 0);
      await host.stop();
    },
  },
];
