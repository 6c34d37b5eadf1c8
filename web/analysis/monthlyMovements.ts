// Monthly movements: what went into and out of the wealth in one calendar
// month, read from the property journal (never from the current document
// alone): quantities bought or sold, deposits and withdrawals of accounts and
// supports, and loan principal repaid, grouped by holding structure and
// support, valued with the rates and prices the journal recorded for each
// date. A conversion the journal cannot make never aborts: the total is
// flagged partial and the holding structure loses its net.

import {
  addDaysToIsoDate,
  convertAmount,
  createPersonalLoan,
  createRealEstateLoan,
  currencyPairKey,
  evaluatePersonalLoan,
  evaluateRealEstateLoan,
  localIsoDate,
  supportsAutomaticLoanTracking,
  weightInGrams,
} from "../document";
import type { ExchangeRateMap, JournalElement, Loan, PropertyJournal, VoreviDocument } from "../document";
import { propertiesAtUnchecked, sortedChangeDates } from "../document/journalElements";

export type MovementUnit = "titles" | "parts" | "units";

export interface MovementQuantity {
  readonly before: number;
  readonly after: number;
  readonly difference: number;
  readonly unit: MovementUnit;
  readonly valueInPrimaryCurrency?: number;
}

export interface MovementFlows {
  readonly deposits: number;
  readonly withdrawals: number;
  readonly currency: string;
  readonly primaryDeposits?: number;
  readonly primaryWithdrawals?: number;
}

export interface MovementAsset {
  readonly id: string;
  readonly name: string;
  readonly family: string;
  readonly quantity?: MovementQuantity;
  readonly flows?: MovementFlows;
}

export interface MovementLiability {
  readonly id: string;
  readonly name: string;
  readonly family: "real_estate_loans" | "personal_loans";
  readonly principalRepaid: number;
  readonly currency: string;
  readonly principalRepaidInPrimaryCurrency?: number;
}

export interface MovementSupport {
  readonly id: string;
  readonly name: string;
  readonly currency: string;
  readonly assets: readonly MovementAsset[];
  readonly liabilities: readonly MovementLiability[];
  readonly flows?: { readonly deposits: number; readonly withdrawals: number; readonly currency: string };
  readonly principalRepaid?: number;
  readonly summaryComplete?: boolean;
}

export interface MovementDepositary {
  readonly id: string;
  readonly name: string;
  readonly supports: readonly MovementSupport[];
  readonly flowSummary?: { readonly deposits: number; readonly withdrawals: number; readonly net: number; readonly currency: string };
}

export interface MonthlyMovements {
  readonly depositaries: readonly MovementDepositary[];
  readonly totals: { readonly deposits: number; readonly withdrawals: number; readonly net: number; readonly currency: string; readonly complete: boolean };
  readonly reconciliationIncomplete: boolean;
}

type State = Readonly<Record<string, unknown>>;

const quantityMovementCollections = [
  { category: "securitiesAssets", field: "quantity", unit: "titles", family: "securities" },
  { category: "scpiAssets", field: "shareCount", unit: "parts", family: "scpi" },
  { category: "cryptoAssets", field: "quantity", unit: "units", family: "crypto" },
  { category: "preciousMetalAssets", field: "quantity", unit: "units", family: "precious_metals" },
  { category: "otherAssets", field: "quantity", unit: "units", family: "other_assets" },
] as const;

const automaticLoanFields = [
  "trackingMode",
  "currency",
  "supportId",
  "initialPrincipal",
  "startDate",
  "durationMonths",
  "annualRate",
  "paymentFrequency",
  "loanKind",
  "rateKind",
  "endDate",
] as const;

const monthPattern = /^(\d{4})-(0[1-9]|1[0-2])$/;

function emptyResult(currency: string): MonthlyMovements {
  return { depositaries: [], totals: { deposits: 0, withdrawals: 0, net: 0, currency, complete: true }, reconciliationIncomplete: false };
}

const isNumber = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);
const isText = (value: unknown): value is string => typeof value === "string" && value !== "";
const present = (state: State | undefined): state is State => state !== undefined && Object.keys(state).length > 0;
const own = <T>(record: Readonly<Record<string, T>> | undefined, key: string): T | undefined =>
  record !== undefined && Object.prototype.hasOwnProperty.call(record, key) ? record[key] : undefined;

/** The previous calendar day. */
export const dayBefore = (date: string): string => addDaysToIsoDate(date, -1);

/** The element's properties at a date; for an element deleted on or before it, those of the day before the deletion. */
export function journalStateAt(element: JournalElement, date: string): State | undefined {
  if (element.deleted !== undefined && element.deleted <= date) return propertiesAtUnchecked(element, dayBefore(element.deleted));
  return propertiesAtUnchecked(element, date);
}

/**
 * The element's change dates in the month, up to `end`, ascending. The dates
 * are sorted, so those of the month are one run, found by halving instead of
 * reading every date of a long journal.
 */
function changeDatesInMonth(element: JournalElement, month: string, end: string): string[] {
  const dates = sortedChangeDates(element.changes as Readonly<Record<string, State>>);
  let low = 0;
  let high = dates.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (dates[middle] < month) low = middle + 1;
    else high = middle;
  }
  const inMonth: string[] = [];
  for (let index = low; index < dates.length && dates[index].startsWith(month) && dates[index] <= end; index += 1) inMonth.push(dates[index]);
  return inMonth;
}

/** True when one of the element's change dates in the month (up to `end`) sets or removes one of the fields. */
export function hasFieldChangeInMonth(element: JournalElement, month: string, end: string, fields: readonly string[]): boolean {
  for (const date of changeDatesInMonth(element, month, end)) {
    const change = own(element.changes, date) as State | undefined;
    if (change === undefined) continue;
    if (fields.some((field) => Object.prototype.hasOwnProperty.call(change, field))) return true;
    const removed = change.$unset;
    if (Array.isArray(removed) && removed.some((name) => fields.includes(name as string))) return true;
  }
  return false;
}

/**
 * Month movements of the document's journal, for a month "YYYY-MM" up to
 * today (local calendar date).
 */
export function computeMonthlyMovements(document: VoreviDocument, month: string, today: Date = new Date()): MonthlyMovements {
  const primary = String(document.primaryCurrency ?? "").toUpperCase();
  const journal: PropertyJournal | undefined = document.propertyJournal;
  const match = monthPattern.exec(typeof month === "string" ? month : "");
  if (journal === undefined || match === null) return emptyResult(primary);
  const todayDate = localIsoDate(today);
  const first = `${month}-01`;
  if (first > todayDate) return emptyResult(primary);
  const year = Number(match[1]);
  const monthIndex = Number(match[2]);
  const lastDay = new Date(Date.UTC(year, monthIndex, 0)).getUTCDate();
  const monthEnd = `${month}-${String(lastDay).padStart(2, "0")}`;
  const E = monthEnd < todayDate ? monthEnd : todayDate;
  const S = dayBefore(first);

  const file = (category: string) => own(journal.files, category)?.elements ?? {};
  const elementsOf = (category: string): [string, JournalElement][] => Object.entries(file(category)) as [string, JournalElement][];
  const supportsFile = file("supports");
  const depositariesFile = file("depositaries");
  const stateOf = (category: Readonly<Record<string, JournalElement>>, id: string, date: string): State | undefined => {
    const element = own(category, id);
    return element === undefined ? undefined : journalStateAt(element, date);
  };

  // Rates and conversions at a date
  const rateCache = new Map<string, ExchangeRateMap>();
  const ratesAt = (date: string): ExchangeRateMap => {
    let rates = rateCache.get(date);
    if (rates !== undefined) return rates;
    const map: Record<string, { from: string; to: string; rate: number; updatedAt: string }> = {};
    for (const [id, element] of elementsOf("exchangeRates")) {
      const state = journalStateAt(element, date);
      const rate = state?.rate;
      const [from, to] = id.split("/");
      if (!isNumber(rate) || rate === 0 || !from || !to) continue;
      map[currencyPairKey(from, to)] = { from, to, rate, updatedAt: "" };
    }
    rates = map as unknown as ExchangeRateMap;
    rateCache.set(date, rates);
    return rates;
  };
  const convertAt = (amount: number, from: string, to: string, date: string): number | null => {
    const result = convertAmount(amount, from, to, ratesAt(date));
    return result.status === "available" && result.value !== null ? result.value : null;
  };

  // Result being built
  const totals = { deposits: 0, withdrawals: 0, complete: true };
  let reconciliationIncomplete = false;
  interface SupportEntry {
    id: string;
    name: string;
    currency: string;
    depositaryId: string;
    assets: MovementAsset[];
    liabilities: MovementLiability[];
    flows?: { deposits: number; withdrawals: number; currency: string };
    principalRepaid?: number;
    summaryComplete?: boolean;
  }
  interface DepositaryEntry {
    id: string;
    name: string;
    supports: Map<string, SupportEntry>;
    deposits: number;
    withdrawals: number;
    incomplete: boolean;
  }
  const depositaries = new Map<string, DepositaryEntry>();
  const incompleteDepositaries = new Set<string>();
  const markIncomplete = (depositaryId: unknown) => {
    if (isText(depositaryId)) incompleteDepositaries.add(depositaryId);
  };

  const supportEntry = (supportId: unknown): SupportEntry | undefined => {
    if (!isText(supportId)) return undefined;
    const support = stateOf(supportsFile, supportId, E);
    const depositaryId = support?.depositaryId;
    const name = support?.name;
    const currency = support?.currency;
    if (!isText(depositaryId) || !isText(name) || !isText(currency)) return undefined;
    const depositaryName = stateOf(depositariesFile, depositaryId, E)?.name;
    if (!isText(depositaryName)) return undefined;
    let depositary = depositaries.get(depositaryId);
    if (depositary === undefined) {
      depositary = { id: depositaryId, name: depositaryName, supports: new Map(), deposits: 0, withdrawals: 0, incomplete: false };
      depositaries.set(depositaryId, depositary);
    }
    let entry = depositary.supports.get(supportId);
    if (entry === undefined) {
      entry = { id: supportId, name, currency: currency.toUpperCase(), depositaryId, assets: [], liabilities: [] };
      depositary.supports.set(supportId, entry);
    }
    return entry;
  };

  const collectFlow = (deposits: number, withdrawals: number, currency: string, date: string, supportId: unknown) => {
    const supportAtEnd = isText(supportId) ? stateOf(supportsFile, supportId, E) : undefined;
    const depositaryAtEnd = supportAtEnd?.depositaryId;
    const primaryDeposits = convertAt(deposits, currency, primary, date);
    const primaryWithdrawals = convertAt(withdrawals, currency, primary, date);
    if (primaryDeposits === null || primaryWithdrawals === null) {
      totals.complete = false;
      markIncomplete(depositaryAtEnd);
      return;
    }
    totals.deposits += primaryDeposits;
    totals.withdrawals += primaryWithdrawals;
    const depositaryAtDate = isText(supportId) ? stateOf(supportsFile, supportId, date)?.depositaryId : undefined;
    if (!isText(depositaryAtEnd) || depositaryAtEnd !== depositaryAtDate) {
      markIncomplete(depositaryAtEnd ?? depositaryAtDate);
      return;
    }
    const entry = depositaries.get(depositaryAtEnd);
    if (entry === undefined) {
      // The holding structure has no entry yet: create it through its support.
      supportEntry(supportId);
    }
    const target = depositaries.get(depositaryAtEnd);
    if (target === undefined) {
      markIncomplete(depositaryAtEnd);
      return;
    }
    target.deposits += primaryDeposits;
    target.withdrawals += primaryWithdrawals;
  };

  const nameOf = (element: JournalElement, id: string): string => {
    const atEnd = journalStateAt(element, E)?.name;
    if (isText(atEnd)) return atEnd;
    const atStart = journalStateAt(element, S)?.name;
    return isText(atStart) ? atStart : id;
  };

  // 5. Quantities
  for (const { category, field, unit, family } of quantityMovementCollections) {
    for (const [id, element] of elementsOf(category)) {
      if (!hasFieldChangeInMonth(element, month, E, [field])) continue;
      const atStart = journalStateAt(element, S);
      const atEnd = journalStateAt(element, E);
      const before = atStart?.[field];
      const after = atEnd?.[field];
      if (!isNumber(before) || !isNumber(after) || before === after) continue;
      const supportId = isText(atEnd?.supportId) ? atEnd?.supportId : atStart?.supportId;
      const entry = supportEntry(supportId);
      if (entry === undefined) continue;
      const difference = after - before;
      let value: number | null = null;
      if (family === "precious_metals") {
        const weight = atEnd?.weight;
        const purity = atEnd?.purity;
        const weightUnit = atEnd?.weightUnit;
        const metal = atEnd?.metal;
        const price = isText(metal) ? stateOf(file("preciousMetalPrices"), `${metal}/${primary}`, E)?.pricePerGram : undefined;
        if (isNumber(weight) && weight > 0 && isNumber(purity) && purity > 0 && isNumber(price) && price > 0 && (weightUnit === "g" || weightUnit === "kg" || weightUnit === "oz")) {
          value = (difference * weightInGrams(weight, weightUnit) * purity * price) / 1000;
        }
      } else {
        const price = family === "scpi" ? atEnd?.resaleValuePerShare : atEnd?.currentValue;
        const currency = atEnd?.currency;
        if (isNumber(price) && price > 0 && isText(currency)) value = convertAt(difference * price, currency, primary, E);
      }
      entry.assets.push({
        id,
        name: nameOf(element, id),
        family,
        quantity: { before, after, difference, unit, ...(value !== null && Number.isFinite(value) && Math.abs(value) >= 0.005 ? { valueInPrimaryCurrency: value } : {}) },
      });
    }
  }

  // 6. Account flows
  interface AccountEntry {
    readonly elementId: string;
    readonly date: string;
    readonly deposits: number;
    readonly withdrawals: number;
    readonly currency: string;
    readonly supportAtDate: unknown;
    covered: boolean;
  }
  const accountEntries: AccountEntry[] = [];
  for (const category of ["savingsAccountAssets", "cashInvestmentAssets"] as const) {
    for (const [id, element] of elementsOf(category)) {
      const atEnd = journalStateAt(element, E);
      if (atEnd?.performanceTrackingMode !== "manual") continue;
      const own: AccountEntry[] = [];
      for (const date of changeDatesInMonth(element, month, E)) {
        const now = journalStateAt(element, date);
        const previous = journalStateAt(element, dayBefore(date));
        if (!present(now) || !present(previous) || now.performanceTrackingMode !== "manual") continue;
        const amount = (state: State, name: string) => (isNumber(state[name]) ? (state[name] as number) : 0);
        const deposits = amount(now, "depositAmount") - amount(previous, "depositAmount");
        const withdrawals = amount(now, "withdrawalAmount") - amount(previous, "withdrawalAmount");
        const currency = now.currency;
        if (!isText(currency) || deposits < 0 || withdrawals < 0 || (deposits === 0 && withdrawals === 0)) continue;
        own.push({ elementId: id, date, deposits, withdrawals, currency: currency.toUpperCase(), supportAtDate: now.supportId, covered: false });
      }
      if (own.length === 0) continue;
      accountEntries.push(...own);
      const firstEntry = own[0] as AccountEntry;
      const supportId = isText(atEnd.supportId) ? atEnd.supportId : firstEntry.supportAtDate;
      const entry = supportEntry(supportId);
      if (entry === undefined) continue;
      let deposits = 0;
      let withdrawals = 0;
      let primaryDeposits: number | null = 0;
      let primaryWithdrawals: number | null = 0;
      for (const item of own) {
        deposits += item.deposits;
        withdrawals += item.withdrawals;
        if (primaryDeposits !== null) {
          const converted = convertAt(item.deposits, item.currency, primary, item.date);
          primaryDeposits = converted === null ? null : primaryDeposits + converted;
        }
        if (primaryWithdrawals !== null) {
          const converted = convertAt(item.withdrawals, item.currency, primary, item.date);
          primaryWithdrawals = converted === null ? null : primaryWithdrawals + converted;
        }
      }
      const currency = firstEntry.currency;
      entry.assets.push({
        id,
        name: nameOf(element, id),
        family: category === "savingsAccountAssets" ? "savings" : "cash_investments",
        flows: {
          deposits,
          withdrawals,
          currency,
          ...(currency !== primary && primaryDeposits !== null ? { primaryDeposits } : {}),
          ...(currency !== primary && primaryWithdrawals !== null ? { primaryWithdrawals } : {}),
        },
      });
    }
  }

  // 7. Support flows
  for (const [supportId, element] of elementsOf("supports")) {
    let plus = 0;
    let minus = 0;
    let complete = true;
    let hadOwnFlows = false;
    const supportState = (date: string) => journalStateAt(element, date);
    const belongsHere = (entry: AccountEntry) => entry.supportAtDate === supportId;
    const depositaryAtEnd = supportState(E)?.depositaryId;
    const intoSupport = (amount: number, from: string, date: string): number | null => {
      const currency = supportState(date)?.currency;
      return isText(currency) ? convertAt(amount, from, currency, date) : null;
    };
    // 7.1 Own flows
    for (const date of changeDatesInMonth(element, month, E)) {
      const now = supportState(date);
      const previous = supportState(dayBefore(date));
      if (!present(now) || !present(previous) || now.trackingMode !== "manual" || !isText(now.currency)) continue;
      const amount = (state: State, name: string) => (isNumber(state[name]) ? (state[name] as number) : 0);
      const deposits = amount(now, "depositAmount") - amount(previous, "depositAmount");
      const withdrawals = amount(now, "withdrawalAmount") - amount(previous, "withdrawalAmount");
      if (deposits < 0 || withdrawals < 0) continue;
      plus += deposits;
      minus += withdrawals;
      if (deposits !== 0 || withdrawals !== 0) {
        collectFlow(deposits, withdrawals, now.currency.toUpperCase(), date, supportId);
        hadOwnFlows = true;
        for (const entry of accountEntries) if (entry.date === date && belongsHere(entry)) entry.covered = true;
      }
    }
    // 7.2 Automatic supports
    for (const entry of accountEntries) {
      if (entry.covered || !belongsHere(entry) || supportState(entry.date)?.trackingMode !== "automatic") continue;
      const deposits = intoSupport(entry.deposits, entry.currency, entry.date);
      const withdrawals = intoSupport(entry.withdrawals, entry.currency, entry.date);
      collectFlow(entry.deposits, entry.withdrawals, entry.currency, entry.date, supportId);
      entry.covered = true;
      if (deposits === null || withdrawals === null) {
        totals.complete = false;
        markIncomplete(depositaryAtEnd);
        complete = false;
        continue;
      }
      plus += deposits;
      minus += withdrawals;
    }
    // 7.3 Reconciliation
    if (hadOwnFlows) {
      let summedDeposits = 0;
      let summedWithdrawals = 0;
      for (const entry of accountEntries) {
        if (!entry.covered || !belongsHere(entry) || supportState(entry.date)?.trackingMode !== "manual") continue;
        const deposits = intoSupport(entry.deposits, entry.currency, entry.date);
        const withdrawals = intoSupport(entry.withdrawals, entry.currency, entry.date);
        if (deposits === null || withdrawals === null) {
          reconciliationIncomplete = true;
          continue;
        }
        summedDeposits += deposits;
        summedWithdrawals += withdrawals;
      }
      if (summedDeposits - plus > 0.005 || summedWithdrawals - minus > 0.005) {
        reconciliationIncomplete = true;
        markIncomplete(depositaryAtEnd);
      }
    }
    // 7.4 Remaining account entries
    for (const entry of accountEntries) {
      if (entry.covered || !belongsHere(entry)) continue;
      collectFlow(entry.deposits, entry.withdrawals, entry.currency, entry.date, supportId);
      const deposits = intoSupport(entry.deposits, entry.currency, entry.date);
      const withdrawals = intoSupport(entry.withdrawals, entry.currency, entry.date);
      entry.covered = true;
      if (deposits === null || withdrawals === null) {
        complete = false;
        continue;
      }
      plus += deposits;
      minus += withdrawals;
    }
    // 7.5
    if (complete && (plus !== 0 || minus !== 0)) {
      const entry = supportEntry(supportId);
      if (entry === undefined) {
        totals.complete = false;
        markIncomplete(depositaryAtEnd);
      } else {
        entry.flows = { deposits: plus, withdrawals: minus, currency: entry.currency };
      }
    }
  }

  // 8. Loans
  for (const [category, family] of [
    ["realEstateLoanLiabilities", "real_estate_loans"],
    ["personalLoanLiabilities", "personal_loans"],
  ] as const) {
    for (const [id, element] of elementsOf(category)) {
      if (element.deleted !== undefined && element.deleted <= E) continue;
      const atStart = journalStateAt(element, S);
      const atEnd = journalStateAt(element, E);
      if (!present(atStart) || !present(atEnd)) continue;
      if (atStart.currency !== atEnd.currency || atStart.supportId !== atEnd.supportId || atStart.trackingMode !== atEnd.trackingMode) continue;
      const currency = atEnd.currency;
      if (!isText(currency)) continue;
      let before: number | undefined;
      let after: number | undefined;
      let repayments: { date: string; amount: number }[] | null = [];
      if (atEnd.trackingMode === "manual") {
        if (hasFieldChangeInMonth(element, month, E, ["initialPrincipal", "currency", "supportId", "trackingMode"])) continue;
        if (!hasFieldChangeInMonth(element, month, E, ["manualRemainingPrincipal"])) continue;
        before = atStart.manualRemainingPrincipal as number | undefined;
        after = atEnd.manualRemainingPrincipal as number | undefined;
        for (const date of changeDatesInMonth(element, month, E)) {
          const change = own(element.changes, date) as State | undefined;
          if (change === undefined || !Object.prototype.hasOwnProperty.call(change, "manualRemainingPrincipal")) continue;
          const previous = journalStateAt(element, dayBefore(date))?.manualRemainingPrincipal;
          const value = journalStateAt(element, date)?.manualRemainingPrincipal;
          if (!isNumber(previous) || !isNumber(value) || value > previous) {
            repayments = null;
            break;
          }
          if (previous - value > 0) repayments?.push({ date, amount: previous - value });
        }
      } else if (atEnd.trackingMode === "automatic") {
        if (hasFieldChangeInMonth(element, month, E, automaticLoanFields)) continue;
        before = loanRemainingFromJournal(atStart, family, S);
        after = loanRemainingFromJournal(atEnd, family, E);
        let previous = before;
        for (let day = first; day <= E; day = addDaysToIsoDate(day, 1)) {
          const value = loanRemainingFromJournal(atEnd, family, day);
          if (!isNumber(value) || !isNumber(previous)) {
            repayments = null;
            break;
          }
          if (previous - value >= 0.005) repayments?.push({ date: day, amount: previous - value });
          previous = value;
        }
      } else continue;
      if (!isNumber(before) || !isNumber(after) || before - after < 0.005) continue;
      const repaid = before - after;
      const summed = (repayments ?? []).reduce((sum, entry) => sum + entry.amount, 0);
      if (repayments === null || Math.abs(summed - repaid) > 0.005) repayments = [{ date: E, amount: repaid }];
      const entry = supportEntry(atEnd.supportId);
      if (entry === undefined) {
        totals.complete = false;
        continue;
      }
      let inPrimary: number | null = 0;
      let inSupport: number | null = 0;
      for (const repayment of repayments) {
        collectFlow(repayment.amount, 0, currency.toUpperCase(), repayment.date, atEnd.supportId);
        if (inPrimary !== null) {
          const converted = convertAt(repayment.amount, currency, primary, repayment.date);
          inPrimary = converted === null ? null : inPrimary + converted;
        }
        if (inSupport !== null) {
          const converted = convertAt(repayment.amount, currency, entry.currency, repayment.date);
          inSupport = converted === null ? null : inSupport + converted;
        }
      }
      entry.liabilities.push({
        id,
        name: nameOf(element, id),
        family,
        principalRepaid: repaid,
        currency: currency.toUpperCase(),
        ...(currency.toUpperCase() !== primary && inPrimary !== null ? { principalRepaidInPrimaryCurrency: inPrimary } : {}),
      });
      if (inSupport === null) {
        entry.summaryComplete = false;
        totals.complete = false;
        markIncomplete(entry.depositaryId);
      } else {
        entry.principalRepaid = (entry.principalRepaid ?? 0) + inSupport;
      }
    }
  }

  // 10. Sorting and summaries
  const collator = new Intl.Collator(undefined, { sensitivity: "base" });
  const byName = <T extends { readonly name: string }>(a: T, b: T) => collator.compare(a.name, b.name);
  const resultDepositaries: MovementDepositary[] = [...depositaries.values()]
    .map((depositary) => {
      const supports: MovementSupport[] = [...depositary.supports.values()]
        .map((support) => ({
          id: support.id,
          name: support.name,
          currency: support.currency,
          assets: [...support.assets].sort(byName),
          liabilities: [...support.liabilities].sort(byName),
          ...(support.flows ? { flows: support.flows } : {}),
          ...(support.principalRepaid !== undefined ? { principalRepaid: support.principalRepaid } : {}),
          ...(support.summaryComplete !== undefined ? { summaryComplete: support.summaryComplete } : {}),
        }))
        .sort(byName);
      const summaryShown = !incompleteDepositaries.has(depositary.id) && (depositary.deposits !== 0 || depositary.withdrawals !== 0);
      return {
        id: depositary.id,
        name: depositary.name,
        supports,
        ...(summaryShown
          ? { flowSummary: { deposits: depositary.deposits, withdrawals: depositary.withdrawals, net: depositary.deposits - depositary.withdrawals, currency: primary } }
          : {}),
      };
    })
    .sort(byName);
  return {
    depositaries: resultDepositaries,
    totals: { deposits: totals.deposits, withdrawals: totals.withdrawals, net: totals.deposits - totals.withdrawals, currency: primary, complete: totals.complete },
    reconciliationIncomplete,
  };
}

/** Remaining principal of an automatically tracked loan state at a date, or undefined when the state cannot be evaluated. */
export function loanRemainingFromJournal(state: State, family: "real_estate_loans" | "personal_loans", date: string): number | undefined {
  const currency = state.currency;
  const initialPrincipal = state.initialPrincipal;
  const durationMonths = state.durationMonths;
  const annualRate = state.annualRate;
  const frequency = state.paymentFrequency;
  const loanKind = family === "personal_loans" ? "amortizing" : state.loanKind;
  const rateKind = state.rateKind;
  if (!isText(currency) || !isNumber(initialPrincipal) || initialPrincipal < 0 || !isNumber(durationMonths) || durationMonths < 1) return undefined;
  if (!isNumber(annualRate) || annualRate < 0 || !isText(state.startDate)) return undefined;
  if (frequency !== "monthly" && frequency !== "quarterly" && frequency !== "semi_annual" && frequency !== "annual") return undefined;
  if (!isText(rateKind) || !isText(loanKind) || !supportsAutomaticLoanTracking(loanKind, rateKind)) return undefined;
  const defaults = family === "personal_loans" ? createPersonalLoan(currency) : createRealEstateLoan(currency);
  const loan = { ...defaults, ...state, loanKind, trackingMode: "automatic" } as Loan;
  const context = { primaryCurrency: currency, exchangeRates: {}, historicalCalculationDate: date };
  const evaluated = family === "personal_loans" ? evaluatePersonalLoan(context, loan) : evaluateRealEstateLoan(context, loan);
  return isNumber(evaluated.remainingPrincipal) ? evaluated.remainingPrincipal : undefined;
}
