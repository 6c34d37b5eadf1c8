// Document save benchmark: `save_vorevi_file` of a 50 MB document through the
// bridge host (HTTP, JSON, Base64, atomic write with fsync and backup),
// against writing and fsyncing the same bytes to a new file in the same run.
// Goal: within 2x. Prints the ratios.
// Usage: node bench/files/run.mjs [build folder]   (default: build)
import { spawn } from "node:child_process";
import { randomBytes } from "node:crypto";
import { closeSync, fsyncSync, mkdtempSync, openSync, readdirSync, rmSync, unlinkSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";

const here = dirname(fileURLToPath(import.meta.url));
const build = process.argv[2] ?? join(here, "..", "..", "build");
const work = mkdtempSync(join(tmpdir(), "nestkeep-bench-files-"));
const size = Number(process.env.NK_BENCH_BYTES ?? 50 * 1000 * 1000);
const rounds = 5;

const bytes = randomBytes(size);
const content = bytes.toString("base64");
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function baseline(path) {
  const t = performance.now();
  const fd = openSync(path, "wx", 0o600);
  let off = 0;
  while (off < bytes.length) off += writeSync(fd, bytes, off, bytes.length - off);
  fsyncSync(fd);
  closeSync(fd);
  return performance.now() - t;
}

const child = spawn(join(build, "nestkeep-bridge-host"), [], {
  env: { ...process.env, LOCALAPPDATA: join(work, "data") },
  stdio: ["pipe", "pipe", "inherit"],
});
try {
  const first = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).once("line", resolve);
    child.once("exit", (code) => reject(new Error(`bridge host exited with ${code}`)));
  });
  const { url, token } = JSON.parse(first);
  const body = (path) => JSON.stringify({ cmd: "save_vorevi_file", args: { path, contentBase64: content, expectedEncrypted: false } });
  // The same request refused while its arguments are decoded: the cost of
  // carrying 50 MB through HTTP and JSON alone, without the command.
  const refused = (path) =>
    JSON.stringify({ cmd: "save_vorevi_file", args: { path, contentBase64: content, expectedEncrypted: "no" } });
  async function save(path, payload = body(path), expectOk = true) {
    const t = performance.now();
    const res = await fetch(new URL("/__nestkeep/invoke", url), {
      method: "POST",
      headers: { authorization: `Bearer ${token}`, "content-type": "application/json" },
      body: payload,
    });
    const answer = await res.json();
    const ms = performance.now() - t;
    if (answer.ok !== expectOk) throw new Error(answer.error ?? "the refused call succeeded");
    return ms;
  }

  const newFile = [], resave = [], plain = [], transport = [];
  for (let i = 0; i < rounds; i++) {
    const fresh = join(work, `new-${i}.nestkeep`);
    newFile.push(await save(fresh));  // no previous file: no backup
    resave.push(await save(fresh));   // previous file kept as a backup
    transport.push(await save(fresh, refused(fresh), false));
    const base = join(work, `plain-${i}.bin`);
    plain.push(baseline(base));
    for (const name of readdirSync(work)) if (name !== "data") unlinkSync(join(work, name));
  }
  const b = median(plain);
  const line = (label, xs) =>
    console.log(`files: ${label} ${median(xs).toFixed(0)} ms vs write+fsync ${b.toFixed(0)} ms: ratio ${(median(xs) / b).toFixed(2)}x (goal: at most 2x)`);
  console.log(`files: 50 MB document, median of ${rounds}`);
  line("save_vorevi_file (new file)", newFile);
  line("save_vorevi_file (with backup)", resave);
  const t = median(transport);
  console.log(`files: of which HTTP and JSON transport alone ${t.toFixed(0)} ms (the same call refused at argument decoding)`);
  const cmd = (xs) => median(xs) - t;
  console.log(
    `files: the command itself (Base64, write, fsync, backup) ${cmd(newFile).toFixed(0)} ms new, ${cmd(resave).toFixed(0)} ms with backup: ` +
      `ratio ${(cmd(newFile) / b).toFixed(2)}x / ${(cmd(resave) / b).toFixed(2)}x`,
  );
} finally {
  child.stdin.end();
  child.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true });
}
