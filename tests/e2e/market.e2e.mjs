// Market data and problem reports through the bridge host against the HTTPS
// stand-in: the request on the wire, a stalled answer that holds up no other
// command, and a problem report whose body a standard multipart parser reads.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startStandin } from "../standin/server.mjs";
import { assert, assertEqual, settled, startBridgeHost } from "./harness.mjs";

const screenshotDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

async function withHost(env, run) {
  const standin = await startStandin();
  const host = await startBridgeHost({ env: { ...standin.env, ...env } });
  try {
    await run(host, standin);
  } finally {
    await host.stop();
    await standin.close();
  }
}

export const tests = [
  {
    name: "an exchange rate is asked of the service with its headers",
    run: () =>
      withHost({}, async (host, standin) => {
        standin.route({ path: "/api/nestkeep/exchange-rates?from=EUR&to=USD", response: { body: { rate: 1.08 } } });
        assertEqual(await host.invoke("fetch_exchange_rate_json", { from: " eur", to: "usd" }), {
          ok: true,
          result: '{"rate":1.08}',
        });
        assertEqual(await host.invoke("fetch_exchange_rate_json", { from: "EURO", to: "usd" }), {
          ok: false,
          error: "Exchange rate currency code is not allowed",
        });
        const [request, ...more] = standin.requests();
        assertEqual(more.length, 0, "the refused call sent nothing");
        const headers = Object.fromEntries(request.headers);
        assertEqual([headers["User-Agent"], headers.Accept], ["Nestkeep", "application/json"]);
        assert(/^[A-Za-z0-9]{20}$/.test(headers["X-Nestkeep"]), "client key header");
      }),
  },
  {
    name: "a stalled answer fails at the time-out while other commands keep answering",
    run: () =>
      withHost({ NESTKEEP_TEST_SERVICE_TIMEOUT_MS: "5000" }, async (host, standin) => {
        standin.route([
          { path: "/api/nestkeep/exchange-rates?from=EUR&to=USD", response: { body: "{}", stallAfterHead: true } },
          { path: "/api/nestkeep/exchange-rates?from=EUR&to=CHF", response: { body: { rate: 0.94 } } },
        ]);
        const started = Date.now();
        let stalledEnded = false;
        const stalled = host.invoke("fetch_exchange_rate_json", { from: "EUR", to: "USD" }).finally(() => (stalledEnded = true));
        // The other commands go once the stalled request is on the wire, and
        // must be answered while it is still waiting for its body.
        const asked = await settled(() => standin.requests().some((request) => request.path.includes("to=USD")));
        assert(asked, "the stalled request reached the service");
        const settings = await host.invoke("read_app_settings");
        const rate = await host.invoke("fetch_exchange_rate_json", { from: "EUR", to: "CHF" });
        assert(!stalledEnded, "the other commands were answered before the stalled one ended");
        assert(settings.ok, "settings answered");
        assertEqual(rate, { ok: true, result: '{"rate":0.94}' });
        assertEqual(await stalled, { ok: false, error: "Nestkeep Ostrel response could not be read" });
        // Never before its time-out; well before the 15 s default.
        const total = Date.now() - started;
        assert(total >= 4900 && total < 12000, `the stalled call ended after ${total} ms`);
      }),
  },
  {
    name: "a problem report arrives as multipart form data",
    run: () =>
      withHost({}, async (host, standin) => {
        standin.route({
          method: "POST",
          path: "/api/problem-reports",
          response: { status: 201, body: { reference: "PR-7" } },
        });
        const payload = {
          title: "Import fails",
          messageMarkdown: "**crash**\n\n1. first",
          category: "Bug",
          severity: "Blocking",
          appVersion: "1.7.6",
          os: "Linux",
          language: "en-US",
          contactEmail: " me@example.org ",
          notifyWhenResolved: true,
          metadata: '{"appVersion":"1.7.6"}',
          attachments: [{ name: "shot.png", mimeType: "image/png", contentBase64: "iVBORw0KGgo=" }],
        };
        assertEqual(await host.invoke("submit_problem_report", { payload }), { ok: true, result: '{"reference":"PR-7"}' });
        const [request] = standin.requests();
        const type = Object.fromEntries(request.headers)["Content-Type"];
        const form = await new Response(Buffer.from(request.bodyBase64, "base64"), {
          headers: { "content-type": type },
        }).formData();
        const fields = [...form.entries()].map(([k, v]) => (typeof v === "string" ? [k, v] : [k, v.name, v.type, v.size]));
        assertEqual(fields, [
          ["program", "Nestkeep"],
          ["title", "Import fails"],
          ["messageMarkdown", "**crash**\n\n1. first"],
          ["category", "Bug"],
          ["severity", "Blocking"],
          ["notifyWhenResolved", "1"],
          ["appVersion", "1.7.6"],
          ["os", "Linux"],
          ["language", "en-US"],
          ["contactEmail", "me@example.org"],
          ["metadata", '{"appVersion":"1.7.6"}'],
          ["attachments[]", "shot.png", "image/png", 8],
        ]);
        const missing = await host.invoke("submit_problem_report", { payload: { ...payload, attachments: undefined } });
        assert(!missing.ok && missing.error.includes("missing field `attachments`"), JSON.stringify(missing));
      }),
  },
  {
    name: "the problem-report dialog sends a formatted report with an attachment and shows the reference",
    run: ({ browser }) =>
      withHost({}, async (host, standin) => {
        standin.route({ method: "POST", path: "/api/problem-reports", response: { status: 201, body: { reference: "NK-2026-0042" } } });
        const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
        const page = await context.newPage();
        const errors = [];
        page.on("pageerror", (e) => errors.push(e.message));
        try {
          await page.goto(`${host.url}#showcase`);
          await page.getByRole("button", { name: "Report a problem" }).click();
          const dialog = page.getByRole("dialog", { name: "Report a problem" });
          await dialog.waitFor();
          const send = dialog.getByRole("button", { name: "Send report" });
          assert(await send.isDisabled(), "send is disabled on an empty form");
          await page.keyboard.type("Import stops");
          const editor = dialog.getByRole("textbox", { name: "Problem description" });
          await editor.click();
          await dialog.getByRole("button", { name: "Bold" }).click();
          await page.keyboard.type("crash");
          await dialog.getByRole("button", { name: "Bold" }).click();
          await page.keyboard.press("Enter");
          await dialog.getByRole("button", { name: "Numbered list" }).click();
          await page.keyboard.type("first");
          await page.keyboard.press("Enter");
          await page.keyboard.type("second");
          await dialog.locator('[data-testid="problem-report-files"]').setInputFiles({
            name: "notes.txt",
            mimeType: "text/plain",
            buffer: Buffer.from("hello"),
          });
          await dialog.getByText("TXT - 1 Ko").waitFor();
          mkdirSync(screenshotDir, { recursive: true });
          await page.screenshot({ path: join(screenshotDir, "problem-report-form.png") });
          await send.click();
          await page.getByRole("dialog", { name: "Report sent" }).waitFor();
          await page.getByText("NK-2026-0042").waitFor();
          await page.screenshot({ path: join(screenshotDir, "problem-report-sent.png") });
          const [request] = standin.requests();
          const type = Object.fromEntries(request.headers)["Content-Type"];
          const form = await new Response(Buffer.from(request.bodyBase64, "base64"), { headers: { "content-type": type } }).formData();
          assertEqual(form.get("title"), "Import stops");
          assertEqual(form.get("messageMarkdown"), "**crash**\n\n1. first\n2. second");
          assertEqual(form.get("notifyWhenResolved"), "0");
          assertEqual(form.get("language"), "en-US");
          assertEqual(JSON.parse(form.get("metadata")).appVersion, "1.7.6");
          assertEqual(await form.get("attachments[]").text(), "hello");
          await page.getByTestId("showcase-log").getByText('preferences {"includeTechnicalInfo":true,"notifyWhenResolved":false}').waitFor();
          assertEqual(errors, []);
        } finally {
          await context.close();
        }
      }),
  },
];
