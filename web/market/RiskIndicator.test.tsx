// @vitest-environment jsdom
import { act } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, it, vi } from "vitest";
import { RiskIndicator, riskColor, riskLabelKey } from "./RiskIndicator";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let container: HTMLDivElement;
afterEach(() => container?.remove());

function render(node: React.ReactNode) {
  container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  act(() => root.render(node));
  return root;
}

describe("RiskIndicator", () => {
  it.each([
    [-3, "risk.unknown", "#a0a8a2"],
    [0, "risk.unknown", "#a0a8a2"],
    [1.9, "risk.veryLow", "#2E7D32"],
    [2, "risk.low", "#4CAF50"],
    [3, "risk.moderate", "#8BC34A"],
    [4, "risk.medium", "#FBC02D"],
    [5, "risk.high", "#FB8C00"],
    [6, "risk.veryHigh", "#F4511E"],
    [7, "risk.maximum", "#D32F2F"],
    [9.7, "risk.maximum", "#D32F2F"],
    [Number.NaN, "risk.unknown", "#a0a8a2"],
  ])("value %s is %s in %s", (value, key, color) => {
    expect(riskLabelKey(value)).toBe(key);
    expect(riskColor(value)).toBe(color);
  });

  it("marks the level's square and clears it when pressed again", () => {
    const onChange = vi.fn();
    render(<RiskIndicator locale="en" value={9.7} interactive onChange={onChange} />);
    const group = container.querySelector(".risk-stars.interactive") as HTMLElement;
    expect(group.getAttribute("aria-label")).toBe("Maximum");
    expect(group.style.getPropertyValue("--risk-color")).toBe("#D32F2F");
    const buttons = [...container.querySelectorAll("button")];
    expect(buttons.map((b) => b.classList.contains("selected"))).toEqual([false, false, false, false, false, false, true]);
    expect(buttons[2].getAttribute("aria-label")).toBe("3/7 - Moderate");
    act(() => buttons[6].click());
    act(() => buttons[2].click());
    expect(onChange.mock.calls).toEqual([[0], [3]]);
  });

  it("is a row of decorative squares when not interactive", () => {
    render(<RiskIndicator locale="fr" value={2} />);
    expect(container.querySelectorAll("button")).toHaveLength(0);
    expect([...container.querySelectorAll("span.risk-square")].map((s) => s.className)).toEqual([
      "risk-square",
      "risk-square selected",
      "risk-square",
      "risk-square",
      "risk-square",
      "risk-square",
      "risk-square",
    ]);
  });
});
