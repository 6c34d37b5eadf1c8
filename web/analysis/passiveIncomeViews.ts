// What the passive-income page shows of the analysis: the distribution of the
// monthly income by asset, family, holding structure, support or owner with
// its two zones, the rows of the details table with their yields and order,
// and the steps of the monthly-goal field.

import type { AssetFamily, VoreviDocument } from "../document";
import { evolutionFamilyColors, passiveIncomeFamilies } from "./evolution";
import type { AssetIncomeRow } from "./passiveIncome";

const epsilon = 0.000001;

/** Colours of owners and of holding-structure and support groups, taken in turn. */
export const groupPalette = Object.freeze(["#2f6f4e", "#6c4f7d", "#8b4f58", "#486f74", "#8a6d3b", "#3f6f8f"]);

export type DistributionView = "assets" | "asset_types" | "depositaries" | "supports" | "owners" | `family:${string}`;

export interface DistributionItem {
  readonly key: string;
  readonly label: string;
  readonly detail: string;
  readonly value: number;
  readonly color: string;
  readonly imageDataUrl?: string;
}

export interface DistributionLabels {
  /** Family label shown as a tile's detail and as the label of an "asset_types" item. */
  readonly family: Readonly<Record<AssetFamily, string>>;
  readonly noDepositary: string;
  readonly noSupport: string;
  readonly unassigned: string;
}

function nonZero(value: number): boolean {
  return Math.abs(value) > epsilon;
}

function familyOf(view: string): AssetFamily | undefined {
  if (!view.startsWith("family:")) return undefined;
  const family = view.slice("family:".length);
  return (passiveIncomeFamilies as readonly string[]).includes(family) ? (family as AssetFamily) : undefined;
}

/** The families whose rows carry a non-zero monthly income, in the order of the passive-income families. */
export function familiesWithIncome(rows: readonly AssetIncomeRow[]): AssetFamily[] {
  const present = new Set(rows.filter((row) => nonZero(row.monthlyIncome)).map((row) => row.family));
  return passiveIncomeFamilies.filter((family) => present.has(family));
}

/** The views the grouping choice offers (unsorted: the page sorts them by their labels). */
export function distributionViews(rows: readonly AssetIncomeRow[]): DistributionView[] {
  return ["assets", "asset_types", ...familiesWithIncome(rows).map((family) => `family:${family}` as const), "depositaries", "supports", "owners"];
}

/** The stored view when it is one of the offered views, else "assets". */
export function resolveDistributionView(stored: unknown, rows: readonly AssetIncomeRow[]): DistributionView {
  const views: readonly string[] = distributionViews(rows);
  return typeof stored === "string" && views.includes(stored) ? (stored as DistributionView) : "assets";
}

interface Group {
  key: string;
  label: string;
  detail: string;
  value: number;
  color: string;
  imageDataUrl?: string;
}

function grouped(entries: Iterable<Group>): DistributionItem[] {
  const groups = new Map<string, Group>();
  for (const entry of entries) {
    const existing = groups.get(entry.key);
    if (existing === undefined) groups.set(entry.key, { ...entry });
    else existing.value += entry.value;
  }
  return [...groups.values()].filter((group) => nonZero(group.value)).map((group) => Object.freeze({ ...group }));
}

/** Owner shares of a row's support: each owner in the document, a gone owner's share to the primary owner, "" when there is none. */
function ownerShares(document: VoreviDocument): (supportId: string) => readonly { ownerId: string; part: number }[] {
  const owners = new Set((document.owners ?? []).map((owner) => owner.id));
  const primary = typeof document.primaryOwnerId === "string" && owners.has(document.primaryOwnerId) ? document.primaryOwnerId : "";
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
  return (supportId) => {
    const ownerships = supports.get(supportId)?.ownerships ?? [];
    if (ownerships.length === 0) return [{ ownerId: primary, part: 1 }];
    return ownerships.map((share) => ({
      ownerId: owners.has(share.ownerId) ? share.ownerId : primary,
      part: (Number.isFinite(share.percentage) ? share.percentage : 0) / 100,
    }));
  };
}

/** The items of a distribution view, from the rows whose monthly income is non-zero; groups summing to 0 are dropped. */
export function incomeDistributionItems(
  document: VoreviDocument,
  allRows: readonly AssetIncomeRow[],
  view: DistributionView,
  labels: DistributionLabels,
): DistributionItem[] {
  const rows = allRows.filter((row) => nonZero(row.monthlyIncome));
  const family = familyOf(view);
  if (view === "assets" || (family !== undefined && family !== "scpi")) {
    return rows
      .filter((row) => family === undefined || row.family === family)
      .map((row) =>
        Object.freeze({ key: `${row.family}:${row.id}`, label: row.name, detail: labels.family[row.family], value: row.monthlyIncome, color: evolutionFamilyColors[row.family] }),
      );
  }
  if (family === "scpi") {
    const codes = new Map((document.scpiAssets ?? []).map((asset) => [asset.id, typeof asset.code === "string" ? asset.code.trim().toLowerCase() : ""] as const));
    return grouped(
      rows
        .filter((row) => row.family === "scpi")
        .map((row) => {
          const code = codes.get(row.id) ?? "";
          return { key: code === "" ? `id:${row.id}` : `code:${code}`, label: row.name, detail: labels.family.scpi, value: row.monthlyIncome, color: evolutionFamilyColors.scpi };
        }),
    );
  }
  if (view === "asset_types") {
    return grouped(rows.map((row) => ({ key: row.family, label: labels.family[row.family], detail: "", value: row.monthlyIncome, color: evolutionFamilyColors[row.family] })));
  }
  if (view === "depositaries" || view === "supports") {
    const colors = new Map<string, string>();
    const colorOf = (key: string) => {
      let color = colors.get(key);
      if (color === undefined) {
        color = groupPalette[colors.size % groupPalette.length];
        colors.set(key, color);
      }
      return color;
    };
    return grouped(
      rows.map((row) => {
        if (view === "depositaries") {
          const key = row.depositaryId !== "" ? `depositary:${row.depositaryId}` : "depositary:none";
          return {
            key,
            label: row.depositaryId !== "" ? row.depositaryName : labels.noDepositary,
            detail: "",
            value: row.monthlyIncome,
            color: colorOf(key),
            ...(row.depositaryImageDataUrl !== "" ? { imageDataUrl: row.depositaryImageDataUrl } : {}),
          };
        }
        const key = row.supportId !== "" ? `support:${row.supportId}` : "support:none";
        return { key, label: row.supportId !== "" ? row.supportName : labels.noSupport, detail: row.depositaryName, value: row.monthlyIncome, color: colorOf(key) };
      }),
    );
  }
  // Owners: each row split by its support's shares.
  const sharesOf = ownerShares(document);
  const owners = document.owners ?? [];
  const names = new Map(owners.map((owner, index) => [owner.id, { name: owner.name, color: groupPalette[index % groupPalette.length] }] as const));
  const entries: Group[] = [];
  for (const row of rows) {
    for (const share of sharesOf(row.supportId)) {
      const value = row.monthlyIncome * share.part;
      if (!nonZero(value)) continue;
      const owner = names.get(share.ownerId);
      entries.push(
        owner === undefined
          ? { key: "owner:none", label: labels.unassigned, detail: "", value, color: groupPalette[0] }
          : { key: `owner:${share.ownerId}`, label: owner.name, detail: "", value, color: owner.color },
      );
    }
  }
  const items = grouped(entries);
  const order = new Map<string, number>(owners.map((owner, index): [string, number] => [`owner:${owner.id}`, index]));
  return items.sort((a, b) => (order.get(a.key) ?? owners.length) - (order.get(b.key) ?? owners.length));
}

export interface DistributionZones {
  readonly positive: readonly DistributionItem[];
  readonly negative: readonly DistributionItem[];
  /** Sum of the positive items. */
  readonly positiveTotal: number;
  /** Sum of the negative items (a negative number). */
  readonly negativeTotal: number;
  /** Layout variables when both zones exist. */
  readonly style?: Readonly<Record<string, string>>;
}

function round4(value: number): number {
  return Math.round(value * 10000) / 10000;
}

function mobileHeight(weight: number): string {
  const w = round4(weight);
  return `clamp(${round4(560 * w)}px, ${round4(64 * w)}vw, ${round4(840 * w)}px)`;
}

/** The positive and negative zones and, when both exist, their column widths and narrow-screen heights. */
export function distributionZones(items: readonly DistributionItem[]): DistributionZones {
  const positive = items.filter((item) => item.value > 0);
  const negative = items.filter((item) => item.value < 0);
  const positiveTotal = positive.reduce((sum, item) => sum + item.value, 0);
  const negativeMagnitude = negative.reduce((sum, item) => sum + Math.abs(item.value), 0);
  const zones = { positive, negative, positiveTotal, negativeTotal: -negativeMagnitude };
  if (positive.length === 0 || negative.length === 0) return zones;
  const whole = positiveTotal + negativeMagnitude;
  return {
    ...zones,
    style: {
      "--distribution-zone-columns": `${positiveTotal}fr ${negativeMagnitude}fr`,
      "--distribution-positive-mobile-height": mobileHeight(positiveTotal / whole),
      "--distribution-negative-mobile-height": mobileHeight(negativeMagnitude / whole),
    },
  };
}

// ---------------------------------------------------------------------------
// Monthly goal

export const maximumGoalAmount = Number.MAX_SAFE_INTEGER;

/** Step of the goal buttons: 10^(floor(log10 v) - 1), at least 1; 1 when v is not above 0. */
export function passiveIncomeGoalStep(value: number): number {
  if (!(value > 0) || !Number.isFinite(value)) return 1;
  return Math.max(1, 10 ** (Math.floor(Math.log10(value)) - 1));
}

/** The amount the goal dialog starts at: the goal when above 0, else max(100, ceil((I + 1) / 100) × 100). */
export function initialGoalAmount(goal: number, monthlyIncome: number): number {
  if (goal > 0) return goal;
  const income = Number.isFinite(monthlyIncome) ? monthlyIncome : 0;
  return Math.max(100, Math.ceil((income + 1) / 100) * 100);
}

/** One press of the minus or plus button. */
export function stepGoalAmount(value: number, direction: 1 | -1): number {
  const step = passiveIncomeGoalStep(value);
  return Math.min(maximumGoalAmount, Math.max(0, value + direction * step));
}

// ---------------------------------------------------------------------------
// Details table

export type DetailsGrouping = "support" | "depositary" | "asset" | "owner";
export type DetailsSortKey = "label" | "monthlyIncome" | "annualIncome" | "netYield" | "grossYield";

export interface DetailRow {
  readonly key: string;
  readonly label: string;
  readonly family?: AssetFamily;
  readonly ownerId?: string;
  readonly imageDataUrl?: string;
  /** The shown incomes (before loans when liabilities are excluded). */
  readonly monthlyIncome: number;
  readonly annualIncome: number;
  readonly annualIncomeBeforeLoans: number;
  /** Net income: the basis of the net yield. */
  readonly netIncome: number;
  readonly grossValue: number;
  readonly netValue: number;
  /** Per cent. */
  readonly netYield: number;
  readonly grossYield: number;
}

export interface DetailLabels {
  readonly noDepositary: string;
  readonly noSupport: string;
}

interface DetailSum {
  key: string;
  label: string;
  family?: AssetFamily;
  ownerId?: string;
  imageDataUrl?: string;
  monthlyIncome: number;
  annualIncome: number;
  annualIncomeBeforeLoans: number;
  netIncome: number;
  grossValue: number;
  netValue: number;
}

function finish(sum: DetailSum): DetailRow {
  return Object.freeze({
    ...sum,
    netYield: sum.netValue > 0 ? (sum.netIncome / sum.netValue) * 100 : 0,
    grossYield: sum.grossValue > 0 ? (sum.annualIncomeBeforeLoans / sum.grossValue) * 100 : 0,
  });
}

const picturedFamilies: ReadonlySet<AssetFamily> = new Set(["real_estate", "scpi", "crypto", "other_assets"]);

function assetPictures(document: VoreviDocument): Map<string, string> {
  const pictures = new Map<string, string>();
  const add = (family: AssetFamily, assets: readonly { id: string; imageDataUrl?: string }[] | undefined) => {
    for (const asset of assets ?? []) if (typeof asset.imageDataUrl === "string" && asset.imageDataUrl !== "") pictures.set(`${family}:${asset.id}`, asset.imageDataUrl);
  };
  add("real_estate", document.realEstateAssets);
  add("scpi", document.scpiAssets);
  add("crypto", document.cryptoAssets);
  add("other_assets", document.otherAssets);
  return pictures;
}

/** The rows of the details table for a grouping, with or without the loans deducted. */
export function passiveIncomeDetailRows(
  document: VoreviDocument,
  rows: readonly AssetIncomeRow[],
  grouping: DetailsGrouping,
  excludeLiabilities: boolean,
  labels: DetailLabels,
): DetailRow[] {
  const shown = rows.filter((row) => nonZero(excludeLiabilities ? row.annualIncomeBeforeLoans : row.annualIncome));
  const sumOf = (row: AssetIncomeRow, key: string, label: string): DetailSum => {
    const annual = excludeLiabilities ? row.annualIncomeBeforeLoans : row.annualIncome;
    return {
      key,
      label,
      monthlyIncome: annual / 12,
      annualIncome: annual,
      annualIncomeBeforeLoans: row.annualIncomeBeforeLoans,
      netIncome: row.annualIncome,
      grossValue: Math.max(0, row.grossValue),
      netValue: Math.max(0, row.netValue),
    };
  };
  if (grouping === "asset") {
    const pictures = assetPictures(document);
    return shown.map((row) => {
      const picture = picturedFamilies.has(row.family) ? pictures.get(`${row.family}:${row.id}`) : undefined;
      return finish({ ...sumOf(row, `${row.family}:${row.id}`, row.name), family: row.family, ...(picture !== undefined ? { imageDataUrl: picture } : {}) });
    });
  }
  if (grouping === "owner") {
    // The owners' shares of the shown rows (the rule of `passiveIncomeByOwner`
    // and `ownerIncomeValues`, applied to the rows the table shows).
    const sharesOf = ownerShares(document);
    const sums = new Map<string, DetailSum>();
    for (const row of shown) {
      const sum = sumOf(row, "", "");
      for (const share of sharesOf(row.supportId)) {
        if (share.ownerId === "") continue;
        let entry = sums.get(share.ownerId);
        if (entry === undefined) {
          entry = { key: `owner:${share.ownerId}`, label: "", ownerId: share.ownerId, monthlyIncome: 0, annualIncome: 0, annualIncomeBeforeLoans: 0, netIncome: 0, grossValue: 0, netValue: 0 };
          sums.set(share.ownerId, entry);
        }
        entry.monthlyIncome += sum.monthlyIncome * share.part;
        entry.annualIncome += sum.annualIncome * share.part;
        entry.annualIncomeBeforeLoans += sum.annualIncomeBeforeLoans * share.part;
        entry.netIncome += sum.netIncome * share.part;
        entry.grossValue += sum.grossValue * share.part;
        entry.netValue += sum.netValue * share.part;
      }
    }
    const result: DetailRow[] = [];
    for (const owner of document.owners ?? []) {
      const entry = sums.get(owner.id);
      if (entry === undefined || !nonZero(entry.annualIncome)) continue;
      const picture = owner.imageDataUrl;
      result.push(finish({ ...entry, label: owner.name, ...(typeof picture === "string" && picture !== "" ? { imageDataUrl: picture } : {}) }));
    }
    return result;
  }
  const groups = new Map<string, DetailSum>();
  for (const row of shown) {
    let key: string;
    let label: string;
    if (grouping === "depositary") {
      key = row.depositaryId !== "" ? `depositary:${row.depositaryId}` : row.depositaryName !== "" ? `depositary-name:${row.depositaryName}` : "depositary:none";
      label = row.depositaryId !== "" || row.depositaryName !== "" ? row.depositaryName : labels.noDepositary;
    } else if (row.supportId !== "") {
      key = `support:${row.supportId}`;
      label = row.supportName || row.depositaryName || labels.noSupport;
    } else {
      key = `asset:${row.family}:${row.id}`;
      label = row.supportName || row.depositaryName || labels.noSupport;
    }
    const sum = sumOf(row, key, label);
    const existing = groups.get(key);
    if (existing === undefined) groups.set(key, sum);
    else {
      existing.monthlyIncome += sum.monthlyIncome;
      existing.annualIncome += sum.annualIncome;
      existing.annualIncomeBeforeLoans += sum.annualIncomeBeforeLoans;
      existing.netIncome += sum.netIncome;
      existing.grossValue += sum.grossValue;
      existing.netValue += sum.netValue;
    }
  }
  return [...groups.values()].map(finish);
}

export interface DetailsSort {
  readonly key: DetailsSortKey;
  readonly direction: "ascending" | "descending";
}

export const initialDetailsSort: DetailsSort = Object.freeze({ key: "annualIncome", direction: "descending" });

/** Pressing a column header: a new column sorts ascending, the same column flips its direction. */
export function nextDetailsSort(current: DetailsSort, key: DetailsSortKey): DetailsSort {
  if (current.key !== key) return { key, direction: "ascending" };
  return { key, direction: current.direction === "ascending" ? "descending" : "ascending" };
}

/** The rows in the chosen order: numbers numerically, names case- and accent-insensitively; ties by name. */
export function sortDetailRows(rows: readonly DetailRow[], sort: DetailsSort, locale: string): DetailRow[] {
  const collator = new Intl.Collator(locale, { sensitivity: "base" });
  const sign = sort.direction === "ascending" ? 1 : -1;
  return [...rows].sort((a, b) => {
    const primary = sort.key === "label" ? collator.compare(a.label, b.label) : a[sort.key] - b[sort.key];
    if (primary !== 0) return primary * sign;
    return collator.compare(a.label, b.label);
  });
}
