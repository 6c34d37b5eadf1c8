// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { useSupportCurrencySync } from "./supportCurrency";

afterEach(cleanup);

const supports = [
  { id: "chf", currency: "CHF" },
  { id: "usd", currency: "usd" },
  { id: "bad", currency: "EURO" },
];

function useDraft(isNew: boolean) {
  const [draft, setDraft] = useState({ supportId: "", currency: "EUR", name: "kept" });
  const sync = useSupportCurrencySync({ isNew, supports, primaryCurrency: "EUR", setDraft });
  return { draft, sync };
}

describe("useSupportCurrencySync", () => {
  it("makes a new entity follow its support's currency", () => {
    const { result } = renderHook(() => useDraft(true));
    act(() => result.current.sync.changeSupport("chf"));
    expect(result.current.draft).toEqual({ supportId: "chf", currency: "CHF", name: "kept" });
    act(() => result.current.sync.changeSupport("bad"));
    expect(result.current.draft.currency).toBe("EUR");
  });

  it("keeps a hand-chosen currency for good", () => {
    const { result } = renderHook(() => useDraft(true));
    act(() => result.current.sync.changeCurrency("JPY"));
    act(() => result.current.sync.changeSupport("chf"));
    expect(result.current.draft).toMatchObject({ supportId: "chf", currency: "JPY" });
  });

  it("never changes the currency of an existing entity", () => {
    const { result } = renderHook(() => useDraft(false));
    act(() => result.current.sync.changeSupport("usd"));
    expect(result.current.draft).toMatchObject({ supportId: "usd", currency: "EUR" });
  });

  it("stops following after a lookup that gave a currency, not after one that did not", () => {
    const { result } = renderHook(() => useDraft(true));
    act(() => result.current.sync.lockCurrencyFromLookup(undefined));
    act(() => result.current.sync.lockCurrencyFromLookup("dollars"));
    act(() => result.current.sync.changeSupport("usd"));
    expect(result.current.draft.currency).toBe("USD");
    act(() => result.current.sync.lockCurrencyFromLookup("gbp"));
    act(() => result.current.sync.changeSupport("chf"));
    expect(result.current.draft.currency).toBe("USD");
  });
});
