// Destructive tools and their preparation: the plan (what an action would
// touch, said in plain sentences, without any change) and what each action
// does to the executor's private copy of the document.

import { removeOrReassignBudgetAccount } from "../budget/model";
import {
  buildHistorySeries,
  familyCollections,
  isAssetFamily,
  isLiabilityFamily,
  localIsoDate,
  netVorevi,
  normalizeVoreviDocument,
  recordJournalSnapshot,
  totalAnnualPassiveIncome,
} from "../document";
import { elementResultDates, ownersAffectedByElementRemoval, removeJournalElement } from "../document/historyRemoval";
import type { JournalCategory } from "../document/journalCategories";
import type { AssetFamily, Loan, VoreviDocument } from "../document/types";
import { contractAssetFamilies } from "./discovery";
import type { WriteOutcome } from "./executor";
import { reference } from "./inputSchemas";
import { requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";
import { writeIdentityInputs, writeInput } from "./writes";

export const destructiveActions = [
  "delete_asset",
  "delete_liability",
  "delete_owner",
  "delete_depositary",
  "delete_support",
  "delete_investment_goal",
  "delete_budget_account",
  "delete_budget_entry",
  "delete_budget_transfer",
  "restart_vorevi_history",
  "reset_highest_vorevi_record",
  "reset_highest_passive_income_record",
] as const;
export type DestructiveAction = (typeof destructiveActions)[number];

const allFamilies = [...contractAssetFamilies, "real_estate_loans", "personal_loans"];

export const prepareInput = writeInput(
  {
    action: { type: "string", enum: [...destructiveActions] },
    id: reference(),
    family: { type: "string", enum: allFamilies },
  },
  ["action", "id"],
);

export const destructiveInput: JsonSchema = {
  type: "object",
  properties: {
    ...writeIdentityInputs,
    id: reference(),
    confirmationToken: { type: "string", description: "Token returned by prepare_destructive_action for this exact action and identifier." },
    family: { type: "string", enum: allFamilies },
    budgetId: reference(),
    replacementAccountId: reference(),
    strategy: { type: "string", description: "detach for elements with dependencies, reassign for budget accounts; anything else refuses." },
    removeHistory: { type: "boolean", default: false },
    acceptLegacyAggregateRemoval: { type: "boolean", default: false },
  },
  required: ["documentSessionId", "expectedRevision", "id", "confirmationToken"],
  additionalProperties: false,
};

// --- Dependencies ------------------------------------------------------------------------

function loans(document: VoreviDocument): { family: string; loan: Loan }[] {
  return [
    ...(document.realEstateLoanLiabilities ?? []).map((loan) => ({ family: "real_estate_loans", loan })),
    ...(document.personalLoanLiabilities ?? []).map((loan) => ({ family: "personal_loans", loan })),
  ];
}

const entryLinksAsset = (entry: { assetFamily?: string; assetId?: string; investmentAssetFamily?: string; investmentAssetId?: string }, family: string, id: string) =>
  (entry.assetFamily === family && entry.assetId === id) || (entry.investmentAssetFamily === family && entry.investmentAssetId === id);

export function assetDependencies(document: VoreviDocument, family: string, id: string): string[] {
  const out: string[] = [];
  for (const { family: loanFamily, loan } of loans(document)) {
    if ((loan.associatedAssets ?? []).some((ref) => ref.family === family && ref.id === id)) out.push(`liability:${loanFamily}:${loan.id}`);
  }
  for (const goal of document.investmentGoals ?? []) {
    if ((goal.assetRefs ?? []).some((ref) => ref.family === family && ref.id === id)) out.push(`investmentGoal:${goal.id}`);
  }
  for (const budget of document.budgets ?? []) {
    for (const entry of budget.entries ?? []) if (entryLinksAsset(entry, family, id)) out.push(`budgetEntry:${budget.id}:${entry.id}`);
  }
  return out;
}

function goalEntries(document: VoreviDocument, goalId: string): string[] {
  const out: string[] = [];
  for (const budget of document.budgets ?? []) {
    for (const entry of budget.entries ?? []) if (entry.investmentGoalId === goalId) out.push(`budgetEntry:${budget.id}:${entry.id}`);
  }
  return out;
}

function assetsOnSupport(document: VoreviDocument, supportId: string): string[] {
  const out: string[] = [];
  for (const family of contractAssetFamilies) {
    for (const asset of (document[familyCollections[family]] ?? []) as readonly { id: string; supportId: string }[]) {
      if (asset.supportId === supportId) out.push(`${family}:${asset.id}`);
    }
  }
  return out;
}

function categoryOf(family: string): JournalCategory | undefined {
  return isAssetFamily(family) || isLiabilityFamily(family) ? familyCollections[family] : undefined;
}

export function planDestructiveAction(document: VoreviDocument, args: Args) {
  const action = requiredText(args, "action");
  const id = requiredText(args, "id");
  const family = typeof args.family === "string" ? args.family.trim() : "";
  let dependencies: string[] = [];
  if (action === "delete_asset" && family !== "") dependencies = assetDependencies(document, family, id);
  else if (action === "delete_depositary") dependencies = (document.supports ?? []).filter((support) => support.depositaryId === id).map((support) => `support:${support.id}`);
  else if (action === "delete_support") dependencies = assetsOnSupport(document, id);
  else if (action === "delete_investment_goal") dependencies = goalEntries(document, id);
  const consequences = [
    `The prepared action ${action} will modify the current document.`,
    dependencies.length > 0
      ? `${dependencies.length} dependent reference(s) require an explicit strategy.`
      : "No dependent reference was found at this revision.",
    "The action will create one undo step and mark the document as modified.",
  ];
  const category = categoryOf(family);
  if (category !== undefined) {
    const days = elementResultDates(document, category, id);
    if (days.length > 0) {
      const owners = ownersAffectedByElementRemoval(document, category, id);
      consequences.push(
        `Erasing this element's history reconciles only provable recorded contributions and removes unreconcilable affected aggregate points on ${days.length} observed day(s). Potentially affected owners: ${owners.length > 0 ? owners.join(", ") : "none"}. Obtain explicit user acceptance and set acceptLegacyAggregateRemoval to true, or cancel the entire deletion.`,
      );
    }
  }
  return { action, id, family: family === "" ? null : family, dependencies, consequences };
}

// --- Actions -----------------------------------------------------------------------------

function detachAssetReferences(document: VoreviDocument, family: string, id: string): VoreviDocument {
  const keep = (ref: { family: string; id: string }) => !(ref.family === family && ref.id === id);
  const detachLoans = (list: readonly Loan[]) => list.map((loan) => ({ ...loan, associatedAssets: (loan.associatedAssets ?? []).filter(keep) }));
  return {
    ...document,
    realEstateLoanLiabilities: detachLoans(document.realEstateLoanLiabilities ?? []),
    personalLoanLiabilities: detachLoans(document.personalLoanLiabilities ?? []),
    investmentGoals: (document.investmentGoals ?? [])
      .map((goal) => ({ ...goal, assetRefs: (goal.assetRefs ?? []).filter(keep) }))
      .filter((goal) => !(goal.scopeType === "assets" && goal.assetRefs.length === 0)),
    budgets: (document.budgets ?? []).map((budget) => ({ ...budget, entries: (budget.entries ?? []).filter((entry) => !entryLinksAsset(entry, family, id)) })),
  };
}

/** Removes the element's journal element when asked; asset and liability results need the user's acceptance. */
function withHistoryRemoved(document: VoreviDocument, category: JournalCategory, id: string, args: Args, needsAcceptance: boolean): VoreviDocument {
  if (args.removeHistory !== true) return document;
  const accepted = args.acceptLegacyAggregateRemoval === true;
  if (needsAcceptance && elementResultDates(document, category, id).length > 0 && !accepted) {
    throwMcpError("CONFIRMATION_REQUIRED", "Removing this history also removes affected legacy aggregate points. Explicit user acceptance is required.");
  }
  return removeJournalElement(document, category, id, accepted || !needsAcceptance);
}

const strategy = (args: Args) => (typeof args.strategy === "string" ? args.strategy : "refuse");

type Handler = (copy: VoreviDocument, args: Args) => WriteOutcome;
const done = (document: VoreviDocument, result: unknown): WriteOutcome => ({ document: normalizeVoreviDocument(document), result });

export const destructiveHandlers: Readonly<Record<DestructiveAction, Handler>> = {
  delete_asset: (copy, args) => {
    const family = typeof args.family === "string" ? args.family.trim() : "";
    if (!isAssetFamily(family)) throwMcpError("INVALID_ARGUMENT", "A valid asset family is required.");
    const id = requiredText(args, "id");
    const key = familyCollections[family as AssetFamily];
    const list = (copy[key] ?? []) as readonly { id: string }[];
    if (!list.some((asset) => asset.id === id)) throwMcpError("NOT_FOUND", "Asset not found.");
    const dependencies = assetDependencies(copy, family, id);
    if (dependencies.length > 0 && strategy(args) !== "detach") {
      throwMcpError("DEPENDENCY_CONFLICT", "The asset is still referenced; use the explicit detach strategy.", dependencies);
    }
    let next = withHistoryRemoved(copy, key, id, args, true);
    next = detachAssetReferences({ ...next, [key]: list.filter((asset) => asset.id !== id) } as VoreviDocument, family, id);
    return done(next, { id, family, removed: true });
  },
  delete_liability: (copy, args) => {
    const family = typeof args.family === "string" ? args.family.trim() : "";
    if (!isLiabilityFamily(family)) throwMcpError("INVALID_ARGUMENT", "A valid liability family is required.");
    const id = requiredText(args, "id");
    const key = familyCollections[family];
    const list = copy[key] ?? [];
    if (!list.some((loan) => loan.id === id)) throwMcpError("NOT_FOUND", "Liability not found.");
    const next = withHistoryRemoved(copy, key, id, args, true);
    return done(
      {
        ...next,
        [key]: list.filter((loan) => loan.id !== id),
        budgets: (next.budgets ?? []).map((budget) => ({ ...budget, entries: (budget.entries ?? []).filter((entry) => entry.liabilityId !== id) })),
      },
      { id, family, removed: true },
    );
  },
  delete_owner: (copy, args) => {
    const id = requiredText(args, "id");
    if (copy.primaryOwnerId === id) throwMcpError("DEPENDENCY_CONFLICT", "The primary owner cannot be deleted.");
    if (!(copy.owners ?? []).some((owner) => owner.id === id)) throwMcpError("NOT_FOUND", "Owner not found.");
    const next = withHistoryRemoved(copy, "owners", id, args, false);
    return done(
      {
        ...next,
        owners: next.owners.filter((owner) => owner.id !== id),
        supports: next.supports.map((support) => ({ ...support, ownerships: (support.ownerships ?? []).filter((share) => share.ownerId !== id) })),
      },
      { id, removed: true },
    );
  },
  delete_depositary: (copy, args) => {
    const id = requiredText(args, "id");
    if (!(copy.depositaries ?? []).some((entry) => entry.id === id)) throwMcpError("NOT_FOUND", "Depositary not found.");
    const supports = copy.supports.filter((support) => support.depositaryId === id).map((support) => support.id);
    if (supports.length > 0 && strategy(args) !== "detach") {
      throwMcpError("DEPENDENCY_CONFLICT", "The depositary still owns supports; use detach.", supports);
    }
    const next = withHistoryRemoved(copy, "depositaries", id, args, false);
    return done(
      {
        ...next,
        depositaries: next.depositaries.filter((entry) => entry.id !== id),
        supports: next.supports.map((support) => (support.depositaryId === id ? { ...support, depositaryId: "" } : support)),
      },
      { id, removed: true },
    );
  },
  delete_support: (copy, args) => {
    const id = requiredText(args, "id");
    if (!(copy.supports ?? []).some((support) => support.id === id)) throwMcpError("NOT_FOUND", "Support not found.");
    const held = assetsOnSupport(copy, id);
    if (held.length > 0 && strategy(args) !== "detach") throwMcpError("DEPENDENCY_CONFLICT", "The support still owns assets; use detach.", held);
    const next = withHistoryRemoved(copy, "supports", id, args, false);
    const unhook = <T extends { supportId: string }>(list: readonly T[]) => list.map((item) => (item.supportId === id ? { ...item, supportId: "" } : item));
    const changed: Record<string, unknown> = { ...next, supports: next.supports.filter((support) => support.id !== id) };
    for (const family of [...contractAssetFamilies, "real_estate_loans", "personal_loans"] as const) {
      const key = familyCollections[family];
      changed[key] = unhook((next[key] ?? []) as readonly { supportId: string }[]);
    }
    changed.investmentGoals = (next.investmentGoals ?? [])
      .map((goal) => ({ ...goal, supportIds: (goal.supportIds ?? []).filter((supportId) => supportId !== id) }))
      .filter((goal) => !(goal.scopeType === "supports" && goal.supportIds.length === 0));
    return done(changed as unknown as VoreviDocument, { id, removed: true });
  },
  delete_investment_goal: (copy, args) => {
    const id = requiredText(args, "id");
    if (!(copy.investmentGoals ?? []).some((goal) => goal.id === id)) throwMcpError("NOT_FOUND", "Investment goal not found.");
    return done(
      {
        ...copy,
        investmentGoals: copy.investmentGoals.filter((goal) => goal.id !== id),
        budgets: (copy.budgets ?? []).map((budget) => ({ ...budget, entries: (budget.entries ?? []).filter((entry) => entry.investmentGoalId !== id) })),
      },
      { id, removed: true },
    );
  },
  delete_budget_account: (copy, args) => {
    const id = requiredText(args, "id");
    const budget = (copy.budgets ?? []).find((entry) => entry.id === id);
    if (!budget) throwMcpError("NOT_FOUND", "Budget not found.");
    const mode = strategy(args) === "reassign" ? "reassign" : "delete";
    const replacement = typeof args.replacementAccountId === "string" ? args.replacementAccountId.trim() : undefined;
    // A refused reassignment is not a business error of the contract (it reaches a client as an internal error).
    const budgets = removeOrReassignBudgetAccount(copy.budgets, budget.accountId, mode, replacement);
    return done({ ...copy, budgets }, { id, mode, ...(mode === "reassign" && replacement ? { replacementAccountId: replacement } : {}) });
  },
  delete_budget_entry: (copy, args) => {
    const id = requiredText(args, "id");
    const budgetId = requiredText(args, "budgetId");
    if (!(copy.budgets ?? []).some((budget) => budget.id === budgetId)) throwMcpError("NOT_FOUND", "Budget not found.");
    const budgets = copy.budgets.map((budget) => (budget.id === budgetId ? { ...budget, entries: budget.entries.filter((entry) => entry.id !== id) } : budget));
    return done({ ...copy, budgets }, { budgetId, id, removed: true });
  },
  delete_budget_transfer: (copy, args) => {
    const id = requiredText(args, "id");
    const budgetId = requiredText(args, "budgetId");
    if (!(copy.budgets ?? []).some((budget) => budget.id === budgetId)) throwMcpError("NOT_FOUND", "Budget not found.");
    const budgets = copy.budgets.map((budget) =>
      budget.id === budgetId ? { ...budget, incomingTransfers: budget.incomingTransfers.filter((transfer) => transfer.id !== id) } : budget,
    );
    return done({ ...copy, budgets }, { budgetId, id, removed: true });
  },
  restart_vorevi_history: (copy) => ({ document: restartVoreviHistory(copy), result: { restarted: true } }),
  reset_highest_vorevi_record: (copy) => ({ document: resetHighestVoreviRecord(copy, localIsoDate()), result: { reset: true } }),
  reset_highest_passive_income_record: (copy) => ({ document: resetHighestPassiveIncomeRecord(copy, localIsoDate()), result: { reset: true } }),
};

export function restartVoreviHistory(document: VoreviDocument, moment: Date = new Date()): VoreviDocument {
  const journal = recordJournalSnapshot(document, undefined, moment);
  return { ...document, propertyJournal: journal, history: buildHistorySeries(journal, document.primaryCurrency) };
}

export function resetHighestVoreviRecord(document: VoreviDocument, date: string): VoreviDocument {
  return { ...document, highestVoreviValue: netVorevi(document), highestVoreviValueDate: date };
}

export function resetHighestPassiveIncomeRecord(document: VoreviDocument, date: string): VoreviDocument {
  return { ...document, highestPassiveIncomeMonthlyNet: totalAnnualPassiveIncome(document) / 12, highestPassiveIncomeMonthlyNetDate: date };
}

// --- Output schemas ------------------------------------------------------------------------

const t = s.string();
const yes = s.literal(true);
export const planSchema = s.object({
  action: s.enum(destructiveActions),
  id: t,
  family: s.nullable(t),
  dependencies: s.array(t),
  consequences: s.array(t),
  confirmationToken: t,
  expiresAt: t,
});
export const destructiveSchemas: Readonly<Record<DestructiveAction, JsonSchema>> = {
  delete_asset: s.object({ id: t, family: t, removed: yes }),
  delete_liability: s.object({ id: t, family: t, removed: yes }),
  delete_owner: s.object({ id: t, removed: yes }),
  delete_depositary: s.object({ id: t, removed: yes }),
  delete_support: s.object({ id: t, removed: yes }),
  delete_investment_goal: s.object({ id: t, removed: yes }),
  delete_budget_account: s.object({ id: t, mode: s.enum(["delete", "reassign"]) }, { replacementAccountId: t }),
  delete_budget_entry: s.object({ budgetId: t, id: t, removed: yes }),
  delete_budget_transfer: s.object({ budgetId: t, id: t, removed: yes }),
  restart_vorevi_history: s.object({ restarted: yes }),
  reset_highest_vorevi_record: s.object({ reset: yes }),
  reset_highest_passive_income_record: s.object({ reset: yes }),
};

/** "delete_budget_entry" -> "budget entry deletion" style words for the descriptions. */
export function actionWords(action: string): string {
  return action.replace(/_/g, " ");
}
