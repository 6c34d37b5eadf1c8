// node bench/mcp/valuation.run.mjs: the portfolio summary tool against the
// valuation snapshot plus its JSON encoding (goal: at most 2x).
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";

const entry = fileURLToPath(new URL("./valuation.ts", import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
const r = await module.runValuationToolBenchmark();
console.log(`positions: ${r.positions}`);
console.log(`valuation snapshot + JSON: ${r.snapshotMs.toFixed(2)} ms (${r.size} characters)`);
console.log(`get_portfolio_summary answer: ${r.toolMs.toFixed(2)} ms (${r.answerSize} characters)`);
console.log(`ratio tool/snapshot: ${r.ratio.toFixed(2)} (goal <= 2.00)`);
