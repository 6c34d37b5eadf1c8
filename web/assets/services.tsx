// The outside services the entity dialogs call: the address search and the
// market-data lookups. The application provides the real clients; tests and
// the showcase provide stand-ins through the same context.

import { createContext, useContext, type ReactNode } from "react";
import type { Locale } from "../i18n/locales";
import * as marketClients from "../market";
import { defaultAddressSearchService, openStreetMapBaseUrl, searchAddress, type AddressSearchService, type AddressSuggestion } from "./addressSearch";

export interface MarketInstrument {
  readonly symbol: string;
  readonly name: string;
  readonly price: number;
  readonly currency?: string;
  readonly quoteType?: string;
  readonly exchange?: string;
}

export interface ScpiEntry {
  readonly id: string;
  readonly name: string;
  readonly managementCompany: string;
  readonly currency: string | null;
  readonly sharePrice: number | null;
  readonly withdrawalPrice: number | null;
  readonly distributionRate: number | null;
}

export interface CryptoEntry {
  readonly id: string;
  readonly symbol: string;
  readonly name: string;
  readonly marketCap?: number;
}

export interface PreciousMetalEntry {
  readonly name: string;
  readonly metal: string;
  readonly format: string;
  readonly weight: number;
  readonly purity: number;
}

/** The market-data clients the listed-asset dialogs use. */
export interface MarketLookupClients {
  readonly searchMarketInstrumentsWithPrices: (query: string, signal?: AbortSignal) => Promise<MarketInstrument[]>;
  readonly fetchMarketPrice: (symbol: string, signal?: AbortSignal) => Promise<{ value: number; currency?: string }>;
  readonly fetchDividendYield: (symbol: string, signal?: AbortSignal) => Promise<{ dividendYield: number }>;
  readonly prepareScpiCatalog: () => Promise<void>;
  readonly searchScpis: (query: string) => Promise<ScpiEntry[]>;
  readonly getScpi: (code: string) => Promise<ScpiEntry | undefined>;
  readonly fetchScpiImage: (entry: ScpiEntry) => Promise<string | undefined>;
  readonly searchCryptocurrencies: (query: string, currency: string, signal?: AbortSignal) => Promise<CryptoEntry[]>;
  readonly getCryptocurrency: (
    id: string,
    currency: string,
    signal?: AbortSignal,
  ) => Promise<{ currentPrice: number; imageId?: string } | undefined>;
  readonly getCryptocurrencyPrice: (code: string, currency: string, signal?: AbortSignal) => Promise<number>;
  readonly fetchCryptoImage: (imageId: string) => Promise<string>;
  readonly searchPreciousMetals: (query: string, locale: Locale) => Promise<PreciousMetalEntry[]>;
  readonly preciousMetalName: (entry: PreciousMetalEntry, locale: Locale) => string;
  readonly getPreciousMetal: (entry: PreciousMetalEntry, locale: Locale) => Promise<PreciousMetalEntry | undefined>;
  readonly fetchPreciousMetalImage: (entry: PreciousMetalEntry, locale: Locale) => Promise<string | undefined>;
}

const unavailable = () => Promise.reject(new Error("Market data unavailable"));

const signalOrNew = (signal?: AbortSignal) => signal ?? new AbortController().signal;

/** The market-data clients of the application (web/market). */
export const applicationMarketClients: MarketLookupClients = {
  searchMarketInstrumentsWithPrices: (query, signal) => marketClients.searchMarketInstrumentsWithPrices(query, signalOrNew(signal)),
  // A failed request propagates, so that the dialog can tell "service not reached" from "unknown ticker".
  fetchMarketPrice: async (symbol, signal) => {
    if (symbol.trim() === "") return { value: 0 };
    const quote = await marketClients.getMarketQuote(symbol, signalOrNew(signal));
    return { value: quote.value, ...(quote.currency ? { currency: quote.currency } : {}) };
  },
  fetchDividendYield: (symbol, signal) => marketClients.fetchDividendYield(symbol, signalOrNew(signal)),
  prepareScpiCatalog: () => marketClients.prepareScpiCatalog(),
  searchScpis: (query) => marketClients.searchScpis(query),
  getScpi: (code) => marketClients.getScpi(code),
  fetchScpiImage: (entry) => marketClients.fetchScpiImage(entry),
  searchCryptocurrencies: (query, currency, signal) => marketClients.searchCryptocurrencies(query, currency, signal),
  getCryptocurrency: (id, currency, signal) => marketClients.getCryptocurrency(id, currency, signal),
  getCryptocurrencyPrice: (code, currency, signal) => marketClients.getCryptocurrencyPrice(code, currency, signal),
  fetchCryptoImage: (imageId) => marketClients.fetchCryptoImage(imageId),
  searchPreciousMetals: (query, locale) => marketClients.searchPreciousMetals(query, locale),
  preciousMetalName: (entry, locale) => marketClients.preciousMetalName(entry, locale),
  getPreciousMetal: (entry, locale) => marketClients.getPreciousMetal(entry as marketClients.PreciousMetalCatalogEntry, locale),
  fetchPreciousMetalImage: (entry, locale) => marketClients.fetchPreciousMetalImage(entry as marketClients.PreciousMetalCatalogEntry, locale),
};

/** Every lookup reports the service as unreachable (tests of the offline states). */
export const offlineMarketClients: MarketLookupClients = {
  searchMarketInstrumentsWithPrices: unavailable,
  fetchMarketPrice: unavailable,
  fetchDividendYield: unavailable,
  prepareScpiCatalog: () => Promise.resolve(),
  searchScpis: unavailable,
  getScpi: unavailable,
  fetchScpiImage: unavailable,
  searchCryptocurrencies: unavailable,
  getCryptocurrency: unavailable,
  getCryptocurrencyPrice: unavailable,
  fetchCryptoImage: unavailable,
  searchPreciousMetals: unavailable,
  preciousMetalName: (entry) => entry.name,
  getPreciousMetal: unavailable,
  fetchPreciousMetalImage: unavailable,
};

export interface EntityServices {
  readonly searchAddress: (query: string, locale: Locale, signal?: AbortSignal) => Promise<AddressSuggestion[]>;
  readonly mapBaseUrl: string;
  readonly market: MarketLookupClients;
}

export function addressSearchFor(service: AddressSearchService): EntityServices["searchAddress"] {
  return (query, locale, signal) => searchAddress(query, locale, signal, service);
}

export const defaultEntityServices: EntityServices = {
  searchAddress: addressSearchFor(defaultAddressSearchService),
  mapBaseUrl: openStreetMapBaseUrl,
  market: applicationMarketClients,
};

const EntityServicesContext = createContext<EntityServices>(defaultEntityServices);

export function EntityServicesProvider({ services, children }: { readonly services: EntityServices; readonly children?: ReactNode }) {
  return <EntityServicesContext.Provider value={services}>{children}</EntityServicesContext.Provider>;
}

export function useEntityServices(): EntityServices {
  return useContext(EntityServicesContext);
}
