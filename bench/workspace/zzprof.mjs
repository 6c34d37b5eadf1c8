import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";
const { module } = await runnerImport(fileURLToPath(new URL("./zzprof.ts", import.meta.url)), { configFile: false, logLevel: "error" });
module.run();
