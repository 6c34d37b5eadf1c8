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

/** The calendar window of a month: its first day, the day before it, and its last day counted (the month's end or today). */
interface MonthWindow {
  readonly month: string;
  readonly first: string;
  /** The day before the month: the state the month starts from. */
  readonly start: string;
  /** The month's last day, or today when the month is the current one. */
  readonly end: string;
}

/** The month's window, or null when the month is malformed or starts after today. */
function monthWindow(month: string, today: Date): MonthWindow | null {
  const match = monthPattern.exec(typeof month === "string" ? month : "");
  if (match === null) return null;
  const todayDate = localIsoDate(today);
  const first = `${month}-01`;
  if (first > todayDate) return null;
  const lastDay = new Date(Date.UTC(Number(match[1]), Number(match[2]), 0)).getUTCDate();
  const monthEnd = `${month}-${String(lastDay).padStart(2, "0")}`;
  return { month, first, start: dayBefore(first), end: monthEnd < todayDate ? monthEnd : todayDate };
}

type ElementFile = Readonly<Record<string, JournalElement>>;

/** Read access to the journal's files and the rates it recorded, for one month. */
interface JournalView {
  readonly window: MonthWindow;
  readonly primary: string;
  readonly elementsOf: (category: string) => [string, JournalElement][];
  readonly file: (category: string) => ElementFile;
  readonly stateOf: (category: ElementFile, id: string, date: string) => State | undefined;
  /** The amount converted with the rates the journal held at the date, or null when it cannot be. */
  readonly convertAt: (amount: number, from: string, to: string, date: string) => number | null;
  /** The element's name at the month's end, else at its start, else its id. */
  readonly nameOf: (element: JournalElement, id: string) => string;
}

function createJournalView(journal: PropertyJournal, window: MonthWindow, primary: string): JournalView {
  const file = (category: string): ElementFile => own(journal.files, category)?.elements ?? {};
  const elementsOf = (category: string): [string, JournalElement][] => Object.entries(file(category)) as [string, JournalElement][];
  const stateOf = (category: ElementFile, id: string, date: string): State | undefined => {
    const element = own(category, id);
    return element === undefined ? undefined : journalStateAt(element, date);
  };
  const rateCache = new Map<string, ExchangeRateMap>();
  const ratesAt = (date: string): ExchangeRateMap => {
    let rates = rateCache.get(date);
    if (rates !== undefined) return rates;
    const map: Record<string, { from: string; to: string; rate: number; updatedAt: string }> = {};
    for (const [id, element] of elementsOf("exchangeRates")) {
      const rate = journalStateAt(element, date)?.rate;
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
  const nameOf = (element: JournalElement, id: string): string => {
    const atEnd = journalStateAt(element, window.end)?.name;
    if (isText(atEnd)) return atEnd;
    const atStart = journalStateAt(element, window.start)?.name;
    return isText(atStart) ? atStart : id;
  };
  return { window, primary, elementsOf, file, stateOf, convertAt, nameOf };
}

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
}

/** The result being built: holding structures with their supports, the month's totals and what is incomplete. */
interface MovementsBuilder {
  readonly view: JournalView;
  readonly depositaries: Map<string, DepositaryEntry>;
  readonly incompleteDepositaries: Set<string>;
  readonly totals: { deposits: number; withdrawals: number; complete: boolean };
  reconciliationIncomplete: boolean;
}

const markIncomplete = (builder: MovementsBuilder, depositaryId: unknown): void => {
  if (isText(depositaryId)) builder.incompleteDepositaries.add(depositaryId);
};

/** The support's entry (created with its holding structure's on first use), or undefined when the journal cannot name them at the month's end. */
function supportEntry(builder: MovementsBuilder, supportId: unknown): SupportEntry | undefined {
  if (!isText(supportId)) return undefined;
  const { view, depositaries } = builder;
  const end = view.window.end;
  const support = view.stateOf(view.file("supports"), supportId, end);
  const depositaryId = support?.depositaryId;
  const name = support?.name;
  const currency = support?.currency;
  if (!isText(depositaryId) || !isText(name) || !isText(currency)) return undefined;
  const depositaryName = view.stateOf(view.file("depositaries"), depositaryId, end)?.name;
  if (!isText(depositaryName)) return undefined;
  let depositary = depositaries.get(depositaryId);
  if (depositary === undefined) {
    depositary = { id: depositaryId, name: depositaryName, supports: new Map(), deposits: 0, withdrawals: 0 };
    depositaries.set(depositaryId, depositary);
  }
  let entry = depositary.supports.get(supportId);
  if (entry === undefined) {
    entry = { id: supportId, name, currency: currency.toUpperCase(), depositaryId, assets: [], liabilities: [] };
    depositary.supports.set(supportId, entry);
  }
  return entry;
}

/**
 * Adds a dated flow to the month's totals and to the holding structure its
 * support belongs to. A flow that cannot be converted makes the totals
 * partial; one whose support moved to another holding structure during the
 * month makes that structure's summary incomplete.
 */
function collectFlow(builder: MovementsBuilder, deposits: number, withdrawals: number, currency: string, date: string, supportId: unknown): void {
  const { view, totals, depositaries } = builder;
  const supportsFile = view.file("supports");
  const depositaryAtEnd = isText(supportId) ? view.stateOf(supportsFile, supportId, view.window.end)?.depositaryId : undefined;
  const primaryDeposits = view.convertAt(deposits, currency, view.primary, date);
  const primaryWithdrawals = view.convertAt(withdrawals, currency, view.primary, date);
  if (primaryDeposits === null || primaryWithdrawals === null) {
    totals.complete = false;
    markIncomplete(builder, depositaryAtEnd);
    return;
  }
  totals.deposits += primaryDeposits;
  totals.withdrawals += primaryWithdrawals;
  const depositaryAtDate = isText(supportId) ? view.stateOf(supportsFile, supportId, date)?.depositaryId : undefined;
  if (!isText(depositaryAtEnd) || depositaryAtEnd !== depositaryAtDate) {
    markIncomplete(builder, depositaryAtEnd ?? depositaryAtDate);
    return;
  }
  // The holding structure may have no entry yet: create it through its support.
  if (!depositaries.has(depositaryAtEnd)) supportEntry(builder, supportId);
  const target = depositaries.get(depositaryAtEnd);
  if (target === undefined) {
    markIncomplete(builder, depositaryAtEnd);
    return;
  }
  target.deposits += primaryDeposits;
  target.withdrawals += primaryWithdrawals;
}

/** The value of a quantity change in the primary currency, at the prices the journal held at the month's end, or null. */
function quantityValue(view: JournalView, family: string, atEnd: State | undefined, difference: number): number | null {
  if (family === "precious_metals") {
    const weight = atEnd?.weight;
    const purity = atEnd?.purity;
    const weightUnit = atEnd?.weightUnit;
    const metal = atEnd?.metal;
    const price = isText(metal) ? view.stateOf(view.file("preciousMetalPrices"), `${metal}/${view.primary}`, view.window.end)?.pricePerGram : undefined;
    const validUnit = weightUnit === "g" || weightUnit === "kg" || weightUnit === "oz";
    if (!isNumber(weight) || weight <= 0 || !isNumber(purity) || purity <= 0 || !isNumber(price) || price <= 0 || !validUnit) return null;
    return (difference * weightInGrams(weight, weightUnit) * purity * price) / 1000;
  }
  const price = family === "scpi" ? atEnd?.resaleValuePerShare : atEnd?.currentValue;
  const currency = atEnd?.currency;
  return isNumber(price) && price > 0 && isText(currency) ? view.convertAt(difference * price, currency, view.primary, view.window.end) : null;
}

/** Quantities bought or sold: securities, SCPI shares, cryptocurrencies, precious metals and other assets. */
function collectQuantityMovements(builder: MovementsBuilder): void {
  const { view } = builder;
  const { month, start, end } = view.window;
  for (const { category, field, unit, family } of quantityMovementCollections) {
    for (const [id, element] of view.elementsOf(category)) {
      if (!hasFieldChangeInMonth(element, month, end, [field])) continue;
      const atStart = journalStateAt(element, start);
      const atEnd = journalStateAt(element, end);
      const before = atStart?.[field];
      const after = atEnd?.[field];
      if (!isNumber(before) || !isNumber(after) || before === after) continue;
      const entry = supportEntry(builder, isText(atEnd?.supportId) ? atEnd?.supportId : atStart?.supportId);
      if (entry === undefined) continue;
      const difference = after - before;
      const value = quantityValue(view, family, atEnd, difference);
      const shown = value !== null && Number.isFinite(value) && Math.abs(value) >= 0.005;
      entry.assets.push({
        id,
        name: view.nameOf(element, id),
        family,
        quantity: { before, after, difference, unit, ...(shown ? { valueInPrimaryCurrency: value } : {}) },
      });
    }
  }
}

/** One dated deposit or withdrawal of a manually tracked account, and whether a support's flows already count it. */
interface AccountEntry {
  readonly elementId: string;
  readonly date: string;
  readonly deposits: number;
  readonly withdrawals: number;
  readonly currency: string;
  readonly supportAtDate: unknown;
  covered: boolean;
}

const amountOf = (state: State, name: string): number => (isNumber(state[name]) ? (state[name] as number) : 0);

/** The increases of the cumulative deposit and withdrawal amounts between each change date and the day before. */
function cumulativeFlowChanges(element: JournalElement, window: MonthWindow, trackingField: string) {
  const changes: { date: string; now: State; deposits: number; withdrawals: number }[] = [];
  for (const date of changeDatesInMonth(element, window.month, window.end)) {
    const now = journalStateAt(element, date);
    const previous = journalStateAt(element, dayBefore(date));
    if (!present(now) || !present(previous) || now[trackingField] !== "manual") continue;
    const deposits = amountOf(now, "depositAmount") - amountOf(previous, "depositAmount");
    const withdrawals = amountOf(now, "withdrawalAmount") - amountOf(previous, "withdrawalAmount");
    changes.push({ date, now, deposits, withdrawals });
  }
  return changes;
}

/** The sum of dated amounts converted into a currency, or null when one of them cannot be. */
function convertedSum(view: JournalView, items: readonly { readonly amount: number; readonly currency: string; readonly date: string }[], to: string): number | null {
  let sum = 0;
  for (const item of items) {
    const converted = view.convertAt(item.amount, item.currency, to, item.date);
    if (converted === null) return null;
    sum += converted;
  }
  return sum;
}

/** The account's flows of the month, as an asset line of its support. */
function accountFlows(view: JournalView, entries: readonly AccountEntry[]): MovementFlows {
  const primary = view.primary;
  const deposits = entries.reduce((sum, item) => sum + item.deposits, 0);
  const withdrawals = entries.reduce((sum, item) => sum + item.withdrawals, 0);
  const primaryDeposits = convertedSum(view, entries.map((item) => ({ amount: item.deposits, currency: item.currency, date: item.date })), primary);
  const primaryWithdrawals = convertedSum(view, entries.map((item) => ({ amount: item.withdrawals, currency: item.currency, date: item.date })), primary);
  const currency = (entries[0] as AccountEntry).currency;
  return {
    deposits,
    withdrawals,
    currency,
    ...(currency !== primary && primaryDeposits !== null ? { primaryDeposits } : {}),
    ...(currency !== primary && primaryWithdrawals !== null ? { primaryWithdrawals } : {}),
  };
}

/** Deposits and withdrawals of manually tracked savings accounts and cash investments; answers every dated entry for the support flows. */
function collectAccountFlows(builder: MovementsBuilder): AccountEntry[] {
  const { view } = builder;
  const accountEntries: AccountEntry[] = [];
  for (const category of ["savingsAccountAssets", "cashInvestmentAssets"] as const) {
    for (const [id, element] of view.elementsOf(category)) {
      const atEnd = journalStateAt(element, view.window.end);
      if (atEnd?.performanceTrackingMode !== "manual") continue;
      const entries: AccountEntry[] = [];
      for (const { date, now, deposits, withdrawals } of cumulativeFlowChanges(element, view.window, "performanceTrackingMode")) {
        const currency = now.currency;
        if (!isText(currency) || deposits < 0 || withdrawals < 0 || (deposits === 0 && withdrawals === 0)) continue;
        entries.push({ elementId: id, date, deposits, withdrawals, currency: currency.toUpperCase(), supportAtDate: now.supportId, covered: false });
      }
      if (entries.length === 0) continue;
      accountEntries.push(...entries);
      const entry = supportEntry(builder, isText(atEnd.supportId) ? atEnd.supportId : (entries[0] as AccountEntry).supportAtDate);
      if (entry === undefined) continue;
      entry.assets.push({
        id,
        name: view.nameOf(element, id),
        family: category === "savingsAccountAssets" ? "savings" : "cash_investments",
        flows: accountFlows(view, entries),
      });
    }
  }
  return accountEntries;
}

/** The running sums of one support's flows in its own currency. */
interface SupportFlowSums {
  plus: number;
  minus: number;
  complete: boolean;
}

/**
 * One support's flows: its own (manual) deposits and withdrawals, the
 * account entries it holds when it is tracked automatically, the check that
 * a manual support's flows cover its accounts' entries, and the entries
 * still left over. Sets the support's flows when all of them convert.
 */
function collectSupportFlows(builder: MovementsBuilder, supportId: string, element: JournalElement, accountEntries: readonly AccountEntry[]): void {
  const { view, totals } = builder;
  const supportState = (date: string) => journalStateAt(element, date);
  const mine = accountEntries.filter((entry) => entry.supportAtDate === supportId);
  const depositaryAtEnd = supportState(view.window.end)?.depositaryId;
  const intoSupport = (amount: number, from: string, date: string): number | null => {
    const currency = supportState(date)?.currency;
    return isText(currency) ? view.convertAt(amount, from, currency, date) : null;
  };
  const sums: SupportFlowSums = { plus: 0, minus: 0, complete: true };
  const addInSupportCurrency = (entry: AccountEntry): boolean => {
    const deposits = intoSupport(entry.deposits, entry.currency, entry.date);
    const withdrawals = intoSupport(entry.withdrawals, entry.currency, entry.date);
    if (deposits === null || withdrawals === null) return false;
    sums.plus += deposits;
    sums.minus += withdrawals;
    return true;
  };
  // Own flows of a manually tracked support.
  let hadOwnFlows = false;
  for (const { date, now, deposits, withdrawals } of cumulativeFlowChanges(element, view.window, "trackingMode")) {
    if (!isText(now.currency) || deposits < 0 || withdrawals < 0) continue;
    sums.plus += deposits;
    sums.minus += withdrawals;
    if (deposits === 0 && withdrawals === 0) continue;
    collectFlow(builder, deposits, withdrawals, now.currency.toUpperCase(), date, supportId);
    hadOwnFlows = true;
    for (const entry of mine) if (entry.date === date) entry.covered = true;
  }
  // Account entries on days the support was tracked automatically.
  for (const entry of mine) {
    if (entry.covered || supportState(entry.date)?.trackingMode !== "automatic") continue;
    collectFlow(builder, entry.deposits, entry.withdrawals, entry.currency, entry.date, supportId);
    entry.covered = true;
    if (!addInSupportCurrency(entry)) {
      totals.complete = false;
      markIncomplete(builder, depositaryAtEnd);
      sums.complete = false;
    }
  }
  if (hadOwnFlows) reconcileSupportFlows(builder, sums, mine, intoSupport, supportState, depositaryAtEnd);
  // Account entries no flow of the support covers.
  for (const entry of mine) {
    if (entry.covered) continue;
    collectFlow(builder, entry.deposits, entry.withdrawals, entry.currency, entry.date, supportId);
    entry.covered = true;
    if (!addInSupportCurrency(entry)) sums.complete = false;
  }
  if (!sums.complete || (sums.plus === 0 && sums.minus === 0)) return;
  const entry = supportEntry(builder, supportId);
  if (entry === undefined) {
    totals.complete = false;
    markIncomplete(builder, depositaryAtEnd);
  } else {
    entry.flows = { deposits: sums.plus, withdrawals: sums.minus, currency: entry.currency };
  }
}

/** A manual support's own flows must cover the entries of its accounts on the same days; otherwise the reconciliation is incomplete. */
function reconcileSupportFlows(
  builder: MovementsBuilder,
  sums: SupportFlowSums,
  entries: readonly AccountEntry[],
  intoSupport: (amount: number, from: string, date: string) => number | null,
  supportState: (date: string) => State | undefined,
  depositaryAtEnd: unknown,
): void {
  let summedDeposits = 0;
  let summedWithdrawals = 0;
  for (const entry of entries) {
    if (!entry.covered || supportState(entry.date)?.trackingMode !== "manual") continue;
    const deposits = intoSupport(entry.deposits, entry.currency, entry.date);
    const withdrawals = intoSupport(entry.withdrawals, entry.currency, entry.date);
    if (deposits === null || withdrawals === null) {
      builder.reconciliationIncomplete = true;
      continue;
    }
    summedDeposits += deposits;
    summedWithdrawals += withdrawals;
  }
  if (summedDeposits - sums.plus > 0.005 || summedWithdrawals - sums.minus > 0.005) {
    builder.reconciliationIncomplete = true;
    markIncomplete(builder, depositaryAtEnd);
  }
}

type LoanFamily = "real_estate_loans" | "personal_loans";

/** A loan's principal at the month's start and end, and the dated repayments between them (null when they cannot be told apart). */
interface LoanRepayment {
  readonly before: unknown;
  readonly after: unknown;
  readonly repayments: { date: string; amount: number }[] | null;
}

/** A manually tracked loan: each decrease of the remaining principal the user recorded is a repayment. */
function manualLoanRepayment(element: JournalElement, window: MonthWindow, atStart: State, atEnd: State): LoanRepayment | null {
  const { month, end } = window;
  if (hasFieldChangeInMonth(element, month, end, ["initialPrincipal", "currency", "supportId", "trackingMode"])) return null;
  if (!hasFieldChangeInMonth(element, month, end, ["manualRemainingPrincipal"])) return null;
  let repayments: { date: string; amount: number }[] | null = [];
  for (const date of changeDatesInMonth(element, month, end)) {
    const change = own(element.changes, date) as State | undefined;
    if (change === undefined || !Object.prototype.hasOwnProperty.call(change, "manualRemainingPrincipal")) continue;
    const previous = journalStateAt(element, dayBefore(date))?.manualRemainingPrincipal;
    const value = journalStateAt(element, date)?.manualRemainingPrincipal;
    if (!isNumber(previous) || !isNumber(value) || value > previous) {
      repayments = null;
      break;
    }
    if (previous - value > 0) repayments.push({ date, amount: previous - value });
  }
  return { before: atStart.manualRemainingPrincipal, after: atEnd.manualRemainingPrincipal, repayments };
}

/** An automatically tracked loan: the schedule's remaining principal, day by day through the month. */
function automaticLoanRepayment(element: JournalElement, window: MonthWindow, family: LoanFamily, atStart: State, atEnd: State): LoanRepayment | null {
  if (hasFieldChangeInMonth(element, window.month, window.end, automaticLoanFields)) return null;
  const before = loanRemainingFromJournal(atStart, family, window.start);
  let repayments: { date: string; amount: number }[] | null = [];
  let previous = before;
  for (let day = window.first; day <= window.end; day = addDaysToIsoDate(day, 1)) {
    const value = loanRemainingFromJournal(atEnd, family, day);
    if (!isNumber(value) || !isNumber(previous)) {
      repayments = null;
      break;
    }
    if (previous - value >= 0.005) repayments.push({ date: day, amount: previous - value });
    previous = value;
  }
  return { before, after: loanRemainingFromJournal(atEnd, family, window.end), repayments };
}

/** Adds one loan's repaid principal to its support: the flows by date, the liability line and the support's sum. */
function addLoanRepayment(builder: MovementsBuilder, id: string, element: JournalElement, family: LoanFamily, atEnd: State, repaid: number, repayments: readonly { date: string; amount: number }[]): void {
  const { view, totals } = builder;
  const currency = atEnd.currency as string;
  const entry = supportEntry(builder, atEnd.supportId);
  if (entry === undefined) {
    totals.complete = false;
    return;
  }
  for (const repayment of repayments) collectFlow(builder, repayment.amount, 0, currency.toUpperCase(), repayment.date, atEnd.supportId);
  const dated = repayments.map((repayment) => ({ amount: repayment.amount, currency, date: repayment.date }));
  const inPrimary = convertedSum(view, dated, view.primary);
  const inSupport = convertedSum(view, dated, entry.currency);
  entry.liabilities.push({
    id,
    name: view.nameOf(element, id),
    family,
    principalRepaid: repaid,
    currency: currency.toUpperCase(),
    ...(currency.toUpperCase() !== view.primary && inPrimary !== null ? { principalRepaidInPrimaryCurrency: inPrimary } : {}),
  });
  if (inSupport === null) {
    entry.summaryComplete = false;
    totals.complete = false;
    markIncomplete(builder, entry.depositaryId);
  } else {
    entry.principalRepaid = (entry.principalRepaid ?? 0) + inSupport;
  }
}

/** Loan principal repaid in the month, for loans whose currency, support and tracking stayed the same. */
function collectLoanRepayments(builder: MovementsBuilder): void {
  const { window } = builder.view;
  for (const [category, family] of [
    ["realEstateLoanLiabilities", "real_estate_loans"],
    ["personalLoanLiabilities", "personal_loans"],
  ] as const) {
    for (const [id, element] of builder.view.elementsOf(category)) {
      if (element.deleted !== undefined && element.deleted <= window.end) continue;
      const atStart = journalStateAt(element, window.start);
      const atEnd = journalStateAt(element, window.end);
      if (!present(atStart) || !present(atEnd) || !isText(atEnd.currency)) continue;
      if (atStart.currency !== atEnd.currency || atStart.supportId !== atEnd.supportId || atStart.trackingMode !== atEnd.trackingMode) continue;
      const read =
        atEnd.trackingMode === "manual"
          ? manualLoanRepayment(element, window, atStart, atEnd)
          : atEnd.trackingMode === "automatic"
            ? automaticLoanRepayment(element, window, family, atStart, atEnd)
            : null;
      if (read === null) continue;
      const { before, after } = read;
      if (!isNumber(before) || !isNumber(after) || before - after < 0.005) continue;
      const repaid = before - after;
      const summed = (read.repayments ?? []).reduce((sum, entry) => sum + entry.amount, 0);
      const repayments = read.repayments === null || Math.abs(summed - repaid) > 0.005 ? [{ date: window.end, amount: repaid }] : read.repayments;
      addLoanRepayment(builder, id, element, family, atEnd, repaid, repayments);
    }
  }
}

/** The built entries as the sorted result, with each holding structure's summary where it is complete. */
function summarizeMovements(builder: MovementsBuilder): MonthlyMovements {
  const primary = builder.view.primary;
  const collator = new Intl.Collator(undefined, { sensitivity: "base" });
  const byName = <T extends { readonly name: string }>(a: T, b: T) => collator.compare(a.name, b.name);
  const toSupport = (support: SupportEntry): MovementSupport => ({
    id: support.id,
    name: support.name,
    currency: support.currency,
    assets: [...support.assets].sort(byName),
    liabilities: [...support.liabilities].sort(byName),
    ...(support.flows ? { flows: support.flows } : {}),
    ...(support.principalRepaid !== undefined ? { principalRepaid: support.principalRepaid } : {}),
    ...(support.summaryComplete !== undefined ? { summaryComplete: support.summaryComplete } : {}),
  });
  const toDepositary = (depositary: DepositaryEntry): MovementDepositary => {
    const { deposits, withdrawals } = depositary;
    const summaryShown = !builder.incompleteDepositaries.has(depositary.id) && (deposits !== 0 || withdrawals !== 0);
    return {
      id: depositary.id,
      name: depositary.name,
      supports: [...depositary.supports.values()].map(toSupport).sort(byName),
      ...(summaryShown ? { flowSummary: { deposits, withdrawals, net: deposits - withdrawals, currency: primary } } : {}),
    };
  };
  const { totals } = builder;
  return {
    depositaries: [...builder.depositaries.values()].map(toDepositary).sort(byName),
    totals: { deposits: totals.deposits, withdrawals: totals.withdrawals, net: totals.deposits - totals.withdrawals, currency: primary, complete: totals.complete },
    reconciliationIncomplete: builder.reconciliationIncomplete,
  };
}

/**
 * Month movements of the document's journal, for a month "YYYY-MM" up to
 * today (local calendar date).
 */
export function computeMonthlyMovements(document: VoreviDocument, month: string, today: Date = new Date()): MonthlyMovements {
  const primary = String(document.primaryCurrency ?? "").toUpperCase();
  const journal: PropertyJournal | undefined = document.propertyJournal;
  const window = monthWindow(month, today);
  if (journal === undefined || window === null) return emptyResult(primary);
  const builder: MovementsBuilder = {
    view: createJournalView(journal, window, primary),
    depositaries: new Map(),
    incompleteDepositaries: new Set(),
    totals: { deposits: 0, withdrawals: 0, complete: true },
    reconciliationIncomplete: false,
  };
  collectQuantityMovements(builder);
  const accountEntries = collectAccountFlows(builder);
  for (const [supportId, element] of builder.view.elementsOf("supports")) collectSupportFlows(builder, supportId, element, accountEntries);
  collectLoanRepayments(builder);
  return summarizeMovements(builder);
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
