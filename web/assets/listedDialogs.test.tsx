// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createCryptoAsset, createPreciousMetalAsset, createScpiAsset, createSecuritiesAsset, createVoreviDocument } from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { CryptoDialog } from "./CryptoDialog";
import { PreciousMetalDialog } from "./PreciousMetalDialog";
import { ScpiDialog } from "./ScpiDialog";
import { SecuritiesDialog } from "./SecuritiesDialog";
import { defaultEntityServices, EntityServicesProvider, offlineMarketClients, type MarketLookupClients } from "./services";
import { useThumbnails } from "./useSuggestionLookup";

vi.mock("./pictures", async (importOriginal) => ({
  ...(await importOriginal<typeof import("./pictures")>()),
  // jsdom draws nothing: the reduction hands the picture back as it is.
  resizeImageUrl: async (url: string) => url,
}));

afterEach(cleanup);

const picture = "data:image/png;base64,AAAA";
const document: VoreviDocument = { ...createVoreviDocument("en"), primaryCurrency: "EUR" };

function common(overrides: Partial<MarketLookupClients>) {
  const market = { ...offlineMarketClients, ...overrides };
  const props = {
    isNew: false,
    locale: "en" as const,
    accounts: [],
    selectedSupportId: "",
    onCreateSupport: vi.fn(),
    onQuickCreateSupport: vi.fn(),
    onCancel: vi.fn(),
    onDelete: vi.fn(),
    onSave: vi.fn(),
  };
  const wrap = (node: React.ReactNode) => render(<EntityServicesProvider services={{ ...defaultEntityServices, market }}>{node}</EntityServicesProvider>);
  return { market, props, wrap };
}

describe("SecuritiesDialog", () => {
  it("lists the quantity, then the current value, when both are missing; Continue saves as it is", () => {
    const { props, wrap } = common({});
    const asset = { ...createSecuritiesAsset(), quantity: 0, currentValue: 0 };
    wrap(<SecuritiesDialog {...props} asset={asset} document={document} />);
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    const items = screen.getAllByRole("listitem").map((item) => item.textContent);
    expect(items).toEqual(["The quantity is not filled in", "The current value is not filled in"]);
    fireEvent.click(screen.getByRole("button", { name: /Continue/ }));
    expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining({ quantity: 0, currentValue: 0 }));
  });

  it("does not search one character; a pick fills the symbol, name and currency and takes the dividend yield", async () => {
    const search = vi.fn(async () => [{ symbol: "AIR.PA", name: "Airbus", price: 0, currency: "EUR" }]);
    const { props, wrap } = common({ searchMarketInstrumentsWithPrices: search, fetchDividendYield: async () => ({ dividendYield: 3.4 }) });
    const asset = { ...createSecuritiesAsset(), currency: "USD", currentValue: 12, quantity: 1 };
    wrap(<SecuritiesDialog {...props} asset={asset} document={document} />);
    const symbol = screen.getByLabelText("Ticker / symbol");
    fireEvent.change(symbol, { target: { value: "a" } });
    expect(screen.getByText("Enter a ticker to search for the asset.")).toBeTruthy();
    expect((symbol as HTMLInputElement).value).toBe("A");
    await act(async () => new Promise((resolve) => setTimeout(resolve, 800)));
    expect(search).not.toHaveBeenCalled();
    fireEvent.change(symbol, { target: { value: "air" } });
    // Generous waits: the search's pause and the renders take longer on a loaded machine.
    fireEvent.click(await screen.findByRole("button", { name: /Airbus/ }, { timeout: 10_000 }));
    expect(search).toHaveBeenCalledWith("AIR", expect.anything());
    await waitFor(() => expect(screen.queryByRole("button", { name: /Airbus/ })).toBeNull(), { timeout: 10_000 });
    // The yield arrives after the pick; on a loaded machine its render may
    // come after a click that follows at once, so the test waits to see it.
    fireEvent.click(screen.getByRole("button", { name: "Income / yield" }));
    await waitFor(() => expect((screen.getByLabelText("Annual yield") as HTMLInputElement).value).toMatch(/^3[.,]4/), { timeout: 10_000 });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    await waitFor(
      () => expect(props.onSave).toHaveBeenLastCalledWith(expect.objectContaining({ symbol: "AIR.PA", name: "Airbus", currency: "EUR", currentValue: 12, yieldRate: 3.4 })),
      { timeout: 10_000 },
    );
  });

  it("refresh with an empty symbol shows the not-found message without asking the service", () => {
    const fetchMarketPrice = vi.fn();
    const { props, wrap } = common({ fetchMarketPrice });
    wrap(<SecuritiesDialog {...props} asset={{ ...createSecuritiesAsset(), symbol: " " }} document={document} />);
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    fireEvent.click(screen.getByRole("button", { name: "Refresh" }));
    expect(screen.getByText("The ticker was not found or the current value is unavailable.")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Stocks and funds" })).toBeTruthy();
    expect(fetchMarketPrice).not.toHaveBeenCalled();
  });

  it("shows the risk level's text and stores the clicked level", () => {
    const { props, wrap } = common({});
    wrap(<SecuritiesDialog {...props} asset={{ ...createSecuritiesAsset(), riskIndicator: 0, quantity: 1, currentValue: 1 }} document={document} />);
    fireEvent.click(screen.getByRole("button", { name: "5/7 - High" }));
    expect(screen.getByTestId("risk-label").textContent).toBe("High");
    fireEvent.click(screen.getByRole("button", { name: "5/7 - High" }));
    expect(screen.getByTestId("risk-label").textContent).toBe("Unknown");
  });
});

describe("ScpiDialog", () => {
  it("a pick keeps a typed purchase price, takes the withdrawal price, and keeps the currency when the entry has none", async () => {
    const entry = { id: "CORUM", name: "Corum Origin", managementCompany: "Corum", currency: null, sharePrice: 1090, withdrawalPrice: 1004, distributionRate: 6.1 };
    const { props, wrap } = common({ searchScpis: async () => [entry], getScpi: async () => entry, fetchScpiImage: async () => picture });
    const asset = { ...createScpiAsset(), currency: "CHF", purchasePricePerShare: 850, shareCount: 3 };
    wrap(<ScpiDialog {...props} asset={asset} document={document} />);
    fireEvent.change(screen.getByLabelText("Code"), { target: { value: "cor" } });
    fireEvent.click(await screen.findByRole("button", { name: /Corum Origin/ }));
    await waitFor(() => expect(screen.getByRole("img", { name: "SCPI image preview" }).getAttribute("src")).toBe(picture));
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(props.onSave).toHaveBeenCalledWith(
      expect.objectContaining({ code: "CORUM", name: "Corum Origin", currency: "CHF", purchasePricePerShare: 850, resaleValuePerShare: 1004, distributionRate: 6.1 }),
    );
  });
});

describe("CryptoDialog", () => {
  it("without a price the pick shows the message but still takes the picture", async () => {
    const { props, wrap } = common({
      searchCryptocurrencies: async () => [{ id: "bitcoin", symbol: "btc", name: "Bitcoin" }],
      getCryptocurrency: async () => ({ currentPrice: 0, imageId: "1" }),
      fetchCryptoImage: async () => picture,
    });
    wrap(<CryptoDialog {...props} asset={{ ...createCryptoAsset(), currency: "EUR" }} document={document} />);
    fireEvent.change(screen.getByLabelText("Code"), { target: { value: "bit" } });
    fireEvent.click(await screen.findByRole("button", { name: /Bitcoin/ }));
    expect(await screen.findByText("The cryptocurrency was not found or its current value is unavailable.")).toBeTruthy();
    await waitFor(() => expect(screen.getByRole("img", { name: "Cryptocurrency image preview" }).getAttribute("src")).toBe(picture));
    expect((screen.getByLabelText("Symbol") as HTMLInputElement).value).toBe("BTC");
  });
});

describe("PreciousMetalDialog", () => {
  it("keeps the purity within 1000 and the quantity whole", () => {
    const { props, wrap } = common({});
    const asset = { ...createPreciousMetalAsset(), weight: 31.1, quantity: 1 };
    wrap(<PreciousMetalDialog {...props} asset={asset} depositaries={[]} primaryCurrency="EUR" />);
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    const purity = screen.getByLabelText("Purity") as HTMLInputElement;
    fireEvent.focus(purity);
    fireEvent.change(purity, { target: { value: "1200" } });
    expect(purity.value).toBe("1000");
    const quantity = screen.getByLabelText("Quantity") as HTMLInputElement;
    fireEvent.focus(quantity);
    fireEvent.change(quantity, { target: { value: "2.7" } });
    fireEvent.blur(quantity);
    expect(quantity.value).toBe("2");
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining({ purity: 1000, quantity: 2 }));
  });

  it("reads the count as the page's language writes it and does not save one it cannot read", () => {
    window.document.documentElement.lang = "de";
    try {
      const { props, wrap } = common({});
      wrap(<PreciousMetalDialog {...props} asset={{ ...createPreciousMetalAsset(), weight: 31.1, quantity: 1 }} depositaries={[]} primaryCurrency="EUR" />);
      fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
      const quantity = screen.getByLabelText("Quantity") as HTMLInputElement;
      fireEvent.focus(quantity);
      fireEvent.change(quantity, { target: { value: "1.500 Stück" } });
      fireEvent.blur(quantity);
      fireEvent.click(screen.getByRole("button", { name: "Apply" }));
      expect(props.onSave).not.toHaveBeenCalled();
      expect(window.document.activeElement).toBe(quantity);
      fireEvent.change(quantity, { target: { value: "1.500" } });
      fireEvent.blur(quantity);
      expect(quantity.value).toBe("1.500");
      fireEvent.click(screen.getByRole("button", { name: "Apply" }));
      expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining({ quantity: 1500 }));
    } finally {
      window.document.documentElement.lang = "";
    }
  });
});

describe("useThumbnails", () => {
  it("loads at most three pictures at a time, in list order", async () => {
    const started: string[] = [];
    let running = 0;
    let peak = 0;
    const releases: (() => void)[] = [];
    const load = (id: string) =>
      new Promise<string>((resolve) => {
        started.push(id);
        running += 1;
        peak = Math.max(peak, running);
        releases.push(() => {
          running -= 1;
          resolve(picture);
        });
      });
    const ids = ["a", "b", "c", "d", "e", "f", "g", "h"];
    function Probe() {
      const images = useThumbnails(ids, (id) => id, load, 3);
      return <span data-testid="loaded">{Object.keys(images).length}</span>;
    }
    render(<Probe />);
    expect(started).toEqual(["a", "b", "c"]);
    while (releases.length > 0) await act(async () => releases.shift()?.());
    await waitFor(() => expect(screen.getByTestId("loaded").textContent).toBe("8"));
    expect(started).toEqual(ids);
    expect(peak).toBe(3);
  });
});

describe("price refresh of the listed-asset dialogs", () => {
  const scpiEntry = (withdrawalPrice: number | null) => ({
    id: "CORUM",
    name: "Corum Origin",
    managementCompany: "Corum",
    currency: null,
    sharePrice: 1090,
    withdrawalPrice,
    distributionRate: 6.1,
  });
  const dialogs = {
    crypto: {
      render: (props: ReturnType<typeof common>["props"]) => (
        <CryptoDialog {...props} asset={{ ...createCryptoAsset(), code: "bitcoin", quantity: 1, purchasePrice: 1, currentValue: 1 }} document={document} />
      ),
      found: { getCryptocurrencyPrice: async () => 42 },
      notFound: { getCryptocurrencyPrice: async () => 0 },
      failing: { getCryptocurrencyPrice: async () => Promise.reject(new Error("offline")) },
      saved: { currentValue: 42 },
      message: "The cryptocurrency was not found or its current value is unavailable.",
      unavailable: "The cryptocurrency service is temporarily unavailable.",
    },
    scpi: {
      render: (props: ReturnType<typeof common>["props"]) => (
        <ScpiDialog {...props} asset={{ ...createScpiAsset(), code: "CORUM", shareCount: 1, purchasePricePerShare: 1, resaleValuePerShare: 1 }} document={document} />
      ),
      found: { prepareScpiCatalog: async () => {}, getScpi: async () => scpiEntry(42) },
      notFound: { prepareScpiCatalog: async () => {}, getScpi: async () => scpiEntry(null) },
      failing: { prepareScpiCatalog: async () => Promise.reject(new Error("offline")) },
      saved: { resaleValuePerShare: 42 },
      message: "The SCPI code was not found or its resale value is unavailable.",
      unavailable: "The SCPI catalog is temporarily unavailable.",
    },
    securities: {
      render: (props: ReturnType<typeof common>["props"]) => (
        <SecuritiesDialog {...props} asset={{ ...createSecuritiesAsset(), symbol: "AIR.PA", quantity: 1, currentValue: 1 }} document={document} />
      ),
      found: { fetchMarketPrice: async () => ({ value: 42, currency: "" }) },
      notFound: { fetchMarketPrice: async () => ({ value: 0, currency: "" }) },
      failing: { fetchMarketPrice: async () => Promise.reject(new Error("offline")) },
      saved: { currentValue: 42 },
      message: "The ticker was not found or the current value is unavailable.",
      unavailable: "Lookup unavailable offline or service unreachable.",
    },
  } as const;

  const cases = Object.entries(dialogs).flatMap(([name, d]) =>
    (["found", "notFound", "failing"] as const).map((outcome) => ({ name, outcome, d })),
  );

  it.each(cases)("$name: $outcome", async ({ outcome, d }) => {
    const { props, wrap } = common(d[outcome] as Partial<MarketLookupClients>);
    wrap(d.render(props));
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    const button = screen.getByRole("button", { name: /^Refresh/ });
    fireEvent.click(button);
    expect(button.getAttribute("aria-busy")).toBe("true");
    await waitFor(() => expect(button.getAttribute("aria-busy")).toBeNull());
    if (outcome === "found") {
      expect(screen.queryByText(d.message)).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "Apply" }));
      await waitFor(() => expect(props.onSave).toHaveBeenCalledWith(expect.objectContaining(d.saved)));
    } else if (outcome === "notFound") {
      expect(screen.getByText(d.message)).toBeTruthy();
    } else {
      // A request that fails (offline, service unreachable) says so; it does not claim the code is unknown.
      expect(screen.getByText(d.unavailable)).toBeTruthy();
      expect(screen.queryByText(d.message)).toBeNull();
    }
  });

  it("a code the service reports as unknown (its not-found answer) reads as not found", async () => {
    const { props, wrap } = common({ getCryptocurrencyPrice: async () => Promise.reject("OSTREL_RESULT_NOT_FOUND") });
    wrap(dialogs.crypto.render(props));
    fireEvent.click(screen.getByRole("button", { name: "Valuation" }));
    fireEvent.click(screen.getByRole("button", { name: /^Refresh/ }));
    await waitFor(() => expect(screen.getByText(dialogs.crypto.message)).toBeTruthy());
  });
});
