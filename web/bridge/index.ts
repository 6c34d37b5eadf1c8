// Page side of the command bridge. Both hosts (the desktop window and the
// test bridge host) install `window.__NESTKEEP_BRIDGE__` before the page's
// modules run; this module wraps it for the rest of the UI.

import type { BridgeCallName, CallArgList, CallResult } from "./commands";

export type * from "./commands";
export type * from "./localAiTypes";
export type * from "./marketTypes";

export type EventHandler<T = unknown> = (payload: T) => void;
export type Unlisten = () => void;

interface HostTransport {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
  // Called once by this module; the host then delivers every event here.
  setEventSink(sink: (event: string, payload: unknown) => void): void;
  // Desktop window only: while on, the window's close request is delivered
  // as the event "nestkeep://close-requested" instead of closing the window.
  setCloseInterception?(on: boolean): unknown;
}

declare global {
  interface Window {
    __NESTKEEP_BRIDGE__?: HostTransport;
  }
}

function transport(): HostTransport | undefined {
  return typeof window === "undefined" ? undefined : window.__NESTKEEP_BRIDGE__;
}

/** True when the page runs inside a host that answers commands. */
export function isDesktopHost(): boolean {
  return transport() !== undefined;
}

/**
 * Calls a back-end command (or an operation of the window, a name with a
 * colon). Resolves with its result; rejects with the error value the back end
 * sent (a string for every command error). Arguments and result are typed by
 * `Commands` in ./commands.
 */
export function invoke<K extends BridgeCallName>(cmd: K, ...[args]: CallArgList<K>): Promise<CallResult<K>> {
  const host = transport();
  if (!host) return Promise.reject("Nestkeep desktop host is unavailable");
  return host.invoke(cmd, (args ?? {}) as Record<string, unknown>) as Promise<CallResult<K>>;
}

// An error code: words joined by underscores, all upper case
// ("VOREVI_DECRYPTION_FAILED") or all lower case ("invalid_port_mode").
const errorCodePattern = /^(?:[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+|[a-z][a-z0-9]*(?:_[a-z0-9]+)+)$/;

/**
 * The error code of a rejected call: the rejection text when it is a code
 * (as "VOREVI_DECRYPTION_FAILED", "NOT_IMPLEMENTED" or "invalid_port"), or the code that opens
 * it before ": " ("CODE: detail"); undefined for any other error. Read codes
 * with this helper, never by searching the message text.
 */
export function commandErrorCode(error: unknown): string | undefined {
  if (typeof error !== "string") return undefined;
  const separator = error.indexOf(": ");
  const head = separator === -1 ? error : error.slice(0, separator);
  return errorCodePattern.test(head) ? head : undefined;
}

/**
 * Asks the host to hand the window's close request to the page (event
 * "nestkeep://close-requested") instead of closing the window, or to stop
 * doing so. Resolves once the host has taken the change; hosts without a
 * window of their own take it as a no-op.
 */
export async function setCloseInterception(on: boolean): Promise<void> {
  const host = transport();
  if (!host || typeof host.setCloseInterception !== "function") return;
  await host.setCloseInterception(on);
}

const listeners = new Map<string, Set<EventHandler>>();
// Events that arrived before anyone listened; delivered to the first listener.
const pending = new Map<string, unknown[]>();
let sinkInstalled = false;

function deliver(event: string, payload: unknown): void {
  const set = listeners.get(event);
  if (set && set.size > 0) {
    for (const handler of [...set]) {
      try {
        handler(payload);
      } catch (error) {
        console.error(`listener of ${event} failed`, error);
      }
    }
    return;
  }
  const queue = pending.get(event) ?? [];
  queue.push(payload);
  pending.set(event, queue);
}

function ensureSink(): void {
  if (sinkInstalled) return;
  const host = transport();
  if (!host) return;
  sinkInstalled = true;
  host.setEventSink(deliver);
}

/** Listens to a back-end event; answers the function that stops listening. */
export function listen<T = unknown>(event: string, handler: EventHandler<T>): Unlisten {
  ensureSink();
  let set = listeners.get(event);
  if (!set) {
    set = new Set();
    listeners.set(event, set);
  }
  const h = handler as EventHandler;
  set.add(h);
  const queued = pending.get(event);
  if (queued) {
    pending.delete(event);
    for (const payload of queued) deliver(event, payload);
  }
  return () => {
    listeners.get(event)?.delete(h);
  };
}

/** Installs the event sink early so that no event is dropped before the first listen. */
export function startBridge(): void {
  ensureSink();
}

/** For tests: forget listeners and queued events. */
export function resetBridgeForTests(): void {
  listeners.clear();
  pending.clear();
  sinkInstalled = false;
}
