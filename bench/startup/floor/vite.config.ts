// Builds the boot floor page (bench/startup/floor) the way the application's
// page is built, into build/boot-floor/dist (bench/startup/run.sh).
import { join } from "node:path";
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import app from "../../../vite.config";

const repository = join(import.meta.dirname, "..", "..", "..");

export default defineConfig({
  ...app,
  root: import.meta.dirname,
  plugins: [react()],
  build: { ...app.build, outDir: join(repository, "build", "boot-floor", "dist") },
});
