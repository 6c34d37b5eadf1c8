// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { VirtualRows, virtualRowsThreshold } from "./VirtualRows";

afterEach(cleanup);

const names = (count: number) => Array.from({ length: count }, (_, index) => `Row ${index}`);

function list(items: readonly string[]) {
  return (
    <VirtualRows
      className="asset-list"
      items={items}
      keyOf={(item) => item}
      renderRow={(item, rowProps) => (
        <li key={item} id={item} {...rowProps}>
          <button type="button">{item}</button>
        </li>
      )}
    />
  );
}

describe("VirtualRows", () => {
  it("renders a short list whole", () => {
    const { container } = render(list(names(virtualRowsThreshold)));
    expect(container.querySelectorAll("li")).toHaveLength(virtualRowsThreshold);
  });

  it("renders only the first screen of a long list, in order, with the rest stood for by padding", () => {
    const { container } = render(list(names(2_000)));
    const rows = [...container.querySelectorAll("li")];
    expect(rows.length).toBeGreaterThan(0);
    // jsdom lays nothing out (every row measures 0 px), so more rows fit its screen than in a browser.
    expect(rows.length).toBeLessThan(200);
    expect(rows.map((row) => row.id)).toEqual(names(rows.length));
    const padding = Number.parseFloat((container.querySelector("ul") as HTMLElement).style.paddingBottom);
    expect(padding).toBeGreaterThan(10_000);
  });
});
