import { describe, expect, it } from "vitest";
import { boundedText, displayTextLimit } from "./text";

describe("boundedText", () => {
  it.each([
    ["a short name", "Family", 500, "Family"],
    ["exactly the limit", "n".repeat(500), 500, "n".repeat(500)],
    ["one beyond", "n".repeat(501), 500, `${"n".repeat(500)}\u2026`],
    ["a pair of surrogates at the cut", `${"n".repeat(4)}\u{1F600}x`, 5, `${"n".repeat(4)}\u2026`],
  ])("%s", (_name, text, limit, expected) => {
    expect(boundedText(text, limit)).toBe(expected);
  });

  it("cuts a name of millions of characters to the display limit", () => {
    expect(boundedText("N".repeat(5_000_000))).toHaveLength(displayTextLimit + 1);
  });
});
