// Runs one tool of the contract on the open document: permission checks in a
// fixed order, session and revision checks for writes, one-use confirmation
// tokens for destructive actions, the output check, and at most one commit.

import { validateJsonSchema } from "../assistant/jsonSchema";
import { localIsoDate } from "../document";
import type { VoreviDocument } from "../document/types";
import { getMcpTool } from "./catalogue";
import type { McpApplicationContext } from "./context";
import { hiddenMedia, type Envelope } from "./envelope";
import { runOstrelTool } from "./marketTools";
import { getDepositary, getReferenceData, getSupport, listDepositaries, listOwners, listSupports } from "./discovery";
import { computeAllocation } from "./allocation";
import { listBudgetAccounts } from "./budgetAccounts";
import { getAsset, listAssets } from "./assets";
import { analysePassiveIncome, runPortfolioAnalyses } from "./analyses";
import { readNetVoreviVariations, readVoreviHistory, readVoreviJournal } from "./history";
import {
  getBudgetAccount,
  readBudgetFlow,
  readBudgetProjection,
  readBudgetSummary,
  readExpenseCategories,
  readGoalProjection,
  readPortfolioProjection,
} from "./budgetReads";
import { getInvestmentGoal, listInvestmentGoals } from "./goals";
import { getLiability, listLiabilities } from "./liabilities";
import { buildPortfolioSummary } from "./portfolio";
import { requiredText, type Args } from "./paging";
import { buildMcpStatus } from "./status";
import { destructiveHandlers, planDestructiveAction } from "./destructive";
import { writeHandlers } from "./writes";
import { entityWriteHandlers } from "./entityWrites";
import { checkFiniteWrite } from "./finiteWrite";
import { McpToolError, throwMcpError } from "./toolError";

export type ReadHandler = (document: VoreviDocument, args: Args) => unknown;
export interface WriteOutcome {
  readonly document: VoreviDocument;
  readonly result: unknown;
}
export type WriteHandler = (copy: VoreviDocument, args: Args, context: McpApplicationContext) => WriteOutcome;

export { hiddenMedia, type Envelope, type McpImage } from "./envelope";

export function mergeToolHandlers<T>(...tables: readonly Readonly<Record<string, T>>[]): Record<string, T> {
  const merged: Record<string, T> = Object.create(null);
  for (const table of tables) {
    for (const [name, handler] of Object.entries(table)) {
      if (name in merged) throw new Error(`Duplicate MCP handler registration: ${name}`);
      merged[name] = handler;
    }
  }
  return merged;
}

export const readToolHandlers: Readonly<Record<string, ReadHandler>> = mergeToolHandlers<ReadHandler>(
  {
    get_reference_data: (_document, args) => getReferenceData(args),
    get_tool_contract: (_document, args) => {
      const name = requiredText(args, "toolName");
      const tool = getMcpTool(name);
      if (!tool) throwMcpError("NOT_FOUND", `Unknown MCP tool: ${name}`);
      return tool;
    },
  },
  {
    list_owners: listOwners,
    list_depositaries: listDepositaries,
    get_depositary: getDepositary,
    list_supports: listSupports,
    get_support: getSupport,
  },
  { list_liabilities: listLiabilities, get_liability: getLiability },
  { get_portfolio_summary: (document) => buildPortfolioSummary(document), get_portfolio_allocation: computeAllocation },
  { list_investment_goals: listInvestmentGoals, get_investment_goal: getInvestmentGoal },
  { list_budget_accounts: listBudgetAccounts },
  { list_assets: listAssets, get_asset: getAsset },
  { get_passive_income_analysis: analysePassiveIncome, get_portfolio_analyses: runPortfolioAnalyses },
  { get_vorevi_history: readVoreviHistory, get_vorevi_journal: readVoreviJournal, get_net_vorevi_variations: readNetVoreviVariations },
  {
    get_investment_goal_projection: readGoalProjection,
    get_investment_goal_portfolio_projection: readPortfolioProjection,
    get_budget_account: getBudgetAccount,
    get_budget_projection: readBudgetProjection,
    get_budget_expense_categories: (document) => readExpenseCategories(document),
    get_budget_summary: readBudgetSummary,
    get_budget_flow: readBudgetFlow,
  },
);

/** Write handlers, and the destructive ones that need a prepared confirmation. */
export const writeToolHandlers: Readonly<Record<string, WriteHandler>> = mergeToolHandlers<WriteHandler>(writeHandlers, entityWriteHandlers);
export const destructiveToolHandlers: Readonly<Record<string, WriteHandler>> = mergeToolHandlers<WriteHandler>(destructiveHandlers);

// --- Access --------------------------------------------------------------------

const isLocal = (context: McpApplicationContext) => context.accessMode === "local-agent";

export function requireDocument(context: McpApplicationContext): VoreviDocument {
  if (!context.document) throwMcpError("NO_DOCUMENT", "No wealth document is currently open.");
  return context.document;
}

export function checkReadAccess(context: McpApplicationContext): void {
  if (isLocal(context)) {
    const document = requireDocument(context);
    if (document.localAiPermissions?.allowRead !== true) {
      throwMcpError("READ_NOT_ALLOWED", "Consultation by the local AI assistant is disabled for this document.");
    }
    return;
  }
  if (!context.globalEnabled) throwMcpError("MCP_SERVER_DISABLED", "The local MCP server is disabled.");
  const document = requireDocument(context);
  if (document.mcpPermissions?.allowRead !== true) {
    throwMcpError("READ_NOT_ALLOWED", "Consultation via MCP is disabled for this document.");
  }
}

export function checkWriteAccess(context: McpApplicationContext, args: Args): void {
  checkReadAccess(context);
  const document = requireDocument(context);
  if (isLocal(context)) {
    if (document.localAiPermissions?.allowWrite !== true) {
      throwMcpError("WRITE_NOT_ALLOWED", "Modifications by the local AI assistant are disabled for this document.");
    }
    if (context.localWriteConfirmed !== true) {
      throwMcpError("LOCAL_CONFIRMATION_REQUIRED", "The local action requires explicit user confirmation.");
    }
  } else if (document.mcpPermissions?.allowWrite !== true) {
    throwMcpError("WRITE_NOT_ALLOWED", "Modifications via MCP are disabled for this document.");
  }
  const session = args.documentSessionId;
  if (typeof session !== "string" || session.trim() === "") throwMcpError("INVALID_ARGUMENT", "documentSessionId is required.");
  if (session.trim() !== context.documentSessionId) {
    throwMcpError("DOCUMENT_SESSION_CHANGED", "The open document session has changed.");
  }
  const revision = args.expectedRevision;
  if (typeof revision !== "number" || !Number.isInteger(revision) || revision < 0) {
    throwMcpError("INVALID_ARGUMENT", "expectedRevision must be a non-negative integer.");
  }
  if (revision !== context.documentRevision) {
    throwMcpError("REVISION_CONFLICT", "The document revision is stale.", { currentRevision: context.documentRevision });
  }
}

// --- Confirmation tokens ----------------------------------------------------------

export interface PreparedConfirmation {
  readonly token: string;
  readonly sessionId: string | null | undefined;
  readonly revision: number;
  readonly action: string;
  readonly id: string;
  readonly family: string;
  readonly expiresAt: number;
}

export const confirmationLifetimeMs = 120_000;
export const confirmationTokenStore = new Map<string, PreparedConfirmation>();
/** The clock of the token store; replaceable by tests. */
export const tokenClock = { now: () => Date.now() };

export function issueConfirmationToken(context: McpApplicationContext, args: Args) {
  checkWriteAccess(context, args);
  const plan = planDestructiveAction(requireDocument(context), args);
  const { action, id } = plan;
  const family = plan.family ?? "";
  const now = tokenClock.now();
  const token = crypto.randomUUID();
  const expiresAt = now + confirmationLifetimeMs;
  confirmationTokenStore.set(token, {
    token,
    sessionId: context.documentSessionId,
    revision: context.documentRevision,
    action,
    id,
    family,
    expiresAt,
  });
  for (const [key, entry] of confirmationTokenStore) {
    if (entry.expiresAt < now) confirmationTokenStore.delete(key);
  }
  return { ...plan, confirmationToken: token, expiresAt: new Date(expiresAt).toISOString() };
}

export function checkConfirmationToken(context: McpApplicationContext, args: Args, action: string, id: string, family: string): void {
  const raw = args.confirmationToken;
  if (typeof raw !== "string" || raw.trim() === "") throwMcpError("INVALID_ARGUMENT", "confirmationToken is required.");
  const token = raw.trim();
  const entry = confirmationTokenStore.get(token);
  confirmationTokenStore.delete(token);
  if (!entry) throwMcpError("CONFIRMATION_REQUIRED", "A matching prepared confirmation is required.");
  if (entry.expiresAt < tokenClock.now()) throwMcpError("CONFIRMATION_EXPIRED", "The destructive confirmation has expired.");
  if (
    entry.sessionId !== context.documentSessionId ||
    entry.revision !== context.documentRevision ||
    entry.action !== action ||
    entry.id !== id ||
    entry.family !== family
  ) {
    throwMcpError("CONFIRMATION_MISMATCH", "The confirmation is not bound to this exact action, document session and revision.");
  }
}

// --- Results -----------------------------------------------------------------------

export function wrapMcpResult(context: McpApplicationContext, data: unknown, today: string = localIsoDate()): Envelope {
  const document = context.document ?? null;
  return {
    documentSessionId: document ? (context.documentSessionId ?? null) : null,
    documentRevision: context.documentRevision,
    primaryCurrency: document ? document.primaryCurrency : null,
    referenceDate: today,
    data,
  };
}

const notPlain = "The MCP result must contain plain JSON objects.";
const notFinite = "The MCP result must contain finite, acyclic JSON values.";

/** A plain JSON copy; anything that is not plain JSON is an internal error. */
export function sanitizeMcpResult(value: unknown): unknown {
  const path = new Set<object>();
  const copy = (node: unknown, depth: number): unknown => {
    if (node === null || typeof node === "string" || typeof node === "boolean") return node;
    if (typeof node === "number") {
      if (!Number.isFinite(node)) throwMcpError("INTERNAL_ERROR", notFinite);
      return node;
    }
    if (typeof node !== "object" || depth > 128 || path.has(node)) throwMcpError("INTERNAL_ERROR", notFinite);
    path.add(node);
    try {
      if (Array.isArray(node)) return node.map((item) => copy(item, depth + 1));
      const prototype = Object.getPrototypeOf(node);
      if (prototype !== Object.prototype && prototype !== null) throwMcpError("INTERNAL_ERROR", notPlain);
      const out: Record<string, unknown> = {};
      for (const [key, member] of Object.entries(node)) {
        if (member === undefined) continue;
        Object.defineProperty(out, key, { value: copy(member, depth + 1), enumerable: true, writable: true, configurable: true });
      }
      return out;
    } finally {
      path.delete(node);
    }
  };
  return copy(value, 0);
}

// --- Dispatch ------------------------------------------------------------------------

function isMarketTool(name: string): boolean {
  return name.startsWith("get_ostrel_") || name.startsWith("search_ostrel_");
}

export async function dispatchMcpTool(name: string, args: unknown, context: McpApplicationContext): Promise<Envelope> {
  const tool = getMcpTool(name);
  if (!tool) throwMcpError("NOT_FOUND", `Unknown MCP tool: ${name}`);
  const violation = validateJsonSchema(args, tool.inputSchema);
  if (violation) throwMcpError("INVALID_ARGUMENT", "The MCP tool arguments do not match the public contract.", violation);
  const input = args as Args;
  if (name === "get_mcp_status") return wrapMcpResult(context, buildMcpStatus(context));
  if (isMarketTool(name)) return runOstrelTool(name, input, context, (data) => wrapMcpResult(context, data));
  checkReadAccess(context);
  const read = readToolHandlers[name];
  if (read) return wrapMcpResult(context, read(requireDocument(context), input));
  if (name === "prepare_destructive_action") return wrapMcpResult(context, issueConfirmationToken(context, input));
  return runWritePath(name, input, context);
}

function runWritePath(name: string, args: Args, context: McpApplicationContext): Envelope {
  checkWriteAccess(context, args);
  const original = requireDocument(context);
  const copy = structuredClone(original);
  let outcome: WriteOutcome;
  const write = writeToolHandlers[name];
  if (write) {
    outcome = write(copy, args, context);
  } else {
    const destructive = destructiveToolHandlers[name];
    if (!destructive) throwMcpError("NOT_FOUND", `Unknown MCP tool: ${name}`);
    const id = requiredText(args, "id");
    const family = typeof args.family === "string" ? args.family.trim() : "";
    checkConfirmationToken(context, args, name, id, family);
    outcome = destructive(copy, args, context);
  }
  const staged = outcome.document !== copy;
  if (staged) {
    checkFiniteWrite(original, outcome, localIsoDate());
    context.updateDocument?.(outcome.document);
  }
  return wrapMcpResult(
    { ...context, document: outcome.document, documentRevision: context.documentRevision + (staged ? 1 : 0) },
    outcome.result,
  );
}

/**
 * Runs one tool. A write's new document is committed through the real
 * `updateDocument` only after the result passed its output check.
 */
export async function executeMcpTool(name: string, args: unknown, context: McpApplicationContext): Promise<Envelope> {
  let staged: VoreviDocument | undefined;
  const staging: McpApplicationContext = {
    ...context,
    updateDocument: (document: VoreviDocument) => {
      if (staged !== undefined) throwMcpError("INTERNAL_ERROR", "A single MCP operation cannot stage multiple document commits.");
      staged = document;
    },
  };
  const result = await dispatchMcpTool(name, args, staging);
  const media = result[hiddenMedia];
  const copy = sanitizeMcpResult(result) as Envelope;
  const tool = getMcpTool(name);
  const violation = tool ? validateJsonSchema(copy, tool.outputSchema) : undefined;
  if (violation) throwMcpError("INTERNAL_ERROR", "The MCP result does not match its public output schema.", violation);
  if (media) Object.defineProperty(copy, hiddenMedia, { value: media, enumerable: false });
  if (staged !== undefined) {
    if (!context.updateDocument) throwMcpError("INTERNAL_ERROR", "The document cannot be changed here.");
    context.updateDocument(staged);
  }
  return copy;
}

export { McpToolError };
