// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { Suspense } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { onDemand, onDemandAtOnce } from "./wiring";

afterEach(cleanup);

function Greeting({ name }: { readonly name: string }) {
  return <p>Hello {name}</p>;
}

describe("onDemand", () => {
  it("shows nothing until the module arrives and loads it once, also when preloaded", async () => {
    let arrive!: () => void;
    const load = vi.fn(() => new Promise<typeof Greeting>((resolve) => (arrive = () => resolve(Greeting))));
    const Lazy = onDemand(load);
    const preloading = Lazy.preload();
    render(
      <Suspense fallback={<p>waiting</p>}>
        <Lazy name="Ann" />
      </Suspense>,
    );
    expect(screen.getByText("waiting")).toBeTruthy();
    await act(async () => {
      arrive();
      await preloading;
    });
    expect(screen.getByText("Hello Ann")).toBeTruthy();
    await Lazy.preload();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("tries a failed load again on the next preload", async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error("offline")).mockResolvedValueOnce(Greeting);
    const Lazy = onDemand(load);
    await expect(Lazy.preload()).rejects.toThrow("offline");
    await expect(Lazy.preload()).resolves.toBeUndefined();
    expect(load).toHaveBeenCalledTimes(2);
  });
});

describe("onDemandAtOnce", () => {
  it("renders in the same render once preloaded, and waits for the module before", async () => {
    const load = vi.fn(() => Promise.resolve(Greeting));
    const AtOnce = onDemandAtOnce(load);
    const first = render(
      <Suspense fallback={<p>waiting</p>}>
        <AtOnce name="Ann" />
      </Suspense>,
    );
    expect(screen.getByText("waiting")).toBeTruthy();
    await act(async () => AtOnce.preload());
    expect(screen.getByText("Hello Ann")).toBeTruthy();
    first.unmount();
    // Loaded: no fallback, the text is there as soon as render returns.
    render(
      <Suspense fallback={<p>waiting</p>}>
        <AtOnce name="Bob" />
      </Suspense>,
    );
    expect(screen.getByText("Hello Bob")).toBeTruthy();
    expect(screen.queryByText("waiting")).toBeNull();
    expect(load).toHaveBeenCalledTimes(1);
  });
});
