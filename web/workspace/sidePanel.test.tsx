// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Check } from "./portfolioChecks";
import {
  appliedSidePanelWidth,
  firstCheckFor,
  noSessionCurrencyPairs,
  rememberSessionCurrencyPairs,
  shownSidePanelTab,
  sidePanelWidthForKey,
} from "./sidePanel";
import { WorkspaceSidePanel } from "./WorkspaceSidePanel";

afterEach(cleanup);

describe("side panel width", () => {
  it.each([
    ["stored 720 in a 900 px window", 720, 900, 450],
    ["stored 720 in a wide window", 720, 1920, 720],
    ["never under 320, even in a narrow window", 420, 500, 320],
    ["not a number gives 420", "wide", 1920, 420],
    ["rounded into 320..720", 1000.4, 2400, 720],
    ["below the minimum", 100, 1920, 320],
  ] as const)("%s", (_name, stored, windowWidth, expected) => {
    expect(appliedSidePanelWidth(stored, windowWidth)).toBe(expected);
  });

  it.each([
    ["ArrowLeft", 420, 440],
    ["ArrowRight", 420, 400],
    ["ArrowLeft", 710, 720],
    ["ArrowRight", 330, 320],
    ["Home", 500, 320],
    ["End", 500, 720],
    ["Enter", 500, undefined],
  ] as const)("%s from %i gives %s", (key, width, expected) => {
    expect(sidePanelWidthForKey(key, width)).toBe(expected);
  });
});

describe("shown tab", () => {
  it.each([
    [true, "checks", true, "checks"],
    [true, "assistant", true, "assistant"],
    [false, "checks", true, "assistant"],
    [true, "assistant", false, "checks"],
    [false, "assistant", false, "checks"],
  ] as const)("checks open %s, active %s, assistant %s: %s", (checksOpen, active, assistant, expected) => {
    expect(shownSidePanelTab(checksOpen, active, assistant)).toBe(expected);
  });
});

describe("pairs reported for the open document", () => {
  it("replaces a known pair by its key, keeps the state when nothing changes, and restarts for another document", () => {
    const first = rememberSessionCurrencyPairs(noSessionCurrencyPairs, "/a.nestkeep", [{ from: "USD", to: "EUR" }]);
    expect(first.pairs).toEqual([{ from: "USD", to: "EUR" }]);
    expect(rememberSessionCurrencyPairs(first, "/a.nestkeep", [{ from: "USD", to: "EUR" }])).toBe(first);
    const replaced = rememberSessionCurrencyPairs(first, "/a.nestkeep", [{ from: "usd", to: "eur" }, { from: "GBP", to: "EUR" }]);
    expect(replaced.pairs).toEqual([{ from: "usd", to: "eur" }, { from: "GBP", to: "EUR" }]);
    const other = rememberSessionCurrencyPairs(replaced, "/b.nestkeep", [{ from: "CHF", to: "EUR" }]);
    expect(other).toEqual({ documentKey: "/b.nestkeep", pairs: [{ from: "CHF", to: "EUR" }] });
  });
});

describe("checks targets", () => {
  const check = (id: string, kind: Check["kind"], accountIds: string[]): Check =>
    ({ id, kind, severity: kind === "currency" ? "error" : "warning", affected: [], impacts: [], accountIds, signature: id }) as Check;
  const list = [check("currency:EUR_USD", "currency", []), check("currency:CHF_EUR", "currency", ["acc-b"]), check("transfer-cycle:acc-b", "transfer-cycle", ["acc-b"])];
  it.each([
    [{ kind: "currency" }, "currency:EUR_USD"],
    [{ kind: "currency", accountId: "acc-b" }, "currency:CHF_EUR"],
    [{ kind: "transfer-cycle", accountId: "acc-b" }, "transfer-cycle:acc-b"],
    [{ accountId: "acc-z" }, undefined],
    [{}, undefined],
  ] as const)("%j focuses %s", (target, expected) => {
    expect(firstCheckFor(list, target)).toBe(expected);
  });
});

describe("WorkspaceSidePanel", () => {
  const panel = (overrides: Partial<Parameters<typeof WorkspaceSidePanel>[0]> = {}) => {
    const props = {
      locale: "en" as const,
      checksOpen: true,
      assistantOpen: true,
      active: "checks" as const,
      onSelect: vi.fn(),
      onClose: vi.fn(),
      width: 420,
      onWidthChange: vi.fn(),
      content: { checks: <p>checks content</p>, assistant: <p>assistant content</p>, assistantTitle: "Local AI assistant" },
      ...overrides,
    };
    render(<WorkspaceSidePanel {...props} />);
    return props;
  };

  it("orders the tabs assistant then checks, names the shown tab on its close button and moves with the arrows, wrapping", () => {
    const props = panel();
    const tabs = screen.getAllByRole("tab");
    expect(tabs.map((tab) => tab.textContent)).toEqual(["Local AI assistant", "Checks"]);
    expect(screen.getByRole("button", { name: "Close Checks" })).toBeTruthy();
    fireEvent.keyDown(tabs[1]!, { key: "ArrowRight" });
    expect(props.onSelect).toHaveBeenLastCalledWith("assistant");
    fireEvent.keyDown(tabs[0]!, { key: "ArrowLeft" });
    expect(props.onSelect).toHaveBeenLastCalledWith("checks");
    fireEvent.keyDown(tabs[1]!, { key: "Home" });
    expect(props.onSelect).toHaveBeenLastCalledWith("assistant");
    fireEvent.click(screen.getByRole("button", { name: "Close Checks" }));
    expect(props.onClose).toHaveBeenCalledWith("checks");
  });

  it("is hidden when neither tab is open, and shows no assistant tab without its content", () => {
    const { container } = render(
      <WorkspaceSidePanel
        locale="en"
        checksOpen={false}
        assistantOpen={false}
        active="checks"
        onSelect={() => undefined}
        onClose={() => undefined}
        width={420}
        onWidthChange={() => undefined}
        content={{ checks: null }}
      />,
    );
    expect(container.querySelector(".shared-workspace-panel.is-hidden")).not.toBeNull();
    cleanup();
    panel({ assistantOpen: true, content: { checks: <p>c</p> } });
    expect(screen.getAllByRole("tab").map((tab) => tab.textContent)).toEqual(["Checks"]);
  });

  it("keeps a hidden assistant mounted, so its conversation survives hiding and showing it again", () => {
    let mounts = 0;
    function Conversation() {
      const [id] = useState(() => ++mounts);
      return <p>conversation {id}</p>;
    }
    const props = { ...panel({ assistantOpen: true, content: { checks: <p>c</p>, assistant: <Conversation />, assistantTitle: "Local AI assistant" } }) };
    cleanup();
    const { rerender } = render(<WorkspaceSidePanel {...props} />);
    const before = mounts;
    rerender(<WorkspaceSidePanel {...props} assistantOpen={false} />);
    expect(screen.queryByRole("tab", { name: "Local AI assistant" })).toBeNull();
    rerender(<WorkspaceSidePanel {...props} assistantOpen />);
    expect(screen.getByText(`conversation ${before}`)).toBeTruthy();
    expect(mounts).toBe(before);
  });

  it("resizes with the keys at once and stores on key release; a double click restores 420", () => {
    const props = panel();
    const handle = screen.getByRole("separator", { name: "Resize side panel" });
    fireEvent.keyDown(handle, { key: "ArrowLeft" });
    fireEvent.keyDown(handle, { key: "ArrowLeft" });
    expect(props.onWidthChange).toHaveBeenLastCalledWith(460, false);
    fireEvent.keyUp(handle, { key: "ArrowLeft" });
    expect(props.onWidthChange).toHaveBeenLastCalledWith(460, true);
    fireEvent.doubleClick(handle);
    expect(props.onWidthChange).toHaveBeenLastCalledWith(420, true);
  });

  it("drags only in windows wider than 1180 px: width = start + start x - current x, stored on release", () => {
    const props = panel();
    const handle = screen.getByRole("separator");
    Object.defineProperty(window, "innerWidth", { configurable: true, value: 1000 });
    fireEvent.pointerDown(handle, { button: 0, clientX: 800, pointerId: 1 });
    fireEvent.pointerMove(handle, { clientX: 700, pointerId: 1 });
    expect(props.onWidthChange).not.toHaveBeenCalled();
    Object.defineProperty(window, "innerWidth", { configurable: true, value: 1600 });
    fireEvent.pointerDown(handle, { button: 0, clientX: 1200, pointerId: 1 });
    fireEvent.pointerMove(handle, { clientX: 1100, pointerId: 1 });
    expect(props.onWidthChange).toHaveBeenLastCalledWith(520, false);
    fireEvent.pointerUp(handle, { clientX: 1100, pointerId: 1 });
    expect(props.onWidthChange).toHaveBeenLastCalledWith(520, true);
  });
});
