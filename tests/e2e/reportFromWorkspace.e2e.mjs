// "Report a problem" from the ribbon: the preferences the dialog saves reach
// the settings file and survive a restart; when saving them fails after the
// service accepted the report, the reference is still shown and the stored
// file stays as it was.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startStandin } from "../standin/server.mjs";
import { assertEqual, createPortfolio, startBridgeHost, waitForStart } from "./harness.mjs";

async function sendReport(page, email) {
  // The command sits in the ribbon's Help tab.
  await page.getByRole("tab", { name: "Help" }).click();
  await page.getByRole("button", { name: "Report a problem" }).click();
  const dialog = page.getByRole("dialog", { name: "Report a problem" });
  await page.keyboard.type("Totals look wrong");
  await dialog.getByRole("textbox", { name: "Problem description" }).click();
  await page.keyboard.type("The net wealth is off by one cent.");
  await dialog.getByLabel("Notify me when it is fixed").check();
  await dialog.getByRole("textbox", { name: "Email address" }).fill(email);
  await dialog.getByRole("button", { name: "Send report" }).click();
  await page.getByRole("dialog", { name: "Report sent" }).getByText("NK-77").waitFor();
}

async function workspace(browser, dataDir, standin) {
  const host = await startBridgeHost({ dataDir, env: standin.env });
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(host.url);
  await waitForStart(page);
  await createPortfolio(page);
  return { host, context, page };
}

export const tests = [
  {
    name: "problem-report preferences saved from the workspace survive a restart; a failed save still shows the reference",
    run: async ({ browser }) => {
      const folder = mkdtempSync(join(tmpdir(), "nestkeep-report-"));
      const dataDir = join(folder, "data");
      const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
      mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
      writeFileSync(settingsFile, JSON.stringify({ version: 7, locale: "en" }));
      const standin = await startStandin({
        routes: [{ method: "POST", path: "/api/problem-reports", response: { status: 201, body: { reference: "NK-77" } } }],
      });
      try {
        let run = await workspace(browser, dataDir, standin);
        await sendReport(run.page, "  me@example.org ");
        await run.context.close();
        await run.host.stop();

        run = await workspace(browser, dataDir, standin);
        const stored = (await run.host.invoke("read_app_settings")).result;
        // Keys in the store's canonical (sorted) order.
        assertEqual((typeof stored === "string" ? JSON.parse(stored) : stored).problemReport, {
          contactEmail: "me@example.org",
          includeTechnicalInfo: true,
          notifyWhenResolved: true,
        });
        const before = readFileSync(settingsFile, "utf8");
        // The next settings write fails.
        await run.page.route("**/__nestkeep/invoke", async (route) => {
          const body = route.request().postDataJSON();
          if (body?.cmd === "save_app_settings") {
            await route.fulfill({ contentType: "application/json", body: JSON.stringify({ ok: false, error: "No space left on device (os error 28)" }) });
          } else {
            await route.continue();
          }
        });
        await sendReport(run.page, "other@example.org");
        assertEqual(readFileSync(settingsFile, "utf8"), before);
        await run.context.close();
        await run.host.stop();
      } finally {
        await standin.close();
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
