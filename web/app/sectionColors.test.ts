import { describe, expect, it } from "vitest";
import { familyCardColor, institutionCardColor, institutionColors } from "./sectionColors";

// The hash as written out: h = (31h + u) mod 2^32 over UTF-16 code units.
function referenceIndex(text: string): number {
  let h = 0n;
  for (let i = 0; i < text.length; i += 1) h = (31n * h + BigInt(text.charCodeAt(i))) % 2n ** 32n;
  return Number(h % 8n);
}

describe("family card colours", () => {
  it("gives both loan families the loan colour", () => {
    expect(familyCardColor("real_estate_loans")).toBe("#8a3f26");
    expect(familyCardColor("personal_loans")).toBe("#8a3f26");
    expect(familyCardColor("savings")).toBe("#a27f28");
  });

  it.each([[""], ["a"], ["BNP"], ["Crédit Agricole"], ["👛 wallet"], ["x".repeat(500)], ["institution-key-0b7f"]])(
    "picks the institution colour of %j by the 32-bit hash",
    (text) => {
      expect(institutionCardColor(text)).toBe(institutionColors[referenceIndex(text)]);
    },
  );
});
