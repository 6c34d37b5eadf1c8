import { describe, expect, it } from "vitest";
import { countryCodes, countryDisplayName, countryOptions } from "./countries";

describe("country list", () => {
  it("holds the 247 assigned codes without AQ and BV, in order", () => {
    expect(countryCodes).toHaveLength(247);
    expect(new Set(countryCodes).size).toBe(247);
    expect(countryCodes).not.toContain("AQ");
    expect(countryCodes).not.toContain("BV");
    expect([...countryCodes].sort()).toEqual(countryCodes);
    for (const code of countryCodes) expect(code).toMatch(/^[A-Z]{2}$/);
  });
});

describe("country options", () => {
  it("names a code in the locale, with the code as fallback", () => {
    expect(countryDisplayName(" de ", "fr")).toBe("Allemagne");
    expect(countryDisplayName("de", "en")).toBe("Germany");
    expect(countryDisplayName("12", "en")).toBe("12");
    expect(countryDisplayName("", "en")).toBe("");
  });

  it("adds an extra code once and keeps listed codes unique", () => {
    const options = countryOptions("fr", ["xk", " FR ", ""]);
    expect(options).toHaveLength(248);
    const kosovo = options.filter((option) => option.code === "XK");
    expect(kosovo).toHaveLength(1);
    expect(options.filter((option) => option.code === "FR")).toHaveLength(1);
    const france = options.find((option) => option.code === "FR");
    expect(france).toEqual({ code: "FR", name: "France", label: "FR - France", searchText: "FR France" });
  });

  it("sorts by localised name ignoring case and accents", () => {
    const options = countryOptions("fr", [], ["EG", "AE", "EC", "DE"]);
    // Allemagne, Égypte, Émirats arabes unis, Équateur
    expect(options.map((option) => option.code)).toEqual(["DE", "EG", "AE", "EC"]);
  });
});
