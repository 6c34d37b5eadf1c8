// Market-data tools: look values up in the maker's market-data service
// through the page's market-data clients. They never touch the document and
// need none; outside clients may use them only while the MCP setting is on.

// The modules themselves, not the folder's index (which also brings its components and styles).
import { fetchCryptoImage, getCryptocurrency, searchCryptocurrencies } from "../market/crypto";
import { getExchangeRate } from "../market/exchangeRates";
import { fetchPreciousMetalImage, getMetalPricePerGram, getPreciousMetal, searchPreciousMetals } from "../market/preciousMetals";
import { fetchScpiImage, getScpi, searchScpis } from "../market/scpi";
import { getMarketQuote, searchMarketInstruments } from "../market/securities";
import type { McpApplicationContext } from "./context";
import { hiddenMedia, type Envelope, type McpImage } from "./envelope";
import { inputObject } from "./inputSchemas";
import type { Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { McpToolError, throwMcpError } from "./toolError";

export const ostrelCodes = ["OSTREL_SERVICE_UNAVAILABLE", "OSTREL_RESULT_NOT_FOUND", "OSTREL_RATE_LIMITED"] as const;
type OstrelCode = (typeof ostrelCodes)[number];

export const ostrelErrorMessage: Readonly<Record<OstrelCode, string>> = {
  OSTREL_SERVICE_UNAVAILABLE: "Nestkeep Ostrel is temporarily unavailable.",
  OSTREL_RESULT_NOT_FOUND: "Nestkeep Ostrel did not find a matching result.",
  OSTREL_RATE_LIMITED: "Nestkeep Ostrel rate limited the request.",
};

/**
 * The whole lookup (search, details, picture) must end before the endpoint
 * stops waiting for the page (30 s): past this budget the caller gets
 * OSTREL_SERVICE_UNAVAILABLE rather than a time-out.
 */
export const marketToolBudgetMs = 25_000;

export interface MarketResult {
  readonly data: unknown;
  readonly media?: readonly McpImage[];
}
export interface OstrelProvider {
  execute(name: string, args: Args, signal: AbortSignal): Promise<MarketResult>;
}

/** The code a client failure carries in its text, else the service-unavailable code. */
export function normalizeOstrelError(error: unknown): OstrelCode {
  const text = error instanceof Error ? error.message : String(error);
  return ostrelCodes.find((code) => text.includes(code)) ?? "OSTREL_SERVICE_UNAVAILABLE";
}

const maxImageBytes = 5 * 1024 * 1024;

/** A picture as an MCP image content, or nothing when the data URL is not an accepted picture. */
export function parseImageDataUrl(url: unknown): McpImage | undefined {
  if (typeof url !== "string") return undefined;
  const match = /^data:(image\/(?:png|jpeg|webp));base64,([A-Za-z0-9+/]*={0,2})$/.exec(url);
  if (!match) return undefined;
  const data = match[2];
  if (data.length % 4 !== 0) return undefined;
  const padding = data.endsWith("==") ? 2 : data.endsWith("=") ? 1 : 0;
  const size = Math.floor((data.length * 3) / 4) - padding;
  if (size <= 0 || size > maxImageBytes) return undefined;
  return { type: "image", mimeType: match[1], data };
}

async function attachOptionalImage(data: object, includeImage: unknown, fetch: () => Promise<string | undefined>): Promise<MarketResult> {
  if (includeImage !== true) return { data: { ...data, image: { available: false } } };
  let image: McpImage | undefined;
  try {
    image = parseImageDataUrl(await fetch());
  } catch {
    image = undefined;
  }
  return image ? { data: { ...data, image: { available: true } }, media: [image] } : { data: { ...data, image: { available: false } } };
}

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");
const upper = (value: unknown) => text(value).toUpperCase();
const notFound = (): never => {
  throw new Error("OSTREL_RESULT_NOT_FOUND");
};
const positive = (value: number) => (Number.isFinite(value) && value > 0 ? value : notFound());
const foldName = (value: string) => value.normalize("NFD").replace(/\p{Diacritic}/gu, "").toLocaleLowerCase();

export const ostrelToolProvider: OstrelProvider = {
  async execute(name, args, signal) {
    switch (name) {
      case "get_ostrel_exchange_rate": {
        const from = upper(args.from);
        const to = upper(args.to);
        return { data: { from, to, rate: positive(await getExchangeRate(from, to, signal)) } };
      }
      case "search_ostrel_market_instruments": {
        const items = (await searchMarketInstruments(text(args.query), signal)).map((item) => ({
          symbol: item.symbol,
          name: item.name,
          currency: item.currency ?? null,
          quoteType: item.quoteType ?? null,
          exchange: item.exchange ?? null,
        }));
        return { data: { items, total: items.length } };
      }
      case "get_ostrel_market_quote": {
        const symbol = upper(args.symbol);
        const quote = await getMarketQuote(symbol, signal);
        return { data: { symbol, value: positive(quote.value), currency: quote.currency ?? null } };
      }
      case "search_ostrel_scpis": {
        const items = (await searchScpis(text(args.query))).map(scpiRecord);
        return { data: { items, total: items.length } };
      }
      case "get_ostrel_scpi": {
        const record = (await getScpi(text(args.code))) ?? notFound();
        return attachOptionalImage(scpiRecord(record), args.includeImage, () => fetchScpiImage(record));
      }
      case "search_ostrel_cryptocurrencies": {
        const items = (await searchCryptocurrencies(text(args.query), "usd", signal)).map((item) => ({
          id: item.id,
          symbol: item.symbol,
          name: item.name,
          marketCap: item.marketCap ?? null,
        }));
        return { data: { items, total: items.length } };
      }
      case "get_ostrel_cryptocurrency_quote": {
        const id = text(args.id).toLowerCase();
        const currency = upper(args.currency);
        const quote = (await getCryptocurrency(id, currency, signal)) ?? notFound();
        const data = { id, currency, currentPrice: positive(quote.currentPrice) };
        return attachOptionalImage(data, args.includeImage, () => fetchCryptoImage(quote.imageId || id));
      }
      case "search_ostrel_precious_metals": {
        const locale = args.locale === "en" ? "en" : "fr";
        const items = (await searchPreciousMetals(text(args.query), locale)).map(productRecord);
        return { data: { items, total: items.length } };
      }
      case "get_ostrel_precious_metal": {
        const locale = args.locale === "en" ? "en" : "fr";
        const wanted = text(args.name);
        const results = await searchPreciousMetals(wanted, locale);
        const row = results.find((entry) => foldName(entry.name) === foldName(wanted)) ?? results[0] ?? notFound();
        const product = (await getPreciousMetal(row, locale)) ?? row;
        return attachOptionalImage(productRecord(product), args.includeImage, () => fetchPreciousMetalImage(product, locale));
      }
      case "get_ostrel_metal_price": {
        const metal = text(args.metal);
        const currency = upper(args.currency);
        return { data: { metal, currency, pricePerGram: positive(await getMetalPricePerGram(metal, currency, signal)) } };
      }
      default:
        return notFound();
    }
  },
};

function scpiRecord(record: {
  id: string;
  name: string;
  managementCompany: string;
  currency: string | null;
  sharePrice: number | null;
  withdrawalPrice: number | null;
  distributionRate: number | null;
}) {
  return {
    id: record.id,
    name: record.name,
    managementCompany: record.managementCompany,
    currency: record.currency,
    sharePrice: record.sharePrice,
    withdrawalPrice: record.withdrawalPrice,
    distributionRate: record.distributionRate,
  };
}

function productRecord(product: { name: string; metal: string; format: string; weight: number; purity: number }) {
  return { name: product.name, metal: product.metal, format: product.format, weight: product.weight, purity: product.purity };
}

/** The executor's branch for market-data tools. */
export async function runOstrelTool(
  name: string,
  args: Args,
  context: McpApplicationContext,
  wrap: (data: unknown) => Envelope,
  budgetMs: number = marketToolBudgetMs,
): Promise<Envelope> {
  if (context.accessMode !== "local-agent" && !context.globalEnabled) {
    throwMcpError("MCP_SERVER_DISABLED", "The local MCP server is disabled.");
  }
  const provider = context.ostrelProvider ?? ostrelToolProvider;
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const budget = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      controller.abort();
      reject(new Error("OSTREL_SERVICE_UNAVAILABLE"));
    }, budgetMs);
  });
  try {
    const result = await Promise.race([provider.execute(name, args, controller.signal), budget]);
    const envelope = wrap(result.data);
    if (result.media && result.media.length > 0) Object.defineProperty(envelope, hiddenMedia, { value: result.media, enumerable: false });
    return envelope;
  } catch (error) {
    if (error instanceof McpToolError) throw error;
    const code = normalizeOstrelError(error);
    throw new McpToolError(code, ostrelErrorMessage[code]);
  } finally {
    clearTimeout(timer);
  }
}

// --- Contract -------------------------------------------------------------------------

const currency: JsonSchema = { type: "string", pattern: "^[A-Za-z]{3}$" };
const textBetween = (min: number, max: number): JsonSchema => ({ type: "string", minLength: min, maxLength: max });
const includeImage: JsonSchema = {
  type: "boolean",
  default: false,
  description: "Request the picture only when it is useful to answer; you decide, not the host. A picture failure never fails the lookup.",
};
const localeInput: JsonSchema = { type: "string", enum: ["fr", "en"], default: "fr" };
const metals = ["gold", "silver", "platinum", "palladium", "rhodium", "osmium"];
const imageNote = " The picture is requested only when useful; an image failure does not fail the lookup.";
const searchNote = " Search results never include images.";

export interface MarketToolDefinition {
  readonly name: string;
  readonly description: string;
  readonly inputSchema: JsonSchema;
  readonly dataSchema: JsonSchema;
}

const t = s.string();
const maybeText = s.nullable(s.string());
const maybeNumber = s.nullable(s.number());
const image = s.object({ available: s.boolean() });
const scpiSchema = s.object({
  id: t,
  name: t,
  managementCompany: t,
  currency: maybeText,
  sharePrice: maybeNumber,
  withdrawalPrice: maybeNumber,
  distributionRate: maybeNumber,
});
const productMembers = {
  name: t,
  metal: s.enum(metals),
  format: s.enum(["bar", "small_bar", "coin", "ingot", "jewel", "other"]),
  weight: s.number({ minimum: 0 }),
  purity: s.number({ minimum: 0 }),
};
const list = (item: JsonSchema) => s.object({ items: s.array(item), total: s.integer({ minimum: 0 }) });

export const marketToolDefinitions: readonly MarketToolDefinition[] = [
  {
    name: "get_ostrel_exchange_rate",
    description: "Return the current Nestkeep Ostrel exchange rate for one ISO currency pair.",
    inputSchema: inputObject({ from: currency, to: currency }, ["from", "to"]),
    dataSchema: s.object({ from: t, to: t, rate: s.number({ exclusiveMinimum: 0 }) }),
  },
  {
    name: "search_ostrel_market_instruments",
    description: "Search Nestkeep Ostrel market instruments by name, symbol or ISIN." + searchNote,
    inputSchema: inputObject({ query: textBetween(2, 120) }, ["query"]),
    dataSchema: list(s.object({ symbol: t, name: t, currency: maybeText, quoteType: maybeText, exchange: maybeText })),
  },
  {
    name: "get_ostrel_market_quote",
    description: "Return the current Nestkeep Ostrel quote for an exact market symbol.",
    inputSchema: inputObject({ symbol: textBetween(1, 40) }, ["symbol"]),
    dataSchema: s.object({ symbol: t, value: s.number({ exclusiveMinimum: 0 }), currency: maybeText }),
  },
  {
    name: "search_ostrel_scpis",
    description: "Search the Nestkeep Ostrel SCPI catalog." + searchNote,
    inputSchema: inputObject({ query: textBetween(3, 120) }, ["query"]),
    dataSchema: list(scpiSchema),
  },
  {
    name: "get_ostrel_scpi",
    description: "Return one Nestkeep Ostrel SCPI record." + imageNote,
    inputSchema: inputObject({ code: textBetween(1, 120), includeImage }, ["code"]),
    dataSchema: s.object({ ...(scpiSchema.properties as Record<string, JsonSchema>), image }),
  },
  {
    name: "search_ostrel_cryptocurrencies",
    description: "Search the Nestkeep Ostrel cryptocurrency catalog." + searchNote,
    inputSchema: inputObject({ query: textBetween(1, 120) }, ["query"]),
    dataSchema: list(s.object({ id: t, symbol: t, name: t, marketCap: maybeNumber })),
  },
  {
    name: "get_ostrel_cryptocurrency_quote",
    description: "Return one current cryptocurrency quote in the requested ISO currency." + imageNote,
    inputSchema: inputObject({ id: textBetween(1, 120), currency, includeImage }, ["id", "currency"]),
    dataSchema: s.object({ id: t, currency: t, currentPrice: s.number({ exclusiveMinimum: 0 }), image }),
  },
  {
    name: "search_ostrel_precious_metals",
    description: "Search the localized Nestkeep Ostrel precious-metals catalog." + searchNote,
    inputSchema: inputObject({ query: textBetween(2, 160), locale: localeInput }, ["query"]),
    dataSchema: list(s.object(productMembers)),
  },
  {
    name: "get_ostrel_precious_metal",
    description: "Return one localized precious-metal catalog product." + imageNote,
    inputSchema: inputObject({ name: textBetween(1, 200), locale: localeInput, includeImage }, ["name"]),
    dataSchema: s.object({ ...productMembers, image }),
  },
  {
    name: "get_ostrel_metal_price",
    description: "Return the current Nestkeep Ostrel price per gram for a precious metal in the requested ISO currency.",
    inputSchema: inputObject({ metal: { type: "string", enum: metals }, currency }, ["metal", "currency"]),
    dataSchema: s.object({ metal: s.enum(metals), currency: t, pricePerGram: s.number({ exclusiveMinimum: 0 }) }),
  },
];
