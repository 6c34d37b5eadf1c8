// The folders of web/ import one another only as their READMEs allow. Each
// rule lists the folders a folder may import from (its own always); an
// import outside the list fails here with the file and the line.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

const webRoot = dirname(fileURLToPath(import.meta.url));

const everything = ["*"];
/** Folder -> folders it may import from. Keep in step with each folder's README ("May import"). */
const rules: Readonly<Record<string, readonly string[]>> = {
  shared: [],
  bridge: ["shared"],
  i18n: ["shared"],
  document: ["i18n", "shared"],
  budget: ["document", "shared"],
  analysis: ["document", "budget", "shared"],
  dialogs: ["document", "i18n", "shared"],
  files: ["document", "budget", "app", "assistant", "bridge", "dialogs", "i18n", "shared"],
  "local-ai": ["bridge", "assistant", "app", "dialogs", "i18n", "shared"],
  assistant: ["local-ai", "document", "budget", "analysis", "app", "bridge", "dialogs", "i18n", "shared"],
  market: ["bridge", "i18n", "dialogs", "document", "app", "shared"],
  imports: ["document", "assistant", "local-ai", "app", "i18n", "shared"],
  mcp: ["document", "budget", "analysis", "assistant", "market", "bridge", "dialogs", "i18n", "app", "shared"],
  assets: ["dialogs", "document", "i18n", "market", "shared", "showcase"],
  showcase: ["dialogs", "files", "document", "i18n", "shared", "app", "market"],
  // The composition of the application: the start and the workspace bring the features together.
  app: everything,
  workspace: everything,
};
/** Folders nothing may import, whatever its rule says. */
const neverImported = new Set(["showcase"]);
/** Folders that may import a never-imported one. */
const showcaseUsers = new Set(["assets"]);

interface Import {
  readonly file: string;
  readonly line: number;
  readonly target: string;
}

function sourceFiles(dir: string): string[] {
  const out: string[] = [];
  for (const name of readdirSync(dir)) {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) out.push(...sourceFiles(full));
    else if (/\.(ts|tsx)$/.test(name) && !/\.test\.tsx?$/.test(name)) out.push(full);
  }
  return out;
}

const importPattern = /(?:\bfrom\s*|\bimport\s*\(?\s*)["'](\.{1,2}\/[^"']*)["']/g;

/** The relative imports of a source text, with their lines. */
function relativeImports(file: string, text: string): Import[] {
  const found: Import[] = [];
  for (const match of text.matchAll(importPattern)) {
    const line = text.slice(0, match.index).split("\n").length;
    found.push({ file, line, target: resolve(dirname(file), match[1]!) });
  }
  return found;
}

/** The top folder of web/ a path lies in ("" for a file at the top). */
function folderOf(path: string): string {
  const parts = relative(webRoot, path).split(sep);
  return parts.length > 1 ? parts[0]! : "";
}

function violations(imports: readonly Import[]): string[] {
  const problems: string[] = [];
  for (const { file, line, target } of imports) {
    const from = folderOf(file);
    const to = folderOf(target) || relative(webRoot, target);
    if (from === "" || from === to) continue;
    const allowed = rules[from];
    if (allowed === undefined) continue; // a folder without a rule yet: see its README
    const ok = (allowed.includes("*") || allowed.includes(to)) && (!neverImported.has(to) || showcaseUsers.has(from));
    if (!ok) problems.push(`${relative(webRoot, file)}:${line} imports ${to}`);
  }
  return problems;
}

describe("import rules of the web folders", () => {
  it("hold for every source file", () => {
    const imports = sourceFiles(webRoot).flatMap((file) => relativeImports(file, readFileSync(file, "utf8")));
    expect(imports.length).toBeGreaterThan(0);
    expect(violations(imports)).toEqual([]);
  });

  it.each([
    ["document/money.ts", 'import { isRecord } from "../files/container";', ["document/money.ts:1 imports files"]],
    ["budget/month.ts", 'export { planner } from "../analysis/goals";', ["budget/month.ts:1 imports analysis"]],
    ["budget/month.ts", 'import type { X } from "../analysis";', ["budget/month.ts:1 imports analysis"]],
    ["shared/json.ts", '\nconst later = await import("../bridge");', ["shared/json.ts:2 imports bridge"]],
    ["files/container.ts", 'import { Showcase } from "../showcase/Showcase";', ["files/container.ts:1 imports showcase"]],
    ["document/money.ts", 'import { x } from "./internal";\nimport { y } from "../i18n/locales";', []],
    ["app/boot.tsx", 'import { analyse } from "../analysis";', []],
    ["imports/importReadiness.ts", 'import { useWorkspace } from "../workspace/workspaceContext";', ["imports/importReadiness.ts:1 imports workspace"]],
    ["imports/updateCentre.ts", 'import { uiText } from "../dialogs/texts";', ["imports/updateCentre.ts:1 imports dialogs"]],
    ["workspace/updates/updateCentreWiring.ts", 'import { listInstalledLocalModels } from "../../local-ai/client";', []],
  ])("%s with %j breaks the rules as %j", (file, text, expected) => {
    expect(violations(relativeImports(join(webRoot, file), text))).toEqual(expected);
  });
});
