// Address suggestions from the OpenStreetMap Nominatim search service and the
// embeddable OpenStreetMap map. The query is built with URLSearchParams, so
// typed text never changes the address of the request.

import { toBcp47Locale, type Locale } from "../i18n/locales";

export const nominatimBaseUrl = "https://nominatim.openstreetmap.org";
export const openStreetMapBaseUrl = "https://www.openstreetmap.org";

export interface AddressSuggestion {
  readonly displayName: string;
  readonly latitude: number;
  readonly longitude: number;
  /** Upper case, possibly empty. */
  readonly countryCode: string;
}

export type LookupStatus = "idle" | "searching" | "ready" | "empty" | "unavailable";

/** Where the requests go; tests point it at a stand-in on 127.0.0.1. */
export interface AddressSearchService {
  readonly baseUrl: string;
  readonly fetch?: typeof fetch;
}

export const defaultAddressSearchService: AddressSearchService = { baseUrl: nominatimBaseUrl };

/** Trimmed, runs of white space made one blank, lower case. */
export function normalizeAddressText(text: string): string {
  return text.trim().replace(/\s+/g, " ").toLowerCase();
}

/** The search address: /search?format=jsonv2&limit=5&addressdetails=1&q=<query>. */
export function addressSearchUrl(baseUrl: string, query: string): string {
  const parameters = new URLSearchParams();
  parameters.append("format", "jsonv2");
  parameters.append("limit", "5");
  parameters.append("addressdetails", "1");
  parameters.append("q", query);
  return `${baseUrl.replace(/\/+$/, "")}/search?${parameters.toString()}`;
}

/** "fr-FR,fr;q=0.9,en;q=0.6" for French. */
export function addressAcceptLanguage(locale: Locale): string {
  return `${toBcp47Locale(locale)},${locale};q=0.9,en;q=0.6`;
}

function readSuggestion(item: unknown): AddressSuggestion | undefined {
  if (item === null || typeof item !== "object") return undefined;
  const record = item as Record<string, unknown>;
  const displayName = typeof record.display_name === "string" ? record.display_name : "";
  const latitude = Number(record.lat);
  const longitude = Number(record.lon);
  if (displayName === "" || !Number.isFinite(latitude) || !Number.isFinite(longitude)) return undefined;
  const address = record.address !== null && typeof record.address === "object" ? (record.address as Record<string, unknown>) : {};
  const countryCode = typeof address.country_code === "string" ? address.country_code.toUpperCase() : "";
  return { displayName, latitude, longitude, countryCode };
}

/** The suggestions for a query; rejects with "Address validation service unavailable" on an error status. */
export async function searchAddress(
  query: string,
  locale: Locale,
  signal?: AbortSignal,
  service: AddressSearchService = defaultAddressSearchService,
): Promise<AddressSuggestion[]> {
  const doFetch = service.fetch ?? globalThis.fetch.bind(globalThis);
  const response = await doFetch(addressSearchUrl(service.baseUrl, query), {
    method: "GET",
    headers: { Accept: "application/json", "Accept-Language": addressAcceptLanguage(locale) },
    signal,
  });
  if (!response.ok) throw new Error("Address validation service unavailable");
  const body: unknown = await response.json();
  if (!Array.isArray(body)) return [];
  return body.map(readSuggestion).filter((entry): entry is AddressSuggestion => entry !== undefined);
}

/** The embedded map of a chosen address. */
export function addressMapUrl(suggestion: Pick<AddressSuggestion, "latitude" | "longitude">, baseUrl = openStreetMapBaseUrl): string {
  const { latitude, longitude } = suggestion;
  const parameters = new URLSearchParams();
  parameters.append("bbox", [longitude - 0.01, latitude - 0.006, longitude + 0.01, latitude + 0.006].join(","));
  parameters.append("layer", "mapnik");
  parameters.append("marker", `${latitude},${longitude}`);
  return `${baseUrl}/export/embed.html?${parameters.toString()}`;
}

export function isAbortError(error: unknown): boolean {
  return error instanceof Error && error.name === "AbortError";
}
