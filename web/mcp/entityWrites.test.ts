import { describe, expect, it } from "vitest";
import { addMonthsToMonthKey } from "../budget";
import { budget, entry, savingsAccount, transfer } from "../budget/testFixtures";
import { createOwner, createSavingsAccountAsset, createSupport, currentMonthKey } from "../document";
import { eurDocument, investmentGoal, ratesFrom } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import { mcpToolCatalog } from "./catalogue";
import type { McpApplicationContext } from "./context";
import { executeMcpTool } from "./executor";
import { McpToolError } from "./toolError";

const stamp = { documentSessionId: "s-1", expectedRevision: 2 };
const writable = (overrides: Partial<VoreviDocument> = {}) => ({ ...eurDocument(overrides), mcpPermissions: { allowRead: true, allowWrite: true } });

function harness(document: VoreviDocument) {
  const commits: VoreviDocument[] = [];
  const context: McpApplicationContext = {
    globalEnabled: true,
    serverAvailable: true,
    document,
    documentSessionId: "s-1",
    documentRevision: 2,
    updateDocument: (next) => void commits.push(next),
  };
  const run = async (name: string, args: Record<string, unknown>) => executeMcpTool(name, { ...stamp, ...args }, context);
  const fail = async (name: string, args: Record<string, unknown>): Promise<McpToolError> => {
    try {
      await run(name, args);
    } catch (error) {
      if (error instanceof McpToolError) return error;
      throw error;
    }
    throw new Error("the call succeeded");
  };
  return { context, commits, run, fail };
}

const month = currentMonthKey();
const account = savingsAccount("acc-1", { balance: 1000 });
const livret = savingsAccount("acc-2", { balance: 50 });
const goal = investmentGoal("goal-1");
const budgeted = () =>
  writable({
    savingsAccountAssets: [account, livret],
    investmentGoals: [goal],
    budgets: [
      budget("acc-1", {
        entries: [
          entry({ id: "rent", amount: 900, nextOccurrence: `${month}-05` }),
          entry({ id: "plan", kind: "expense", category: "investment", investmentGoalId: "goal-1", nextOccurrence: `${month}-15`, allowMonthlyInvestmentOverride: true }),
        ],
        incomingTransfers: [transfer({ id: "t-1", sourceAccountId: "acc-2", amount: 20, nextOccurrence: `${month}-02` })],
      }),
    ],
  });

describe("creations and updates", () => {
  it("the catalogue lists the nine creations, the nine updates and the balance operations in order", () => {
    const names = mcpToolCatalog.map((tool) => tool.name);
    expect(names).toHaveLength(77);
    const from = names.indexOf("update_portfolio_properties");
    expect(names.slice(from + 1, from + 21)).toEqual([
      ...["owner", "depositary", "support", "asset", "liability", "investment_goal", "budget_account", "budget_entry", "budget_transfer"].map((e) => `create_${e}`),
      ...["owner", "depositary", "support", "asset", "liability", "investment_goal", "budget_account", "budget_entry", "budget_transfer"].map((e) => `update_${e}`),
      "record_balance_operation",
      "transfer_balance",
    ]);
    expect(names.slice(from + 21, from + 26)).toEqual([
      "set_investment_goal_state",
      "reorder_budget_accounts",
      "set_budget_occurrence_status",
      "set_investment_occurrence_amount",
      "prepare_destructive_action",
    ]);
  });

  it.each([
    ["create_support", { values: { name: "PEA", nature: "investment_account" } }, "INVALID_ARGUMENT"],
    ["create_asset", { values: { family: "savings", name: "Livret", symbol: "X" } }, "INVALID_ARGUMENT"],
    ["create_asset", { values: { family: "precious_metals", name: "Bar", purity: 1200 } }, "INVALID_ARGUMENT"],
    ["create_liability", { values: { family: "personal_loans", name: "Car", remainingPrincipal: 5 } }, "INVALID_ARGUMENT"],
    ["update_asset", { id: "acc-1", values: { family: "crypto", name: "X" } }, "NOT_FOUND"],
    ["update_budget_account", { id: "b-acc-1", values: { accountId: "acc-1", entries: [] } }, "INVALID_ARGUMENT"],
    ["create_budget_entry", { values: { budgetId: "b-acc-1", kind: "expense", name: "Once", amount: 5, frequency: "once", lastOccurrence: `${month}-20` } }, "INVALID_ARGUMENT"],
    ["create_budget_entry", { values: { budgetId: "b-acc-1", kind: "income", name: "Late", amount: 5, nextOccurrence: "2030-01-01", lastOccurrence: "2029-01-01" } }, "INVALID_ARGUMENT"],
    ["create_budget_entry", { values: { budgetId: "gone", kind: "income", name: "X", amount: 5 } }, "NOT_FOUND"],
    ["update_budget_entry", { id: "t-1", values: { budgetId: "b-acc-1", amount: 1 } }, "NOT_FOUND"],
    ["create_budget_transfer", { values: { budgetId: "b-acc-1", sourceAccountId: "acc-1" } }, "INVALID_ARGUMENT"],
    ["create_budget_account", { values: { accountId: "acc-1" } }, "DEPENDENCY_CONFLICT"],
    ["create_budget_account", { values: { accountId: "nowhere" } }, "INVALID_ARGUMENT"],
  ])("%s %j is refused with %s and commits nothing", async (name, args, code) => {
    const { fail, commits } = harness(budgeted());
    expect((await fail(name, args)).code).toBe(code);
    expect(commits).toEqual([]);
  });

  it("asset values list the members by family and refuse a member of another family", async () => {
    const values = (mcpToolCatalog.find((tool) => tool.name === "create_asset")!.inputSchema.properties as Record<string, { anyOf: { required: string[]; properties: { family: unknown } }[]; description: string }>).values;
    expect(values.anyOf).toHaveLength(8);
    for (const branch of values.anyOf) expect(branch.required).toEqual(["family", "name"]);
    expect(values.anyOf.map((branch) => branch.properties.family)).toContainEqual({ const: "precious_metals" });
    expect(values.description.split("\n")[0]).toBe("Allowed fields by family (not required inputs):");
    const { fail } = harness(budgeted());
    const error = await fail("create_asset", { values: { family: "savings", name: "Livret", symbol: "X" } });
    expect(error.details).toMatchObject({ reason: "inapplicable-field", family: "savings" });
  });

  it("a savings asset with a symbol names the inapplicable field in the handler's own check too", async () => {
    const { fail } = harness(budgeted());
    const error = await fail("update_asset", { id: "acc-1", values: { family: "savings", quantity: 1 } });
    expect(error.details).toMatchObject({ reason: "inapplicable-field", family: "savings" });
  });

  it("creates in the primary currency with a new identity, and updates keep what is not given", async () => {
    const { run, commits } = harness(budgeted());
    const support = (await run("create_support", { values: { name: "PEA", nature: "investment_account", currency: "EUR", id: "mine" } }).catch((e) => e)) as McpToolError;
    expect(support.code).toBe("INVALID_ARGUMENT");
    const created = (await run("create_support", { values: { name: "PEA", nature: "investment_account", currency: "EUR" } })).data as { id: string; currency: string };
    expect(created.id).not.toBe("mine");
    const metal = (await run("create_asset", { values: { family: "precious_metals", name: "Bar", purity: 999.9, metal: "gold" } })).data as { persisted: { purity: number; currency: string } };
    expect(metal.persisted).toMatchObject({ purity: 999.9, currency: "EUR" });
    const loan = (await run("create_liability", { values: { family: "personal_loans", name: "Car", initialPrincipal: 9000 } })).data as { currency: string; history: unknown[] };
    expect(loan).toMatchObject({ currency: "EUR", initialPrincipal: 9000 });
    expect(loan.history).toHaveLength(1);
    const goalData = (await run("create_investment_goal", { values: { name: "Travel", type: "value", targetValue: 3000 } })).data as Record<string, unknown>;
    expect(goalData).toMatchObject({ name: "Travel", targetCurrency: "EUR", scopeType: "family", family: "savings", state: "active" });
    const renamed = (await run("update_asset", { id: "acc-1", values: { family: "savings", name: "Everyday" } })).data as { persisted: { name: string; balance: number } };
    expect(renamed.persisted).toMatchObject({ name: "Everyday", balance: 1000 });
    expect(commits).toHaveLength(5);
  });

  it("a budget cannot move to an account that already has one; both stay in place", async () => {
    const document = { ...budgeted(), budgets: [...budgeted().budgets, budget("acc-2")] };
    const { fail, commits } = harness(document);
    const error = await fail("update_budget_account", { id: "b-acc-2", values: { accountId: "acc-1" } });
    expect(error).toMatchObject({ code: "DEPENDENCY_CONFLICT", message: "This asset already has a budget." });
    expect(commits).toEqual([]);
  });

  it("one goal links one entry: the second link names the first", async () => {
    const { fail, run } = harness(budgeted());
    const error = await fail("create_budget_entry", { values: { budgetId: "b-acc-1", kind: "expense", name: "Again", amount: 0, investmentGoalId: "goal-1" } });
    expect(error).toMatchObject({ code: "DEPENDENCY_CONFLICT", details: ["budgetEntry:b-acc-1:plan"] });
    const same = await run("update_budget_entry", { id: "plan", values: { budgetId: "b-acc-1", name: "Plan" } });
    expect(same.data).toMatchObject({ id: "plan", name: "Plan", investmentGoalId: "goal-1" });
  });

  it("a one-time entry accepts a null last occurrence and stores none", async () => {
    const { run } = harness(budgeted());
    const created = (await run("create_budget_entry", { values: { budgetId: "b-acc-1", kind: "expense", name: "Once", amount: 5, frequency: "once", lastOccurrence: null } })).data as Record<string, unknown>;
    expect(created).toMatchObject({ frequency: "once", currency: "EUR", category: "other_expense" });
    expect(created.lastOccurrence).toBeUndefined();
  });
});

describe("specific writes", () => {
  it("record_balance_operation converts, reports the final balance and refuses a missing rate", async () => {
    const eur = { ...createSavingsAccountAsset(), id: "s-eur", currency: "EUR", balance: 10 };
    const { run, fail, commits } = harness(writable({ savingsAccountAssets: [eur] }));
    const error = await fail("record_balance_operation", { family: "savings", assetId: "s-eur", kind: "deposit", amount: 100, currency: "USD" });
    expect(error).toMatchObject({ code: "MISSING_EXCHANGE_RATE" });
    expect(error.details).toEqual({ value: null, currency: "EUR", rate: null, rateState: "missing", sourceCurrency: "USD" });
    const withdrawal = await run("record_balance_operation", { family: "savings", assetId: "s-eur", kind: "withdrawal", amount: 4, currency: "eur" });
    expect(withdrawal.data).toEqual({ family: "savings", assetId: "s-eur", finalBalance: 6 });
    expect(commits[0].savingsAccountAssets[0].balance).toBe(6);
    expect((await fail("record_balance_operation", { family: "cash_investments", assetId: "s-eur", kind: "deposit", amount: 1, currency: "EUR" })).message).toBe("Balance asset not found.");
  });

  it("transfer_balance moves money atomically and refuses a transfer to itself", async () => {
    const support = { ...createSupport("EUR"), id: "sup", ownerships: [{ ownerId: "o", percentage: 100 }] };
    const a = { ...createSavingsAccountAsset(), id: "a", currency: "EUR", balance: 100, supportId: "sup" };
    const b = { ...createSavingsAccountAsset(), id: "b", currency: "USD", balance: 0, supportId: "sup" };
    const { run, fail, commits } = harness(writable({ owners: [{ ...createOwner("O"), id: "o" }], supports: [support], savingsAccountAssets: [a, b], exchangeRates: ratesFrom({ EUR_USD: 2 }) }));
    expect((await fail("transfer_balance", { sourceFamily: "savings", sourceAssetId: "a", targetFamily: "savings", targetAssetId: "a", amount: 1, currency: "EUR" })).details).toEqual({ kind: "invalid-operation" });
    await run("transfer_balance", { sourceFamily: "savings", sourceAssetId: "a", targetFamily: "savings", targetAssetId: "b", amount: 40, currency: "EUR" });
    expect(commits[0].savingsAccountAssets.map((asset) => asset.balance)).toEqual([60, 80]);
  });

  it("reorder_budget_accounts needs every budget exactly once", async () => {
    const document = { ...budgeted(), budgets: [...budgeted().budgets, budget("acc-2")] };
    const { run, fail, commits } = harness(document);
    expect((await fail("reorder_budget_accounts", { ids: ["b-acc-2"] })).message).toBe("The order must contain every budget exactly once.");
    await run("reorder_budget_accounts", { ids: ["b-acc-2", "b-acc-1"] });
    expect(commits[0].budgets.map((item) => item.id)).toEqual(["b-acc-2", "b-acc-1"]);
  });

  it("set_budget_occurrence_status changes the current month only and freezes the amount", async () => {
    const { run, fail, commits, context } = harness({ ...budgeted(), budgets: [...budgeted().budgets, budget("acc-2")] });
    const last = `${addMonthsToMonthKey(month, -1)}-05`;
    expect((await fail("set_budget_occurrence_status", { budgetId: "b-acc-1", itemId: "rent", occurrenceDate: last, completed: true, itemType: "entry" })).message).toBe(
      "Only the current month can be changed.",
    );
    const marked = await run("set_budget_occurrence_status", { budgetId: "b-acc-1", itemId: "rent", occurrenceDate: `${month}-05`, completed: true, itemType: "entry" });
    expect(marked).toMatchObject({ documentRevision: 3, data: { budgetId: "b-acc-1", itemId: "rent", date: `${month}-05`, completed: true } });
    const rent = commits[0].budgets[0].entries[0];
    expect(rent.completedOccurrences).toEqual([`${month}-05`]);
    expect(rent.completedOccurrenceAmounts[`${month}-05`]).toEqual({ amount: 900, currency: "EUR" });
    // Marking it again is a success without a new revision.
    const again = await executeMcpTool(
      "set_budget_occurrence_status",
      { ...stamp, expectedRevision: 2, budgetId: "b-acc-1", itemId: "rent", occurrenceDate: `${month}-05`, completed: true, itemType: "entry" },
      { ...context, document: commits[0] },
    );
    expect(again.documentRevision).toBe(2);
    expect(commits).toHaveLength(1);
    await run("set_budget_occurrence_status", { budgetId: "b-acc-1", itemId: "t-1", occurrenceDate: `${month}-02`, completed: true, itemType: "transfer" });
    expect(commits[1].budgets[0].incomingTransfers[0].completedOccurrenceAmounts[`${month}-02`]).toEqual({ sourceAmount: 20, targetAmount: 20 });
  });

  it("set_investment_occurrence_amount stores and removes the override on the month's dates", async () => {
    const { run, fail, commits, context } = harness(budgeted());
    await run("set_investment_occurrence_amount", { budgetId: "b-acc-1", entryId: "plan", month, amount: 250 });
    expect(commits[0].budgets[0].entries[1].occurrenceAmounts).toEqual({ [`${month}-15`]: 250 });
    await executeMcpTool(
      "set_investment_occurrence_amount",
      { ...stamp, budgetId: "b-acc-1", entryId: "plan", month, amount: null },
      { ...context, document: commits[0] },
    );
    expect(commits[1].budgets[0].entries[1].occurrenceAmounts).toEqual({});
    expect((await fail("set_investment_occurrence_amount", { budgetId: "b-acc-1", entryId: "rent", month, amount: 1 })).message).toBe(
      "Investment goal budget entry not found.",
    );
  });
});
