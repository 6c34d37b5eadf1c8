// Foundations the agent's phases share: the strategy record made from the
// model profile, the localized labels of the tool contract's stable
// identifiers, progress labels, the agent's diagnostic helpers and the
// mapping of any failure to a reportable code.

import { realEstateCategoryLabels, realEstatePropertyTypeLabels } from "../i18n/labels";
import { type Locale, toBcp47Locale } from "../i18n/locales";
import { message } from "../i18n/messages";
import { logLocalAiDiagnostic } from "../local-ai/client";
import { limitationSafeguards, type ModelCapabilities, type ModelExecutionPolicy, type Support } from "./modelRegistry";
import { toolStepLabel } from "./toolLabels";

export const agentCapabilities = [
  "structuredOutput",
  "toolSelection",
  "toolArgumentPlanning",
  "multiStepPlanning",
  "entityExtraction",
  "numericalReasoning",
] as const;
export type AgentCapability = (typeof agentCapabilities)[number];
export type CapabilityState = "enabled" | "disabled";

export interface AgentStrategies {
  readonly capabilityBasis: Readonly<Record<AgentCapability, Support>>;
  readonly structuredOutput: CapabilityState;
  readonly toolSelection: CapabilityState;
  readonly toolArgumentPlanning: CapabilityState;
  readonly multiStepPlanning: CapabilityState;
  readonly entityExtraction: CapabilityState;
  readonly numericalReasoning: CapabilityState;
  readonly limitationBasis: readonly Readonly<{ limitation: string; safeguard: string }>[];
  readonly effectiveContextCeiling: number;
  readonly numericEvidenceRequired: true;
  readonly locale: Locale;
  readonly maximumSelectionAttempts: number;
  readonly maximumToolCallsPerRequest: number;
}

/** The agent's abilities and limits for one request, from the model's records. */
export function resolveAgentStrategies(
  capabilities: ModelCapabilities,
  policy: ModelExecutionPolicy,
  locale: Locale,
): AgentStrategies {
  const basis = {} as Record<AgentCapability, Support>;
  for (const capability of agentCapabilities) basis[capability] = capabilities[capability] ?? "supported";
  const state = (capability: AgentCapability): CapabilityState =>
    basis[capability] === "not-supported" ? "disabled" : "enabled";
  const execution = policy.execution;
  return Object.freeze({
    capabilityBasis: Object.freeze(basis),
    structuredOutput: state("structuredOutput"),
    toolSelection: state("toolSelection"),
    toolArgumentPlanning: state("toolArgumentPlanning"),
    multiStepPlanning: state("multiStepPlanning"),
    entityExtraction: state("entityExtraction"),
    numericalReasoning: state("numericalReasoning"),
    limitationBasis: Object.freeze(
      capabilities.knownLimitations.map((limitation) =>
        Object.freeze({ limitation, safeguard: limitationSafeguards[limitation] }),
      ),
    ),
    effectiveContextCeiling: Math.min(capabilities.context.effectiveWindowTokens, capabilities.context.modelWindowTokens),
    numericEvidenceRequired: true,
    locale,
    maximumSelectionAttempts: basis.toolSelection === "not-supported" ? 0 : execution.maximumSelectionAttempts,
    maximumToolCallsPerRequest:
      basis.multiStepPlanning === "not-supported"
        ? Math.min(1, execution.maximumToolCallsPerRequest)
        : execution.maximumToolCallsPerRequest,
  });
}

/** Fails with "AI_CAPABILITY_UNAVAILABLE" when the capability is disabled. */
export function assertCapabilityEnabled(strategies: AgentStrategies, capability: AgentCapability): void {
  if (strategies[capability] === "disabled") throw new Error("AI_CAPABILITY_UNAVAILABLE");
}

// ---------------------------------------------------------------------------
// Identifier labels

const assetFamilyKeys: [string, string][] = [
  ["cash_investments", "cashInvestments.title"],
  ["crypto", "crypto.title"],
  ["other_assets", "otherAssets.title"],
  ["precious_metals", "preciousMetals.title"],
  ["real_estate", "realEstate.title"],
  ["scpi", "scpi.title"],
  ["securities", "securities.title"],
  ["savings", "savings.title"],
];
const liabilityFamilyKeys: [string, string][] = [
  ["real_estate_loans", "realEstateLoans.title"],
  ["personal_loans", "personalLoans.title"],
];
const allocationGroupingKeys: [string, string][] = [
  ["family", "investmentGoals.scopeFamily"],
  ["asset", "analysis.concentrationAxisAsset"],
  ["support", "analysis.concentrationAxisSupport"],
  ["depositary", "analysis.concentrationAxisDepositary"],
  ["country", "analysis.concentrationAxisCountry"],
  ["currency", "analysis.concentrationAxisCurrency"],
  ["owner", "portfolio.propertiesOwners"],
];
const propertyTypes = ["apartment", "house", "building", "parking", "land", "commercial", "other"];
const realEstateCategories = ["primary_residence", "secondary_residence", "rental", "other"];

export interface IdentifierLabels {
  locale: Locale;
  assetFamilies: Record<string, string>;
  assetFamilyAliases: { securities: string[] };
  realEstatePropertyTypes: Record<string, string>;
  realEstateCategories: Record<string, string>;
  assetFamilySets: { financial_investments: string[] };
  liabilityFamilies: Record<string, string>;
  allocationGroupings: Record<string, string>;
}

function fromMessages(locale: Locale, keys: [string, string][]): Record<string, string> {
  return Object.fromEntries(keys.map(([identifier, key]) => [identifier, message(locale, key) ?? identifier]));
}

function fromLabels(table: Readonly<Record<string, string>>, identifiers: string[]): Record<string, string> {
  return Object.fromEntries(identifiers.map((identifier) => [identifier, table[identifier] ?? identifier]));
}

/** The localized labels of the stable identifiers of the tool contract; built fresh on each call. */
export function identifierLabels(locale: Locale): IdentifierLabels {
  return {
    locale,
    assetFamilies: fromMessages(locale, assetFamilyKeys),
    assetFamilyAliases: { securities: ["ETF"] },
    realEstatePropertyTypes: fromLabels(realEstatePropertyTypeLabels[locale], propertyTypes),
    realEstateCategories: fromLabels(realEstateCategoryLabels[locale], realEstateCategories),
    assetFamilySets: { financial_investments: ["securities", "scpi", "crypto", "precious_metals"] },
    liabilityFamilies: fromMessages(locale, liabilityFamilyKeys),
    allocationGroupings: fromMessages(locale, allocationGroupingKeys),
  };
}

/** NFKD without combining marks, lower-cased under the locale: how the agent compares labels. */
export function foldForMatching(text: string, locale: string): string {
  return text
    .normalize("NFKD")
    .replace(/\p{M}/gu, "")
    .toLocaleLowerCase(toBcp47Locale(locale) ?? locale);
}

const quotedSpan = /«([^»]*)»|“([^”]*)”|"([^"]*)"/g;

/** True when a property-type word of the locale occurs only inside the quoted names of the request. */
export function propertyTypeOnlyInQuotedName(request: string, labels: IdentifierLabels): boolean {
  const quoted: string[] = [];
  for (const match of request.matchAll(quotedSpan)) quoted.push(match[1] ?? match[2] ?? match[3] ?? "");
  const joined = quoted.join(" ");
  if (joined === "") return false;
  const outside = request.replace(quotedSpan, " ");
  const fold = (text: string) => foldForMatching(text, labels.locale);
  const foldedQuoted = fold(joined);
  const foldedOutside = fold(outside);
  const folded = Object.values(labels.realEstatePropertyTypes).map(fold);
  return folded.some((label) => foldedQuoted.includes(label)) && !folded.some((label) => foldedOutside.includes(label));
}

// ---------------------------------------------------------------------------
// Progress labels

/** The text shown while a tool runs. */
export function toolProgressLabel(locale: Locale, toolName: string): string {
  return toolStepLabel(locale, toolName);
}

// ---------------------------------------------------------------------------
// Diagnostics and error codes

/** Milliseconds since `start` on the monotonic clock, whole and clamped to one day. */
export function elapsedMilliseconds(start: number, now: number = performance.now()): number {
  return Math.min(86_400_000, Math.max(0, Math.round(now - start)));
}

export function logPolicyApplied(policyId: string, policyVersion: number, decision: string): void {
  void logLocalAiDiagnostic({
    event: "llm-policy-applied",
    phase: "generation",
    outcome: "succeeded",
    policyId,
    policyVersion,
    policyDecision: decision,
  });
}

export function forceFirstWriteToolChoice(policyId: string, policyVersion: number): "required" {
  logPolicyApplied(policyId, policyVersion, "force-first-write-tool-call");
  return "required";
}

export function logOrchestratorDecision(decision: string): void {
  void logLocalAiDiagnostic({
    event: "orchestrator-decision",
    phase: "generation",
    outcome: "succeeded",
    orchestratorDecision: decision,
  });
}

export const reportableAgentErrorCodes: readonly string[] = Object.freeze([
  "AI_CAPABILITY_UNAVAILABLE",
  "AI_TOOL_SELECTION_TRUNCATED",
  "AI_TOOL_SELECTION_INVALID",
  "AI_CONTEXT_LIMIT",
  "AI_REQUIRED_TOOL_CALL_TRUNCATED",
  "AI_TOOL_RESULT_TOO_LARGE",
  "AI_TOOL_ARGUMENTS_INVALID",
  "AI_REQUIRED_DATA_NOT_READ",
  "AI_EMPTY_RESPONSE",
  "AI_ITERATION_LIMIT",
  "AI_MCP_EXECUTION_FAILED",
  "AI_GENERATION_CANCELLED",
  "AI_REQUEST_TIMEOUT",
  "AI_ENGINE_UNAVAILABLE",
  "AI_ENGINE_STOPPED",
  "AI_MAX_TOKENS_INVALID",
  "AI_RESPONSE_INVALID",
  "AI_NATIVE_REQUEST_FAILED",
  "AI_UNKNOWN_FRONTEND_ERROR",
]);

function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return "";
}

export function selectionErrorCode(error: unknown): "AI_TOOL_SELECTION_TRUNCATED" | "AI_TOOL_SELECTION_INVALID" {
  return errorText(error) === "AI_TOOL_SELECTION_TRUNCATED" ? "AI_TOOL_SELECTION_TRUNCATED" : "AI_TOOL_SELECTION_INVALID";
}

/** One reportable code for any failure. */
export function diagnosticErrorCode(error: unknown, signal?: AbortSignal): string {
  if (signal?.aborted) return "AI_GENERATION_CANCELLED";
  const text = errorText(error);
  if (reportableAgentErrorCodes.includes(text)) return text;
  if (text.startsWith("AI_HTTP_") || text.startsWith("AI_ENGINE_TASK_FAILED")) return "AI_NATIVE_REQUEST_FAILED";
  return "AI_UNKNOWN_FRONTEND_ERROR";
}

/** Fails with an abort error when the signal is aborted. */
export function throwIfAborted(signal?: AbortSignal): void {
  if (signal?.aborted) {
    const error = new Error("Aborted");
    error.name = "AbortError";
    throw error;
  }
}
