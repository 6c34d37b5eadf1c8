import { describe, expect, it } from "vitest";
import { budget, savingsAccount, transfer } from "../budget/testFixtures";
import { maximumFieldValue } from "../dialogs/decimalInput";
import { createPersonalLoan, createRealEstateLoan } from "../document";
import { eurDocument } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import { mcpToolCatalog } from "./catalogue";
import type { McpApplicationContext } from "./context";
import { executeMcpTool } from "./executor";
import { findNonFiniteNumber } from "./finiteWrite";
import { McpToolError } from "./toolError";

const ceiling = maximumFieldValue;
const open = { allowRead: true, allowWrite: true };

function harness(document: VoreviDocument) {
  const commits: VoreviDocument[] = [];
  let current = document;
  let revision = 2;
  const context = (): McpApplicationContext => ({
    globalEnabled: true,
    serverAvailable: true,
    document: current,
    documentSessionId: "s-1",
    documentRevision: revision,
    updateDocument: (next) => {
      commits.push(next);
      current = next;
      revision += 1;
    },
  });
  const run = (name: string, args: Record<string, unknown>) =>
    executeMcpTool(name, { documentSessionId: "s-1", expectedRevision: revision, ...args }, context());
  const fail = async (name: string, args: Record<string, unknown>): Promise<McpToolError> => {
    const error = await run(name, args).then(
      () => new Error("the call succeeded"),
      (thrown: unknown) => thrown,
    );
    if (error instanceof McpToolError) return error;
    throw error;
  };
  return { commits, run, fail, context };
}

const loans = () => {
  const home = { ...createRealEstateLoan("EUR"), id: "home", name: "Home" };
  const car = { ...createPersonalLoan("EUR"), id: "car", name: "Car" };
  return { realEstateLoanLiabilities: [home], personalLoanLiabilities: [car] };
};
const document = () =>
  ({
    ...eurDocument({
      ...loans(),
      savingsAccountAssets: [savingsAccount("acc-1", { balance: 1000 }), savingsAccount("acc-2", { balance: 50 })],
      budgets: [budget("acc-1", { incomingTransfers: [transfer({ id: "t-1", sourceAccountId: "acc-2", amount: 20 })] })],
    }),
    mcpPermissions: open,
  }) as VoreviDocument;

/** Every number or integer node of a schema, with its path. */
function numericNodes(schema: unknown, path = "$", out: [string, Record<string, unknown>][] = []): [string, Record<string, unknown>][] {
  if (typeof schema !== "object" || schema === null) return out;
  if (Array.isArray(schema)) {
    schema.forEach((item, index) => numericNodes(item, `${path}[${index}]`, out));
    return out;
  }
  const node = schema as Record<string, unknown>;
  const types = Array.isArray(node.type) ? node.type : [node.type];
  if (types.includes("number") || types.includes("integer")) out.push([path, node]);
  for (const [key, member] of Object.entries(node)) {
    if (key !== "examples" && key !== "default" && key !== "enum" && key !== "const") numericNodes(member, `${path}.${key}`, out);
  }
  return out;
}

describe("amounts the tools accept", () => {
  it("every number of every input schema is bounded on both sides by the number field's ceiling", () => {
    const unbounded: string[] = [];
    for (const tool of mcpToolCatalog) {
      for (const [path, node] of numericNodes(tool.inputSchema)) {
        const lower = typeof node.exclusiveMinimum === "number" ? node.exclusiveMinimum : node.minimum;
        const bounded = typeof node.maximum === "number" && node.maximum <= ceiling && typeof lower === "number" && lower >= -ceiling;
        if (!bounded) unbounded.push(`${tool.name} ${path}`);
      }
    }
    expect(unbounded).toEqual([]);
  });

  it.each([
    ["create_liability", { values: { family: "personal_loans", name: "Loan", initialPrincipal: 1e308 } }, "values.initialPrincipal"],
    ["update_liability", { id: "home", values: { family: "real_estate_loans", manualRemainingPrincipal: 1e308 } }, "values.manualRemainingPrincipal"],
    ["create_investment_goal", { values: { name: "Far", type: "value", annualValuationPercent: -1e308 } }, "values.annualValuationPercent"],
    ["create_asset", { values: { family: "savings", name: "Big", balance: ceiling + 2 } }, "values.balance"],
    ["record_balance_operation", { family: "savings", assetId: "acc-1", kind: "deposit", amount: 1e308, currency: "EUR" }, "amount"],
    ["update_portfolio_properties", { values: { voreviGoal: 1e308 } }, "values.voreviGoal"],
  ])("%s refuses an amount past the ceiling as INVALID_ARGUMENT and keeps the document", async (name, args, field) => {
    const { fail, commits } = harness(document());
    const error = await fail(name, args);
    expect(error.code).toBe("INVALID_ARGUMENT");
    expect(JSON.stringify(error.details)).toContain(field.split(".").pop());
    expect(commits).toEqual([]);
  });

  it("accepts a metal without a price (its value is unknown, not infinite)", async () => {
    const { run, commits } = harness(document());
    await run("create_asset", { values: { family: "precious_metals", name: "Coin", metal: "gold", quantity: 2, weight: 7.3, weightUnit: "g", purity: 916 } });
    expect(commits).toHaveLength(1);
  });

  it("accepts amounts at the ceiling whose sum stays finite", async () => {
    const { run, commits } = harness(document());
    await run("update_liability", { id: "car", values: { family: "personal_loans", initialPrincipal: ceiling } });
    await run("update_liability", { id: "home", values: { family: "real_estate_loans", trackingMode: "manual", manualRemainingPrincipal: ceiling } });
    expect(commits).toHaveLength(2);
    expect(findNonFiniteNumber(commits[1])).toBeUndefined();
  });

  it.each([
    // Within the bounds each, but compounded over the loan's months the interest is infinite.
    ["a rate compounded past the largest number", "update_liability", { id: "home", values: { family: "real_estate_loans", initialPrincipal: ceiling, annualRate: ceiling, durationMonths: 300, startDate: "2020-01-01" } }],
    ["a metal whose weight times its price overflows", "create_asset", { values: { family: "precious_metals", name: "Bar", metal: "gold", quantity: ceiling, weight: ceiling, weightUnit: "kg", purity: 1000 } }],
  ])("refuses a write whose results would not be finite: %s", async (_case, name, args) => {
    const price = { metal: "gold", currency: "EUR", pricePerGram: 1e280, updatedAt: "2026-01-01T00:00:00.000Z" };
    const { fail, commits } = harness({ ...document(), preciousMetalPrices: { GOLD_EUR: price } } as VoreviDocument);
    const error = await fail(name, args);
    expect(error).toMatchObject({ code: "INVALID_ARGUMENT", details: { reason: "not-finite" } });
    expect(commits).toEqual([]);
  });

  it("refuses an update that blanks a transfer's source account as INVALID_ARGUMENT", async () => {
    const { fail, commits } = harness(document());
    const error = await fail("update_budget_transfer", { id: "t-1", values: { budgetId: "b-acc-1", sourceAccountId: "" } });
    expect(error).toMatchObject({ code: "INVALID_ARGUMENT", message: "sourceAccountId is required." });
    expect(commits).toEqual([]);
  });
});

describe("a document whose debt is infinite (read from a file)", () => {
  const infinite = () => {
    const { realEstateLoanLiabilities: [home], personalLoanLiabilities: [car] } = loans();
    return {
      ...document(),
      realEstateLoanLiabilities: [{ ...home, trackingMode: "manual", manualRemainingPrincipal: 1e308 }],
      personalLoanLiabilities: [{ ...car, trackingMode: "manual", manualRemainingPrincipal: 1e308 }],
    } as VoreviDocument;
  };

  it("every read tool answers, and a write that mends the loan is accepted", async () => {
    const { run, context, commits } = harness(infinite());
    for (const tool of mcpToolCatalog.filter((entry) => entry.permission === "read" && !entry.name.includes("ostrel"))) {
      // Each answers: a result or a tool error, never a hang.
      await executeMcpTool(tool.name, {}, context()).catch((error: unknown) => expect(error).toBeInstanceOf(McpToolError));
    }
    await run("update_liability", { id: "car", values: { family: "personal_loans", manualRemainingPrincipal: 5000 } });
    expect(commits).toHaveLength(1);
  });
});
