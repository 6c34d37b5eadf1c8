// A model pack whose server is the scripted stand-in (build/nk_standin_llama):
// each chat request takes the next reply of `script`, and every request is
// recorded as one JSON line in `records`. The pack is written straight into a
// data folder, with a manifest that lists every file with its size and hash.
import { createHash } from "node:crypto";
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const standinLlama = join(root, "build", "nk_standin_llama");
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

/**
 * Installs pack `key` ("<model>-<version>") under `dataDir` for the model
 * `modelId` (Q4_K_M); `revision` and `runtimeVersion` name the model revision
 * and the llama.cpp build of its identity; `serverOptions` are more options of
 * the stand-in (for example "--scenario slow:1500").
 */
export function installScriptedPack(dataDir, { key, modelId, script, records, revision = "Test-Model", runtimeVersion = "b6937", serverOptions = "" }) {
  const files = {
    "LICENSE.txt": "Model licence text\n",
    "measurements.json": '{"tokensPerSecond":12}',
    "models/mmproj-f16.gguf": "p".repeat(1000),
    "models/model-q4.gguf": "m".repeat(3000),
    "provenance.json": '{"source":"test"}',
    "qualification.json": '{"qualified":true}',
    "runtime/libggml-cpu.so": "cpu",
    "runtime/llama-server": `#!/bin/sh\nexec '${standinLlama}' --record '${records}' --script '${script}' --token-ratio 3 ${serverOptions} -- "$@"\n`,
    "templates/chat.jinja": "{{ messages }}",
  };
  const [model, version] = [key.slice(0, key.lastIndexOf("-")), Number(key.slice(key.lastIndexOf("-") + 1))];
  const artifacts = Object.entries(files)
    .sort(([a], [b]) => (a < b ? -1 : 1))
    .map(([path, bytes]) => ({ mediaType: path.endsWith(".json") ? "application/json" : "application/octet-stream", path, sha256: sha256(bytes), sizeBytes: Buffer.byteLength(bytes) }));
  const total = artifacts.reduce((sum, artifact) => sum + artifact.sizeBytes, 0);
  const manifest = {
    schemaVersion: "1.0.0",
    model,
    version,
    platform: "linux",
    architecture: process.arch === "arm64" ? "aarch64" : "x86_64",
    sizes: { downloadBytes: total, installedBytes: total, temporaryStorageBytes: total, requiredDiskBytes: total },
    runtime: { id: "llama.cpp", version: runtimeVersion },
    llm: { id: modelId, revision, quantization: "Q4_K_M", contextLength: 32768, license: "Apache-2.0" },
    qualificationDocument: { path: "qualification.json" },
    artifacts,
  };
  const folder = join(dataDir, "Programs", "Corvane", "Local-AI", "models", key);
  for (const [path, bytes] of Object.entries(files)) {
    mkdirSync(dirname(join(folder, path)), { recursive: true });
    writeFileSync(join(folder, path), bytes);
  }
  chmodSync(join(folder, "runtime", "llama-server"), 0o700);
  writeFileSync(join(folder, "manifest.json"), JSON.stringify(manifest, null, 2));
}

/** The bodies of the chat requests the stand-in recorded, in order. */
export function chatRequests(records) {
  if (!existsSync(records)) return [];
  return readFileSync(records, "utf8")
    .split("\n")
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((line) => line.request === "POST /v1/chat/completions")
    .map((line) => line.body);
}
