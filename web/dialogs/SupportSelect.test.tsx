// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createSupport } from "../document/factories";
import { deepFreeze } from "../document/testHelpers";
import type { Support } from "../document/types";
import { SupportSelect, type SupportSelectProps } from "./SupportSelect";

beforeEach(() => {
  vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => {
    callback(0);
    return 0;
  });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const supports: Support[] = deepFreeze([{ ...createSupport("EUR"), id: "s1", name: "Épargne", nature: "bank_account", depositaryId: "" }]);

function open(props: Partial<SupportSelectProps>, query: string) {
  render(<SupportSelect label="Support" value="" supports={supports} depositaries={[]} locale="en" onChange={() => undefined} {...props} />);
  fireEvent.click(screen.getByRole("button", { name: /^Support/ }));
  fireEvent.change(screen.getByRole("combobox", { name: "Search supports" }), { target: { value: query } });
}

const actionNames = () => Array.from(document.querySelectorAll(".picker-actions button")).map((button) => button.textContent);

describe("SupportSelect", () => {
  it.each([
    // A name already taken, up to case and accents: only the full creation is offered.
    ["epargne", ["Create a new support"]],
    [" EPARGNE ", ["Create a new support"]],
    ["", ["Create a new support"]],
    [" Livret A ", ["Create a new support", "Create “Livret A”"]],
  ])("with the query %j offers %j", (query, expected) => {
    open({ onCreate: () => undefined, onQuickCreate: () => undefined }, query);
    expect(actionNames()).toEqual(expected);
  });

  it("creates without the query, and quick-creates with the query trimmed", () => {
    const onCreate = vi.fn();
    const onQuickCreate = vi.fn();
    open({ onCreate, onQuickCreate }, " Livret A ");
    fireEvent.click(screen.getByRole("button", { name: "Create a new support" }));
    expect(onCreate).toHaveBeenCalledTimes(1);
    expect(onCreate.mock.calls[0]).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: /^Support/ }));
    fireEvent.change(screen.getByRole("combobox", { name: "Search supports" }), { target: { value: " Livret A " } });
    fireEvent.click(screen.getByRole("button", { name: "Create “Livret A”" }));
    expect(onQuickCreate).toHaveBeenCalledWith("Livret A");
  });

  it("offers no action where the dialog allows no creation", () => {
    open({}, "Livret A");
    expect(actionNames()).toEqual([]);
  });
});
