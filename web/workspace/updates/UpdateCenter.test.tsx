// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultLocalAiSettings } from "../../app/settings";
import type { UpdateSchedule, VoreviDocument } from "../../document/types";
import { portfolio, supportSchedule } from "../../imports/testFixtures";
import { UpdateCenter, type UpdateCenterProps } from "./UpdateCenter";

afterEach(cleanup);

const today = "2026-03-10";
const own = (id: string, family: "securities" | "savings", method: UpdateSchedule["method"], nextOccurrence = "2026-03-01"): UpdateSchedule => ({
  ...supportSchedule,
  id: `sch-${id}`,
  target: { kind: "asset", family, id },
  targetName: id,
  anchorDate: nextOccurrence,
  nextOccurrence,
  method,
});

let rendered: ReturnType<typeof render>;

function renderCentre(document: VoreviDocument, patch: Partial<UpdateCenterProps> = {}) {
  const props: UpdateCenterProps = {
    document,
    latestDocument: () => document,
    locale: "en",
    today,
    canUseIntelligentImport: true,
    engineEnabled: false,
    engineBusy: false,
    localAiSettings: defaultLocalAiSettings(),
    onSave: vi.fn(),
    onConfirm: vi.fn(),
    onStop: vi.fn(),
    onDelete: vi.fn(),
    onManualSave: vi.fn(() => true),
    onImportInformationSave: vi.fn(),
    onImportMatchingRuleRemove: vi.fn(),
    onImportApply: vi.fn(() => ({ ok: false as const, reason: "stale" as const })),
    onPrepareImport: vi.fn(async () => true),
    ...patch,
  };
  rendered = render(<UpdateCenter {...props} />);
  return props;
}

describe("UpdateCenter", () => {
  it("disables Schedule an update with its tooltip once every trackable item has a schedule", () => {
    const schedules = [supportSchedule, own("etf", "securities", "manual"), own("us", "securities", "manual"), own("cash", "savings", "manual")];
    renderCentre(portfolio({ updateSchedules: schedules }));
    const add = screen.getByRole("button", { name: "Schedule an update" });
    expect(add).toHaveProperty("disabled", true);
    expect(add.getAttribute("title")).toBe("All trackable items have been added");
  });

  it("shows the under-construction notice for a file or online schedule", () => {
    renderCentre(portfolio({ updateSchedules: [own("etf", "securities", "file")] }));
    fireEvent.click(screen.getByRole("button", { name: "Update · File import" }));
    expect(screen.getByRole("dialog", { name: "File import" }).textContent).toContain("etf · Under construction");
  });

  it.each([
    ["without the local agent", { canUseIntelligentImport: false }, 0, true],
    ["when the model is not ready", { onPrepareImport: vi.fn(async () => false) }, 1, false],
    // Ready: the import dialog opens, no not-available notice.
    ["when the model is ready, without the platform notice", {}, 1, false],
  ] as const)("starts a smart import %s", async (_, patch, prepared, notice) => {
    const props = renderCentre(portfolio(), patch);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Update · Smart import" }));
    });
    expect(props.onPrepareImport).toHaveBeenCalledTimes(prepared);
    expect(screen.queryByRole("dialog", { name: "Smart import" })?.textContent?.includes("Smart import is available only on Windows.") ?? false).toBe(notice);
  });

  it("closes an open smart import with a notice when its schedule is stopped, and never reopens it by itself", async () => {
    const stopped: UpdateSchedule = { ...supportSchedule, status: "stopped" };
    const props = renderCentre(portfolio({ updateSchedules: [supportSchedule] }));
    const view = (schedule: UpdateSchedule) => {
      const document = portfolio({ updateSchedules: [schedule] });
      rendered.rerender(<UpdateCenter {...props} document={document} latestDocument={() => document} />);
    };
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Update · Smart import" }));
    });
    await waitFor(() => expect(screen.getByRole("dialog", { name: "Smart import · Broker" })).toBeTruthy());
    await act(async () => view(stopped));
    expect(screen.queryByRole("dialog", { name: "Smart import · Broker" })).toBeNull();
    expect(screen.getByRole("dialog", { name: "Smart import" }).textContent).toContain("This update schedule is no longer active, so the smart import was closed.");
    await act(async () => view(supportSchedule));
    expect(screen.queryByRole("dialog", { name: "Smart import · Broker" })).toBeNull();
  });

  it("orders two schedules due the same day by name, then id", () => {
    const a = { ...own("us", "securities", "manual"), targetName: "Same" };
    const b = { ...own("etf", "securities", "manual"), id: "sch-a", targetName: "Same" };
    const c = { ...own("cash", "savings", "manual"), targetName: "Alpha" };
    renderCentre(portfolio({ updateSchedules: [a, b, c] }));
    expect(screen.getAllByRole("listitem").map((item) => item.getAttribute("data-schedule-id"))).toEqual(["sch-cash", "sch-a", "sch-us"]);
  });

  it("a row's open menu closes when a search hides the row, and stays closed when the row comes back", () => {
    renderCentre(portfolio({ updateSchedules: [own("etf", "securities", "manual"), own("cash", "savings", "manual")] }));
    const search = screen.getByRole("searchbox", { name: "Search items" });
    const etf = () => screen.getAllByRole("listitem").find((item) => item.getAttribute("data-schedule-id") === "sch-etf")!;
    fireEvent.click(etf().querySelector("button[aria-haspopup=menu]")!);
    expect(screen.getByRole("menu", { name: "Actions" })).toBeTruthy();
    fireEvent.change(search, { target: { value: "cash" } });
    search.focus();
    fireEvent.change(search, { target: { value: "" } });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(search);
  });

  describe("a long list of schedules", () => {
    const many = (count: number) =>
      Array.from({ length: count }, (_, index) => ({ ...own(`item-${index}`, "securities", "manual"), targetName: `Item ${String(index).padStart(4, "0")}` }));
    const rows = () => screen.queryAllByRole("listitem").map((item) => item.getAttribute("data-schedule-id"));

    it("a short one is rendered whole", () => {
      renderCentre(portfolio({ updateSchedules: many(20) }));
      expect(rows()).toEqual(many(20).map((schedule) => schedule.id));
    });

    it("renders only the rows on screen, from the first; a search still finds a row far down it", () => {
      renderCentre(portfolio({ updateSchedules: many(1_500) }));
      const shown = rows();
      expect(shown.length).toBeGreaterThan(0);
      expect(shown.length).toBeLessThan(100);
      expect(shown).toEqual(many(shown.length).map((schedule) => schedule.id));
      fireEvent.change(screen.getByRole("searchbox", { name: "Search items" }), { target: { value: "Item 1499" } });
      expect(rows()).toEqual(["sch-item-1499"]);
    });
  });
});
