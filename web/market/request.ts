// The request step shared by the market-data clients: the desktop command
// when the bridge is there, else a direct request to the service; the JSON
// answer parsed. Failures of the command reject with the back end's text as
// a plain string and are passed on unchanged.

import { isDesktopHost } from "../bridge";
import { isRecord } from "../shared/objects";
import { marketDataServiceBase, serviceRequestHeaders } from "./serviceEndpoints";

/** True when the page runs inside the desktop application (the bridge answers commands). */
export function isDesktopBridgeAvailable(): boolean {
  return isDesktopHost();
}

/** A DOMException named "AbortError" with the given message. */
export function abortError(message: string): DOMException {
  return new DOMException(message, "AbortError");
}

export function isAbortError(error: unknown): boolean {
  return typeof error === "object" && error !== null && (error as { name?: unknown }).name === "AbortError";
}

export interface ServiceCall {
  /** The desktop command's call (its answer is the JSON text). */
  readonly desktop: () => Promise<string>;
  /** Resource prefix and path of the direct request ("/market/prices?symbol=X"). */
  readonly directPath?: string;
  /** Text of the failure of a direct request. */
  readonly directFailure: string;
  readonly signal?: AbortSignal;
  /** Drop an answer that arrives after the signal was aborted (not done for metal prices). */
  readonly dropLateAnswer?: boolean;
}

async function directText(path: string, accept: string, failure: string, signal?: AbortSignal): Promise<Response> {
  let response: Response;
  try {
    response = await fetch(marketDataServiceBase + path, { headers: serviceRequestHeaders(accept), signal });
  } catch (error) {
    if (isAbortError(error)) throw error;
    throw new Error(failure);
  }
  if (!response.ok) throw new Error(failure);
  return response;
}

/** Runs one call and answers its parsed JSON; a parse failure propagates. */
export async function requestServiceJson(call: ServiceCall): Promise<unknown> {
  const { signal } = call;
  if (signal?.aborted) throw abortError("Request cancelled");
  let text: string;
  if (isDesktopBridgeAvailable()) {
    text = await call.desktop();
  } else {
    if (call.directPath === undefined) throw new Error(call.directFailure);
    text = await (await directText(call.directPath, "application/json", call.directFailure, signal)).text();
  }
  if ((call.dropLateAnswer ?? true) && signal?.aborted) throw abortError("Request cancelled");
  return JSON.parse(text);
}

/** An image as a data URL: the desktop command, or a direct request read as a data URL. */
export async function requestServiceImage(desktop: () => Promise<string>, directPath: string, failure: string): Promise<string> {
  if (isDesktopBridgeAvailable()) return desktop();
  const blob = await (await directText(directPath, "image/*", failure)).blob();
  return new Promise<string>((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(new Error(failure));
    reader.readAsDataURL(blob);
  });
}

/** A plain object (not an array), for reading service answers. */
export function asRecord(value: unknown): Record<string, unknown> | undefined {
  return isRecord(value) ? value : undefined;
}

/** A trimmed, non-empty text, else null. */
export function trimmedText(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const t = value.trim();
  return t === "" ? null : t;
}
