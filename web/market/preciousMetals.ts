// Precious metals: the product catalogue (search, one product, its image) in
// one of the service languages, and metal prices per gram.

import { invoke } from "../bridge";
import type { Metal, MetalFormat } from "../document/types";
import { abortError, asRecord, requestServiceImage, requestServiceJson } from "./request";

export interface PreciousMetalCatalogEntry {
  readonly name: string;
  readonly metal: Metal;
  readonly format: MetalFormat;
  readonly weight: number;
  readonly purity: number;
}

export const metalSymbols: Readonly<Record<Metal, string>> = Object.freeze({
  gold: "XAU",
  silver: "XAG",
  platinum: "XPT",
  palladium: "XPD",
  rhodium: "XRH",
  osmium: "XOS",
});

const metals = new Map<string, Metal>(Object.keys(metalSymbols).map((m) => [m, m as Metal]));
const formats = new Map<string, MetalFormat>([
  ["bar", "bar"],
  ["lingot", "ingot"],
  ["ingot", "ingot"],
  ["small_bar", "small_bar"],
  ["lingotin", "small_bar"],
  ["coin", "coin"],
  ["piece", "coin"],
  ["jewel", "jewel"],
  ["jewelry", "jewel"],
  ["bijou", "jewel"],
  ["other", "other"],
]);

function catalogueCall(path: string): Promise<unknown> {
  return requestServiceJson({
    desktop: () => invoke("fetch_precious_metals_api_json", { path }),
    directPath: `/preciousmetals${path}`,
    directFailure: "Precious metals API unavailable",
  });
}

/** A service record as an entry; undefined when its name is not a text. */
export function preciousMetalEntryOf(record: unknown): PreciousMetalCatalogEntry | undefined {
  const r = asRecord(record);
  if (!r || typeof r.name !== "string") return undefined;
  const metal = typeof r.metal === "string" ? (metals.get(r.metal.toLowerCase()) ?? "gold") : "gold";
  const format = typeof r.support === "string" ? (formats.get(r.support.toLowerCase()) ?? "other") : "ingot";
  const weight = typeof r.weight === "number" && Number.isFinite(r.weight) && r.weight !== 0 ? r.weight : 0;
  const purity = typeof r.purity === "number" && Number.isFinite(r.purity) && r.purity !== 0 ? r.purity : 999.9;
  return { name: r.name, metal, format, weight, purity };
}

/** Up to 12 products matching a query of at least 2 characters (inner white space collapsed). */
export async function searchPreciousMetals(query: string, locale: string): Promise<PreciousMetalCatalogEntry[]> {
  const q = query.trim().replace(/\s+/g, " ");
  if (q.length < 2) return [];
  const data = asRecord(await catalogueCall(`/search?l=${encodeURIComponent(locale)}&q=${encodeURIComponent(q)}`))?.data;
  if (!Array.isArray(data)) return [];
  return data
    .map(preciousMetalEntryOf)
    .filter((e): e is PreciousMetalCatalogEntry => e !== undefined)
    .slice(0, 12);
}

/** The product's name (the locale plays no part). */
export function preciousMetalName(entry: Pick<PreciousMetalCatalogEntry, "name">, _locale?: string): string {
  return entry.name;
}

/**
 * The paths a product is asked under: its encoded name, then, when the name
 * holds a "/", the same with that encoding encoded once more.
 */
export function preciousMetalCandidatePaths(locale: string, name: string, suffix: string): string[] {
  const encodedName = encodeURIComponent(name);
  const a = `/${encodeURIComponent(locale)}/${encodedName}${suffix}`;
  const b = `/${encodeURIComponent(locale)}/${encodedName.replace(/%2F/gi, "%252F")}${suffix}`;
  return a === b ? [a] : [a, b];
}

/** The catalogue's record of a product: the first candidate that answers decides. */
export async function getPreciousMetal(
  entry: Pick<PreciousMetalCatalogEntry, "name">,
  locale: string,
): Promise<PreciousMetalCatalogEntry | undefined> {
  const name = entry.name.trim();
  if (name === "") return undefined;
  for (const path of preciousMetalCandidatePaths(locale, name, "")) {
    let answer: unknown;
    try {
      answer = await catalogueCall(path);
    } catch {
      continue;
    }
    return preciousMetalEntryOf(asRecord(answer)?.data);
  }
  return undefined;
}

/** The product's image as a data URL: the first candidate that answers; fails when none does. */
export async function fetchPreciousMetalImage(
  entry: Pick<PreciousMetalCatalogEntry, "name">,
  locale: string,
): Promise<string | undefined> {
  const name = entry.name.trim();
  if (name === "") return undefined;
  for (const path of preciousMetalCandidatePaths(locale, name, "/image")) {
    try {
      return await requestServiceImage(() => invoke("fetch_precious_metal_image", { path }), `/preciousmetals${path}`, "Precious metal image unavailable");
    } catch {
      // next candidate
    }
  }
  throw new Error("Precious metal image unavailable");
}

/**
 * The price of one gram of `metal` in `currency`; 0 without a request for an
 * unknown metal or a currency that is not three letters, and 0 when the
 * answer is for another symbol or currency. Never below 0.
 */
export async function getMetalPricePerGram(metal: string, currency: string, signal?: AbortSignal): Promise<number> {
  const symbol = Object.hasOwn(metalSymbols, metal) ? metalSymbols[metal as Metal] : undefined;
  const code = currency.trim().toUpperCase();
  if (!symbol || !/^[A-Z]{3}$/.test(code)) return 0;
  if (signal?.aborted) throw abortError("Request cancelled");
  const answer = asRecord(
    await requestServiceJson({
      desktop: () => invoke("fetch_metal_price_json", { symbol, currency: code }),
      directPath: `/metalprices?symbol=${symbol}&currency=${code}`,
      directFailure: "Metal price unavailable",
      signal,
      dropLateAnswer: false,
    }),
  );
  if (!answer) return 0;
  if (typeof answer.symbol === "string" && answer.symbol.toUpperCase() !== symbol) return 0;
  if (typeof answer.currency === "string" && answer.currency !== code) return 0;
  const price = typeof answer.pricePerGram === "number" && Number.isFinite(answer.pricePerGram) ? answer.pricePerGram : 0;
  return Math.max(0, price);
}
