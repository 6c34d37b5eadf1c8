// Liabilities: real-estate and personal loans, published as stored (without
// update preferences; the history list replaced by a summary).

import { loanKinds } from "../document";
import type { Loan, VoreviDocument } from "../document/types";
import { convertToPrimary } from "./assetValues";
import { pageSchema } from "./discovery";
import { inputObject, listInputs, reference } from "./inputSchemas";
import { byKey, choice, optionalText, paginateItems, readDetail, requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

const liabilityFamilyNames = ["real_estate_loans", "personal_loans"] as const;
type LiabilityFamilyName = (typeof liabilityFamilyNames)[number];

function documentLoans(document: VoreviDocument): { family: LiabilityFamilyName; loan: Loan }[] {
  return [
    ...(document.realEstateLoanLiabilities ?? []).map((loan) => ({ family: "real_estate_loans" as const, loan })),
    ...(document.personalLoanLiabilities ?? []).map((loan) => ({ family: "personal_loans" as const, loan })),
  ];
}

const num = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

function remainingPrincipalBlock(document: VoreviDocument, loan: Loan) {
  const remaining = num(loan.remainingPrincipal);
  const conversion = convertToPrimary(document, remaining, loan.currency || document.primaryCurrency);
  return { remainingPrincipal: remaining, remainingPrincipalInPrimaryCurrency: conversion.value, primaryCurrencyConversion: conversion };
}

export function liabilityRecord(family: LiabilityFamilyName, loan: Loan) {
  return {
    id: loan.id,
    supportId: loan.supportId,
    associatedAssets: (loan.associatedAssets ?? []).map((ref) => ({ family: ref.family, id: ref.id })),
    name: loan.name,
    description: loan.description,
    rateKind: loan.rateKind,
    trackingMode: loan.trackingMode,
    currency: loan.currency,
    initialPrincipal: loan.initialPrincipal,
    subscriptionDate: loan.subscriptionDate,
    startDate: loan.startDate,
    endDate: loan.endDate,
    durationMonths: loan.durationMonths,
    annualRate: loan.annualRate,
    paymentFrequency: loan.paymentFrequency,
    insuranceAmount: loan.insuranceAmount,
    valuationDate: loan.valuationDate,
    manualRemainingPrincipal: loan.manualRemainingPrincipal,
    manualPaymentAmount: loan.manualPaymentAmount,
    manualCurrentRate: loan.manualCurrentRate,
    manualExpectedEndDate: loan.manualExpectedEndDate,
    paymentAmount: loan.paymentAmount,
    remainingPrincipal: loan.remainingPrincipal,
    remainingPrincipalInPrimaryCurrency: loan.remainingPrincipalInPrimaryCurrency,
    repaidPrincipal: loan.repaidPrincipal,
    paidInterest: loan.paidInterest,
    remainingInterest: loan.remainingInterest,
    cumulativeInterest: loan.cumulativeInterest,
    totalCreditCost: loan.totalCreditCost,
    estimatedEndDate: loan.estimatedEndDate,
    notes: loan.notes,
    createdAt: loan.createdAt,
    updatedAt: loan.updatedAt,
    family,
    loanKind: loan.loanKind,
  };
}

function liabilityDetail(document: VoreviDocument, family: LiabilityFamilyName, loan: Loan) {
  const history = loan.history ?? [];
  const latest = history.length > 0 ? history[history.length - 1] : null;
  return {
    family,
    persisted: liabilityRecord(family, loan),
    history: {
      count: history.length,
      latest: latest
        ? { date: latest.date, remainingPrincipal: latest.remainingPrincipal, remainingPrincipalInPrimaryCurrency: latest.remainingPrincipalInPrimaryCurrency }
        : null,
    },
    derived: remainingPrincipalBlock(document, loan),
  };
}

export function listLiabilities(document: VoreviDocument, args: Args) {
  const full = readDetail(args) === "full";
  const family = optionalText(args, "family");
  const supportId = optionalText(args, "supportId");
  const loans = byKey(
    documentLoans(document).filter((entry) => (family === undefined || entry.family === family) && (supportId === undefined || entry.loan.supportId === supportId)),
    (entry) => `${entry.family}:${entry.loan.id}`,
  );
  const rows = loans.map(({ family: f, loan }) =>
    full
      ? liabilityDetail(document, f, loan)
      : {
          id: loan.id,
          family: f,
          name: loan.name || loan.id,
          supportId: loan.supportId || null,
          associatedAssets: (loan.associatedAssets ?? []).map((ref) => ({ family: ref.family, id: ref.id })),
          derived: remainingPrincipalBlock(document, loan),
        },
  );
  return paginateItems(rows, args);
}

export function getLiability(document: VoreviDocument, args: Args) {
  const family = choice(args, "family", liabilityFamilyNames);
  const id = requiredText(args, "id");
  const entry = documentLoans(document).find((candidate) => candidate.family === family && candidate.loan.id === id);
  if (!entry) throwMcpError("NOT_FOUND", "Liability not found.");
  return liabilityDetail(document, family, entry.loan);
}

const assetRef = s.object({ family: s.string(), id: s.string() });
export const conversionSchema = s.object(
  {
    value: s.nullable(s.number()),
    currency: s.string(),
    rate: s.nullable(s.number()),
    rateState: s.enum(["missing", "identity", "known", "known_reverse"]),
  },
  { sourceCurrency: s.string(), rateUpdatedAt: s.string() },
);
const derivedSchema = s.object({
  remainingPrincipal: s.number(),
  remainingPrincipalInPrimaryCurrency: s.nullable(s.number()),
  primaryCurrencyConversion: conversionSchema,
});
const n = s.number();
const t = s.string();
export const liabilityRecordSchema = s.object({
  id: t,
  supportId: t,
  associatedAssets: s.array(assetRef),
  name: t,
  description: t,
  rateKind: s.enum(["fixed", "variable", "mixed"]),
  trackingMode: s.enum(["automatic", "manual"]),
  currency: t,
  initialPrincipal: n,
  subscriptionDate: t,
  startDate: t,
  endDate: t,
  durationMonths: n,
  annualRate: n,
  paymentFrequency: s.enum(["monthly", "quarterly", "semi_annual", "annual"]),
  insuranceAmount: n,
  valuationDate: t,
  manualRemainingPrincipal: n,
  manualPaymentAmount: n,
  manualCurrentRate: n,
  manualExpectedEndDate: t,
  paymentAmount: n,
  remainingPrincipal: n,
  remainingPrincipalInPrimaryCurrency: n,
  repaidPrincipal: n,
  paidInterest: n,
  remainingInterest: n,
  cumulativeInterest: n,
  totalCreditCost: n,
  estimatedEndDate: t,
  notes: t,
  createdAt: t,
  updatedAt: t,
  family: s.enum(liabilityFamilyNames),
  loanKind: s.enum(loanKinds),
});
export const liabilityDetailSchema = s.object({
  family: s.enum(liabilityFamilyNames),
  persisted: liabilityRecordSchema,
  history: s.object({
    count: s.integer({ minimum: 0 }),
    latest: s.nullable(s.object({ date: t, remainingPrincipal: n, remainingPrincipalInPrimaryCurrency: n })),
  }),
  derived: derivedSchema,
});
const liabilitySummarySchema = s.object({
  id: t,
  family: s.enum(liabilityFamilyNames),
  name: t,
  supportId: s.nullable(t),
  associatedAssets: s.array(assetRef),
  derived: derivedSchema,
});
export const listLiabilitiesSchema = pageSchema(s.union(liabilitySummarySchema, liabilityDetailSchema));

const familyInput = { type: "string", enum: [...liabilityFamilyNames] };
export const listLiabilitiesInput = inputObject({ ...listInputs, family: familyInput, supportId: reference() });
export const getLiabilityInput = inputObject({ family: familyInput, id: reference() }, ["family", "id"]);
