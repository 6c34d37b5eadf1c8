// SCPI: catalogue search, one SCPI by its code, its image. No cancellation
// signal: the calls are short and their answers are always used.

import { invoke } from "../bridge";
import { asRecord, requestServiceImage, requestServiceJson } from "./request";

export interface ScpiCatalogEntry {
  readonly id: string;
  readonly name: string;
  readonly managementCompany: string;
  readonly currency: string | null;
  readonly sharePrice: number | null;
  readonly withdrawalPrice: number | null;
  readonly distributionRate: number | null;
}

function scpiCall(path: string): Promise<unknown> {
  return requestServiceJson({
    desktop: () => invoke("fetch_scpi_api_json", { path }),
    directPath: `/scpis${path}`,
    directFailure: "SCPI API unavailable",
  });
}

/** Null or absent gives null; a value whose numeric reading is not finite gives null. */
function scpiNumber(value: unknown): number | null {
  if (value === null || value === undefined) return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}

function present(value: unknown): boolean {
  return value !== null && value !== undefined;
}

/** A service record as an entry; undefined when its id, name or management company is not a text. */
export function scpiEntryOf(record: unknown): ScpiCatalogEntry | undefined {
  const r = asRecord(record);
  if (!r || typeof r.id !== "string" || typeof r.name !== "string" || typeof r.managementCompany !== "string") {
    return undefined;
  }
  const withdrawal = present(r.withdrawalPrice) ? r.withdrawalPrice : present(r.resaleValue) ? r.resaleValue : r.resaleValuePerShare;
  return {
    id: r.id,
    name: r.name,
    managementCompany: r.managementCompany,
    currency: typeof r.currency === "string" ? r.currency : null,
    sharePrice: scpiNumber(r.sharePrice),
    withdrawalPrice: scpiNumber(withdrawal),
    distributionRate: scpiNumber(r.distributionRate),
  };
}

/** SCPIs matching a query of at least 3 characters (after trimming). */
export async function searchScpis(query: string): Promise<ScpiCatalogEntry[]> {
  const q = query.trim();
  if (q.length < 3) return [];
  const data = asRecord(await scpiCall(`/search?q=${encodeURIComponent(q)}`))?.data;
  if (!Array.isArray(data)) return [];
  return data.map(scpiEntryOf).filter((e): e is ScpiCatalogEntry => e !== undefined);
}

/** One SCPI by its code; undefined for an empty code (no request) or an invalid record. */
export async function getScpi(code: string): Promise<ScpiCatalogEntry | undefined> {
  const c = code.trim();
  if (c === "") return undefined;
  return scpiEntryOf(asRecord(await scpiCall(`/${encodeURIComponent(c)}`))?.data);
}

/** Kept for the refresh, which awaits it once before its SCPI round: nothing to prepare. */
export async function prepareScpiCatalog(): Promise<void> {}

/** The SCPI's image as a data URL; undefined when the entry has no id. */
export async function fetchScpiImage(entry: Pick<ScpiCatalogEntry, "id">): Promise<string | undefined> {
  const id = entry.id.trim();
  if (id === "") return undefined;
  return requestServiceImage(() => invoke("fetch_scpi_image", { id }), `/scpis/${encodeURIComponent(id)}/image`, "SCPI image unavailable");
}
