// Budget accounts: the document's budgets with their savings account and the
// investments their entries are linked to.

import type { Budget, VoreviDocument } from "../document/types";
import { pageSchema } from "./discovery";
import { inputObject, listInputs } from "./inputSchemas";
import { byKey, optionalText, paginateItems, readDetail, type Args } from "./paging";
import { jsonSchemaBuilder as s } from "./schemaBuilder";

function accountOf(document: VoreviDocument, budget: Budget) {
  const asset = (document.savingsAccountAssets ?? []).find((entry) => entry.id === budget.accountId);
  return asset ? { id: asset.id, name: asset.name } : null;
}

export function budgetInvestmentLinks(budget: Budget) {
  const distinct = (values: (string | undefined)[]) =>
    [...new Set(values.filter((value): value is string => typeof value === "string" && value !== ""))].sort();
  const entries = budget.entries ?? [];
  return {
    assetIds: distinct(entries.map((entry) => entry.investmentAssetId)),
    supportIds: distinct(entries.map((entry) => entry.investmentSupportId)),
    goalIds: distinct(entries.map((entry) => entry.investmentGoalId)),
  };
}

export function listBudgetAccounts(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const query = optionalText(args, "query")?.toLowerCase();
  const budgets = byKey(document.budgets ?? [], (budget) => budget.id).filter((budget) => {
    if (query === undefined) return true;
    const name = accountOf(document, budget)?.name ?? "";
    return [budget.id, budget.accountId, name].some((text) => text.toLowerCase().includes(query));
  });
  const rows = budgets.map((budget) => {
    const account = accountOf(document, budget);
    const minimumBalance = typeof budget.minimumBalance === "number" ? budget.minimumBalance : 0;
    const entryCount = (budget.entries ?? []).length;
    const transferCount = (budget.incomingTransfers ?? []).length;
    return full
      ? {
          id: budget.id,
          accountId: budget.accountId,
          minimumBalance,
          account,
          relationCounts: { entries: entryCount, transfers: transferCount },
          investmentLinks: budgetInvestmentLinks(budget),
          relations: null,
        }
      : {
          id: budget.id,
          accountId: budget.accountId,
          accountName: account?.name ?? null,
          minimumBalance,
          entryCount,
          transferCount,
          investmentLinks: budgetInvestmentLinks(budget),
        };
  });
  return paginateItems(rows, args);
}

const t = s.string();
const count = s.integer({ minimum: 0 });
const linksSchema = s.object({ assetIds: s.array(t), supportIds: s.array(t), goalIds: s.array(t) });
const summarySchema = s.object({
  id: t,
  accountId: t,
  accountName: s.nullable(t),
  minimumBalance: s.number(),
  entryCount: count,
  transferCount: count,
  investmentLinks: linksSchema,
});
const detailSchema = s.object({
  id: t,
  accountId: t,
  minimumBalance: s.number(),
  account: s.nullable(s.object({ id: t, name: t })),
  relationCounts: s.object({ entries: count, transfers: count }),
  investmentLinks: linksSchema,
  relations: s.literal(null),
});
export const listBudgetAccountsSchema = pageSchema(s.union(summarySchema, detailSchema));
export const listBudgetAccountsInput = inputObject({ ...listInputs, query: { type: "string" } });
