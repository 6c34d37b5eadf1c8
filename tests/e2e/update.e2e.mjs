// Application updates against the HTTPS stand-in: a latest.json whose
// installer is a small shell script signed with the minisign command (a key
// made for the run, never one from elsewhere). The installer writes a marker
// file: it must appear only after a verified install, never for a tampered
// installer or another key. Also the automatic check's weekly interval, the
// about dialog with the licence notices, and "Unable to open link".
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { startStandin } from "../standin/server.mjs";
import { assert, assertEqual, settled, startBridgeHost, waitForStart } from "./harness.mjs";
import { screenshot, seriousViolations } from "./settings.e2e.mjs";

const manifestPath = "/downloads/nestkeep/stable/latest.json";
const installerPath = "/downloads/nestkeep-1.8.0.run";
const day = 86_400_000;

function makeKey(dir, name) {
  execFileSync("minisign", ["-G", "-W", "-p", join(dir, `${name}.pub`), "-s", join(dir, `${name}.sec`)], { stdio: "ignore" });
  return readFileSync(join(dir, `${name}.pub`), "utf8");
}

function sign(dir, key, file) {
  execFileSync("minisign", ["-S", "-s", join(dir, `${key}.sec`), "-m", file, "-t", "nestkeep 1.8.0"], { stdio: "ignore" });
  return readFileSync(`${file}.minisig`, "utf8");
}

async function withUpdateService(run) {
  const dir = mkdtempSync(join(tmpdir(), "nestkeep-update-"));
  const standin = await startStandin();
  try {
    const publicKey = makeKey(dir, "release");
    makeKey(dir, "other");
    const marker = join(dir, "installed.marker");
    const installer = join(dir, "installer.run");
    writeFileSync(installer, `#!/bin/sh\necho installed > '${marker}'\n`);
    const serve = ({ bytes = readFileSync(installer), key = "release", installerResponse = {}, version = "1.8.0" } = {}) => {
      const signature = sign(dir, key, installer);
      standin.reset();
      standin.route([
        {
          method: "GET",
          path: manifestPath,
          response: {
            body: {
              version,
              notes: "Faster charts.\nClearer budget.",
              pub_date: "2026-12-10T09:00:00Z",
              platforms: { "linux-x86_64": { url: `${standin.origin}${installerPath}`, signature: Buffer.from(signature).toString("base64") } },
            },
          },
        },
        { method: "GET", path: installerPath, response: { bodyBase64: bytes.toString("base64"), ...installerResponse } },
      ]);
    };
    const env = {
      ...standin.env,
      NESTKEEP_TEST_UPDATE_ENDPOINT: `${standin.origin}${manifestPath}`,
      NESTKEEP_TEST_UPDATE_PUBKEY: Buffer.from(publicKey).toString("base64"),
    };
    await run({ dir, standin, env, marker, installer, serve });
  } finally {
    await standin.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

async function openWelcome(browser, dir, env, lastCheckMsAgo = day) {
  const dataDir = join(dir, `data-${Math.random().toString(16).slice(2)}`);
  const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(settingsFile), { recursive: true });
  writeFileSync(settingsFile, JSON.stringify({ version: 7, locale: "en", updates: { lastAutomaticCheckAt: new Date(Date.now() - lastCheckMsAgo).toISOString() } }));
  const host = await startBridgeHost({ dataDir, env });
  // A narrow window: the welcome page's menu (with About...) is in its top bar.
  const context = await browser.newContext({ viewport: { width: 720, height: 900 } });
  const page = await context.newPage();
  await page.goto(host.url);
  await waitForStart(page);
  return { host, context, page, settingsFile };
}

async function openAbout(page) {
  await page.getByRole("button", { name: "Menu" }).click();
  await page.getByRole("button", { name: "About..." }).click();
}

async function checkFromAbout(page) {
  await openAbout(page);
  const about = page.getByRole("dialog", { name: "About Nestkeep" });
  await about.getByRole("button", { name: "Check for updates" }).click();
  await about.waitFor({ state: "detached" });
  return page.getByRole("dialog", { name: "Nestkeep update" });
}

const manifestRequests = (standin) => standin.requests().filter((request) => request.path === manifestPath).length;

export const tests = [
  {
    name: "a signed update: the offer reads both versions, Preparing download shows, and the verified installer runs after the exit",
    run: ({ browser }) =>
      withUpdateService(async ({ dir, standin, env, marker, serve }) => {
        serve({ installerResponse: { chunked: true, delayMs: 1500 } });
        const run = await openWelcome(browser, dir, env);
        try {
          const dialog = await checkFromAbout(run.page);
          await dialog.getByText("A new version is available").waitFor();
          await dialog.getByText("Current version: 1.7.6 - New version: 1.8.0").waitFor();
          await dialog.getByText(/Published on .*2026/).waitFor();
          assertEqual(await seriousViolations(run.page), [], "no serious axe violations");
          await screenshot(run.page, "update-available");
          await dialog.getByRole("button", { name: "Download and install" }).click();
          await dialog.getByText("Preparing download").waitFor();
          await screenshot(run.page, "update-downloading");
          assert(!existsSync(marker), "nothing runs before the download is verified");
          // The installer runs once the application has ended through its exit step.
          const code = await Promise.race([run.host.exited, new Promise((resolve) => setTimeout(() => resolve("timeout"), 60000))]);
          assertEqual(code, 0, "the application ends with exit code 0");
          // The shell creates the marker before it writes its line: wait for the whole line.
          const markerText = () => (existsSync(marker) ? readFileSync(marker, "utf8") : "");
          assertEqual(await settled(markerText, (text) => text === "installed\n"), "installed\n");
          assertEqual(manifestRequests(standin), 1);
        } finally {
          await run.context.close();
          await run.host.stop();
        }
      }),
  },
  {
    name: "a tampered installer or another key shows the error view and no installer runs",
    run: ({ browser }) =>
      withUpdateService(async ({ dir, env, marker, installer, serve }) => {
        for (const [label, options, message] of [
          ["tampered", { bytes: Buffer.concat([readFileSync(installer), Buffer.from("touch /tmp/x\n")]) }, "The update signature does not match the downloaded file"],
          ["other key", { key: "other" }, "The update was signed with another key"],
        ]) {
          serve(options);
          const run = await openWelcome(browser, dir, env);
          try {
            const dialog = await checkFromAbout(run.page);
            await dialog.getByRole("button", { name: "Download and install" }).click();
            await dialog.getByText("The update could not be checked or installed").waitFor();
            await dialog.getByText(message).waitFor();
            if (label === "tampered") await screenshot(run.page, "update-error");
            assert(!existsSync(marker), `${label}: no marker file`);
            assertEqual(run.host.child.exitCode, null, `${label}: the application keeps running`);
            // "Try again" checks again rather than installing.
            await dialog.getByRole("button", { name: "Try again" }).click();
            await dialog.getByText("A new version is available").waitFor();
            await dialog.getByRole("button", { name: "Later" }).click();
            await dialog.waitFor({ state: "detached" });
          } finally {
            await run.context.close();
            await run.host.stop();
          }
        }
        assert(!existsSync(marker), "no installer ran");
      }),
  },
  {
    name: "the automatic check: none 6 days 23 hours after the last one, one after 7 days, and the welcome page shows the update",
    run: ({ browser }) =>
      withUpdateService(async ({ dir, standin, env, serve }) => {
        serve();
        let run = await openWelcome(browser, dir, env, 6 * day + 23 * 3_600_000);
        try {
          await run.page.waitForTimeout(1500);
          assertEqual(manifestRequests(standin), 0, "no request before seven days");
        } finally {
          await run.context.close();
          await run.host.stop();
        }
        run = await openWelcome(browser, dir, env, 7 * day);
        try {
          await run.page.getByText("Update available").waitFor({ timeout: 10000 });
          assertEqual(manifestRequests(standin), 1, "one request after seven days");
          // The banner shows as soon as the check answers; the settings are written after it.
          const stored = await settled(() => JSON.parse(readFileSync(run.settingsFile, "utf8")), (settings) => settings.updates.availableUpdate !== undefined);
          assertEqual(stored.updates.availableUpdate?.version, "1.8.0");
          assert(Date.now() - Date.parse(stored.updates.lastAutomaticCheckAt) < 60_000, "the check time is written");
          await screenshot(run.page, "update-welcome-banner");
        } finally {
          await run.context.close();
          await run.host.stop();
        }
      }),
  },
  {
    name: "a manifest nested 200,000 deep: the automatic check fails silently and is recorded, the dialog shows the updater's error",
    run: ({ browser }) =>
      withUpdateService(async ({ dir, standin, env }) => {
        standin.reset();
        const deep = `{"version":"1.8.0","notes":${"[".repeat(200_000)}${"]".repeat(200_000)}}`;
        standin.route([{ method: "GET", path: manifestPath, response: { body: deep } }]);
        const run = await openWelcome(browser, dir, env, 7 * day);
        try {
          assertEqual(await settled(() => manifestRequests(standin), (count) => count > 0), 1, "the automatic check asked");
          const checkedAgo = (settings) => Date.now() - Date.parse(settings.updates.lastAutomaticCheckAt);
          const stored = await settled(() => JSON.parse(readFileSync(run.settingsFile, "utf8")), (settings) => checkedAgo(settings) < 60_000);
          assert(checkedAgo(stored) < 60_000, "the failed check time is written");
          assertEqual(run.host.child.exitCode, null, "the application keeps running");
          assertEqual(await run.page.getByText("Update available").count(), 0, "nothing is offered");
          const dialog = await checkFromAbout(run.page);
          await dialog.getByText("The update manifest is not valid JSON").waitFor();
          assertEqual(run.host.child.exitCode, null, "the application keeps running after the dialog's check");
        } finally {
          await run.context.close();
          await run.host.stop();
        }
      }),
  },
  {
    name: "about dialog: notices search ignores accents, texts are named by their SHA-256, Escape closes only the notices; links that fail say so",
    run: ({ browser }) =>
      withUpdateService(async ({ dir, env }) => {
        const run = await openWelcome(browser, dir, env);
        const { page } = run;
        try {
          await openAbout(page);
          const about = page.getByRole("dialog", { name: "About Nestkeep" });
          await about.getByText("Version 1.7.6").waitFor();
          assertEqual(await seriousViolations(page), [], "no serious axe violations in the about dialog");
          await screenshot(page, "about");
          const noticesButton = about.getByRole("button", { name: "Third-party licenses" });
          await noticesButton.click();
          const notices = page.getByRole("dialog", { name: "Third-party licenses" });
          await notices.getByText(/\d+ components/).waitFor();
          await page.locator("#third-party-component-name", { hasText: "Interface icons" }).waitFor();
          await notices.getByText("The interface icons are adapted", { exact: false }).waitFor();
          assertEqual(await seriousViolations(page, 'section[aria-labelledby="third-party-title"]'), [], "no serious axe violations in the notices");
          await screenshot(page, "notices");

          // Every text the catalogue names is served under its SHA-256.
          const catalog = await (await fetch(new URL("/licenses/catalog.json", run.host.url))).json();
          const paths = [...new Set(catalog.components.flatMap((component) => component.documents.map((document) => document.path)))];
          assert(paths.length > 20, `texts: ${paths.length}`);
          for (const path of paths.slice(0, 40)) {
            const bytes = Buffer.from(await (await fetch(new URL(`/licenses/${path}`, run.host.url))).arrayBuffer());
            assertEqual(`texts/${createHash("sha256").update(bytes).digest("hex")}.txt`, path);
          }
          assert(catalog.components.some((component) => component.kind === "debian" && component.name === "libsodium23"), "the Debian libraries are listed");

          // A search without accents finds a name with accents (the fixture name has "é" only in the catalogue).
          const accented = catalog.components.find((component) => /[À-ÿ]/.test(`${component.name} ${component.license}`));
          const search = notices.getByRole("searchbox", { name: "Search for a component or license…" });
          await search.fill("LIBSODIUM23");
          await page.locator("#third-party-component-name", { hasText: "libsodium23" }).waitFor();
          if (accented) {
            const plain = accented.name.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
            await search.fill(plain);
            await page.locator("#third-party-component-name", { hasText: accented.name }).waitFor();
          }
          await search.fill("zzzz-nothing");
          await notices.getByText("No components found").waitFor();
          await search.fill("");
          await page.locator("#third-party-component-name", { hasText: "Interface icons" }).waitFor();

          await page.keyboard.press("Escape");
          await notices.waitFor({ state: "detached" });
          await about.waitFor();
          await page.waitForFunction(() => document.activeElement?.textContent?.includes("Third-party licenses"));

          // The website that cannot be opened gives "Unable to open link".
          await page.route("**/__nestkeep/invoke", async (route) => {
            if (route.request().postDataJSON()?.cmd === "open_external_url") {
              await route.fulfill({ contentType: "application/json", body: JSON.stringify({ ok: false, error: "No application can open this link" }) });
            } else {
              await route.continue();
            }
          });
          await about.getByRole("button", { name: "Corvane Software" }).click();
          const linkError = page.getByRole("dialog", { name: "Unable to open link" });
          await linkError.getByText("Nestkeep could not open this link with a compatible application: https://corvane.software").waitFor();
          await page.keyboard.press("Escape");
          await linkError.waitFor({ state: "detached" });
          await page.keyboard.press("Escape");
          await about.waitFor({ state: "detached" });
        } finally {
          await run.context.close();
          await run.host.stop();
        }
      }),
  },
  {
    name: "a manifest that offers the running version only for another platform answers Nestkeep is up to date",
    run: ({ browser }) =>
      withUpdateService(async ({ dir, standin, env }) => {
        standin.reset();
        standin.route([
          {
            method: "GET",
            path: manifestPath,
            response: { body: { version: "1.7.6", platforms: { "windows-x86_64": { url: `${standin.origin}/n.exe`, signature: "c2ln" } } } },
          },
        ]);
        const run = await openWelcome(browser, dir, env);
        try {
          const dialog = await checkFromAbout(run.page);
          await dialog.getByText("Nestkeep is up to date").waitFor();
          assertEqual(await dialog.getByText(/offers nothing/).count(), 0, "no platform error");
          assertEqual(manifestRequests(standin), 1);
        } finally {
          await run.context.close();
          await run.host.stop();
        }
      }),
  },
];
