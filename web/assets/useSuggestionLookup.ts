// The suggestion lookups of the listed-asset dialogs: a lookup starts only
// once the user typed in its field (since opening or since the last pick),
// waits for a pause, and drops the answers of a run that a newer keystroke
// cancelled. Thumbnails belong to the run that started them.

import { useCallback, useEffect, useState } from "react";
import { isAbortError, type LookupStatus } from "./addressSearch";

export interface SuggestionLookupOptions<T> {
  /** The query as the family builds it (trimmed, maybe upper case). */
  readonly query: string;
  readonly minLength: number;
  readonly delayMs: number;
  readonly search: (query: string, signal: AbortSignal) => Promise<readonly T[]>;
  /** Other values whose change restarts the search (the crypto currency, the language). */
  readonly restartKey?: string;
}

export interface SuggestionLookup<T> {
  readonly active: boolean;
  readonly status: LookupStatus;
  readonly suggestions: readonly T[];
  /** Call on each keystroke in the lookup's field. */
  readonly onTyped: () => void;
  /** After a pick: clear, idle, and wait for the next keystroke. */
  readonly stop: () => void;
}

export function useSuggestionLookup<T>({ query, minLength, delayMs, search, restartKey = "" }: SuggestionLookupOptions<T>): SuggestionLookup<T> {
  const [active, setActive] = useState(false);
  const [status, setStatus] = useState<LookupStatus>("idle");
  const [suggestions, setSuggestions] = useState<readonly T[]>([]);
  const effective = active ? query : "";

  useEffect(() => {
    setSuggestions([]);
    if (effective.length < minLength) {
      setStatus("idle");
      return;
    }
    const controller = new AbortController();
    const timer = setTimeout(() => {
      setStatus("searching");
      search(effective, controller.signal).then(
        (results) => {
          if (controller.signal.aborted) return;
          setSuggestions(results);
          setStatus(results.length > 0 ? "ready" : "empty");
        },
        (error: unknown) => {
          if (controller.signal.aborted || isAbortError(error)) return;
          setSuggestions([]);
          setStatus("unavailable");
        },
      );
    }, delayMs);
    return () => {
      clearTimeout(timer);
      controller.abort();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [effective, minLength, delayMs, restartKey]);

  const onTyped = useCallback(() => setActive(true), []);
  const stop = useCallback(() => {
    setActive(false);
    setSuggestions([]);
    setStatus("idle");
  }, []);
  return { active, status, suggestions, onTyped, stop };
}

/**
 * Loads a picture per suggestion, `concurrency` at a time, in list order
 * (Infinity: all at once). A failed picture is simply missing. A new list
 * cancels the loads of the previous one.
 */
export function useThumbnails<T>(
  suggestions: readonly T[],
  keyOf: (entry: T) => string,
  load: (entry: T) => Promise<string | undefined>,
  concurrency: number,
): Readonly<Record<string, string>> {
  const [images, setImages] = useState<Readonly<Record<string, string>>>({});
  useEffect(() => {
    setImages({});
    if (suggestions.length === 0) return;
    let cancelled = false;
    const queue = [...suggestions];
    const worker = async () => {
      while (!cancelled) {
        const entry = queue.shift();
        if (entry === undefined) return;
        try {
          const image = await load(entry);
          if (!cancelled && image !== undefined) setImages((current) => ({ ...current, [keyOf(entry)]: image }));
        } catch {
          // A picture that fails is simply missing.
        }
      }
    };
    const workers = Math.min(suggestions.length, Number.isFinite(concurrency) ? concurrency : suggestions.length);
    for (let index = 0; index < workers; index += 1) void worker();
    return () => {
      cancelled = true;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [suggestions]);
  return images;
}
