// Examples of the market-data tools (no document needed; shown with one open).

import type { ToolExample } from "./contract";

function envelope(data: unknown) {
  return { documentSessionId: "example-session", documentRevision: 4, primaryCurrency: "EUR", referenceDate: "2026-01-15", data };
}

const scpi = {
  id: "corum-origin",
  name: "Corum Origin",
  managementCompany: "Corum AM",
  currency: "EUR",
  sharePrice: 1135,
  withdrawalPrice: 1021.5,
  distributionRate: 6.5,
};
const product = { name: "Napoléon 20 francs", metal: "gold", format: "coin", weight: 6.45, purity: 900 };

export const marketToolExamples: readonly (readonly [string, ToolExample])[] = [
  ["get_ostrel_exchange_rate", { input: { from: "EUR", to: "USD" }, output: envelope({ from: "EUR", to: "USD", rate: 1.0843 }) }],
  [
    "search_ostrel_market_instruments",
    {
      input: { query: "air liquide" },
      output: envelope({ items: [{ symbol: "AI.PA", name: "Air Liquide SA", currency: "EUR", quoteType: "EQUITY", exchange: "PAR" }], total: 1 }),
    },
  ],
  ["get_ostrel_market_quote", { input: { symbol: "AI.PA" }, output: envelope({ symbol: "AI.PA", value: 171.42, currency: "EUR" }) }],
  ["search_ostrel_scpis", { input: { query: "corum" }, output: envelope({ items: [scpi], total: 1 }) }],
  ["get_ostrel_scpi", { input: { code: "corum-origin" }, output: envelope({ ...scpi, image: { available: false } }) }],
  [
    "search_ostrel_cryptocurrencies",
    { input: { query: "bitcoin" }, output: envelope({ items: [{ id: "bitcoin", symbol: "btc", name: "Bitcoin", marketCap: 1.9e12 }], total: 1 }) },
  ],
  [
    "get_ostrel_cryptocurrency_quote",
    { input: { id: "bitcoin", currency: "EUR" }, output: envelope({ id: "bitcoin", currency: "EUR", currentPrice: 88210.5, image: { available: false } }) },
  ],
  ["search_ostrel_precious_metals", { input: { query: "napoléon" }, output: envelope({ items: [product], total: 1 }) }],
  ["get_ostrel_precious_metal", { input: { name: "Napoléon 20 francs" }, output: envelope({ ...product, image: { available: false } }) }],
  ["get_ostrel_metal_price", { input: { metal: "gold", currency: "EUR" }, output: envelope({ metal: "gold", currency: "EUR", pricePerGram: 74.12 }) }],
];
