// Exchange rates, through the back end only (no direct path).

import { invoke } from "../bridge";
import { abortError, asRecord, isDesktopBridgeAvailable } from "./request";

/**
 * The rate that converts one unit of `from` into `to`. Both codes are trimmed
 * and upper-cased; equal codes give 1 without a request. Fails with
 * "Exchange rate unavailable" when the answer's `rate` is not a number above
 * 0, and passes the back end's error text on unchanged.
 */
export async function getExchangeRate(from: string, to: string, signal: AbortSignal): Promise<number> {
  const source = from.trim().toUpperCase();
  const target = to.trim().toUpperCase();
  if (source === target) return 1;
  if (signal.aborted) throw abortError("Refresh cancelled");
  if (!isDesktopBridgeAvailable()) throw new Error("Exchange rate API is only available in the Windows application");
  const text = await invoke("fetch_exchange_rate_json", { from: source, to: target });
  if (signal.aborted) throw abortError("Request cancelled");
  const rate = asRecord(JSON.parse(text))?.rate;
  if (typeof rate !== "number" || !(rate > 0)) throw new Error("Exchange rate unavailable");
  return rate;
}
