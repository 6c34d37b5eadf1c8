import { describe, expect, it } from "vitest";
import { testStore, eurDocument, openClean } from "../testSupport";
import { highlightMs, revealNewItem, type RevealScheduler } from "./reveal";

function manualScheduler() {
  const timers: { at: number; run: () => void }[] = [];
  const scrolled: string[] = [];
  let now = 0;
  const scheduler: RevealScheduler = {
    afterTwoFrames: (run) => run(),
    after: (ms, run) => timers.push({ at: now + ms, run }),
    scrollTo: (itemId) => scrolled.push(itemId),
  };
  const advance = (ms: number) => {
    now += ms;
    for (const timer of timers.splice(0).sort((a, b) => a.at - b.at)) {
      if (timer.at <= now) timer.run();
      else timers.push(timer);
    }
  };
  return { scheduler, advance, scrolled };
}

describe("revealNewItem", () => {
  it("highlights the item for 2,600 ms, unless another item is highlighted meanwhile", () => {
    const store = testStore();
    openClean(store, eurDocument());
    const { scheduler, advance, scrolled } = manualScheduler();
    revealNewItem(store, { itemId: "a1", sectionId: "savings", familyKey: "savings", depositaryKey: "d1", supportKey: "s1" }, scheduler);
    expect(store.getView()).toMatchObject({ activePage: "portfolio", activeSection: "savings", highlightedItemId: "a1" });
    expect([...store.getView().expandedKeys].sort()).toEqual(["savings", "savings:d1", "savings:d1:s1"]);
    expect(scrolled).toEqual(["a1"]);
    advance(1000);
    revealNewItem(store, { itemId: "a2", sectionId: "savings", familyKey: "savings", depositaryKey: "d1", supportKey: "s1" }, scheduler);
    advance(highlightMs - 1000);
    expect(store.getView().highlightedItemId).toBe("a2");
    advance(1000);
    expect(store.getView().highlightedItemId).toBeUndefined();
  });
});
