// Plants a model pack whose runtime is the real llama-server of
// ../shared/tools/llama-server (a tiny random-weight model) under
// <data>/Programs/Corvane/Local-AI/models/basic-1. Usage: node plant.mjs DATA SERVER_DIR
import { createHash } from "node:crypto";
import { chmodSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

const [dataDir, serverDir] = process.argv.slice(2);
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const folder = join(dataDir, "Programs", "Corvane", "Local-AI", "models", "basic-1");
const files = {};
const put = (path, bytes) => {
  mkdirSync(dirname(join(folder, path)), { recursive: true });
  writeFileSync(join(folder, path), bytes);
  files[path] = bytes;
};
for (const name of readdirSync(join(serverDir, "bin"))) put(`runtime/${name}`, readFileSync(join(serverDir, "bin", name)));
chmodSync(join(folder, "runtime", "llama-server"), 0o700);
// The engine recognises the CPU backend by a "runtime/libggml-cpu*.so" artifact; the server itself loads the ".so.0".
put("runtime/libggml-cpu.so", readFileSync(join(serverDir, "bin", "libggml-cpu.so.0")));
put("models/tiny-tools.gguf", readFileSync(join(serverDir, "models", "tiny-tools.gguf")));
put("models/mmproj.gguf", readFileSync(join(serverDir, "models", "mmproj.gguf")));
put("templates/chat-tools.jinja", readFileSync(join(serverDir, "models", "chat-tools.jinja")));
put("LICENSE.txt", readFileSync(join(serverDir, "LICENSE-llama.cpp")));
put("qualification.json", '{"qualified":true}');
put("measurements.json", '{"tokensPerSecond":100}');
put("provenance.json", '{"source":"native test"}');
const artifacts = Object.entries(files)
  .sort(([a], [b]) => (a < b ? -1 : 1))
  .map(([path, bytes]) => ({ mediaType: path.endsWith(".json") ? "application/json" : "application/octet-stream", path, sha256: sha256(bytes), sizeBytes: bytes.length }));
const total = artifacts.reduce((sum, artifact) => sum + artifact.sizeBytes, 0);
const manifest = {
  schemaVersion: "1.0.0",
  model: "basic",
  version: 1,
  platform: "linux",
  architecture: process.arch === "arm64" ? "aarch64" : "x86_64",
  sizes: { downloadBytes: total, installedBytes: total, temporaryStorageBytes: total, requiredDiskBytes: total },
  runtime: { id: "llama.cpp", version: "b6937" },
  llm: { id: "test/Tiny-Random-GGUF", revision: "tiny", quantization: "F32", contextLength: 32768, license: "MIT" },
  qualificationDocument: { path: "qualification.json" },
  artifacts,
};
writeFileSync(join(folder, "manifest.json"), JSON.stringify(manifest, null, 2));
