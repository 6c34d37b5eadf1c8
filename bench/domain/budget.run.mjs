// Runs the budget benchmark with Node 20 (Vite's module runner loads the TypeScript):
//   node bench/domain/budget.run.mjs
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

const entry = fileURLToPath(new URL("./budget.ts", import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
console.log(module.formatBudgetBenchmark(module.runBudgetBenchmark()));
