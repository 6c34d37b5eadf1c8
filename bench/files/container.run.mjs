// Runs the document container benchmark with Node 20 (Vite's module runner
// loads the TypeScript):
//   node bench/files/container.run.mjs
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

const entry = fileURLToPath(new URL("./container.ts", import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
console.log(module.formatContainerBenchmark(await module.runContainerBenchmark()));
