import { unzlibSync } from "fflate";
import { describe, expect, it } from "vitest";
import { normalizeBudgets } from "./normalizeBudgets";
import { normalizeInvestmentGoals } from "./normalizeGoals";
import { normalizeLegacyHistory } from "./normalizeHistory";
import {
  convertGifToPng,
  DocumentPictureRepairs,
  encodePictureBase64,
  maximumPictureBytes,
  maximumPictureCount,
  PictureAllowance,
  pictureLimitProblem,
  repairPictureDataUrl,
  sniffPictureType,
} from "./normalizePictures";
import { deepFreeze } from "./testHelpers";

const now = new Date("2025-06-15T10:00:00.000Z");

function entryOf(entry: Record<string, unknown>) {
  return normalizeBudgets(deepFreeze([{ accountId: "a1", entries: [entry] }]), "EUR", now)[0].entries[0];
}

describe("normalizeBudgets", () => {
  it("keeps one budget per account, the first one, and drops budgets without an account", () => {
    const budgets = normalizeBudgets(
      [{ id: "b1", accountId: "a1", minimumBalance: -5 }, { id: "b2", accountId: "a1" }, { id: "b3", accountId: "" }, { id: "b4" }],
      "EUR",
      now,
    );
    expect(budgets.map((budget) => [budget.id, budget.minimumBalance])).toEqual([["b1", 0]]);
  });

  it.each([
    [{ frequency: "once", nextOccurrence: "2025-03-01", lastOccurrence: "2025-06-01" }, undefined],
    [{ frequency: "monthly", nextOccurrence: "2025-03-01", lastOccurrence: "2025-06-01" }, "2025-06-01"],
    [{ frequency: "monthly", nextOccurrence: "2025-03-01", lastOccurrence: "2025-01-01" }, undefined],
    [{ frequency: "monthly", nextOccurrence: "2025-03-01", lastOccurrence: "2025-02-30" }, undefined],
    [{ frequency: "monthly", nextOccurrence: "2025-03-01", lastOccurrence: "2025-06-01", investmentGoalId: "g1" }, undefined],
    [{ frequency: "monthly", lastOccurrence: "2025-06-01" }, undefined],
  ])("last occurrence of %j is %s", (stored, expected) => {
    expect(entryOf(stored).lastOccurrence).toBe(expected);
  });

  it("takes excluded dates out of the completed occurrences and amount maps", () => {
    const entry = entryOf({
      completedOccurrences: ["2025-02-01", "2025-01-01", "2025-01-01", "bad"],
      excludedOccurrences: ["2025-02-01"],
      completedAssetExpenseOccurrences: ["x1:2025-02-01", "x1:2025-03-01", "no-date"],
      excludedAssetExpenseOccurrences: ["x1:2025-03-01"],
      completedOccurrenceAmounts: {
        "2025-01-01": { amount: 5, currency: "usd" },
        "2025-02-01": { amount: 6, currency: "EUR" },
        "x1:2025-03-01": { amount: 7, currency: "EUR" },
        "x1:2025-02-01": { amount: -1, currency: "EUR" },
        "2025-04-01": { amount: 1, currency: "EURO" },
      },
      occurrenceAmounts: { "2025-02-01": 3, "2025-05-01": 4, "2025-06-01": "5" },
    });
    expect(entry.completedOccurrences).toEqual(["2025-01-01"]);
    expect(entry.completedAssetExpenseOccurrences).toEqual(["x1:2025-02-01"]);
    expect({ ...entry.completedOccurrenceAmounts }).toEqual({ "2025-01-01": { amount: 5, currency: "USD" } });
    expect({ ...entry.occurrenceAmounts }).toEqual({ "2025-05-01": 4 });
  });

  it("fills an entry's defaults, keeps text links and reads the goal link for the override flag", () => {
    const entry = entryOf({ kind: "expense", category: "salary", frequency: "hourly", assetFamily: "precious_metals", investmentGoalId: "g1", liabilityId: 4 });
    expect(entry).toMatchObject({
      kind: "expense",
      category: "other_expense",
      frequency: "monthly",
      nextOccurrence: "2025-06-15",
      currency: "EUR",
      amount: 0,
      investmentGoalId: "g1",
      allowMonthlyInvestmentOverride: true,
    });
    expect(entry).not.toHaveProperty("assetFamily");
    expect(entry).not.toHaveProperty("liabilityId");
  });

  it("keeps transfers from another account and repairs their mode and frequency", () => {
    const [budget] = normalizeBudgets(
      [
        {
          accountId: "a1",
          incomingTransfers: [
            { sourceAccountId: "a1", mode: "fixed" },
            { sourceAccountId: "", mode: "fixed" },
            { id: "t1", sourceAccountId: "a2", mode: "sweep", frequency: "weekly", completedOccurrenceAmounts: { "2025-01-01": { sourceAmount: 1, targetAmount: 2 }, "2025-02-01": { sourceAmount: 1 } } },
            { id: "t2", sourceAccountId: "a3", mode: "fixed", frequency: "weekly" },
          ],
        },
      ],
      "EUR",
      now,
    );
    expect(budget.incomingTransfers.map((t) => [t.id, t.mode, t.frequency])).toEqual([
      ["t1", "full_balance", "monthly"],
      ["t2", "fixed", "weekly"],
    ]);
    expect({ ...budget.incomingTransfers[0].completedOccurrenceAmounts }).toEqual({ "2025-01-01": { sourceAmount: 1, targetAmount: 2 } });
  });
});

describe("normalizeInvestmentGoals", () => {
  it("migrates a single-support goal and the legacy expected return", () => {
    const [support, income, value] = normalizeInvestmentGoals(
      [
        { scopeType: "support", supportId: "s1", supportIds: ["s2"] },
        { type: "passive_income", expectedAnnualReturnPercent: 4 },
        { type: "value", expectedAnnualReturnPercent: 4 },
        "not a goal",
      ],
      "EUR",
    );
    expect(support).toMatchObject({ scopeType: "supports", supportIds: ["s1"], targetCurrency: "EUR", type: "value" });
    expect(income).toMatchObject({ customAnnualIncomeYieldPercent: 4, annualValuationPercent: 0, includeAnnualValuation: false });
    expect(value).toMatchObject({ customAnnualIncomeYieldPercent: 0, annualValuationPercent: 4, includeAnnualValuation: true });
  });

  it("clamps and repairs the goal fields", () => {
    const [goal] = normalizeInvestmentGoals(
      [{ id: "", targetAllocationPercent: 140, targetValue: -3, targetDate: "2030-01-01", countryCode: "fra", scopeCurrency: "chf", passiveIncomeYieldMode: "custom", assetRefs: [{ family: "savings", id: "a1", extra: 1 }, { family: "gold", id: "x" }] }],
      "EUR",
    );
    expect(goal).toMatchObject({
      targetAllocationPercent: 100,
      targetValue: 0,
      contributionMode: "target_date",
      countryCode: "",
      scopeCurrency: "CHF",
      incomeYieldMode: "custom",
      assetRefs: [{ family: "savings", id: "a1" }],
    });
    expect(goal.id).toHaveLength(36);
  });
});

describe("normalizeLegacyHistory", () => {
  it("rebuilds a missing total, drops malformed points and sorts by date", () => {
    const history = normalizeLegacyHistory([
      { date: "2024-02-01", assets: [{ id: "a1", family: "savings", value: 100.004 }], liabilities: [{ id: "l1", family: "personal_loans", value: 30 }] },
      { date: "2024-1-5", assets: [] },
      { date: "2024-01-01", totalValue: 12, assets: [{ id: "a1", family: "vehicles", value: 1 }], ownerValues: { o1: 5, o2: "x" }, ownerPassiveIncomeAnnualNet: [{ ownerId: "o3", passiveIncomeAnnualNet: 1.234 }] },
    ]);
    expect(history.map((point) => point.date)).toEqual(["2024-01-01", "2024-02-01"]);
    expect(history[0]).toMatchObject({ totalValue: 12, assets: [] });
    expect(history[0].owners).toEqual([
      { ownerId: "o1", netValue: 5 },
      { ownerId: "o2", netValue: 0 },
      { ownerId: "o3", netValue: 0, passiveIncomeAnnualNet: 1.23 },
    ]);
    expect(history[1].totalValue).toBe(70);
  });
});

// ---------------------------------------------------------------------------
// Pictures

const pngHeader = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const webpBytes = new Uint8Array([0x52, 0x49, 0x46, 0x46, 4, 0, 0, 0, 0x57, 0x45, 0x42, 0x50, 1, 2]);

/** A GIF of the given indices (2-bit palette of four colours), LZW-encoded with a growing dictionary. */
function gif(width: number, height: number, indices: number[], options: { transparent?: number; interlaced?: boolean } = {}): Uint8Array {
  const minimum = 2;
  const clear = 1 << minimum;
  const codes: [number, number][] = [];
  let size = minimum + 1;
  let next = clear + 2;
  const dictionary = new Map<string, number>();
  codes.push([clear, size]);
  let current = String(indices[0]);
  for (const index of indices.slice(1)) {
    const candidate = `${current},${index}`;
    if (dictionary.has(candidate) || (!candidate.includes(",") && Number(candidate) < clear)) {
      current = candidate;
      continue;
    }
    codes.push([current.includes(",") ? (dictionary.get(current) as number) : Number(current), size]);
    dictionary.set(candidate, next);
    next += 1;
    if (next - 1 === 1 << size) size += 1;
    current = String(index);
  }
  codes.push([current.includes(",") ? (dictionary.get(current) as number) : Number(current), size]);
  codes.push([clear + 1, size]);
  const data: number[] = [];
  let bits = 0;
  let count = 0;
  for (const [code, width] of codes) {
    bits |= code << count;
    count += width;
    while (count >= 8) {
      data.push(bits & 0xff);
      bits >>>= 8;
      count -= 8;
    }
  }
  if (count > 0) data.push(bits & 0xff);
  const blocks: number[] = [];
  for (let offset = 0; offset < data.length; offset += 255) {
    const part = data.slice(offset, offset + 255);
    blocks.push(part.length, ...part);
  }
  const extension = options.transparent === undefined ? [] : [0x21, 0xf9, 4, 1, 0, 0, options.transparent, 0];
  return new Uint8Array([
    ...[0x47, 0x49, 0x46, 0x38, 0x39, 0x61],
    width, 0, height, 0, 0x81, 0, 0,
    ...[0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255],
    ...extension,
    0x2c, 0, 0, 0, 0, width, 0, height, 0, options.interlaced ? 0x40 : 0,
    minimum, ...blocks, 0,
    0x3b,
  ]);
}

function pngPixels(png: Uint8Array): { width: number; height: number; rows: number[][]; transparency?: number[] } {
  const view = new DataView(png.buffer, png.byteOffset);
  let offset = 8;
  let width = 0;
  let height = 0;
  let idat: Uint8Array = new Uint8Array(0);
  let transparency: number[] | undefined;
  while (offset < png.length) {
    const length = view.getUint32(offset);
    const type = String.fromCharCode(...png.subarray(offset + 4, offset + 8));
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = view.getUint32(offset + 8);
      height = view.getUint32(offset + 12);
    } else if (type === "IDAT") idat = data;
    else if (type === "tRNS") transparency = [...data];
    offset += 12 + length;
  }
  const raw = unzlibSync(idat);
  const rows = Array.from({ length: height }, (_, row) => [...raw.subarray(row * (width + 1) + 1, (row + 1) * (width + 1))]);
  return { width, height, rows, transparency };
}

const dataUrl = (type: string, bytes: Uint8Array) => `data:${type};base64,${encodePictureBase64(bytes)}`;

describe("pictures", () => {
  it.each([
    [new Uint8Array([...pngHeader, 0]), "image/png"],
    [new Uint8Array([0xff, 0xd8, 0xff]), "image/jpeg"],
    [webpBytes, "image/webp"],
    [webpBytes.subarray(0, 11), undefined],
    [new Uint8Array([0x47, 0x49, 0x46, 0x38]), undefined],
  ])("sniffs %j as %s", (bytes, type) => {
    expect(sniffPictureType(bytes)?.mimeType).toBe(type);
  });

  it("keeps a canonical picture as the same text", () => {
    const value = dataUrl("image/jpeg", new Uint8Array([0xff, 0xd8, 0xff, 1, 2]));
    expect(repairPictureDataUrl(value)?.dataUrl).toBe(value);
  });

  it("relabels a WebP picture stored as PNG and repairs a loose payload", () => {
    expect(repairPictureDataUrl(dataUrl("image/png", webpBytes))?.dataUrl).toBe(dataUrl("image/webp", webpBytes));
    const loose = `DATA:image/jpg;BASE64,${encodePictureBase64(new Uint8Array([0xff, 0xd8, 0xff, 0xfe])).replace(/=+$/, "").replace(/\//g, "_")}\n`;
    expect(repairPictureDataUrl(loose)?.dataUrl).toBe(dataUrl("image/jpeg", new Uint8Array([0xff, 0xd8, 0xff, 0xfe])));
  });

  // JPEG bytes ff d8 ff e0 01: "/9j/4AE=" in canonical Base64.
  const jpegPayload = "/9j/4AE=";
  const canonicalJpeg = `data:image/jpeg;base64,${jpegPayload}`;
  it.each([
    ["canonical with one padding sign", canonicalJpeg, canonicalJpeg],
    ["canonical without padding", `data:image/jpeg;base64,${encodePictureBase64(new Uint8Array([0xff, 0xd8, 0xff]))}`, "data:image/jpeg;base64,/9j/"],
    ["canonical with two padding signs", dataUrl("image/jpeg", new Uint8Array([0xff, 0xd8, 0xff, 0xe0])), "data:image/jpeg;base64,/9j/4A=="],
    ["missing padding", "data:image/jpeg;base64,/9j/4AE", canonicalJpeg],
    ["padding in the middle", "data:image/jpeg;base64,/9j/=4AE", null],
    ["three padding signs", "data:image/jpeg;base64,/9j/4A===", "data:image/jpeg;base64,/9j/4A=="],
    ["white space inside", "data:image/jpeg;base64,/9j/\n4AE=", canonicalJpeg],
    ["a space, the length a multiple of 4", "data:image/jpeg;base64,/9j/ 4AE", canonicalJpeg],
    ["four spaces, the length a multiple of 4", "data:image/jpeg;base64,/9j/    4AE=", canonicalJpeg],
    ["white space before the padding", "data:image/jpeg;base64,/9j/4A\t\r==", "data:image/jpeg;base64,/9j/4A=="],
    ["a space at the end", `${canonicalJpeg} `, canonicalJpeg],
    ["URL-safe letters", "data:image/jpeg;base64,_9j_4AE=", canonicalJpeg],
    ["one character too many", "data:image/jpeg;base64,/9j/4AEAA", null],
    ["a character outside the alphabet", "data:image/jpeg;base64,/9j/4A*E", null],
    ["a letter beyond ASCII", "data:image/jpeg;base64,/9j/4AÉ=", null],
    ["an empty payload", "data:image/jpeg;base64,", null],
    ["an empty text", "", null],
    ["no text", 42, null],
  ])("answers a picture with %s the same, checked alone or once per document", (_name, value, expected) => {
    expect(repairPictureDataUrl(value)?.dataUrl ?? null).toBe(expected);
    const repairs = new DocumentPictureRepairs();
    expect(repairs.repair(value)?.dataUrl ?? null).toBe(expected);
    expect(repairs.repair(value)?.dataUrl ?? null).toBe(expected);
  });

  it("re-encodes a payload with stray trailing bits canonically", () => {
    const bytes = new Uint8Array([0xff, 0xd8, 0xff, 0x10]);
    const canonical = encodePictureBase64(bytes);
    const stray = canonical.slice(0, -3) + "B==";
    expect(repairPictureDataUrl(`data:image/jpeg;base64,${stray}`)?.dataUrl).toBe(`data:image/jpeg;base64,${canonical}`);
  });

  it.each([
    ["an SVG picture", `data:image/svg+xml;base64,${btoa("<svg/>")}`],
    ["a link", "https://example.com/a.png"],
    ["text that is not Base64", "data:image/png;base64,***"],
    ["a damaged GIF", dataUrl("image/gif", new Uint8Array([0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1]))],
  ])("removes %s", (_name, value) => {
    expect(repairPictureDataUrl(value)).toBeNull();
  });

  it("accepts a picture of exactly the size limit and removes one byte more", () => {
    const exact = new Uint8Array(maximumPictureBytes);
    exact.set([0xff, 0xd8, 0xff]);
    expect(repairPictureDataUrl(dataUrl("image/jpeg", exact))?.size).toBe(maximumPictureBytes);
    const over = new Uint8Array(maximumPictureBytes + 1);
    over.set([0xff, 0xd8, 0xff]);
    expect(repairPictureDataUrl(dataUrl("image/jpeg", over))).toBeNull();
  });

  it("tells a picture over the limits, in any form, from one the normaliser repairs or removes for another reason", () => {
    const over = new Uint8Array(maximumPictureBytes + 1);
    over.set([0xff, 0xd8, 0xff]);
    const mislabelled = dataUrl("image/png", over);
    expect(pictureLimitProblem([dataUrl("image/jpeg", over)])).toBe("too_large");
    expect(pictureLimitProblem(["https://example.com/a.png", mislabelled])).toBe("too_large");
    expect(pictureLimitProblem(["https://example.com/a.png", `data:image/svg+xml;base64,${btoa("<svg/>")}`, dataUrl("image/png", webpBytes)])).toBeUndefined();
    const distinct = Array.from({ length: 1001 }, (_, index) => dataUrl("image/jpeg", new Uint8Array([0xff, 0xd8, 0xff, index & 0xff, index >> 8])));
    expect(pictureLimitProblem(distinct.slice(0, 1000))).toBeUndefined();
    expect(pictureLimitProblem([...distinct.slice(0, 1000), distinct[0]])).toBeUndefined();
    expect(pictureLimitProblem(distinct)).toBe("limits_exceeded");
  });

  it("converts a GIF's first frame to an indexed PNG with its transparency", () => {
    const indices = [0, 1, 2, 3, 3, 3, 3, 3, 1, 1, 1, 1, 0, 1, 0, 1, 2, 2, 2, 2];
    const png = convertGifToPng(gif(5, 4, indices, { transparent: 2 })) as Uint8Array;
    expect(sniffPictureType(png)?.mimeType).toBe("image/png");
    const pixels = pngPixels(png);
    expect([pixels.width, pixels.height]).toEqual([5, 4]);
    expect(pixels.rows.flat()).toEqual(indices);
    expect(pixels.transparency).toEqual([255, 255, 0]);
    const repaired = repairPictureDataUrl(dataUrl("image/gif", gif(5, 4, indices)));
    expect(repaired?.dataUrl.startsWith("data:image/png;base64,iVBORw0KGgo")).toBe(true);
  });

  it("puts the rows of an interlaced GIF back in order", () => {
    // Rows 0, 4, 2, 6, 1, 3, 5, 7 are stored in that order.
    const stored = [0, 4, 2, 6, 1, 3, 5, 7].map((row) => row % 4);
    const pixels = pngPixels(convertGifToPng(gif(1, 8, stored, { interlaced: true })) as Uint8Array);
    expect(pixels.rows.flat()).toEqual([0, 1, 2, 3, 0, 1, 2, 3]);
  });

  it("admits at most the picture count, counting a repeated picture once", () => {
    const allowance = new PictureAllowance();
    const picture = (n: number) => ({ dataUrl: `p${n}`, size: 10 });
    for (let n = 0; n < maximumPictureCount; n += 1) expect(allowance.admit(picture(n))).toBe(true);
    expect(allowance.admit(picture(0))).toBe(true);
    expect(allowance.admit(picture(maximumPictureCount))).toBe(false);
  });
});
