import { describe, expect, it } from "vitest";
import { createDepositary, createSupport } from "../document/factories";
import { deepFreeze } from "../document/testHelpers";
import type { Depositary, Support } from "../document/types";
import { countryPickerOptions } from "./CountryCombobox";
import { assetDialogTitleKey, entityOptions, entityOptionValues, liabilityDialogTitleKey } from "./entityOptionLists";
import { isCurrencyCode, supportCurrencyFor } from "./supportCurrency";
import { quickCreateSupportLabel, supportOptions } from "./supportOptions";

const picture = "data:image/png;base64,iVBORw0KGgo=";
const depositaries: Depositary[] = deepFreeze([{ ...createDepositary(), id: "d1", name: "Banque Alpine", imageDataUrl: picture }]);
const supports: Support[] = deepFreeze([
  { ...createSupport("CHF"), id: "s1", name: "zeta", nature: "bank_account", depositaryId: "d1" },
  { ...createSupport("EUR"), id: "s2", name: "Épargne", nature: "uncategorized", depositaryId: "" },
  { ...createSupport("USD"), id: "s3", name: "", nature: "crypto_wallet", depositaryId: "missing", currency: " usd " },
  { ...createSupport("EUR"), id: "s4", name: "alpha", nature: "other", depositaryId: "", currency: "EURO" },
]);

describe("supportOptions", () => {
  it("sorts by name ignoring case and accents and describes each support", () => {
    const options = supportOptions(supports, depositaries, "en");
    expect(options.map((option) => option.name)).toEqual(["alpha", "Épargne", "Unnamed support", "zeta"]);
    const zeta = options.find((option) => option.id === "s1")!;
    expect(zeta).toMatchObject({ details: "Bank account · CHF", imageDataUrl: picture });
    expect(zeta.searchText).toContain("Banque Alpine");
    expect(zeta.icon?.name).toBe("CreditCard");
    const uncategorized = options.find((option) => option.id === "s2")!;
    expect(uncategorized.details).toBe("To categorize · EUR");
    expect(uncategorized.placeholderDetails).toBe("To categorize");
    expect(options.find((option) => option.id === "s3")!.imageDataUrl).toBeUndefined();
  });
});

describe("quickCreateSupportLabel", () => {
  it.each([
    ["  Livret A ", "Create “Livret A”"],
    ["", undefined],
    ["   ", undefined],
    ["EPARGNE", undefined],
    ["Zeta ", undefined],
    ["zetas", "Create “zetas”"],
  ])("for %j offers %j", (query, expected) => {
    expect(quickCreateSupportLabel(query, supports, "Create “{name}”")).toBe(expected);
  });
});

describe("support currency", () => {
  it.each([
    ["s1", "CHF"],
    ["s3", "USD"],
    ["s4", "EUR"],
    ["nope", "EUR"],
    ["", "EUR"],
  ])("support %s gives %s (fallback the primary currency)", (id, expected) => {
    expect(supportCurrencyFor(id, supports, " eur ")).toBe(expected);
  });

  it.each([
    ["chf", true],
    [" EUR ", true],
    ["EURO", false],
    ["E1R", false],
    [undefined, false],
  ])("isCurrencyCode(%j) is %s", (text, expected) => {
    expect(isCurrencyCode(text)).toBe(expected);
  });
});

describe("country options", () => {
  it("lists a stored code outside the list once, and a listed code only once", () => {
    const withKosovo = countryPickerOptions("fr", "xk").map((option) => option.id);
    expect(withKosovo.filter((code) => code === "XK")).toHaveLength(1);
    const withFrance = countryPickerOptions("fr", "fr").map((option) => option.id);
    expect(withFrance.filter((code) => code === "FR")).toHaveLength(1);
    expect(countryPickerOptions("en", "", ["DE", "CH"]).map((option) => [option.id, option.name])).toEqual([
      ["DE", "Germany"],
      ["CH", "Switzerland"],
    ]);
  });
});

describe("entity option lists", () => {
  it("keeps list order where asked and sorts by label elsewhere", () => {
    expect(entityOptions("propertyTypes", "en").map((option) => option.label)).toEqual([
      "Apartment",
      "House",
      "Building",
      "Parking",
      "Land",
      "Commercial premises",
      "Other",
    ]);
    expect(entityOptions("savingsAccountTypes", "en").map((option) => option.label)).toEqual([
      "Cash account",
      "Current account",
      "Joint account",
      "Life insurance",
      "Liquidity",
      "Retirement savings",
      "Savings book",
      "Term account",
    ]);
    expect(entityOptions("weightUnits", "fr")).toEqual([
      { value: "g", label: "g" },
      { value: "kg", label: "kg" },
      { value: "oz", label: "oz" },
    ]);
    expect(entityOptionValues("metalFormats")).toEqual(["ingot", "small_bar", "coin", "bar", "jewel", "other"]);
  });

  it("sorts ignoring accents in the interface language", () => {
    const labels = entityOptions("otherAssetTypes", "fr").map((option) => option.label);
    const collator = new Intl.Collator("fr-FR", { sensitivity: "base" });
    expect(labels).toEqual([...labels].sort(collator.compare));
  });

  it("names the title keys of the asset and liability dialogs", () => {
    expect(assetDialogTitleKey("savings", true)).toBe("assetDialog.add.savings");
    expect(assetDialogTitleKey("real_estate", false)).toBe("assetDialog.edit.real_estate");
    expect(liabilityDialogTitleKey("personal_loans", true)).toBe("liabilityDialog.add.personal_loans");
  });
});
