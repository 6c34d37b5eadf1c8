// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { addressAcceptLanguage, addressMapUrl, addressSearchUrl, normalizeAddressText, searchAddress } from "./addressSearch";
import { defaultEntityServices, EntityServicesProvider, type EntityServices } from "./services";
import { useAddressLookup } from "./useAddressLookup";

afterEach(cleanup);

describe("searchAddress", () => {
  it("builds the query with its parameters in order and encodes the typed text", () => {
    expect(addressSearchUrl("http://127.0.0.1:9/", "10 rue de l'Église & co")).toBe(
      "http://127.0.0.1:9/search?format=jsonv2&limit=5&addressdetails=1&q=10+rue+de+l%27%C3%89glise+%26+co",
    );
  });

  it("asks for the interface language first", () => {
    expect(addressAcceptLanguage("fr")).toBe("fr-FR,fr;q=0.9,en;q=0.6");
  });

  it("reads the answer and drops entries without a name or finite coordinates", async () => {
    const fetch = vi.fn(async () =>
      new Response(
        JSON.stringify([
          { display_name: "1 Main St", lat: "48.1", lon: "2.5", address: { country_code: "fr" } },
          { display_name: "", lat: "1", lon: "1" },
          { display_name: "Nowhere", lat: "x", lon: "1" },
          { display_name: "No country", lat: "1", lon: "2" },
        ]),
        { status: 200 },
      ),
    );
    const results = await searchAddress("main", "en", undefined, { baseUrl: "http://127.0.0.1:9", fetch: fetch as unknown as typeof globalThis.fetch });
    expect(results).toEqual([
      { displayName: "1 Main St", latitude: 48.1, longitude: 2.5, countryCode: "FR" },
      { displayName: "No country", latitude: 1, longitude: 2, countryCode: "" },
    ]);
    const [, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(init.headers).toMatchObject({ Accept: "application/json", "Accept-Language": "en-US,en;q=0.9,en;q=0.6" });
  });

  it("fails on an error status", async () => {
    const fetch = async () => new Response("", { status: 503 });
    await expect(searchAddress("main", "en", undefined, { baseUrl: "http://x", fetch: fetch as typeof globalThis.fetch })).rejects.toThrow(
      "Address validation service unavailable",
    );
  });

  it("normalises spacing and case", () => {
    expect(normalizeAddressText("  10  Rue\tX ")).toBe("10 rue x");
  });

  it("frames the map around the point", () => {
    expect(addressMapUrl({ latitude: 48, longitude: 2 }, "https://map.test")).toBe(
      "https://map.test/export/embed.html?bbox=1.99%2C47.994%2C2.01%2C48.006&layer=mapnik&marker=48%2C2",
    );
  });
});

function Probe({ onChosen }: { onChosen: (name: string) => void }) {
  const [address, setAddress] = useState("");
  const lookup = useAddressLookup({ address, locale: "en", delayMs: 650, chooseExactMatch: true, onChosen: (s) => onChosen(s.displayName) });
  return (
    <div>
      <input aria-label="address" value={address} onChange={(event) => setAddress(event.target.value)} />
      <span data-testid="status">{lookup.status}</span>
      <span data-testid="count">{lookup.suggestions.length}</span>
      <span data-testid="selected">{lookup.selected?.displayName ?? ""}</span>
    </div>
  );
}

describe("useAddressLookup", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function setup(answer: () => Promise<{ displayName: string; latitude: number; longitude: number; countryCode: string }[]>) {
    const search = vi.fn((_query: string) => answer());
    const services: EntityServices = { ...defaultEntityServices, searchAddress: search };
    const chosen = vi.fn();
    render(
      <EntityServicesProvider services={services}>
        <Probe onChosen={chosen} />
      </EntityServicesProvider>,
    );
    const type = async (text: string) => {
      const input = screen.getByLabelText("address") as HTMLInputElement;
      const { fireEvent } = await import("@testing-library/react");
      fireEvent.change(input, { target: { value: text } });
    };
    return { search, chosen, type };
  }

  it("sends nothing for three characters and one request 650 ms after the fourth", async () => {
    const { search, type } = setup(async () => [{ displayName: "Rue A", latitude: 1, longitude: 2, countryCode: "FR" }]);
    await type("Rue");
    await act(async () => vi.advanceTimersByTime(2000));
    expect(search).not.toHaveBeenCalled();
    expect(screen.getByTestId("status").textContent).toBe("idle");
    await type("Rue ");
    await type("Rue B");
    await act(async () => vi.advanceTimersByTime(649));
    expect(search).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(search).toHaveBeenCalledTimes(1);
    expect(search.mock.calls[0][0]).toBe("Rue B");
    expect(screen.getByTestId("status").textContent).toBe("ready");
    expect(screen.getByTestId("count").textContent).toBe("1");
  });

  it("chooses at once a result that matches the typed text but for spacing and case", async () => {
    const { chosen, type } = setup(async () => [{ displayName: "10 Rue X, Paris", latitude: 1, longitude: 2, countryCode: "FR" }]);
    await type("10  rue x, paris");
    await act(async () => vi.advanceTimersByTime(650));
    expect(chosen).toHaveBeenCalledWith("10 Rue X, Paris");
    expect(screen.getByTestId("selected").textContent).toBe("10 Rue X, Paris");
    expect(screen.getByTestId("count").textContent).toBe("0");
  });

  it("reports the service as unavailable on failure, and empty without results", async () => {
    let fail = true;
    const { type } = setup(async () => {
      if (fail) throw new Error("down");
      return [];
    });
    await type("Some street");
    await act(async () => vi.advanceTimersByTime(650));
    expect(screen.getByTestId("status").textContent).toBe("unavailable");
    fail = false;
    await type("Some street 2");
    await act(async () => vi.advanceTimersByTime(650));
    expect(screen.getByTestId("status").textContent).toBe("empty");
  });
});
