// Amounts, quantities, shares, rates and prices are typed into the number
// entry (dialogs/DecimalInput), which reads them as the interface language
// writes them; a browser's own number input reads them by the engine's rules
// instead. Only the whole-number settings listed here keep one.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

const webRoot = dirname(fileURLToPath(import.meta.url));

/** File -> the whole-number settings it types with the engine's number input. */
const wholeNumberSettings: Readonly<Record<string, readonly string[]>> = {
  "local-ai/LocalAiModelSettingsDialog.tsx": ["layersText"],
  "mcp/McpSettingsTab.tsx": ["fixedPort", "logRetentionDays"],
};

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) return sourceFiles(full);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) ? [full] : [];
  });
}

/** Each number input of a source text, named by the draft value it shows (`value={draft.fixedPort}`). */
function numberInputs(text: string): string[] {
  const found: string[] = [];
  for (const match of text.matchAll(/type=(?:"number"|\{[^}]*"number"[^}]*\})/g)) {
    const after = text.slice(match.index, match.index + 600);
    found.push(/value=\{(?:draft\.)?([A-Za-z]+)/.exec(after)?.[1] ?? "(unnamed)");
  }
  return found;
}

describe("number inputs of the engine", () => {
  it("are left only on whole-number settings", () => {
    const found = Object.fromEntries(
      sourceFiles(webRoot)
        .map((file) => [relative(webRoot, file).split(sep).join("/"), numberInputs(readFileSync(file, "utf8"))] as const)
        .filter(([, inputs]) => inputs.length > 0),
    );
    expect(found).toEqual(wholeNumberSettings);
  });
});
