// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { DistributionGrid, type DistributionItem } from "./DistributionGrid";
import { TimeSeriesChart, type ChartSeries } from "./TimeSeriesChart";

afterEach(cleanup);

const masked = () => "••••";
const plain = (value: number) => `${Math.round(value)} €`;

function chart(series: readonly ChartSeries[], dates: readonly string[], extra: Partial<Parameters<typeof TimeSeriesChart>[0]> = {}) {
  return render(
    <TimeSeriesChart
      dates={dates}
      series={series}
      formatDate={(date) => date}
      formatValue={plain}
      emptyLabel="The history does not contain enough data for this period yet."
      valueLabel="Net wealth value:"
      dateLabel="Date:"
      {...extra}
    />,
  );
}

const wealth: ChartSeries = {
  id: "assets",
  label: "All assets",
  color: "#234f3a",
  points: [
    { date: "2026-01-01", value: 1000 },
    { date: "2026-02-01", value: 2500 },
    { date: "2026-03-01", value: 3900 },
  ],
};

describe("TimeSeriesChart", () => {
  it("shows the empty state for a single date", () => {
    chart([{ ...wealth, points: [{ date: "2026-01-01", value: 1000 }] }], ["2026-01-01"]);
    expect(screen.getByRole("status").textContent).toBe("The history does not contain enough data for this period yet.");
    expect(document.querySelector("svg[role=img]")).toBeNull();
  });

  it("draws two dates as a two-point line with the value axis 0..5000 for 1000..3900", () => {
    chart([wealth], ["2026-01-01", "2026-02-01", "2026-03-01"]);
    expect(screen.getByRole("img", { name: "All assets" })).toBeTruthy();
    const axis = [...document.querySelectorAll(".time-series-chart-grid text")].map((node) => node.textContent);
    expect(axis).toEqual(["0 €", "1000 €", "2000 €", "3000 €", "4000 €", "5000 €"]);
    expect(document.querySelectorAll(".time-series-chart-point")).toHaveLength(3);
    // One series: no legend.
    expect(document.querySelector(".time-series-chart-legend")).toBeNull();
  });

  it("prints every amount through the formatter it is given", () => {
    chart([wealth], ["2026-01-01", "2026-02-01", "2026-03-01"], { formatValue: masked });
    const point = document.querySelector(".time-series-chart-point") as SVGCircleElement;
    fireEvent.focus(point);
    const axis = [...document.querySelectorAll(".time-series-chart-grid text")].map((node) => node.textContent);
    expect(axis.length).toBeGreaterThan(2);
    for (const text of axis) expect(text).toBe("••••");
    const lines = [...document.querySelectorAll(".time-series-chart-tooltip span")].map((node) => node.textContent);
    expect(lines).toEqual(["Date: 2026-01-01", "Net wealth value: ••••"]);
    expect(point.getAttribute("aria-label")).toBe("2026-01-01: ••••");
  });

  it("lists a series hidden from the chart in the tooltip", () => {
    const hidden: ChartSeries = { id: "trend", label: "Trend", color: "#999", hideFromChart: true, points: [{ date: "2026-02-01", value: 2200 }] };
    chart([wealth, hidden], ["2026-01-01", "2026-02-01", "2026-03-01"]);
    expect(screen.getByRole("img", { name: "All assets" })).toBeTruthy();
    fireEvent.focus(document.querySelectorAll(".time-series-chart-point")[1] as Element);
    const lines = [...document.querySelectorAll(".time-series-chart-tooltip span")].map((node) => node.textContent);
    expect(lines).toEqual(["Date: 2026-02-01", "All assets: 2500 €", "Trend: 2200 €"]);
  });

  it("stacks areas with a missing value counted as 0 and marks the totals", () => {
    const first: ChartSeries = { id: "a", label: "Savings", color: "#a27f28", points: [{ date: "2026-01-01", value: 100 }, { date: "2026-01-02", value: 100 }] };
    const second: ChartSeries = { id: "b", label: "Stocks", color: "#4a78a8", points: [{ date: "2026-01-02", value: 50 }] };
    chart([first, second], ["2026-01-01", "2026-01-02"], { stacked: true });
    const markers = [...document.querySelectorAll(".time-series-chart-point")].map((node) => node.getAttribute("aria-label"));
    expect(markers).toEqual(["Savings, Stocks – 2026-01-01: 100 €", "Savings, Stocks – 2026-01-02: 150 €"]);
    expect(document.querySelectorAll("path[fill-opacity='0.76']")).toHaveLength(2);
    expect([...document.querySelectorAll(".time-series-chart-legend li")].map((node) => node.textContent)).toEqual(["Savings", "Stocks"]);
  });

  it("draws guides inside the axis and milestones at their dates", () => {
    chart([wealth], ["2026-01-01", "2026-02-01", "2026-03-01"], {
      guides: [
        { id: "target", value: 3000, label: "Target" },
        { id: "far", value: 90_000, label: "Far" },
      ],
      milestones: [
        { id: "m1", date: "2026-02-01", label: "Goal reached", count: 2 },
        { id: "m2", date: "2030-01-01", label: "Later" },
      ],
    });
    expect([...document.querySelectorAll(".time-series-chart-guide text")].map((node) => node.textContent)).toEqual(["Target"]);
    const flag = screen.getByRole("img", { name: "Goal reached, 2026-02-01, 2500 €" });
    expect(flag.textContent).toBe("2");
    fireEvent.focus(flag);
    expect(screen.getByRole("status").textContent).toContain("Net wealth value: 2500 €");
  });

  it("marks the reference date below the first date", () => {
    chart([wealth], ["2026-01-01", "2026-02-01", "2026-03-01"], { referenceDate: "2025-12-20", referenceLabel: "ref." });
    expect(document.querySelector(".time-series-chart-reference text")?.textContent).toBe("ref. 2025-12-20");
  });
});

const tile = (id: string, value: number, extra: Partial<DistributionItem> = {}): DistributionItem => ({
  id,
  label: id.toUpperCase(),
  detail: "",
  value,
  weight: value,
  color: "#355f8f",
  ...extra,
});

describe("DistributionGrid", () => {
  it("labels each tile with its value and share and lays 3:1 out 75/25", () => {
    render(<DistributionGrid items={[tile("a", 300), tile("b", 100)]} formatValue={plain} ariaLabel="Vorevi allocation" emptyContent="Empty" />);
    const a = screen.getByRole("button", { name: "A - 300 € - 75%" });
    const b = screen.getByRole("button", { name: "B - 100 € - 25%" });
    expect([a.style.inset, b.style.inset]).toEqual(["0% 25% 0% 0%", "0% 0% 0% 75%"]);
    expect(screen.getByRole("group", { name: "Vorevi allocation" })).toBeTruthy();
  });

  it("shows the empty content without positive weights", () => {
    render(<DistributionGrid items={[tile("a", 0), tile("b", -5)]} formatValue={plain} ariaLabel="x" emptyContent="Add valued assets" />);
    expect(screen.getByText("Add valued assets")).toBeTruthy();
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("pins a tooltip on click, unpins with Escape and with a press outside", () => {
    render(
      <div>
        <button type="button">outside</button>
        <DistributionGrid items={[tile("a b", 300, { detail: "Bank" }), tile("b", 100)]} formatValue={masked} ariaLabel="x" emptyContent="" />
      </div>,
    );
    const a = screen.getByRole("button", { name: "A B - •••• - 75%" });
    fireEvent.pointerOver(a);
    expect(document.getElementById("distribution-grid-tooltip-a-b")).not.toBeNull();
    fireEvent.pointerOut(a);
    expect(document.querySelector(".distribution-grid-tooltip")).toBeNull();
    fireEvent.click(a);
    const tooltip = document.getElementById("distribution-grid-tooltip-a-b");
    expect(tooltip?.textContent).toBe("A BBank•••• · 75%");
    fireEvent.pointerOut(a);
    expect(document.getElementById("distribution-grid-tooltip-a-b")).not.toBeNull();
    fireEvent.keyDown(a, { key: "Escape" });
    expect(document.querySelector(".distribution-grid-tooltip")).toBeNull();
    fireEvent.click(a);
    fireEvent.pointerDown(screen.getByRole("button", { name: "outside" }));
    expect(document.querySelector(".distribution-grid-tooltip")).toBeNull();
  });

  it("draws a grid of hundreds of tiles in order, and pins and describes a tile far down the grid", () => {
    const items = Array.from({ length: 450 }, (_, index) => tile(`t${index}`, 1000 - index));
    render(<DistributionGrid items={items} formatValue={plain} ariaLabel="x" emptyContent="" />);
    const tiles = screen.getAllByRole("button");
    expect(tiles.map((button) => button.getAttribute("data-tile-id"))).toEqual(items.map((item) => item.id));
    const last = tiles[449]!;
    fireEvent.click(last);
    expect(last.getAttribute("aria-pressed")).toBe("true");
    expect(last.getAttribute("aria-describedby")).toBe("distribution-grid-tooltip-t449");
    expect(document.getElementById("distribution-grid-tooltip-t449")).not.toBeNull();
    expect(tiles.filter((button) => button.getAttribute("aria-pressed") === "true")).toHaveLength(1);
    fireEvent.click(tiles[0]!);
    expect([tiles[0]!.getAttribute("aria-pressed"), last.getAttribute("aria-pressed"), last.getAttribute("aria-describedby")]).toEqual(["true", "false", null]);
  });

  it("hides the inside of small tiles", () => {
    render(<DistributionGrid items={[tile("big", 990), tile("tiny", 10)]} formatValue={plain} ariaLabel="x" emptyContent="" />);
    const tiny = screen.getByRole("button", { name: "TINY - 10 € - 1%" });
    expect(tiny.className).toContain("compact");
    expect(tiny.textContent).toBe("");
  });
});
