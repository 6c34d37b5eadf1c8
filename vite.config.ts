import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { defineConfig, type Plugin } from "vite";
import react from "@vitejs/plugin-react";

const pdfjsRoot = join(import.meta.dirname, "node_modules", "pdfjs-dist");

/**
 * The PDF reader's own assets, served from the application beside the page:
 * its module worker, its character maps and its standard font programs
 * (pdfjs/…), so that reading a PDF never reaches another origin.
 */
function pdfReaderAssets(): Plugin {
  return {
    name: "nestkeep-pdf-reader-assets",
    apply: "build",
    generateBundle() {
      const emit = (fileName: string, file: string) => this.emitFile({ type: "asset", fileName, source: readFileSync(file) });
      emit("pdfjs/pdf.worker.min.mjs", join(pdfjsRoot, "build", "pdf.worker.min.mjs"));
      for (const folder of ["cmaps", "standard_fonts"]) {
        for (const name of readdirSync(join(pdfjsRoot, folder))) emit(`pdfjs/${folder}/${name}`, join(pdfjsRoot, folder, name));
      }
    },
  };
}

// The UI is built into dist/; the native build embeds every file of it.
export default defineConfig({
  root: "web",
  base: "./",
  plugins: [react(), pdfReaderAssets()],
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    sourcemap: false,
    chunkSizeWarningLimit: 1000,
    rolldownOptions: {
      output: {
        // React in a chunk of its own (every screen needs it), so that the
        // application's first chunk holds only its own code.
        codeSplitting: {
          groups: [
            { name: "react", test: /[\\/]node_modules[\\/](react|react-dom|scheduler)[\\/]/ },
          ],
        },
      },
    },
  },
  server: { host: "127.0.0.1", port: 5173, strictPort: true },
});
