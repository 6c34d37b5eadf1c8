// The calculation tools the local model may call during an import: four exact
// arithmetic operations, a currency conversion at the document's stored rates
// and a precious-metal price per gram. Every tool answers a JSON text: its
// result, or {"error": {"code": …}}. The tools never change the portfolio;
// only a missing reference acquired through the handed-in acquisition is
// stored (by the acquisition itself).

import { validateJsonSchema } from "../assistant/jsonSchema";
import { parseUniqueKeyJson } from "../assistant/strictJson";
import type { AiToolDefinition } from "../local-ai/chatTypes";
import type { VoreviDocument } from "../document/types";
import { importReferenceData, type ImportExchangeRate, type ImportReferenceData } from "./importContract";
import { throwIfImportCancelled } from "./importLimits";
import type { AcquiredReference, ReferenceAcquisition, ReferenceRequest } from "./referenceAcquisition";

export const importMetals = ["gold", "silver", "platinum", "palladium", "rhodium", "osmium"] as const;

const resultSentence = " Returns operation, left, right and the unrounded value, so the result can be associated with its operands.";
const operands = {
  type: "object",
  additionalProperties: false,
  required: ["left", "right"],
  properties: { left: { type: "number" }, right: { type: "number" } },
};

function arithmeticTool(name: string, sentence: string): AiToolDefinition {
  return { type: "function", function: { name, description: sentence + resultSentence, parameters: operands } };
}

const currencyCode = { type: "string", pattern: "^[A-Za-z]{3}$" };

const convertParameters = {
  type: "object",
  additionalProperties: false,
  required: ["amount", "fromCurrency", "toCurrency"],
  properties: {
    amount: { type: "number", description: "Numeric amount expressed in fromCurrency before conversion. Preserve the source precision." },
    fromCurrency: {
      ...currencyCode,
      description:
        "Currency of the supplied amount, determined from the source and optionalUserHints. It may differ from the asset's currency. Do not use the asset's currency as the source currency merely because the asset is denominated in it.",
    },
    toCurrency: {
      ...currencyCode,
      description: "Currency in which the result is requested. When the user requests conversion to the asset's currency, use that asset currency here.",
    },
  },
};

const metalParameters = {
  type: "object",
  additionalProperties: false,
  required: ["metal", "currency"],
  properties: {
    metal: {
      type: "string",
      enum: [...importMetals],
      description:
        "Lower-case English identifier of the metal: gold (French or), silver (French argent), platinum (French platine), palladium, rhodium or osmium. This identifies the metal, not an asset name, ticker or format.",
    },
    currency: {
      ...currencyCode,
      description:
        "Three-letter currency code for the returned price of one gram, for example EUR or USD. Choose the currency required by the user's calculation; it need not be the currency of the stored quote. The tool handles any available currency conversion itself.",
    },
  },
};

export const importCalculationTools: readonly AiToolDefinition[] = Object.freeze([
  arithmeticTool("add", "Perform a reliable addition of left and right. Recommended when a calculation requires an accurate sum."),
  arithmeticTool(
    "subtract",
    "Perform a reliable subtraction of right from left. Recommended when a calculation requires an accurate difference.",
  ),
  arithmeticTool(
    "multiply",
    "Perform a reliable multiplication of left by right. Recommended when a calculation requires an accurate product.",
  ),
  arithmeticTool(
    "divide",
    "Perform a reliable division of left by right. Recommended when a calculation requires an accurate quotient. The divisor must be nonzero.",
  ),
  {
    type: "function",
    function: {
      name: "convert_currency",
      description: [
        "Perform a reliable currency conversion of amount from fromCurrency to toCurrency using an available reference rate. Recommended, but optional, for conversions the user requests.",
        "Example: to express 100 EUR for an asset in USD, call amount=100, fromCurrency=EUR, toCurrency=USD; the returned value is in USD.",
        "It first uses a usable direct or inverse portfolio rate; otherwise it requests a current rate for the pair from the Nestkeep Ostrel service and, in the import dialog, when the service cannot supply it, asks the user to enter it. An acquired rate is stored in the portfolio at once and stays even if the import is cancelled. A declined entry returns an unavailable-reference error.",
        "It does not check that the right currencies were chosen, and it neither triangulates nor rounds.",
        "It returns the requested amount, the value, the applied rate and the reference provenance, or a structured error. reference.source distinguishes portfolio from nestkeep-ostrel; for the service, retrievedAt is the retrieval time and updatedAt is null.",
        "It never retrieves historical rates; do not use a current rate for a historical purchase without explicit user guidance.",
      ].join(" "),
      parameters: convertParameters,
    },
  },
  {
    type: "function",
    function: {
      name: "get_precious_metal_price",
      description: [
        "Retrieve an available positive reference price for one gram of the requested metal in currency. Recommended, but optional.",
        "Example: metal=gold and currency=USD gives the price in USD per gram; do not convert it again.",
        "It prefers a usable portfolio quote in the requested currency, else converts a stored quote with a direct or inverse portfolio rate, without triangulation or rounding. Otherwise it requests a current price directly in the requested currency from the Nestkeep Ostrel service and, in the import dialog, asks the user for a price per gram. Acquired quotes are stored at once and stay if the import is cancelled. A declined entry returns an unavailable-reference error.",
        "It returns value, metal, currency, unit=g, the stored quote used and the conversion provenance, or a structured error; reference.source distinguishes portfolio from nestkeep-ostrel, and for the service retrievedAt is the retrieval time and updatedAt is null.",
        "It is not a price per ounce, per item, a total holding value or a historical purchase price. It cannot determine weight, purity, quantity or the correct metal, which are never inferred from the quote. It never retrieves historical prices.",
      ].join(" "),
      parameters: metalParameters,
    },
  },
]);

const arithmeticNames = ["add", "subtract", "multiply", "divide"] as const;

function errorAnswer(code: string): string {
  return JSON.stringify({ error: { code } });
}

/** The arguments as a checked object, or undefined. */
function readArguments(argumentsText: string, schema: unknown): Record<string, unknown> | undefined {
  let value: unknown;
  try {
    value = parseUniqueKeyJson(argumentsText);
  } catch {
    return undefined;
  }
  if (validateJsonSchema(value, schema) !== undefined) return undefined;
  return value as Record<string, unknown>;
}

export function executeArithmeticTool(name: string, argumentsText: string): string {
  if (!(arithmeticNames as readonly string[]).includes(name)) return errorAnswer("UNKNOWN_TOOL");
  const args = readArguments(argumentsText, operands);
  if (args === undefined) return errorAnswer("INVALID_ARGUMENT");
  const left = args.left as number;
  const right = args.right as number;
  if (!Number.isFinite(left) || !Number.isFinite(right)) return errorAnswer("INVALID_ARGUMENT");
  if (name === "divide" && right === 0) return errorAnswer("DIVISION_BY_ZERO");
  const value = name === "add" ? left + right : name === "subtract" ? left - right : name === "multiply" ? left * right : left / right;
  if (!Number.isFinite(value)) return errorAnswer("NON_FINITE_RESULT");
  return JSON.stringify({ operation: name, left, right, value });
}

interface ReferenceRecord {
  source: string;
  [key: string]: unknown;
}

interface ConversionResult {
  amount: number;
  value: number;
  fromCurrency: string;
  toCurrency: string;
  appliedRate: number;
  direction: "identity" | "direct" | "reverse";
  reference: ReferenceRecord | null;
}

function usableRates(referenceData: ImportReferenceData): Map<string, ImportExchangeRate> {
  const rates = new Map<string, ImportExchangeRate>();
  for (const entry of referenceData.exchangeRates) {
    if (entry.status !== "available" || entry.rate === null || !Number.isFinite(entry.rate) || entry.rate <= 0) continue;
    const key = `${entry.from}/${entry.to}`;
    if (!rates.has(key)) rates.set(key, entry);
  }
  return rates;
}

function convertWith(referenceData: ImportReferenceData, amount: number, from: string, to: string): ConversionResult | string {
  if (from === to) return { amount, value: amount, fromCurrency: from, toCurrency: to, appliedRate: 1, direction: "identity", reference: null };
  const rates = usableRates(referenceData);
  const cite = (entry: ImportExchangeRate): ReferenceRecord => ({
    source: "portfolio",
    from: entry.from,
    to: entry.to,
    rate: entry.rate,
    updatedAt: entry.updatedAt,
  });
  const direct = rates.get(`${from}/${to}`);
  let result: ConversionResult;
  if (direct !== undefined) {
    const rate = direct.rate as number;
    result = { amount, value: amount * rate, fromCurrency: from, toCurrency: to, appliedRate: rate, direction: "direct", reference: cite(direct) };
  } else {
    const reverse = rates.get(`${to}/${from}`);
    if (reverse === undefined) return "EXCHANGE_RATE_UNAVAILABLE";
    const rate = reverse.rate as number;
    result = { amount, value: amount / rate, fromCurrency: from, toCurrency: to, appliedRate: 1 / rate, direction: "reverse", reference: cite(reverse) };
  }
  if (!Number.isFinite(result.value) || !Number.isFinite(result.appliedRate)) return "NON_FINITE_RESULT";
  return result;
}

function conversionArguments(argumentsText: string): { amount: number; from: string; to: string } | undefined {
  const args = readArguments(argumentsText, convertParameters);
  if (args === undefined || !Number.isFinite(args.amount)) return undefined;
  return { amount: args.amount as number, from: (args.fromCurrency as string).toUpperCase(), to: (args.toCurrency as string).toUpperCase() };
}

function metalArguments(argumentsText: string): { metal: string; currency: string } | undefined {
  const args = readArguments(argumentsText, metalParameters);
  if (args === undefined) return undefined;
  return { metal: args.metal as string, currency: (args.currency as string).toUpperCase() };
}

export function executeConvertCurrency(argumentsText: string, referenceData: ImportReferenceData): string {
  const args = conversionArguments(argumentsText);
  if (args === undefined) return errorAnswer("INVALID_ARGUMENT");
  const result = convertWith(referenceData, args.amount, args.from, args.to);
  return typeof result === "string" ? errorAnswer(result) : JSON.stringify(result);
}

function metalPriceWith(referenceData: ImportReferenceData, metal: string, currency: string): Record<string, unknown> | string {
  const candidates = referenceData.preciousMetalPrices
    .filter(
      (entry) =>
        entry.metal === metal &&
        entry.status === "available" &&
        entry.unit === "g" &&
        entry.pricePerGram !== null &&
        Number.isFinite(entry.pricePerGram) &&
        entry.pricePerGram > 0,
    )
    .sort((a, b) => (a.currency === currency ? -1 : b.currency === currency ? 1 : a.currency < b.currency ? -1 : a.currency > b.currency ? 1 : 0));
  if (candidates.length === 0) return "METAL_PRICE_UNAVAILABLE";
  let lastError: string | undefined;
  for (const candidate of candidates) {
    const conversion = convertWith(referenceData, candidate.pricePerGram as number, candidate.currency, currency);
    if (typeof conversion === "string") {
      if (conversion !== "EXCHANGE_RATE_UNAVAILABLE") lastError = conversion;
      continue;
    }
    if (!Number.isFinite(conversion.value)) {
      lastError = "NON_FINITE_RESULT";
      continue;
    }
    if (conversion.value <= 0) {
      lastError = "NON_POSITIVE_RESULT";
      continue;
    }
    return {
      value: conversion.value,
      metal,
      currency,
      unit: "g",
      reference: {
        source: "portfolio",
        metal: candidate.metal,
        currency: candidate.currency,
        unit: "g",
        pricePerGram: candidate.pricePerGram,
        updatedAt: candidate.updatedAt,
      },
      conversion: conversion.direction === "identity" ? null : conversion,
    };
  }
  return lastError ?? "EXCHANGE_RATE_UNAVAILABLE";
}

export function executePreciousMetalPrice(argumentsText: string, referenceData: ImportReferenceData): string {
  const args = metalArguments(argumentsText);
  if (args === undefined) return errorAnswer("INVALID_ARGUMENT");
  const result = metalPriceWith(referenceData, args.metal, args.currency);
  return typeof result === "string" ? errorAnswer(result) : JSON.stringify(result);
}

// ---------------------------------------------------------------------------
// The executor of one run

/** The market-data service: current values, failing with an error whose message tells why. */
export interface ImportReferenceService {
  exchangeRate(from: string, to: string, signal?: AbortSignal): Promise<unknown>;
  metalPricePerGram(metal: string, currency: string, signal?: AbortSignal): Promise<unknown>;
}

/** The reference acquisition of the import dialog, with the document it stores acquired references in. */
export interface ImportReferenceAcquisition extends ReferenceAcquisition {
  document(): VoreviDocument;
}

interface RememberedReference {
  source: AcquiredReference["source"];
  updatedAt: string | undefined;
  acquiredAt: string;
}

export type ImportToolExecutor = (name: string, argumentsText: string) => Promise<string>;

function serviceErrorCode(error: unknown): string {
  const message = error instanceof Error ? error.message : String(error);
  for (const code of ["OSTREL_SERVICE_UNAVAILABLE", "OSTREL_RESULT_NOT_FOUND", "OSTREL_RATE_LIMITED"]) {
    if (message.includes(code)) return code;
  }
  if (message === "Exchange rate unavailable" || message === "Metal price unavailable") return "OSTREL_RESULT_NOT_FOUND";
  return "OSTREL_SERVICE_UNAVAILABLE";
}

type ServiceOutcome = { value: number; retrievedAt: string } | { error: string };

function replaceReferenceData(target: ImportReferenceData, next: ImportReferenceData): void {
  target.exchangeRates = next.exchangeRates;
  target.preciousMetalPrices = next.preciousMetalPrices;
}

export function createImportToolExecutor(
  referenceData: ImportReferenceData,
  signal: AbortSignal | undefined,
  service: ImportReferenceService | undefined,
  clock: () => string = () => new Date().toISOString(),
  acquisition?: ImportReferenceAcquisition,
): ImportToolExecutor {
  const serviceAnswers = new Map<string, Promise<ServiceOutcome>>();
  const handedOver = new Set<string>();
  const acquired = new Map<string, RememberedReference>();

  const askService = (key: string, ask: () => Promise<unknown>): Promise<ServiceOutcome> => {
    let answer = serviceAnswers.get(key);
    if (answer === undefined) {
      answer = ask().then(
        (value): ServiceOutcome =>
          typeof value === "number" && Number.isFinite(value) && value > 0 ? { value, retrievedAt: clock() } : { error: "OSTREL_RESULT_NOT_FOUND" },
        (error: unknown): ServiceOutcome => {
          if (signal?.aborted) throw new Error("AI_GENERATION_CANCELLED");
          return { error: serviceErrorCode(error) };
        },
      );
      serviceAnswers.set(key, answer);
    }
    return answer.then((outcome) => {
      throwIfImportCancelled(signal);
      return outcome;
    });
  };

  const withProvenance = (text: string): string => {
    const answer = JSON.parse(text) as Record<string, unknown>;
    if (answer.error !== undefined) return text;
    const mark = (reference: unknown) => {
      if (reference === null || typeof reference !== "object") return;
      const record = reference as Record<string, unknown>;
      const key = record.metal !== undefined ? `metal:${record.metal}/${record.currency}` : `fx:${record.from}/${record.to}`;
      const found = acquired.get(key);
      if (found === undefined || found.updatedAt !== record.updatedAt) return;
      record.obtainedVia = found.source;
      if (found.source === "ostrel") {
        record.source = "nestkeep-ostrel";
        record.updatedAt = null;
        record.retrievedAt = found.acquiredAt;
      }
    };
    mark(answer.reference);
    if (answer.conversion !== null && typeof answer.conversion === "object") mark((answer.conversion as Record<string, unknown>).reference);
    return JSON.stringify(answer);
  };

  return async (name, argumentsText) => {
    throwIfImportCancelled(signal);
    if (name !== "convert_currency" && name !== "get_precious_metal_price") return executeArithmeticTool(name, argumentsText);
    if (acquisition !== undefined) replaceReferenceData(referenceData, importReferenceData(acquisition.document()));
    const compute = () =>
      name === "convert_currency" ? executeConvertCurrency(argumentsText, referenceData) : executePreciousMetalPrice(argumentsText, referenceData);
    const first = compute();
    const code = (JSON.parse(first) as { error?: { code: string } }).error?.code;
    const unavailable = code === "EXCHANGE_RATE_UNAVAILABLE" || code === "METAL_PRICE_UNAVAILABLE";
    if (acquisition !== undefined) {
      if (code !== undefined && !unavailable) return first;
      let request: ReferenceRequest;
      let key: string;
      if (name === "convert_currency") {
        const args = conversionArguments(argumentsText) as { from: string; to: string };
        request = { kind: "exchangeRate", from: args.from, to: args.to };
        key = `fx:${args.from}/${args.to}`;
      } else {
        const args = metalArguments(argumentsText) as { metal: string; currency: string };
        request = { kind: "metalPrice", metal: args.metal, currency: args.currency };
        key = `metal:${args.metal}/${args.currency}`;
      }
      if (handedOver.has(key)) return withProvenance(first);
      handedOver.add(key);
      const reference = await acquisition.acquire(request, signal);
      throwIfImportCancelled(signal);
      if (reference === null) return first;
      replaceReferenceData(referenceData, importReferenceData(acquisition.document()));
      if (reference.source !== "portfolio") {
        acquired.set(key, {
          source: reference.source,
          updatedAt: reference.exchangeRate?.updatedAt ?? reference.metalPrice?.updatedAt,
          acquiredAt: reference.retrievedAt ?? clock(),
        });
      }
      return withProvenance(compute());
    }
    if (!unavailable || service === undefined) return first;
    if (name === "convert_currency") {
      const args = conversionArguments(argumentsText) as { amount: number; from: string; to: string };
      const outcome = await askService(`fx:${args.from}/${args.to}`, () => service.exchangeRate(args.from, args.to, signal));
      if ("error" in outcome) return errorAnswer(outcome.error);
      const value = args.amount * outcome.value;
      if (!Number.isFinite(value)) return errorAnswer("NON_FINITE_RESULT");
      return JSON.stringify({
        amount: args.amount,
        value,
        fromCurrency: args.from,
        toCurrency: args.to,
        appliedRate: outcome.value,
        direction: "direct",
        reference: { source: "nestkeep-ostrel", from: args.from, to: args.to, rate: outcome.value, updatedAt: null, retrievedAt: outcome.retrievedAt },
      });
    }
    const args = metalArguments(argumentsText) as { metal: string; currency: string };
    const outcome = await askService(`metal:${args.metal}/${args.currency}`, () => service.metalPricePerGram(args.metal, args.currency, signal));
    if ("error" in outcome) return errorAnswer(outcome.error);
    return JSON.stringify({
      value: outcome.value,
      metal: args.metal,
      currency: args.currency,
      unit: "g",
      reference: {
        source: "nestkeep-ostrel",
        metal: args.metal,
        currency: args.currency,
        unit: "g",
        pricePerGram: outcome.value,
        updatedAt: null,
        retrievedAt: outcome.retrievedAt,
      },
      conversion: null,
    });
  };
}
