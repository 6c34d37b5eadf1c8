import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

// Unit tests live next to the code as *.test.ts / *.test.tsx.
// Files that need a DOM declare `// @vitest-environment jsdom` at the top.
export default defineConfig({
  plugins: [react()],
  test: {
    include: ["web/**/*.test.ts", "web/**/*.test.tsx", "tools/**/*.test.ts"],
    environment: "node",
    testTimeout: 60000,
    pool: "threads",
    // The page loads locale texts on demand; tests read every locale at once.
    setupFiles: ["web/i18n/testSetup.ts", "web/testTimeouts.ts"],
  },
});
