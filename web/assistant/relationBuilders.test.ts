// Each family's builder, run on real tool outputs of the fixture portfolio,
// reads every member its row of the inputs table declares: the table says
// what the code reads, not what it once read.
import { describe, expect, it } from "vitest";
import { createAssistantToolContract } from "../mcp/toolContract";
import { relationBuilders, relationSource } from "./derivedRelations";
import { localIsoDate } from "../document/dates";
import { createDepositary } from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { fixtureContext, fixtureMonth, fixturePortfolio, readThrough } from "./fixtures/portfolio";
import { declares } from "./fixtures/schemaPaths";
import { isRecord, type JsonObject } from "./jsonValues";
import { relationInputs, relationReads, type RelationSource } from "./relationInputs";

/**
 * The fixture portfolio with what the members of every family need to be
 * present: a depositary, a recurring expense, an asset outside any support,
 * a goal scoped on supports, and a daily history of two points, the first
 * one year before today.
 */
function richPortfolio(): VoreviDocument {
  const today = localIsoDate();
  const yearAgo = new Date(Date.UTC(Number(today.slice(0, 4)) - 1, Number(today.slice(5, 7)) - 1, Number(today.slice(8, 10)))).toISOString().slice(0, 10);
  const base = fixturePortfolio();
  const owner = (ownerId: string, netValue: number) => ({ ownerId, netValue, passiveIncomeAnnualNet: 10 });
  const point = (date: string, totalValue: number) => ({ date, availability: "available", totalValue, passiveIncomeAnnualNet: 100, assets: [], liabilities: [], owners: [owner("own-ann", totalValue / 2)] });
  const expense = { id: "x-tax", category: "taxes", type: "property_tax", currency: "EUR", amount: 300, frequency: "annual" };
  const goal = { ...base.investmentGoals[0], id: "goal-sup", name: "Support goal", scopeType: "supports", supportIds: ["sup-1"] };
  return {
    ...base,
    depositaries: [{ ...createDepositary(), id: "dep-1", name: "Harbour bank" }],
    realEstateAssets: base.realEstateAssets.map((asset) => ({ ...asset, incomeExpenses: [expense] })),
    savingsAccountAssets: base.savingsAccountAssets.map((asset) => ({ ...asset, supportId: "" })),
    investmentGoals: [...base.investmentGoals, goal],
    propertyJournal: undefined,
    history: [point(yearAgo, 3000), point(today, 3100)],
  } as never;
}

const contract = createAssistantToolContract(() => fixtureContext(richPortfolio()));

/** The value with every member read recorded as its path ("[]" for a list item). */
function recording(value: unknown, path: string, seen: Set<string>): unknown {
  if (!isRecord(value) && !Array.isArray(value)) return value;
  return new Proxy(value as object, {
    get(target, key, receiver) {
      const member = Reflect.get(target, key, receiver);
      if (typeof key === "symbol") return member;
      if (Array.isArray(target)) {
        if (!/^\d+$/.test(key)) return member;
        seen.add(`${path}[]`);
        return recording(member, `${path}[]`, seen);
      }
      const next = path === "" ? key : `${path}.${key}`;
      seen.add(next);
      return recording(member, next, seen);
    },
  });
}

/** A source recording, per tool, every member the builder reads; a persisted member counts as the item's own. */
function recordingSource(source: RelationSource, seen: Map<string, Set<string>>): RelationSource {
  const of = (tool: string) => seen.get(tool) ?? seen.set(tool, new Set()).get(tool)!;
  return {
    snapshotKey: source.snapshotKey,
    latest: (tool) => recording(source.latest(tool), "", of(tool)) as JsonObject | undefined,
    all: (tool) => source.all(tool).map((envelope) => recording(envelope, "", of(tool)) as JsonObject),
  };
}

/**
 * The members the builders read that no tool returns today: each is a
 * fallback tried after, or before, the member the tool does return. Any other
 * member a builder reads must be one its tool's output schema declares.
 */
const fallbacks = [
  "budgetAccountExpenses get_budget_account data.accountName",
  "budgetAccountExpenses get_budget_account data.budgetId",
  "budgetAccounts get_budget_account data.accountName",
  "budgetAccounts get_budget_account data.budgetId",
  "budgetProjection get_budget_projection data.accounts[].minimumBalance",
  "budgetSummary get_budget_summary data.configuredExpenseCategories.items[].amount",
  "budgetSummary get_budget_summary data.totals.month",
  "goalProjections get_investment_goal_projection data.goal.familyId",
];

const normalized = (path: string) => path.replace(/\[\]\.persisted(?=\.|$)/g, "[]");

describe("the relation builders on real reads", () => {
  it("read every member their rows declare, and only members their tools return", async () => {
    const month = fixtureMonth();
    const calls: [string, object][] = [
      ["get_portfolio_summary", {}],
      ["get_vorevi_history", { series: ["global", "owners"] }],
      ["get_net_vorevi_variations", {}],
      ["get_portfolio_analyses", { analyses: ["availability", "concentration", "debt"] }],
      ["get_passive_income_analysis", { groupBy: "asset" }],
      ["get_portfolio_allocation", { groupBy: "family" }],
      ["list_assets", { detail: "full" }],
      ["list_liabilities", { detail: "full" }],
      ["list_supports", { detail: "full" }],
      ["list_depositaries", {}],
      ["list_owners", {}],
      ["get_asset", { family: "real_estate", id: "re-flat" }],
      ["list_budget_accounts", {}],
      ["get_budget_account", { id: "bud-1", collection: "entries" }],
      ["get_budget_projection", { month }],
      ["get_budget_summary", { month }],
      ["get_budget_expense_categories", {}],
      ["list_investment_goals", { detail: "full" }],
      ["get_investment_goal_projection", { id: "goal-etf" }],
    ];
    const results: { tool: string; result: unknown }[] = [];
    const refused: string[] = [];
    for (const call of calls) {
      try {
        results.push(...(await readThrough(contract, [call])));
      } catch (error) {
        refused.push(`${call[0]}: ${(error as Error).message} ${JSON.stringify((error as { details?: unknown }).details)}`);
      }
    }
    expect(refused).toEqual([]);
    const bySupport = await readThrough(contract, [["get_portfolio_allocation", { groupBy: "support" }]]);
    const unread: string[] = [];
    const readByFamily = new Map<string, Map<string, Set<string>>>();
    for (const reads of [results, [...results, ...bySupport]]) {
      const source = relationSource(reads);
      const built: JsonObject = {};
      for (const [family, build] of relationBuilders) {
        const seen = readByFamily.get(family) ?? new Map<string, Set<string>>();
        readByFamily.set(family, seen);
        Object.assign(built, build(relationReads(family, recordingSource(source, seen), { month, contract, built: { ...built } })));
      }
    }
    for (const [family, inputs] of Object.entries(relationInputs)) {
      for (const input of inputs) {
        const read = new Set([...(readByFamily.get(family)?.get(input.tool) ?? [])].map(normalized));
        for (const path of input.paths) if (!read.has(path)) unread.push(`${family} ${input.tool} ${path}`);
      }
    }
    expect(unread).toEqual([]);
    const undeclared: string[] = [];
    for (const [family, tools] of readByFamily) {
      for (const [tool, paths] of tools) {
        const schema = contract.getTool(tool)!.outputSchema as JsonObject;
        for (const path of paths) if (!declares(schema, normalized(path))) undeclared.push(`${family} ${tool} ${path}`);
      }
    }
    expect(undeclared.sort()).toEqual(fallbacks);
  });
});
