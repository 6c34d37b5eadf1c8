// Writes a model pack made of the real inference server of
// /work/shared/tools/llama-server (tiny random model) into a data folder, and
// the settings that select it with the local AI on.
import { createHash } from "node:crypto";
import { chmodSync, copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

const [dataDir, tools] = process.argv.slice(2);
const key = "basic-7";
const folder = join(dataDir, "Programs", "Corvane", "Local-AI", "models", key);
const files = new Map([
  ["LICENSE.txt", Buffer.from("Model licence text\n")],
  ["measurements.json", Buffer.from('{"tokensPerSecond":12}')],
  ["provenance.json", Buffer.from('{"source":"test"}')],
  ["qualification.json", Buffer.from('{"qualified":true}')],
  ["models/model-q4.gguf", readFileSync(join(tools, "models", "tiny-text.gguf"))],
  ["models/mmproj-f16.gguf", readFileSync(join(tools, "models", "mmproj.gguf"))],
  ["templates/chat.jinja", readFileSync(join(tools, "models", "chat-tools.jinja"))],
]);
for (const name of readdirSync(join(tools, "bin"))) files.set(`runtime/${name}`, readFileSync(join(tools, "bin", name)));
// The engine recognises the CPU backend by a "runtime/libggml-cpu*.so" artifact; the server itself loads the ".so.0".
files.set("runtime/libggml-cpu.so", readFileSync(join(tools, "bin", "libggml-cpu.so.0")));
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const artifacts = [...files.entries()]
  .sort(([a], [b]) => (a < b ? -1 : 1))
  .map(([path, bytes]) => ({ mediaType: path.endsWith(".json") ? "application/json" : "application/octet-stream", path, sha256: sha256(bytes), sizeBytes: bytes.length }));
const total = artifacts.reduce((sum, artifact) => sum + artifact.sizeBytes, 0);
for (const [path, bytes] of files) {
  mkdirSync(dirname(join(folder, path)), { recursive: true });
  writeFileSync(join(folder, path), bytes);
  if (path.startsWith("runtime/")) chmodSync(join(folder, path), 0o700);
}
writeFileSync(
  join(folder, "manifest.json"),
  JSON.stringify({
    schemaVersion: "1.0.0",
    model: "basic",
    version: 7,
    platform: "linux",
    architecture: process.arch === "arm64" ? "aarch64" : "x86_64",
    sizes: { downloadBytes: total, installedBytes: total, temporaryStorageBytes: total, requiredDiskBytes: total },
    runtime: { id: "llama.cpp", version: "b6937" },
    llm: { id: "ggml-org/Tiny-Text-GGUF", revision: "Tiny", quantization: "Q4_K_M", contextLength: 32768, license: "MIT" },
    qualificationDocument: { path: "qualification.json" },
    artifacts,
  }),
);
const settings = join(dataDir, "Programs", "Nestkeep", "settings.json");
mkdirSync(dirname(settings), { recursive: true });
writeFileSync(settings, JSON.stringify({ version: 7, locale: "en", localAi: { enabled: true, selectedModelKey: key, diagnosticLoggingEnabled: false, modelSettings: { [key]: { backend: "cpu", gpuLayersMode: "custom", customGpuLayers: 0 } } } }));
