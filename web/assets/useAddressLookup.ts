// The address search of an address field: waits for a pause in typing, then
// asks the search service; a newer edit cancels the pending wait and request.

import { useCallback, useEffect, useState } from "react";
import type { Locale } from "../i18n/locales";
import { isAbortError, normalizeAddressText, type AddressSuggestion, type LookupStatus } from "./addressSearch";
import { useEntityServices } from "./services";

export const addressMinimumLength = 4;

export interface AddressLookupOptions {
  readonly address: string;
  readonly locale: Locale;
  readonly delayMs: number;
  /** Choose at once a result whose normalised text equals the typed address. */
  readonly chooseExactMatch: boolean;
  /** Called when a suggestion is chosen (by the user or as the exact match). */
  readonly onChosen: (suggestion: AddressSuggestion, byUser: boolean) => void;
}

export interface AddressLookup {
  readonly status: LookupStatus;
  readonly suggestions: readonly AddressSuggestion[];
  readonly selected: AddressSuggestion | null;
  /** Call on every edit of the address field: drops the chosen suggestion. */
  readonly onAddressEdited: () => void;
  readonly choose: (suggestion: AddressSuggestion) => void;
}

export function useAddressLookup({ address, locale, delayMs, chooseExactMatch, onChosen }: AddressLookupOptions): AddressLookup {
  const { searchAddress } = useEntityServices();
  const [status, setStatus] = useState<LookupStatus>("idle");
  const [suggestions, setSuggestions] = useState<readonly AddressSuggestion[]>([]);
  const [selected, setSelected] = useState<AddressSuggestion | null>(null);
  const query = address.trim();

  useEffect(() => {
    if (query === "") {
      setStatus("idle");
      setSuggestions([]);
      return;
    }
    // A chosen suggestion whose text is the address: nothing more to look up.
    if (selected !== null && selected.displayName === query) return;
    if (query.length < addressMinimumLength) {
      setStatus("idle");
      setSuggestions([]);
      return;
    }
    const controller = new AbortController();
    const timer = setTimeout(() => {
      setStatus("searching");
      searchAddress(query, locale, controller.signal).then(
        (results) => {
          if (controller.signal.aborted) return;
          const typed = normalizeAddressText(query);
          const exact = chooseExactMatch ? results.find((result) => normalizeAddressText(result.displayName) === typed) : undefined;
          if (exact !== undefined) {
            setSelected(exact);
            setSuggestions([]);
            setStatus("ready");
            onChosen(exact, false);
            return;
          }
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
    // onChosen is read at answer time; a new function identity must not restart the search.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [query, selected, locale, delayMs, chooseExactMatch, searchAddress]);

  const onAddressEdited = useCallback(() => setSelected(null), []);
  const choose = useCallback(
    (suggestion: AddressSuggestion) => {
      setSelected(suggestion);
      setSuggestions([]);
      setStatus("ready");
      onChosen(suggestion, true);
    },
    [onChosen],
  );
  return { status, suggestions, selected, onAddressEdited, choose };
}
