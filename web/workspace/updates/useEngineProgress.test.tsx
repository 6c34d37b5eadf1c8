// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { engineProgressIntervalMs, engineProgressText, useEngineProgress } from "./useEngineProgress";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the engine's progress during an analysis", () => {
  it.each([
    ["en", { active: true, promptTokens: 3200, promptTokensProcessed: 1200, completionTokens: 0 }, "Tokens read: 1,200 / 3,200 · written: 0"],
    ["de", { active: true, promptTokens: 3200, promptTokensProcessed: 3200, completionTokens: 48 }, "Gelesene Tokens: 3.200 / 3.200 · geschrieben: 48"],
    ["en", { active: false }, ""],
    ["en", { active: true, promptTokens: 0 }, ""],
  ] as const)("%s %j reads %j", (locale, progress, expected) => {
    expect(engineProgressText(locale, progress)).toBe(expected);
  });

  it("reads the counts every second while active, keeps the last between requests, and stops reading when the analysis ends", async () => {
    vi.useFakeTimers();
    const answers = [
      { active: true, promptTokens: 3200, promptTokensProcessed: 800, completionTokens: 0 },
      { active: true, promptTokens: 3200, promptTokensProcessed: 3200, completionTokens: 12 },
      { active: false },
    ];
    const read = vi.fn(async () => answers.shift() ?? { active: false });
    const { result, rerender } = renderHook(({ active }) => useEngineProgress(active, "en", read), { initialProps: { active: true } });
    await act(async () => undefined);
    expect(result.current).toBe("Tokens read: 800 / 3,200 · written: 0");
    await act(async () => vi.advanceTimersByTime(engineProgressIntervalMs));
    expect(result.current).toBe("Tokens read: 3,200 / 3,200 · written: 12");
    await act(async () => vi.advanceTimersByTime(engineProgressIntervalMs));
    expect(result.current).toBe("Tokens read: 3,200 / 3,200 · written: 12");
    rerender({ active: false });
    const calls = read.mock.calls.length;
    await act(async () => vi.advanceTimersByTime(5 * engineProgressIntervalMs));
    expect(read.mock.calls.length).toBe(calls);
    expect(result.current).toBe("");
  });
});
