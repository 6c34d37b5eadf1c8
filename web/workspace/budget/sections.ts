// The budget page's sections for the navigation: the accounts, then the
// transfer summary, the investment summary, the summary and the flow diagram
// when the page shows them.

import type { VoreviDocument } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import type { SectionRow } from "../wiring";
import { isBudgetPageAccount } from "../../budget/ledger";
import { budgetRequests } from "./budgetRequests";
import { budgetPageTexts } from "./budgetTexts";

export function budgetPageSections(document: VoreviDocument, locale: Locale): SectionRow[] {
  const texts = budgetPageTexts[locale];
  const flags = budgetRequests.get();
  const hasBudgets = document.budgets.length > 0;
  const rows: SectionRow[] = [{ id: "budget-accounts", label: hasBudgets ? texts.budgetedAccounts : texts.noBudgetedAccount }];
  for (const budget of document.budgets) {
    const account = document.savingsAccountAssets.find((item) => item.id === budget.accountId);
    if (isBudgetPageAccount(account)) rows.push({ id: `budget-account-${account.id}`, label: account.name });
  }
  if (document.budgets.some((budget) => budget.incomingTransfers.length > 0)) rows.push({ id: "budget-transfer-summary", label: texts.transferSummary });
  if (hasBudgets && flags.investmentSummaryVisible) rows.push({ id: "budget-investment-summary", label: texts.investmentSummary });
  if (hasBudgets) rows.push({ id: "budget-summary", label: texts.summary });
  if (hasBudgets && flags.flowDiagramVisible) rows.push({ id: "budget-flow-diagram", label: texts.flowDiagram });
  return rows;
}

/** The budget's tab title. */
export function budgetTabTitle(locale: Locale): string {
  return budgetPageTexts[locale].tabTitle;
}
