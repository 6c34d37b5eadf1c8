import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const root = fileURLToPath(new URL("../..", import.meta.url));

/** The member names of the `Commands` interface, read with the TypeScript parser. */
function pageCommandNames(source: string): Set<string> {
  const file = ts.createSourceFile("commands.ts", source, ts.ScriptTarget.Latest, true);
  const names = new Set<string>();
  for (const statement of file.statements) {
    if (!ts.isInterfaceDeclaration(statement) || statement.name.text !== "Commands") continue;
    for (const member of statement.members) {
      if (member.name && (ts.isIdentifier(member.name) || ts.isStringLiteral(member.name))) names.add(member.name.text);
    }
  }
  return names;
}

/** The command names the back end's catalogue slices declare (`{"name", CommandKind::…`). */
function catalogueNames(): Set<string> {
  const names = new Set<string>();
  const src = join(root, "src");
  for (const folder of readdirSync(src, { withFileTypes: true })) {
    if (!folder.isDirectory()) continue;
    for (const file of readdirSync(join(src, folder.name))) {
      if (!file.endsWith(".cpp")) continue;
      const text = readFileSync(join(src, folder.name, file), "utf8");
      if (!text.includes("CatalogueSlice")) continue;
      for (const match of text.matchAll(/\{"([a-z0-9_]+)",\s*CommandKind::/g)) names.add(match[1]!);
    }
  }
  return names;
}

describe("the typed command interface", () => {
  it("lists exactly the names of the back end's catalogue", () => {
    const page = pageCommandNames(readFileSync(join(root, "web/bridge/commands.ts"), "utf8"));
    const backEnd = catalogueNames();
    expect(backEnd.size).toBeGreaterThan(0);
    expect([...page].filter((name) => !backEnd.has(name)).sort()).toEqual([]);
    expect([...backEnd].filter((name) => !page.has(name)).sort()).toEqual([]);
  });
});
