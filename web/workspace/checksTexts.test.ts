// The checks command's texts: the ribbon's summary and the compact menu's label.
import { describe, expect, it } from "vitest";
import { checksCompactLabel, checksStateOf, checksSummary } from "./checksTexts";

describe("checks command texts", () => {
  it.each([
    [[], 0, "Checks — 0 active, 0 unread — No active issues", "Checks · 0 unread"],
    [["error", "warning"], 1, "Checks — 2 active, 1 unread — Calculation error", "Checks · 1 unread · Calculation error"],
    [["warning"], 0, "Checks — 1 active, 0 unread — Warning", "Checks · 0 unread · Warning"],
  ] as const)("%j with %i unread", (severities, unread, summary, compact) => {
    const state = checksStateOf(severities);
    expect(checksSummary("en", severities.length, unread, state)).toBe(summary);
    expect(checksCompactLabel("en", unread, state)).toBe(compact);
  });
});
