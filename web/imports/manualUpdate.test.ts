import { describe, expect, it } from "vitest";
import { createRealEstateLoan } from "../document/factories";
import type { UpdateSchedule, UpdateTarget } from "../document/types";
import {
  applyManualOrder,
  applyManualUpdate,
  canonicalManualRows,
  localizeManualRows,
  manualOrderPreferences,
  manualUpdateRows,
  moveManualColumn,
  moveManualRow,
  setManualValue,
  validateManualUpdate,
  writeManualUpdate,
  type ManualUpdateRow,
} from "./manualUpdate";
import { portfolio } from "./testFixtures";

const support: UpdateTarget = { kind: "support", id: "s1" };
const now = "2026-03-15T10:00:00.000Z";
const ownSchedule = (id: string): UpdateSchedule => ({
  id: `own-${id}`,
  target: { kind: "asset", family: "securities", id },
  targetName: id,
  anchorDate: "2026-01-01",
  nextOccurrence: "2026-02-01",
  frequency: "monthly",
  method: "manual",
  status: "active",
  lastConfirmedAt: null,
});

describe("manual update rows", () => {
  it("lists a support's positions in family then collection order, with their fields and values as text", () => {
    const rows = manualUpdateRows(portfolio(), support);
    expect(rows.map((row) => [row.target.family, row.target.id, row.fields.join(","), row.values])).toEqual([
      ["securities", "etf", "quantity,purchasePrice,currentValue", { quantity: "10", purchasePrice: "0", currentValue: "1000" }],
      ["securities", "us", "quantity,purchasePrice,currentValue", { quantity: "2", purchasePrice: "0", currentValue: "500" }],
      ["savings", "cash", "balance", { balance: "50" }],
    ]);
    expect(rows[0]!.detail).toEqual({ symbol: "FR0000000001" });
  });

  it("leaves out positions scheduled on their own, unless asked to include them (the position menu)", () => {
    const document = portfolio({ updateSchedules: [ownSchedule("etf"), ownSchedule("us")] });
    expect(manualUpdateRows(document, support).map((row) => row.target.id)).toEqual(["cash"]);
    expect(manualUpdateRows(document, support, undefined, true).map((row) => row.target.id)).toEqual(["etf", "us", "cash"]);
  });

  it("gives no row for an automatically tracked loan, an absent position or an absent support", () => {
    const loan = { ...createRealEstateLoan(), id: "l1", supportId: "s1", trackingMode: "automatic" as const };
    const document = portfolio({ realEstateLoanLiabilities: [loan] });
    expect(manualUpdateRows(document, { kind: "liability", family: "real_estate_loans", id: "l1" })).toEqual([]);
    expect(manualUpdateRows(document, { kind: "asset", family: "securities", id: "gone" })).toEqual([]);
    expect(manualUpdateRows(document, { kind: "support", id: "gone" })).toEqual([]);
  });

  it("applies a saved order: known columns first, unknown names ignored; saved rows first within their family", () => {
    const rows = manualUpdateRows(portfolio(), support, {
      columnOrderByFamily: { securities: ["currentValue", "nonsense", "currentValue", "quantity"] },
      rowOrderByFamily: { securities: ["us"], savings: ["cash"] },
    });
    expect(rows.map((row) => `${row.target.id}:${row.fields.join(",")}`)).toEqual([
      "us:currentValue,quantity,purchasePrice",
      "etf:currentValue,quantity,purchasePrice",
      "cash:balance",
    ]);
  });
});

describe("checking and writing the grid", () => {
  it("writes every field of every row under one timestamp, so every row's updatedAt moves", () => {
    const document = portfolio();
    const rows = setManualValue(manualUpdateRows(document, support), 0, "quantity", "12");
    const written = applyManualUpdate(document, support, rows, false, now);
    expect(written.securitiesAssets[0]).toMatchObject({ quantity: 12, currentValue: 1000, updatedAt: now });
    expect(written.securitiesAssets[1]).toMatchObject({ quantity: 2, updatedAt: now });
    expect(written.savingsAccountAssets[0]).toMatchObject({ balance: 50, updatedAt: now });
  });

  it.each([
    ["a negative number", "quantity", "-1"],
    ["an empty value", "quantity", ""],
    ["text", "currentValue", "abc"],
    ["a hexadecimal number", "currentValue", "0x10"],
  ] as const)("refuses %s", (_name, field, text) => {
    const document = portfolio();
    const rows = setManualValue(manualUpdateRows(document, support), 0, field, text);
    expect(validateManualUpdate(document, support, rows)).toBe(false);
    expect(applyManualUpdate(document, support, rows, false, now)).toBe(document);
  });

  it("refuses an impossible date for a loan's principal date", () => {
    const loan = { ...createRealEstateLoan(), id: "l1", supportId: "s1", trackingMode: "manual" as const, manualRemainingPrincipal: 1000, valuationDate: "2026-01-01" };
    const document = portfolio({ realEstateLoanLiabilities: [loan] });
    const target: UpdateTarget = { kind: "liability", family: "real_estate_loans", id: "l1" };
    const rows = manualUpdateRows(document, target);
    expect(validateManualUpdate(document, target, setManualValue(rows, 0, "valuationDate", "2026-02-30"))).toBe(false);
    expect(validateManualUpdate(document, target, setManualValue(rows, 0, "valuationDate", "2026-02-28"))).toBe(true);
  });

  it("refuses the whole grid when one position changed in the document meanwhile, even for the other rows", () => {
    const document = portfolio();
    const rows = setManualValue(manualUpdateRows(document, support), 2, "balance", "75");
    const changed = { ...document, securitiesAssets: [{ ...document.securitiesAssets[0]!, quantity: 11 }, document.securitiesAssets[1]!] };
    expect(validateManualUpdate(changed, support, rows)).toBe(false);
    expect(writeManualUpdate(changed, support, rows, false, now)).toBe(changed);
  });

  it("refuses rows that do not match the target's rows (one missing, one repeated)", () => {
    const document = portfolio();
    const rows = manualUpdateRows(document, support);
    expect(validateManualUpdate(document, support, rows.slice(1))).toBe(false);
    expect(validateManualUpdate(document, support, [rows[0]!, rows[0]!, rows[2]!])).toBe(false);
  });

  it("stores the grid's order, so the next grid of the support opens with it", () => {
    const document = portfolio();
    let rows: readonly ManualUpdateRow[] = manualUpdateRows(document, support);
    rows = moveManualColumn(rows, "securities", "currentValue", "quantity");
    rows = moveManualRow(rows, 1, 0);
    const written = writeManualUpdate(document, support, rows, false, now);
    expect(written.supports[0]!.updatePreferences?.manual).toEqual(manualOrderPreferences(rows));
    expect(manualUpdateRows(written, support).map((row) => `${row.target.id}:${row.fields.join(",")}`)).toEqual([
      "us:currentValue,quantity,purchasePrice",
      "etf:currentValue,quantity,purchasePrice",
      "cash:balance",
    ]);
  });
});

describe("moving rows and columns", () => {
  it("refuses a move onto itself or into another family", () => {
    const rows = manualUpdateRows(portfolio(), support);
    expect(moveManualRow(rows, 0, 0)).toBe(rows);
    expect(moveManualRow(rows, 0, 2)).toBe(rows);
    expect(moveManualRow(rows, 0, 1).map((row) => row.target.id)).toEqual(["us", "etf", "cash"]);
  });

  it("moves a column for every row of that family only", () => {
    const rows = moveManualColumn(manualUpdateRows(portfolio(), support), "securities", "quantity", "currentValue");
    expect(rows.map((row) => row.fields.join(","))).toEqual(["purchasePrice,currentValue,quantity", "purchasePrice,currentValue,quantity", "balance"]);
    expect(applyManualOrder(rows, undefined)).toEqual(rows);
  });
});

describe("the grid's numbers in the interface language", () => {
  it.each([
    ["de", "130,5", 130.5],
    ["de", "1.500", 1500],
    ["de", "1.234,5", 1234.5],
    ["fr", "130,5", 130.5],
    ["fr", "1\u202f500", 1500],
    ["en", "1,500", 1500],
    ["en", "130,5", 130.5],
    ["en", "1,234.5", 1234.5],
  ] as const)("in %s, %j typed is written as %s", (locale, text, stored) => {
    const document = portfolio();
    const rows = setManualValue(localizeManualRows(manualUpdateRows(document, support), locale), 0, "quantity", text);
    const written = applyManualUpdate(document, support, canonicalManualRows(rows, locale), false, now);
    expect(written.securitiesAssets[0]).toMatchObject({ quantity: stored });
  });

  it.each([
    ["fr", "1.500"],
    ["de", "12,345.6"],
    ["en", "0x10"],
    ["en", "$1,200"],
  ] as const)("in %s, %j is no number and the grid is not written", (locale, text) => {
    const document = portfolio();
    const rows = canonicalManualRows(setManualValue(localizeManualRows(manualUpdateRows(document, support), locale), 0, "quantity", text), locale);
    expect(validateManualUpdate(document, support, rows)).toBe(false);
    expect(applyManualUpdate(document, support, rows, false, now)).toBe(document);
  });

  it("shows the document's numbers as the language writes them and reads them back unchanged", () => {
    const document = portfolio();
    const shown = localizeManualRows(manualUpdateRows(document, support), "fr");
    expect(shown[0]!.values).toEqual({ quantity: "10", purchasePrice: "0", currentValue: "1\u202f000" });
    expect(validateManualUpdate(document, support, canonicalManualRows(shown, "fr"))).toBe(true);
  });
});

