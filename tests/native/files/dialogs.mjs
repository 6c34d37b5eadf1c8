// The document commands through the bridge host, with the file dialogs
// answered by the test seam (NESTKEEP_TEST_FILE_DIALOG): the dialog language
// follows the settings, a cancel answers null, a typed name gets the
// extension, a chosen file is read back, and saves keep a backup.
// Usage: node dialogs.mjs <path of nestkeep-bridge-host>
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";

const host = process.argv[2];
const work = mkdtempSync(join(tmpdir(), "nk-files-dialogs-"));
const data = join(work, "data");
mkdirSync(join(data, "Programs", "Nestkeep"), { recursive: true });
writeFileSync(join(data, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale: "fr" }));
const docs = join(work, "docs");
mkdirSync(docs);
const answers = join(work, "answers");
writeFileSync(answers, "");

const child = spawn(host, [], {
  env: { ...process.env, LOCALAPPDATA: data, NESTKEEP_TEST_FILE_DIALOG: answers },
  stdio: ["pipe", "pipe", "inherit"],
});
const first = await new Promise((resolve, reject) => {
  const lines = createInterface({ input: child.stdout });
  lines.once("line", resolve);
  child.once("exit", (code) => reject(new Error(`bridge host exited with ${code}`)));
});
const { url, token } = JSON.parse(first);

async function invoke(cmd, args = {}) {
  const res = await fetch(new URL("/__nestkeep/invoke", url), {
    method: "POST",
    headers: { authorization: `Bearer ${token}`, "content-type": "application/json" },
    body: JSON.stringify({ cmd, args }),
  });
  return res.json();
}

let failures = 0;
function check(label, ok, detail) {
  if (!ok) {
    failures++;
    console.log(`FAIL ${label}: ${JSON.stringify(detail)}`);
  }
}
const b64 = (text) => Buffer.from(text, "utf8").toString("base64");
const answer = (...lines) => writeFileSync(answers, lines.join("\n") + "\n");
const steps = () =>
  readFileSync(answers + ".log", "utf8")
    .split("\n")
    .filter(Boolean)
    .map((l) => JSON.parse(l));

try {
  // Cancel: null, with the French title and filters.
  answer("cancel");
  let r = await invoke("open_vorevi_file_dialog");
  check("open cancelled", r.ok === true && r.result === null, r);
  const open = steps().at(-1);
  check("open title", open.title === "Ouvrir un patrimoine Nestkeep", open);
  check(
    "open filters",
    JSON.stringify(open.filters.map((f) => f.name)) ===
      JSON.stringify(["Nestkeep (*.nestkeep)", "JSON (*.json)", "Tous les fichiers (*.*)"]),
    open.filters,
  );

  // Save as: a typed name gets ".nestkeep"; a cancel ignores even bad content.
  answer("cancel");
  r = await invoke("save_vorevi_file_as_dialog", { suggestedName: "Épargne l’an", contentBase64: "%%%" });
  check("save as cancelled", r.ok === true && r.result === null, r);
  const accents = join(docs, "Épargne");
  answer(`path=${accents}`);
  r = await invoke("save_vorevi_file_as_dialog", { suggestedName: "Épargne l’an", contentBase64: b64("version 1") });
  check(
    "save as",
    r.ok === true && r.result.path === `${accents}.nestkeep` && r.result.name === "Épargne.nestkeep" && r.result.encrypted === false,
    r,
  );
  const save = steps().at(-1);
  check("save title and name", save.title === "Enregistrer le patrimoine Nestkeep" && save.suggestedName === "Épargne l’an", save);

  // Save again: a backup of the first version appears beside it.
  r = await invoke("save_vorevi_file", { path: `${accents}.nestkeep`, contentBase64: b64("version 2"), expectedEncrypted: false });
  check("save", r.ok === true && r.result.encrypted === false, r);
  const backups = readdirSync(docs).filter((n) => /^Épargne\.nestkeep\.\d{8}-\d{6}(-\d+)?\.bak$/.test(n));
  check("one backup", backups.length === 1 && readFileSync(join(docs, backups[0]), "utf8") === "version 1", readdirSync(docs));

  // Open the saved file through the dialog.
  answer(`path=${accents}.nestkeep`);
  r = await invoke("open_vorevi_file_dialog");
  check(
    "open chosen",
    r.ok === true && Buffer.from(r.result.contentBase64, "base64").toString() === "version 2" && r.result.encrypted === false,
    r,
  );

  // Errors pass through unchanged.
  r = await invoke("save_vorevi_file", { path: `${accents}.nestkeep`, contentBase64: b64("x"), expectedEncrypted: true });
  check("no session", r.ok === false && r.error === "Encryption session is unavailable", r);
  r = await invoke("save_vorevi_file", { path: `${accents}.nestkeep`, contentBase64: "eA", expectedEncrypted: false });
  check("bad base64", r.ok === false && r.error === "Invalid padding", r);
  answer("error=dialog broke");
  r = await invoke("open_vorevi_file_dialog");
  check("dialog error", r.ok === false && r.error === "dialog broke", r);

  r = await invoke("recent_file_metadata", { paths: [`${accents}.nestkeep`, join(docs, "gone.nestkeep")] });
  check(
    "recent files",
    r.ok === true && r.result[0].available === true && typeof r.result[0].modifiedAtMs === "number" && r.result[1].available === false,
    r,
  );
} finally {
  child.stdin.end();
  child.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? "files dialogs: ok" : `files dialogs: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
