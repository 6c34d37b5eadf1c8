// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { isExternalNavigationPending, openExternalUrl, withExternalNavigation } from "./externalUrl";

afterEach(() => vi.unstubAllGlobals());

function deferred() {
  let resolve!: () => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("external links", () => {
  it("stays pending until every overlapping opening has settled, failures included", async () => {
    const first = deferred();
    const second = deferred();
    const a = withExternalNavigation(() => first.promise);
    const b = withExternalNavigation(() => second.promise).catch(() => "failed");
    expect(isExternalNavigationPending()).toBe(true);
    second.reject("External URL must use HTTPS");
    expect(await b).toBe("failed");
    expect(isExternalNavigationPending()).toBe(true);
    first.resolve();
    await a;
    expect(isExternalNavigationPending()).toBe(false);
  });

  it("goes through the desktop opener and passes its refusal on", async () => {
    const calls: unknown[] = [];
    vi.stubGlobal("__NESTKEEP_BRIDGE__", {
      invoke: async (cmd: string, args: { url: string }) => {
        calls.push([cmd, args]);
        if (!args.url.startsWith("https:")) throw "External URL must use HTTPS";
        return null;
      },
      setEventSink: () => undefined,
    });
    await openExternalUrl("https://example.org/help");
    await expect(openExternalUrl("http://example.org")).rejects.toBe("External URL must use HTTPS");
    expect(isExternalNavigationPending()).toBe(false);
    expect(calls).toEqual([
      ["open_external_url", { url: "https://example.org/help" }],
      ["open_external_url", { url: "http://example.org" }],
    ]);
  });

  it("opens a new browsing context without the desktop bridge", async () => {
    const open = vi.fn();
    vi.stubGlobal("open", open);
    await openExternalUrl("https://example.org");
    expect(open).toHaveBeenCalledWith("https://example.org", "_blank", "noopener,noreferrer");
  });
});
