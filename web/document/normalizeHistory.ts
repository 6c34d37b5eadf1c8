// The history points of documents written before the property journal
// existed, repaired into the history-point shape (without availability). The
// container reader turns them into a journal when it opens such a document.

import { assetFamilies, liabilityFamilies } from "./constants";
import { hasIsoDateShape } from "./dates";
import { isRecord, oneOf, ownEntries } from "./internal";
import { roundToCents } from "./money";
import type { HistoryPoint, SnapshotAssetEntry, SnapshotLiabilityEntry, SnapshotOwnerEntry } from "./types";

function isFiniteNumber(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

function isNonEmptyText(value: unknown): value is string {
  return typeof value === "string" && value !== "";
}

function nonNegativeCents(value: unknown): number {
  return roundToCents(Math.max(0, isFiniteNumber(value) ? value : 0));
}

function listOf(value: unknown): readonly unknown[] {
  if (!Array.isArray(value)) return [];
  for (const element of value) if (element === null) throw new Error("Invalid wealth document: empty entry in history");
  return value;
}

function pointAssets(value: readonly unknown[]): SnapshotAssetEntry[] {
  const assets: SnapshotAssetEntry[] = [];
  for (const entry of listOf(value)) {
    if (!isRecord(entry) || !oneOf(assetFamilies, entry.family) || !isNonEmptyText(entry.id)) continue;
    assets.push({
      id: entry.id,
      family: entry.family,
      value: nonNegativeCents(entry.value),
      ...(isFiniteNumber(entry.passiveIncomeAnnualNet) ? { passiveIncomeAnnualNet: roundToCents(entry.passiveIncomeAnnualNet) } : {}),
    });
  }
  return assets;
}

function pointLiabilities(value: unknown): SnapshotLiabilityEntry[] {
  const liabilities: SnapshotLiabilityEntry[] = [];
  for (const entry of listOf(value)) {
    if (!isRecord(entry) || !oneOf(liabilityFamilies, entry.family) || !isNonEmptyText(entry.id)) continue;
    liabilities.push({ id: entry.id, family: entry.family, value: nonNegativeCents(entry.value) });
  }
  return liabilities;
}

function pointOwners(point: Readonly<Record<string, unknown>>): SnapshotOwnerEntry[] {
  const owners: SnapshotOwnerEntry[] = [];
  for (const entry of listOf(point.owners)) {
    if (!isRecord(entry) || typeof entry.ownerId !== "string" || !isFiniteNumber(entry.netValue)) continue;
    owners.push({
      ownerId: entry.ownerId,
      netValue: roundToCents(entry.netValue),
      ...(isFiniteNumber(entry.passiveIncomeAnnualNet) ? { passiveIncomeAnnualNet: roundToCents(entry.passiveIncomeAnnualNet) } : {}),
    });
  }
  if (owners.length > 0) return owners;

  // Older points kept owners' values in a map and their incomes in a list.
  const values = new Map<string, unknown>(ownEntries(point.ownerValues));
  const incomes = new Map<string, number>();
  for (const entry of listOf(point.ownerPassiveIncomeAnnualNet)) {
    if (isRecord(entry) && typeof entry.ownerId === "string" && isFiniteNumber(entry.passiveIncomeAnnualNet) && !incomes.has(entry.ownerId)) {
      incomes.set(entry.ownerId, entry.passiveIncomeAnnualNet);
    }
  }
  const ids = [...new Set([...values.keys(), ...incomes.keys()])];
  return ids.map((ownerId) => {
    const income = incomes.get(ownerId);
    const netValue = values.get(ownerId);
    return {
      ownerId,
      netValue: roundToCents(isFiniteNumber(netValue) ? netValue : 0),
      ...(income !== undefined ? { passiveIncomeAnnualNet: roundToCents(income) } : {}),
    };
  });
}

/**
 * Legacy history points: a point needs a date of the form "YYYY-MM-DD" and a
 * list of assets; entries are reduced to the listed fields and rounded to
 * cents; a missing total is rebuilt from the entries; points sorted by date.
 */
export function normalizeLegacyHistory(value: unknown): HistoryPoint[] {
  const points: HistoryPoint[] = [];
  for (const point of listOf(value)) {
    if (!isRecord(point) || !hasIsoDateShape(point.date) || !Array.isArray(point.assets)) continue;
    const assets = pointAssets(point.assets);
    const liabilities = pointLiabilities(point.liabilities);
    const owners = pointOwners(point);
    const computed =
      assets.reduce((sum, entry) => sum + entry.value, 0) - liabilities.reduce((sum, entry) => sum + entry.value, 0);
    const storedTotal = point.totalValue;
    points.push({
      date: point.date,
      totalValue: roundToCents(isFiniteNumber(storedTotal) && storedTotal !== 0 ? storedTotal : computed),
      passiveIncomeAnnualNet: roundToCents(isFiniteNumber(point.passiveIncomeAnnualNet) ? point.passiveIncomeAnnualNet : 0),
      assets,
      liabilities,
      owners,
    });
  }
  return points.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
