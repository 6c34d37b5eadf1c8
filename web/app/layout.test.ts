import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { compactLayoutQuery } from "./layout";

describe("compact layout query", () => {
  it("is the query the style sheet switches the compact layout by", () => {
    const sheet = readFileSync(fileURLToPath(new URL("./styles.css", import.meta.url)), "utf8");
    expect(sheet).toContain(`@media ${compactLayoutQuery} {`);
    expect(compactLayoutQuery).toBe("(max-width: 760px), (max-height: 500px)");
  });
});
