// The written file is an ordinary ZIP archive: the system's unzip lists its
// entries in the container's order, every one compressed with DEFLATE, and
// finds every checksum right.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { journalFilePaths } from "../document/journalCategories";
import { writeVoreviContainer } from "./container";
import { sampleDocument } from "./testFixtures";

function hasUnzip(): boolean {
  try {
    execFileSync("unzip", ["-v"], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

describe.skipIf(!hasUnzip())("a written container under unzip", () => {
  it("lists the entries in order, all DEFLATE, and tests clean", async () => {
    const folder = mkdtempSync(join(tmpdir(), "nestkeep-unzip-"));
    try {
      const file = join(folder, "portfolio.nestkeep");
      writeFileSync(file, await writeVoreviContainer(sampleDocument()));
      const listing = execFileSync("unzip", ["-v", file], { encoding: "utf8" });
      const rows = listing
        .split("\n")
        .map((line) => line.trim().split(/\s+/))
        .filter((fields) => fields.length === 8 && /^\d+$/.test(fields[0]) && /^[0-9a-f]{8}$/.test(fields[6]));
      const names = rows.map((fields) => fields[7]);
      expect(names.slice(0, 18)).toEqual(["manifest.json", "vorevi.json", ...journalFilePaths.map(([, path]) => path)]);
      expect(names.slice(18)).toHaveLength(2);
      expect(names.slice(18).every((name) => name.startsWith("pictures/"))).toBe(true);
      expect(rows.map((fields) => fields[1])).toEqual(rows.map(() => "Defl:N"));
      expect(execFileSync("unzip", ["-tq", file], { encoding: "utf8" })).toMatch(/No errors detected/);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
