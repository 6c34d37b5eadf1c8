import { describe, expect, it } from "vitest";
import type { Budget } from "../document";
import { budget, deepFreeze, transfer } from "./testFixtures";
import { canAddTransfer, findTransferCycles, hasTransferCycle } from "./transfers";

/** Budgets from "source>target" edges; every named account gets a budget. */
function graph(edges: string[], accounts: string[] = []): Budget[] {
  const names = new Set(accounts);
  for (const edge of edges) for (const name of edge.split(">")) names.add(name);
  return deepFreeze(
    [...names].map((name) =>
      budget(name, {
        incomingTransfers: edges
          .filter((edge) => edge.split(">")[1] === name)
          .map((edge, index) => transfer({ id: `${edge}#${index}`, sourceAccountId: edge.split(">")[0] })),
      }),
    ),
  );
}

describe("findTransferCycles", () => {
  it.each([
    ["two accounts sending to each other", ["B>A", "A>B"], [["A", "B"]]],
    ["a chain", ["A>B", "B>C"], []],
    ["an account sending to itself", ["A>A"], [["A"]]],
    ["two cycles, sorted by their joined ids", ["Z>Y", "Y>Z", "C>B", "B>A", "A>C", "A>Q"], [["A", "B", "C"], ["Y", "Z"]]],
    ["a long chain closed at its end", Array.from({ length: 5000 }, (_, i) => `n${i}>n${(i + 1) % 5000}`), "one"],
  ])("%s", (_label, edges, expected) => {
    const cycles = findTransferCycles(graph(edges as string[]));
    if (expected === "one") expect(cycles).toHaveLength(1);
    else expect(cycles).toEqual(expected);
  });

  it("ignores transfers from accounts without a budget", () => {
    const budgets = deepFreeze([budget("A", { incomingTransfers: [transfer({ sourceAccountId: "outside" })] })]);
    expect(hasTransferCycle(budgets)).toBe(false);
  });
});

describe("canAddTransfer", () => {
  const chain = graph(["A>B", "B>C"]);

  it.each([
    ["C to A closes the chain A -> B -> C", "C", "A", false],
    ["A to C keeps it acyclic", "A", "C", true],
    ["an empty source", "", "A", false],
    ["the account to itself", "A", "A", false],
    ["a target without a budget", "A", "D", false],
  ])("%s", (_label, source, target, expected) => {
    expect(canAddTransfer(chain, source, target)).toBe(expected);
  });

  it("refuses any transfer while an unrelated cycle already exists", () => {
    expect(canAddTransfer(graph(["X>Y", "Y>X"], ["A", "B"]), "A", "B")).toBe(false);
  });
});
