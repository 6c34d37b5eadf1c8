// The portfolio checks: currency pairs that have no usable rate (errors) and
// budgeted accounts whose surplus transfers form a cycle (warnings), each
// with a stable id and a signature that changes with its substance; and the
// per-session state of which checks were read and which errors wait to be
// shown.

import { computeBudgetMonth } from "../budget/month";
import { projectAccountBalances } from "../budget/projection";
import { findTransferCycles } from "../budget/transfers";
import { currentMonthKey } from "../document/dates";
import { findExchangeRate, normalizeCurrencyPair, requiredCurrencyPairs, valuationCurrencyPairs } from "../document/money";
import type { CurrencyPair, VoreviDocument } from "../document/types";

export type CheckImpact = "analysis" | "budget" | "portfolio";

export interface Check {
  readonly id: string;
  readonly kind: "currency" | "transfer-cycle";
  readonly severity: "error" | "warning";
  readonly pair?: CurrencyPair;
  readonly affected: readonly { readonly id: string; readonly name: string }[];
  readonly impacts: readonly CheckImpact[];
  readonly accountIds: readonly string[];
  readonly month?: string;
  readonly signature: string;
}

/** Both codes trimmed and upper-cased, sorted, joined by "_". */
export function unorderedPairKey(pair: { readonly from: string; readonly to: string }): string {
  return [pair.from.trim().toUpperCase(), pair.to.trim().toUpperCase()].sort().join("_");
}

const assetCollections = [
  "realEstateAssets",
  "scpiAssets",
  "securitiesAssets",
  "cryptoAssets",
  "preciousMetalAssets",
  "savingsAccountAssets",
  "cashInvestmentAssets",
  "otherAssets",
  "realEstateLoanLiabilities",
  "personalLoanLiabilities",
] as const;

function allItems(document: VoreviDocument): { id: string; name: string; currency: string }[] {
  const items: { id: string; name: string; currency: string }[] = [];
  for (const key of assetCollections) {
    for (const item of (document[key] ?? []) as readonly { id: string; name?: string; currency?: string }[]) {
      items.push({ id: item.id, name: item.name ?? "", currency: item.currency ?? "" });
    }
  }
  return items;
}

interface Draft {
  id: string;
  kind: Check["kind"];
  severity: Check["severity"];
  pair?: CurrencyPair;
  affected: Map<string, string>;
  impacts: Set<CheckImpact>;
  accountIds: Set<string>;
  month?: string;
  baseSignature: string;
}

export interface PortfolioCheckOptions {
  readonly month?: string;
  readonly currentMonth?: string;
  readonly pendingCurrencyKeys?: ReadonlySet<string>;
  readonly additionalCurrencyPairs?: readonly CurrencyPair[];
}

export function computePortfolioChecks(document: VoreviDocument, options: PortfolioCheckOptions = {}): Check[] {
  const currentMonth = options.currentMonth ?? currentMonthKey();
  const month = options.month ?? currentMonth;
  const pending = options.pendingCurrencyKeys ?? new Set<string>();
  const primary = document.primaryCurrency;
  const items = allItems(document);
  const valuationKeys = new Set(valuationCurrencyPairs(document).map(unorderedPairKey));
  const drafts = new Map<string, Draft>();
  const savingsById = new Map((document.savingsAccountAssets ?? []).map((a) => [a.id, a]));

  const addPair = (from: unknown, to: unknown, account?: string): Draft | undefined => {
    const pair = normalizeCurrencyPair(from, to);
    if (findExchangeRate(document.exchangeRates, pair.from, pair.to) !== undefined) return undefined;
    const key = unorderedPairKey(pair);
    if (pending.has(key)) return undefined;
    const id = `currency:${key}`;
    let draft = drafts.get(id);
    if (!draft) {
      draft = {
        id,
        kind: "currency",
        severity: "error",
        pair,
        affected: new Map(),
        impacts: new Set(valuationKeys.has(key) ? ["portfolio"] : []),
        accountIds: new Set(),
        baseSignature: "",
      };
      for (const item of items) {
        if (item.currency.trim().toUpperCase() !== primary.trim().toUpperCase() && unorderedPairKey({ from: item.currency, to: primary }) === key) {
          draft.affected.set(item.id, item.name);
        }
      }
      drafts.set(id, draft);
    }
    if (account !== undefined) {
      draft.month = month;
      draft.impacts.add("budget");
      draft.accountIds.add(account);
      const savings = savingsById.get(account);
      if (savings && !draft.affected.has(savings.id)) draft.affected.set(savings.id, savings.name);
    }
    return draft;
  };

  for (const pair of requiredCurrencyPairs(document)) addPair(pair.from, pair.to);
  for (const pair of options.additionalCurrencyPairs ?? []) addPair(pair.from, pair.to)?.impacts.add("analysis");

  const budgetMonth = computeBudgetMonth(document, month);
  const projection = month > currentMonth ? projectAccountBalances(document, month, currentMonth) : undefined;
  for (const account of budgetMonth.accounts) {
    const missing = new Set([
      ...account.month.missingCurrencies,
      ...account.monthlyAverage.missingCurrencies,
      ...(projection?.get(account.accountId)?.missingCurrencies ?? []),
    ]);
    for (const currency of missing) addPair(currency, account.currency, account.accountId);
  }
  for (const currency of new Set([...budgetMonth.global.month.missingCurrencies, ...budgetMonth.global.monthlyAverage.missingCurrencies])) {
    const draft = addPair(currency, primary);
    if (draft) {
      draft.month = month;
      draft.impacts.add("budget");
    }
  }

  const budgeted = (document.budgets ?? []).filter((b) => savingsById.has(b.accountId));
  for (const group of findTransferCycles(budgeted)) {
    const ids = [...group].sort();
    const members = new Set(ids);
    const links: string[] = [];
    for (const budget of budgeted) {
      if (!members.has(budget.accountId)) continue;
      for (const transfer of budget.incomingTransfers ?? []) {
        if (members.has(transfer.sourceAccountId)) links.push(`${transfer.sourceAccountId}:${budget.accountId}:${transfer.id}`);
      }
    }
    const id = `transfer-cycle:${ids.join(":")}`;
    drafts.set(id, {
      id,
      kind: "transfer-cycle",
      severity: "warning",
      affected: new Map(ids.filter((a) => savingsById.has(a)).map((a) => [a, savingsById.get(a)?.name ?? ""])),
      impacts: new Set(["budget"]),
      accountIds: new Set(ids),
      month,
      baseSignature: JSON.stringify(links.sort()),
    });
  }

  const checks = [...drafts.values()].map((d): Check => {
    const affected = [...d.affected].map(([id, name]) => ({ id, name })).sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
    const impacts = [...d.impacts].sort();
    const accountIds = [...d.accountIds].sort();
    return {
      id: d.id,
      kind: d.kind,
      severity: d.severity,
      ...(d.pair ? { pair: d.pair } : {}),
      affected,
      impacts,
      accountIds,
      ...(d.month !== undefined ? { month: d.month } : {}),
      signature: JSON.stringify([d.severity, d.baseSignature, impacts, affected.map((a) => a.id), accountIds]),
    };
  });
  return checks.sort((a, b) =>
    a.severity !== b.severity ? (a.severity === "error" ? -1 : 1) : a.id < b.id ? -1 : a.id > b.id ? 1 : 0,
  );
}

// The workspace computes the checks of the document it shows on every change
// of their inputs; the last answer for each document is kept, so that the
// checks computed ahead for a document about to open (with the options its
// first render passes) are ready when it shows.
const checksOfDocument = new WeakMap<VoreviDocument, { readonly key: string; readonly checks: Check[] }>();

/** `computePortfolioChecks`, answered again for the same document and options without computing them twice. */
export function portfolioChecksOf(document: VoreviDocument, options: PortfolioCheckOptions = {}): readonly Check[] {
  const currentMonth = options.currentMonth ?? currentMonthKey();
  const key = JSON.stringify([
    currentMonth,
    options.month ?? currentMonth,
    [...(options.pendingCurrencyKeys ?? [])].sort(),
    (options.additionalCurrencyPairs ?? []).map((pair) => [pair.from, pair.to]),
  ]);
  const known = checksOfDocument.get(document);
  if (known?.key === key) return known.checks;
  const checks = computePortfolioChecks(document, { ...options, currentMonth });
  checksOfDocument.set(document, { key, checks });
  return checks;
}

// ---------------------------------------------------------------------------
// Read state of one document session

export interface ChecksState {
  readonly sessionId: string | undefined;
  readonly occurrences: ReadonlyMap<string, { readonly check: Check; readonly read: boolean }>;
  readonly pending: readonly string[];
  readonly open: boolean;
  readonly active: "assistant" | "checks";
}

export const initialChecksState = (sessionId: string | undefined): ChecksState => ({
  sessionId,
  occurrences: new Map(),
  pending: [],
  open: false,
  active: "assistant",
});

export type ChecksAction =
  | { readonly type: "sync"; readonly sessionId: string | undefined; readonly checks: readonly Check[] }
  | { readonly type: "read"; readonly sessionId: string | undefined; readonly id: string; readonly signature: string }
  | { readonly type: "auto-open"; readonly sessionId: string | undefined }
  | { readonly type: "intent"; readonly intent: "checks" | "close-checks" | "assistant" | "close-assistant" };

export function checksReducer(state: ChecksState, action: ChecksAction): ChecksState {
  switch (action.type) {
    case "sync": {
      const base = action.sessionId === state.sessionId ? state : initialChecksState(action.sessionId);
      const occurrences = new Map<string, { check: Check; read: boolean }>();
      const pending = new Set(base.pending);
      for (const check of action.checks) {
        const before = base.occurrences.get(check.id);
        const unchanged = before !== undefined && before.check.signature === check.signature;
        occurrences.set(check.id, { check, read: unchanged ? before.read : false });
        if (!unchanged && check.severity === "error") pending.add(check.id);
      }
      const stillErrors = [...pending].filter((id) => occurrences.get(id)?.check.severity === "error");
      return { ...base, occurrences, pending: stillErrors };
    }
    case "read": {
      const occurrence = state.occurrences.get(action.id);
      if (action.sessionId !== state.sessionId || !occurrence || occurrence.check.signature !== action.signature || occurrence.read) return state;
      const occurrences = new Map(state.occurrences);
      occurrences.set(action.id, { ...occurrence, read: true });
      return { ...state, occurrences };
    }
    case "auto-open":
      if (action.sessionId !== state.sessionId || state.pending.length === 0) return state;
      return { ...state, open: true, active: "checks", pending: [] };
    case "intent": {
      const cleared = { ...state, pending: [] };
      switch (action.intent) {
        case "checks":
          return { ...cleared, open: true, active: "checks" };
        case "close-checks":
          return { ...cleared, open: false };
        case "assistant":
          return { ...cleared, active: "assistant" };
        case "close-assistant":
          return { ...cleared, active: "checks" };
      }
    }
  }
  return state;
}
