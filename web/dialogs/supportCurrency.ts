// A new entity follows the currency of the support chosen for it, until the
// user picks a currency by hand or a lookup supplies one.

import { useCallback, useRef, type Dispatch, type SetStateAction } from "react";
import type { Support } from "../document/types";

/** Exactly three letters after trimming, in any case. */
export function isCurrencyCode(text: unknown): text is string {
  return typeof text === "string" && /^[A-Za-z]{3}$/.test(text.trim());
}

/** The currency of the support `supportId` when it is a code, else `fallback`; trimmed and upper-cased. */
export function supportCurrencyFor(
  supportId: string,
  supports: readonly Pick<Support, "id" | "currency">[],
  fallback: string,
): string {
  const currency = supports.find((support) => support.id === supportId)?.currency;
  return (isCurrencyCode(currency) ? currency : String(fallback ?? "")).trim().toUpperCase();
}

export interface SupportCurrencyDraft {
  readonly supportId: string;
  readonly currency: string;
}

export interface SupportCurrencySyncOptions<D extends SupportCurrencyDraft> {
  readonly isNew: boolean;
  readonly supports: readonly Pick<Support, "id" | "currency">[];
  readonly primaryCurrency: string;
  readonly setDraft: Dispatch<SetStateAction<D>>;
}

export interface SupportCurrencySync {
  readonly changeSupport: (supportId: string) => void;
  readonly changeCurrency: (code: string) => void;
  readonly lockCurrencyFromLookup: (code: string | undefined) => void;
}

export function useSupportCurrencySync<D extends SupportCurrencyDraft>({
  isNew,
  supports,
  primaryCurrency,
  setDraft,
}: SupportCurrencySyncOptions<D>): SupportCurrencySync {
  // Set once when the dialog opens; once off it never comes back on.
  const followsSupport = useRef(isNew);
  const supportsRef = useRef(supports);
  supportsRef.current = supports;
  const primaryRef = useRef(primaryCurrency);
  primaryRef.current = primaryCurrency;

  const changeSupport = useCallback(
    (supportId: string) => {
      if (followsSupport.current) {
        const currency = supportCurrencyFor(supportId, supportsRef.current, primaryRef.current);
        setDraft((draft) => ({ ...draft, supportId, currency }));
      } else {
        setDraft((draft) => ({ ...draft, supportId }));
      }
    },
    [setDraft],
  );

  const changeCurrency = useCallback(
    (code: string) => {
      followsSupport.current = false;
      setDraft((draft) => ({ ...draft, currency: code }));
    },
    [setDraft],
  );

  const lockCurrencyFromLookup = useCallback((code: string | undefined) => {
    if (isCurrencyCode(code)) followsSupport.current = false;
  }, []);

  return { changeSupport, changeCurrency, lockCurrencyFromLookup };
}
