// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { VirtualRows, virtualRowsThreshold, virtualTableProps } from "./VirtualRows";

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
    // jsdom lays nothing out: every row counts at its estimated height.
    expect(rows.length).toBeLessThan(200);
    expect(rows.map((row) => row.id)).toEqual(names(rows.length));
    const padding = Number.parseFloat((container.querySelector("ul") as HTMLElement).style.paddingBottom);
    expect(padding).toBeGreaterThan(10_000);
  });

  function table(items: readonly string[]) {
    return (
      <table {...virtualTableProps(items.length).table}>
        <thead>
          <tr {...virtualTableProps(items.length).headRow}>
            <th>Name</th>
            <th>Amount</th>
          </tr>
        </thead>
        <VirtualRows
          as="tbody"
          headerRows={1}
          columns={2}
          gap={0}
          estimatedSize={40}
          className="ledger"
          items={items}
          keyOf={(item) => item}
          renderRow={(item, rowProps) => (
            <tr key={item} id={item} {...rowProps}>
              <td>{item}</td>
              <td>1</td>
            </tr>
          )}
        />
      </table>
    );
  }

  it("renders a short table body whole, with no spacer rows", () => {
    const { container } = render(table(names(12)));
    expect([...container.querySelectorAll("tbody tr")].map((row) => row.id)).toEqual(names(12));
  });

  it("renders only the first screen of a long table body, the rest stood for by a spacer row across every column", () => {
    const { container } = render(table(names(2_000)));
    const body = container.querySelector("tbody.ledger") as HTMLElement;
    const rows = [...body.querySelectorAll("tr:not(.virtual-rows-spacer)")];
    expect(rows.length).toBeGreaterThan(0);
    expect(rows.length).toBeLessThan(200);
    expect(rows.map((row) => row.id)).toEqual(names(rows.length));
    // The first screen starts at the first row: no spacer above it, one below it as the body's last row.
    const spacers = [...body.querySelectorAll("tr.virtual-rows-spacer")];
    expect(spacers).toHaveLength(1);
    expect(body.lastElementChild).toBe(spacers[0]);
    expect(spacers[0]!.getAttribute("aria-hidden")).toBe("true");
    const cell = spacers[0]!.querySelector("td") as HTMLTableCellElement;
    expect(cell.colSpan).toBe(2);
    expect(Number.parseFloat(cell.style.height)).toBeGreaterThan(10_000);
  });

  // A screen reader counts the whole list, not the rows on screen: each
  // rendered row says its place among all of them, in a short list as in a long one.
  it.each([12, 1_000])("gives each rendered row of %i its place in the whole list", (count) => {
    const { container } = render(list(names(count)));
    const rows = [...container.querySelectorAll("li")];
    expect(rows.length).toBeGreaterThan(0);
    rows.forEach((row, index) => {
      expect(row.getAttribute("aria-setsize")).toBe(String(count));
      expect(row.getAttribute("aria-posinset")).toBe(String(index + 1));
    });
  });

  it.each([12, 1_000])("gives a table of %i rows its real row count and each rendered row its index after the head row", (count) => {
    const { container } = render(table(names(count)));
    expect(container.querySelector("table")!.getAttribute("aria-rowcount")).toBe(String(count + 1));
    expect(container.querySelector("thead tr")!.getAttribute("aria-rowindex")).toBe("1");
    const rows = [...container.querySelectorAll("tbody tr:not(.virtual-rows-spacer)")];
    rows.forEach((row, index) => expect(row.getAttribute("aria-rowindex")).toBe(String(index + 2)));
  });

  it("moves the focus to the last and first row of a short list with End and Home, not from a field in a row", () => {
    const { container } = render(
      <VirtualRows
        className="asset-list"
        items={names(5)}
        keyOf={(item) => item}
        renderRow={(item, rowProps) => (
          <li key={item} {...rowProps}>
            <input aria-label={`Note ${item}`} />
            <button type="button">{item}</button>
          </li>
        )}
      />,
    );
    const buttons = [...container.querySelectorAll("button")];
    buttons[1]!.focus();
    fireEvent.keyDown(buttons[1]!, { key: "End" });
    expect(document.activeElement).toBe(buttons[4]);
    fireEvent.keyDown(buttons[4]!, { key: "Home" });
    expect(document.activeElement).toBe(buttons[0]);
    const field = container.querySelectorAll("input")[2]!;
    field.focus();
    fireEvent.keyDown(field, { key: "End" });
    expect(document.activeElement).toBe(field);
  });

  describe("far from the screen", () => {
    /** An IntersectionObserver stand-in whose lists are told near or far by the test. */
    function observeByHand() {
      const observers: { readonly callback: IntersectionObserverCallback; readonly targets: Element[] }[] = [];
      class HandObserver {
        readonly targets: Element[] = [];
        constructor(callback: IntersectionObserverCallback) {
          observers.push({ callback, targets: this.targets });
        }
        observe(target: Element) {
          this.targets.push(target);
        }
        unobserve() {}
        disconnect() {}
        takeRecords() {
          return [];
        }
      }
      vi.stubGlobal("IntersectionObserver", HandObserver);
      return (near: boolean) =>
        act(() => {
          for (const observer of observers) {
            const entries = observer.targets.map((target) => ({ target, isIntersecting: near }) as unknown as IntersectionObserverEntry);
            if (entries.length > 0) observer.callback(entries, observer as unknown as IntersectionObserver);
          }
        });
    }

    afterEach(() => vi.unstubAllGlobals());

    function ledger(items: readonly string[], emptyWhenFar: boolean, version = 0) {
      return (
        <table>
          <VirtualRows
            as="tbody"
            columns={2}
            gap={0}
            estimatedSize={40}
            threshold={0}
            emptyWhenFar={emptyWhenFar}
            className="ledger"
            items={items}
            keyOf={(item) => item}
            renderRow={(item, rowProps) => (
              <tr key={item} id={item} data-version={version} {...rowProps}>
                <td>{item}</td>
              </tr>
            )}
          />
        </table>
      );
    }
    const rowsOf = (container: HTMLElement) => [...container.querySelectorAll("tbody tr:not(.virtual-rows-spacer)")].map((row) => row.id);
    const spacerHeight = (container: HTMLElement) =>
      [...container.querySelectorAll<HTMLTableCellElement>("tbody tr.virtual-rows-spacer td")].reduce((sum, cell) => sum + Number.parseFloat(cell.style.height), 0);

    it("renders none of a far list's rows, keeping their place, and renders them again as it comes near", () => {
      const tell = observeByHand();
      const { container } = render(ledger(names(12), true));
      const shown = rowsOf(container);
      expect(shown.length).toBeGreaterThan(0);
      tell(false);
      expect(rowsOf(container)).toEqual([]);
      expect(spacerHeight(container)).toBe(12 * 40);
      tell(true);
      expect(rowsOf(container)).toEqual(shown);
    });

    it("keeps the nearest rows of a far list that does not ask to be emptied", () => {
      const tell = observeByHand();
      const { container } = render(ledger(names(12), false));
      const shown = rowsOf(container);
      tell(false);
      expect(rowsOf(container)).toEqual(shown);
    });

    // Reading a list's place lays out the page: a far list's renders (a month switch re-renders every
    // ledger of the budget page) do not read it, a near list's do.
    it("reads a list's place as it renders only while the list is near the screen", () => {
      const tell = observeByHand();
      const { container, rerender } = render(ledger(names(12), true));
      const body = container.querySelector("tbody.ledger") as HTMLElement;
      const reads = vi.spyOn(body, "getBoundingClientRect");
      tell(false);
      reads.mockClear();
      rerender(ledger(names(12), true, 1));
      rerender(ledger(names(12), true, 2));
      expect(reads).not.toHaveBeenCalled();
      tell(true);
      reads.mockClear();
      rerender(ledger(names(12), true, 3));
      expect(reads).toHaveBeenCalled();
    });
  });
});
