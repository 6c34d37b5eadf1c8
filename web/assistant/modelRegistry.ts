// Built-in registry of the local models the assistant knows: for each one a
// capability record (what the model can do) and an execution policy (how the
// agent drives it). A model that is not registered runs under the
// conservative `unknown-model` pair. The registry is checked once when this
// module loads; a faulty entry fails the load with the code of the check.

import { isRecord } from "./jsonValues";

/** The user interface's copy of the back end's runtime token defaults. */
export const runtimeTokenDefaults = Object.freeze({
  contextTokens: 32768,
  contextEstimateMarginTokens: 1024,
  selectorResponseTokens: 1024,
  initialRequiredToolCallTokens: 4096,
  parallelSlots: 1,
  mainResponseTokens: 4096,
  maxDetailedToolTokens: 8000,
  maxToolResultTokens: 8000,
});

export interface ModelIdentity {
  packVersion: string;
  modelId: string;
  modelVersion: string;
  quantization: string;
  llamaCppVersion: string;
}

export type Support = "supported" | "not-supported";
export type ToolSchemaDialect = "json-schema" | "gemma" | "qwen";

export interface ModelCapabilities {
  schemaVersion: 1;
  id: string;
  version: number;
  compatibleIdentities: readonly ModelIdentity[];
  context: {
    modelWindowTokens: number;
    effectiveWindowTokens: number;
    maximumOutputTokens: number;
    tokenEstimator: "characters-divided-by-three";
    longContextReliability?: Support;
  };
  structuredOutput?: Support;
  toolSelection?: Support;
  toolArgumentPlanning?: Support;
  multiStepPlanning?: Support;
  entityExtraction?: Support;
  numericalReasoning?: Support;
  nativeToolSchemaDialect?: ToolSchemaDialect;
  knownLimitations: readonly string[];
}

export interface ExecutionSwitches {
  useNativeStructuredCalls?: boolean;
  useNativeToolSelection?: boolean;
  useNativeWriteSelectionAudit?: boolean;
  useNativeWrappedReadPlanning?: boolean;
  describeSelectorMissingInputs?: boolean;
  describeMinimalToolPlan?: boolean;
  useDirectSingleReadPlanning?: boolean;
  disableParallelSingleReadCalls?: boolean;
  useArrayReadPlanning?: boolean;
  useArrayDeferredReadPlanning?: boolean;
  useNativeDeferredReadPlanning?: boolean;
  useSchemaConstrainedReadRecovery?: boolean;
  useSchemaConstrainedMultiReadPlanning?: boolean;
  useSchemaConstrainedContextualSingleReadPlanning?: boolean;
  useSchemaConstrainedInteractiveReadPlanning?: boolean;
  useSchemaConstrainedFirstWriteGeneration?: boolean;
  useSchemaConstrainedWriteRecovery?: boolean;
  forceFirstWriteToolCall?: boolean;
  allowWriteClarificationAfterEmptyRead?: boolean;
  allowSinglePaginationReconsideration?: boolean;
  useDeterministicEmptyArguments?: boolean;
  disablePromptCache?: boolean;
  disableReasoningForToolSelection: boolean;
  disableReasoningForWriteSelectionAudit: boolean;
  disableReasoningForWriteSelectionAuditCorrection?: boolean;
  enableReasoningForWriteSelectionAudit?: boolean;
  retryTruncatedWriteSelectionAuditWithoutReasoning?: boolean;
  disableReasoningForClarificationResponse?: boolean;
  enableReasoningForImageImport?: boolean;
  enableReasoningByDefault?: boolean;
  disableReasoningForReadPlanning: boolean;
  retryTruncatedReadPlanningWithoutReasoning?: boolean;
  disableReasoningForRequiredInteractiveReads?: boolean;
  disableReasoningForRequiredWriteToolCalls: boolean;
  disableReasoningForVisibleAnswerRecovery: boolean;
  provideRelativeCalendarReference: boolean;
  maximumSelectionAttempts: number;
  maximumToolCallsPerRequest: number;
  microBatchTokens?: number;
}

export interface ContextFigures {
  usableWindowRatio: number;
  safetyReserveTokens: number;
  selectorOutputTokens: number;
  writeSelectionAuditOutputTokens?: number;
  selectorReasoningTokens?: number;
  initialReasoningReadPlanTokens?: number;
  readPlanningReasoningTokens?: number;
  toolPlanningOutputTokens: number;
  mainOutputTokens: number;
  imageImportOutputTokens?: number;
  imageImportReasoningTokens?: number;
  maximumToolDefinitionsTokens: number;
  maximumToolResultTokens: number;
}

export interface ModelExecutionPolicy {
  schemaVersion: 1;
  id: string;
  version: number;
  capabilitiesId: string;
  execution: ExecutionSwitches;
  context: ContextFigures;
  selectorInstructions: readonly string[];
  readPlanningInstructions: readonly string[];
  instructions: readonly string[];
}

export interface ModelPair {
  capabilities: ModelCapabilities;
  policy: ModelExecutionPolicy;
}

export interface ModelProfile extends ModelPair {
  mode: "qualified" | "conservative";
  identity?: ModelIdentity;
}

/** Each known limitation with the safeguard the agent applies for it. */
export const limitationSafeguards: Readonly<Record<string, string>> = Object.freeze({
  "host-managed-planning": "host-read-planning",
  "grounded-numerics-only": "numeric-evidence-check",
  "bounded-context-only": "effective-context-ceiling",
  "gpu-throughput-unmeasured": "unqualified-performance",
});

const identifierPattern = /^[a-z0-9]+(?:[.-][a-z0-9]+)*$/;
const supportValues = ["supported", "not-supported"];
const dialects = ["json-schema", "gemma", "qwen"];
const identityFields = ["packVersion", "modelId", "modelVersion", "quantization", "llamaCppVersion"] as const;
const capabilityKeys = [
  "structuredOutput",
  "toolSelection",
  "toolArgumentPlanning",
  "multiStepPlanning",
  "entityExtraction",
  "numericalReasoning",
] as const;

function fail(code: string): never {
  throw new Error(code);
}

function isWhole(value: unknown, minimum: number): value is number {
  return typeof value === "number" && Number.isInteger(value) && value >= minimum;
}

function isPositiveWhole(value: unknown): value is number {
  return isWhole(value, 1);
}

/** Checks a capability record and completes absent capability values. */
export function checkModelCapabilities(record: ModelCapabilities): ModelCapabilities {
  const code = "AI_LLM_CAPABILITIES_INVALID";
  if (record.schemaVersion !== 1 || typeof record.id !== "string" || !identifierPattern.test(record.id)) fail(code);
  if (!isWhole(record.version, 1)) fail(code);
  const context = record.context;
  if (!isRecord(context)) fail(code);
  for (const key of capabilityKeys) {
    const value = record[key];
    if (value !== undefined && !supportValues.includes(value)) fail(code);
  }
  if (context.longContextReliability !== undefined && !supportValues.includes(context.longContextReliability)) {
    fail(code);
  }
  if (record.nativeToolSchemaDialect !== undefined && !dialects.includes(record.nativeToolSchemaDialect)) fail(code);
  if (!Array.isArray(record.knownLimitations)) fail(code);
  for (const limitation of record.knownLimitations) {
    if (!Object.hasOwn(limitationSafeguards, limitation)) fail(code);
  }
  if (
    !isPositiveWhole(context.modelWindowTokens) ||
    !isPositiveWhole(context.effectiveWindowTokens) ||
    !isPositiveWhole(context.maximumOutputTokens)
  ) {
    fail(code);
  }
  if (context.effectiveWindowTokens > context.modelWindowTokens) fail(code);
  if (context.maximumOutputTokens >= context.effectiveWindowTokens) fail(code);
  if (!Array.isArray(record.compatibleIdentities)) fail(code);
  for (const identity of record.compatibleIdentities) {
    if (!isRecord(identity)) fail(code);
    for (const field of identityFields) {
      const value = identity[field];
      if (typeof value !== "string" || value.trim() === "") fail(code);
    }
  }
  const completed: ModelCapabilities = {
    ...record,
    context: { ...context, longContextReliability: context.longContextReliability ?? "supported" },
  };
  for (const key of capabilityKeys) completed[key] = record[key] ?? "supported";
  return completed;
}

const optionalSwitches = [
  "useNativeStructuredCalls",
  "useNativeToolSelection",
  "useNativeWriteSelectionAudit",
  "useNativeWrappedReadPlanning",
  "describeSelectorMissingInputs",
  "describeMinimalToolPlan",
  "useDirectSingleReadPlanning",
  "disableParallelSingleReadCalls",
  "useArrayReadPlanning",
  "useArrayDeferredReadPlanning",
  "useNativeDeferredReadPlanning",
  "useSchemaConstrainedReadRecovery",
  "useSchemaConstrainedMultiReadPlanning",
  "useSchemaConstrainedContextualSingleReadPlanning",
  "useSchemaConstrainedInteractiveReadPlanning",
  "useSchemaConstrainedFirstWriteGeneration",
  "useSchemaConstrainedWriteRecovery",
  "allowWriteClarificationAfterEmptyRead",
  "disablePromptCache",
  "disableReasoningForWriteSelectionAuditCorrection",
  "enableReasoningForWriteSelectionAudit",
  "retryTruncatedWriteSelectionAuditWithoutReasoning",
  "disableReasoningForClarificationResponse",
  "enableReasoningByDefault",
  "retryTruncatedReadPlanningWithoutReasoning",
  "disableReasoningForRequiredInteractiveReads",
] as const;

const requiredSwitches = [
  "provideRelativeCalendarReference",
  "disableReasoningForToolSelection",
  "disableReasoningForWriteSelectionAudit",
  "disableReasoningForReadPlanning",
  "disableReasoningForRequiredWriteToolCalls",
  "disableReasoningForVisibleAnswerRecovery",
] as const;

/** Checks an execution policy; every failure is "AI_LLM_POLICY_INVALID". */
export function checkExecutionPolicy(policy: ModelExecutionPolicy): ModelExecutionPolicy {
  const code = "AI_LLM_POLICY_INVALID";
  if (policy.schemaVersion !== 1 || typeof policy.id !== "string" || !identifierPattern.test(policy.id)) fail(code);
  if (!isWhole(policy.version, 1)) fail(code);
  if (typeof policy.capabilitiesId !== "string" || policy.capabilitiesId === "") fail(code);
  const execution = policy.execution;
  const context = policy.context;
  if (!isRecord(execution) || !isRecord(context)) fail(code);
  const counts = [
    execution.maximumSelectionAttempts,
    execution.maximumToolCallsPerRequest,
    context.safetyReserveTokens,
    context.selectorOutputTokens,
    context.toolPlanningOutputTokens,
    context.mainOutputTokens,
    context.maximumToolDefinitionsTokens,
    context.maximumToolResultTokens,
  ];
  if (!counts.every((value) => isWhole(value, 0))) fail(code);
  if (execution.maximumSelectionAttempts < 1 || execution.maximumToolCallsPerRequest < 1) fail(code);
  const ratio = context.usableWindowRatio;
  if (typeof ratio !== "number" || !(ratio > 0 && ratio <= 1)) fail(code);

  if (context.selectorReasoningTokens !== undefined) {
    const value = context.selectorReasoningTokens;
    if (!isWhole(value, 1) || value >= context.selectorOutputTokens) fail(code);
    if (execution.disableReasoningForToolSelection === true) fail(code);
  }
  for (const value of [context.writeSelectionAuditOutputTokens, context.imageImportOutputTokens]) {
    if (value !== undefined && !isWhole(value, 1)) fail(code);
  }
  const imageReasoning = execution.enableReasoningForImageImport;
  if (imageReasoning !== undefined && typeof imageReasoning !== "boolean") fail(code);
  if (imageReasoning === true) {
    if (context.imageImportOutputTokens === undefined || context.imageImportReasoningTokens === undefined) fail(code);
  }
  if (context.imageImportReasoningTokens !== undefined) {
    const ceiling = context.imageImportOutputTokens ?? context.mainOutputTokens;
    const value = context.imageImportReasoningTokens;
    if (!isWhole(value, 1) || value >= ceiling || imageReasoning !== true) fail(code);
  }
  if (context.initialReasoningReadPlanTokens !== undefined) {
    const value = context.initialReasoningReadPlanTokens;
    if (!isWhole(value, 1) || value > context.toolPlanningOutputTokens) fail(code);
    if (execution.disableReasoningForReadPlanning === true) fail(code);
    if (execution.retryTruncatedReadPlanningWithoutReasoning !== true) fail(code);
  }
  if (context.readPlanningReasoningTokens !== undefined) {
    const ceiling = context.initialReasoningReadPlanTokens ?? context.toolPlanningOutputTokens;
    const value = context.readPlanningReasoningTokens;
    if (!isWhole(value, 1) || value >= ceiling) fail(code);
    if (execution.enableReasoningByDefault !== true || execution.disableReasoningForReadPlanning === true) fail(code);
  }
  for (const key of optionalSwitches) {
    const value = execution[key];
    if (value !== undefined && typeof value !== "boolean") fail(code);
  }
  for (const key of requiredSwitches) {
    if (typeof execution[key] !== "boolean") fail(code);
  }
  if (execution.microBatchTokens !== undefined) {
    const value = execution.microBatchTokens;
    if (!isWhole(value, 32) || value > 2048) fail(code);
  }
  if (execution.enableReasoningForWriteSelectionAudit === true && execution.disableReasoningForWriteSelectionAudit) {
    fail(code);
  }
  for (const list of [policy.selectorInstructions, policy.readPlanningInstructions, policy.instructions]) {
    if (!Array.isArray(list) || list.some((line) => typeof line !== "string" || line.trim() === "")) fail(code);
  }
  return policy;
}

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const member of Object.values(value)) deepFreeze(member);
  }
  return value;
}

/** Checks a capability record with its policy and makes the pair immutable. */
export function pairModelRecords(capabilities: ModelCapabilities, policy: ModelExecutionPolicy): ModelPair {
  const code = "AI_LLM_REGISTRY_INVALID";
  let checkedCapabilities: ModelCapabilities;
  let checkedPolicy: ModelExecutionPolicy;
  try {
    checkedCapabilities = checkModelCapabilities(capabilities);
    checkedPolicy = checkExecutionPolicy(policy);
  } catch {
    fail(code);
  }
  if (checkedPolicy.capabilitiesId !== checkedCapabilities.id) fail(code);
  const limit = checkedCapabilities.context.maximumOutputTokens;
  const context = checkedPolicy.context;
  const reserves = [
    context.mainOutputTokens,
    context.imageImportOutputTokens ?? context.mainOutputTokens,
    context.selectorOutputTokens,
    context.writeSelectionAuditOutputTokens ?? context.selectorOutputTokens,
    context.toolPlanningOutputTokens,
  ];
  if (reserves.some((value) => value > limit)) fail(code);
  return deepFreeze({ capabilities: structuredClone(checkedCapabilities), policy: structuredClone(checkedPolicy) });
}

/** Refuses a registry in which two pairs claim the same model and quantization. */
export function checkRegistryUniqueness(pairs: readonly ModelPair[]): void {
  const seen = new Set<string>();
  for (const pair of pairs) {
    const keys = pair.capabilities.compatibleIdentities.map((identity) =>
      JSON.stringify([identity.modelId, identity.quantization]),
    );
    if (keys.some((key) => seen.has(key))) fail("AI_LLM_REGISTRY_INVALID");
    for (const key of keys) seen.add(key);
  }
}

// ---------------------------------------------------------------------------
// The registry

const defaults = runtimeTokenDefaults;
const qualifiedWindow = {
  modelWindowTokens: 262144,
  effectiveWindowTokens: defaults.contextTokens,
  tokenEstimator: "characters-divided-by-three" as const,
  longContextReliability: "supported" as const,
};
const allSupported = {
  structuredOutput: "supported",
  toolSelection: "supported",
  toolArgumentPlanning: "supported",
  multiStepPlanning: "supported",
  entityExtraction: "supported",
  numericalReasoning: "supported",
} as const;

interface QualifiedRow {
  id: string;
  version: number;
  identity: ModelIdentity;
  maximumOutputTokens: number;
  dialect?: ToolSchemaDialect;
  knownLimitations: string[];
  policyVersion: number;
  execution: ExecutionSwitches;
  context: ContextFigures;
}

function capabilityRecord(row: QualifiedRow): ModelCapabilities {
  const record: ModelCapabilities = {
    schemaVersion: 1,
    id: row.id,
    version: row.version,
    compatibleIdentities: [row.identity],
    context: { ...qualifiedWindow, maximumOutputTokens: row.maximumOutputTokens },
    ...allSupported,
    knownLimitations: row.knownLimitations,
  };
  if (row.dialect !== undefined) record.nativeToolSchemaDialect = row.dialect;
  return record;
}

function policyRecord(id: string, version: number, execution: ExecutionSwitches, context: ContextFigures) {
  const policy: ModelExecutionPolicy = {
    schemaVersion: 1,
    id,
    version,
    capabilitiesId: id,
    execution,
    context,
    selectorInstructions: [],
    readPlanningInstructions: [],
    instructions: [],
  };
  return policy;
}

const grounded = "grounded-numerics-only";
const bounded = "bounded-context-only";
const unmeasured = "gpu-throughput-unmeasured";

// Switches every qualified model shares.
const qualifiedBase = {
  useNativeStructuredCalls: true,
  useDirectSingleReadPlanning: true,
  forceFirstWriteToolCall: true,
  allowSinglePaginationReconsideration: true,
  useDeterministicEmptyArguments: true,
  retryTruncatedReadPlanningWithoutReasoning: true,
  provideRelativeCalendarReference: true,
  maximumSelectionAttempts: 2,
} as const;

const safety = defaults.contextEstimateMarginTokens;
const selector = defaults.selectorResponseTokens;
const planning = defaults.initialRequiredToolCallTokens;
const main = defaults.mainResponseTokens;
const toolDefinitions = defaults.maxDetailedToolTokens;
const toolResult = defaults.maxToolResultTokens;

const qualifiedRows: QualifiedRow[] = [
  {
    id: "qwen3.5-9b-q4-k-m",
    version: 6,
    identity: {
      packVersion: "basic/1",
      modelId: "Qwen/Qwen3.5-9B",
      modelVersion: "c202236235762e1c871ad0ccb60c8ee5ba337b9a",
      quantization: "Q4_K_M",
      llamaCppVersion: "1ec7ba0c14f33f17e980daeeda5f35b225d41994",
    },
    maximumOutputTokens: 16384,
    dialect: "qwen",
    knownLimitations: ["host-managed-planning", grounded, bounded],
    policyVersion: 128,
    execution: {
      ...qualifiedBase,
      describeSelectorMissingInputs: true,
      describeMinimalToolPlan: true,
      useSchemaConstrainedContextualSingleReadPlanning: true,
      useSchemaConstrainedWriteRecovery: true,
      disableReasoningForToolSelection: true,
      disableReasoningForWriteSelectionAudit: true,
      disableReasoningForWriteSelectionAuditCorrection: true,
      retryTruncatedWriteSelectionAuditWithoutReasoning: true,
      disableReasoningForClarificationResponse: false,
      enableReasoningForImageImport: true,
      disableReasoningForReadPlanning: true,
      disableReasoningForRequiredInteractiveReads: true,
      disableReasoningForRequiredWriteToolCalls: true,
      disableReasoningForVisibleAnswerRecovery: true,
      maximumToolCallsPerRequest: 24,
    },
    context: {
      usableWindowRatio: 1,
      safetyReserveTokens: safety,
      selectorOutputTokens: selector,
      writeSelectionAuditOutputTokens: 4096,
      toolPlanningOutputTokens: planning,
      mainOutputTokens: 8192,
      imageImportOutputTokens: 16384,
      imageImportReasoningTokens: 2048,
      maximumToolDefinitionsTokens: toolDefinitions,
      maximumToolResultTokens: toolResult,
    },
  },
  {
    id: "ministral-3-14b-q5-k-m",
    version: 3,
    identity: {
      packVersion: "medium/1",
      modelId: "mistralai/Ministral-3-14B-Instruct-2512-BF16",
      modelVersion: "3cea74c1ebaf5ce5f5a2553de470e2ceab825142",
      quantization: "Q5_K_M",
      llamaCppVersion: "0021a77de0a8966059dc94548fb3b96654e0bb12",
    },
    maximumOutputTokens: main,
    knownLimitations: [grounded, bounded],
    policyVersion: 55,
    execution: {
      ...qualifiedBase,
      describeMinimalToolPlan: true,
      disableParallelSingleReadCalls: true,
      useArrayDeferredReadPlanning: true,
      useNativeDeferredReadPlanning: true,
      useSchemaConstrainedReadRecovery: true,
      useSchemaConstrainedMultiReadPlanning: true,
      useSchemaConstrainedInteractiveReadPlanning: true,
      disableReasoningForToolSelection: false,
      disableReasoningForWriteSelectionAudit: false,
      disableReasoningForReadPlanning: true,
      disableReasoningForRequiredInteractiveReads: true,
      disableReasoningForRequiredWriteToolCalls: false,
      disableReasoningForVisibleAnswerRecovery: false,
      maximumToolCallsPerRequest: 24,
    },
    context: {
      usableWindowRatio: 1,
      safetyReserveTokens: safety,
      selectorOutputTokens: selector,
      toolPlanningOutputTokens: planning,
      mainOutputTokens: main,
      maximumToolDefinitionsTokens: toolDefinitions,
      maximumToolResultTokens: toolResult,
    },
  },
  {
    id: "qwen3.8-27b-q6-k",
    version: 5,
    identity: {
      packVersion: "advanced/1",
      modelId: "Qwen/Qwen3.8-27B",
      modelVersion: "1d4bf0f2ff6012fd82039f2fa52739d0dd7c60c0",
      quantization: "Q6_K",
      llamaCppVersion: "d222767c7a6516559a3f49e7721b6c6b1acc87b4",
    },
    maximumOutputTokens: 16384,
    knownLimitations: [grounded, bounded, unmeasured],
    policyVersion: 6,
    execution: {
      ...qualifiedBase,
      disableReasoningForToolSelection: true,
      disableReasoningForWriteSelectionAudit: false,
      enableReasoningForImageImport: true,
      disableReasoningForReadPlanning: false,
      disableReasoningForRequiredInteractiveReads: true,
      disableReasoningForRequiredWriteToolCalls: false,
      disableReasoningForVisibleAnswerRecovery: false,
      maximumToolCallsPerRequest: 24,
    },
    context: {
      usableWindowRatio: 1,
      safetyReserveTokens: safety,
      selectorOutputTokens: selector,
      toolPlanningOutputTokens: planning,
      mainOutputTokens: main,
      imageImportOutputTokens: 16384,
      imageImportReasoningTokens: 2048,
      maximumToolDefinitionsTokens: toolDefinitions,
      maximumToolResultTokens: toolResult,
    },
  },
  {
    id: "qwen3.8-27b-ud-q3-k-xl",
    version: 4,
    identity: {
      packVersion: "medium/4",
      modelId: "unsloth/Qwen3.8-27B-GGUF",
      modelVersion: "4ca720788d1e01f1bff70c033e0d0028fd02e502",
      quantization: "UD-Q3_K_XL",
      llamaCppVersion: "0.5.0",
    },
    maximumOutputTokens: 16384,
    dialect: "qwen",
    knownLimitations: [grounded, bounded, unmeasured],
    policyVersion: 14,
    execution: {
      ...qualifiedBase,
      useSchemaConstrainedContextualSingleReadPlanning: true,
      useSchemaConstrainedFirstWriteGeneration: true,
      allowWriteClarificationAfterEmptyRead: true,
      disableReasoningForToolSelection: false,
      disableReasoningForWriteSelectionAudit: false,
      disableReasoningForWriteSelectionAuditCorrection: true,
      retryTruncatedWriteSelectionAuditWithoutReasoning: true,
      enableReasoningForImageImport: true,
      disableReasoningForReadPlanning: false,
      disableReasoningForRequiredInteractiveReads: true,
      disableReasoningForRequiredWriteToolCalls: false,
      disableReasoningForVisibleAnswerRecovery: true,
      maximumToolCallsPerRequest: 48,
    },
    context: {
      usableWindowRatio: 1,
      safetyReserveTokens: safety,
      selectorOutputTokens: 4096,
      selectorReasoningTokens: 2048,
      writeSelectionAuditOutputTokens: 4096,
      toolPlanningOutputTokens: 8192,
      mainOutputTokens: 12288,
      imageImportOutputTokens: 16384,
      imageImportReasoningTokens: 2048,
      maximumToolDefinitionsTokens: toolDefinitions,
      maximumToolResultTokens: toolResult,
    },
  },
  {
    id: "gemma-4-12b-q6-k",
    version: 4,
    identity: {
      packVersion: "medium/2",
      modelId: "google/gemma-4-12B-it",
      modelVersion: "707f0a3b8a3c7ad586ed01e27eafbad8a27dd0f7",
      quantization: "Q6_K",
      llamaCppVersion: "0.4.0",
    },
    maximumOutputTokens: 8192,
    dialect: "gemma",
    knownLimitations: [grounded, bounded],
    policyVersion: 43,
    execution: {
      ...qualifiedBase,
      useNativeToolSelection: false,
      useNativeWrappedReadPlanning: false,
      describeMinimalToolPlan: true,
      useArrayReadPlanning: true,
      useNativeDeferredReadPlanning: true,
      useSchemaConstrainedReadRecovery: true,
      disablePromptCache: true,
      disableReasoningForToolSelection: true,
      disableReasoningForWriteSelectionAudit: true,
      retryTruncatedWriteSelectionAuditWithoutReasoning: true,
      disableReasoningForClarificationResponse: true,
      disableReasoningForReadPlanning: true,
      disableReasoningForRequiredInteractiveReads: false,
      disableReasoningForRequiredWriteToolCalls: false,
      disableReasoningForVisibleAnswerRecovery: true,
      maximumToolCallsPerRequest: 24,
      microBatchTokens: 1120,
    },
    context: {
      usableWindowRatio: 1,
      safetyReserveTokens: safety,
      selectorOutputTokens: 2048,
      writeSelectionAuditOutputTokens: main,
      toolPlanningOutputTokens: 8192,
      mainOutputTokens: main,
      maximumToolDefinitionsTokens: toolDefinitions,
      maximumToolResultTokens: toolResult,
    },
  },
  {
    id: "gemma-4-12b-q8-0",
    version: 2,
    identity: {
      packVersion: "medium/3",
      modelId: "google/gemma-4-12B-it",
      modelVersion: "707f0a3b8a3c7ad586ed01e27eafbad8a27dd0f7",
      quantization: "Q8_0",
      llamaCppVersion: "0.5.0",
    },
    maximumOutputTokens: 16384,
    dialect: "gemma",
    knownLimitations: [grounded, bounded],
    policyVersion: 6,
    execution: {
      ...qualifiedBase,
      useNativeToolSelection: false,
      useNativeWriteSelectionAudit: false,
      useNativeWrappedReadPlanning: false,
      describeMinimalToolPlan: true,
      useArrayReadPlanning: true,
      useNativeDeferredReadPlanning: true,
      useSchemaConstrainedReadRecovery: true,
      disablePromptCache: true,
      disableReasoningForToolSelection: true,
      disableReasoningForWriteSelectionAudit: false,
      enableReasoningForWriteSelectionAudit: true,
      retryTruncatedWriteSelectionAuditWithoutReasoning: true,
      disableReasoningForClarificationResponse: true,
      enableReasoningForImageImport: true,
      disableReasoningForReadPlanning: true,
      disableReasoningForRequiredInteractiveReads: false,
      disableReasoningForRequiredWriteToolCalls: false,
      disableReasoningForVisibleAnswerRecovery: true,
      maximumToolCallsPerRequest: 24,
      microBatchTokens: 1120,
    },
    context: {
      usableWindowRatio: 1,
      safetyReserveTokens: safety,
      selectorOutputTokens: 2048,
      writeSelectionAuditOutputTokens: main,
      toolPlanningOutputTokens: 8192,
      mainOutputTokens: main,
      imageImportOutputTokens: 16384,
      imageImportReasoningTokens: 2048,
      maximumToolDefinitionsTokens: toolDefinitions,
      maximumToolResultTokens: toolResult,
    },
  },
];

const unknownCapabilities: ModelCapabilities = {
  schemaVersion: 1,
  id: "unknown-model",
  version: 3,
  compatibleIdentities: [],
  context: {
    modelWindowTokens: defaults.contextTokens,
    effectiveWindowTokens: defaults.contextTokens,
    maximumOutputTokens: Math.min(1024, defaults.mainResponseTokens),
    tokenEstimator: "characters-divided-by-three",
    longContextReliability: "supported",
  },
  ...allSupported,
  knownLimitations: [],
};

const unknownPolicy = policyRecord(
  "unknown-model",
  1,
  {
    forceFirstWriteToolCall: false,
    allowSinglePaginationReconsideration: false,
    useDeterministicEmptyArguments: true,
    disableReasoningForToolSelection: false,
    disableReasoningForWriteSelectionAudit: false,
    disableReasoningForReadPlanning: false,
    disableReasoningForRequiredWriteToolCalls: false,
    disableReasoningForVisibleAnswerRecovery: false,
    provideRelativeCalendarReference: false,
    maximumSelectionAttempts: 1,
    maximumToolCallsPerRequest: 12,
  },
  {
    usableWindowRatio: 0.8,
    safetyReserveTokens: Math.max(768, defaults.contextEstimateMarginTokens),
    selectorOutputTokens: selector,
    toolPlanningOutputTokens: Math.min(1024, defaults.initialRequiredToolCallTokens),
    mainOutputTokens: Math.min(1024, defaults.mainResponseTokens),
    // Room for the largest single write (the asset create and update) with the status read every approved write adds.
    maximumToolDefinitionsTokens: Math.min(4096, defaults.maxDetailedToolTokens),
    maximumToolResultTokens: Math.min(2000, defaults.maxToolResultTokens),
  },
);

/** The six qualified pairs in registry order. */
export const qualifiedModelPairs: readonly ModelPair[] = Object.freeze(
  qualifiedRows.map((row) =>
    pairModelRecords(capabilityRecord(row), policyRecord(row.id, row.policyVersion, row.execution, row.context)),
  ),
);
checkRegistryUniqueness(qualifiedModelPairs);

/** The conservative pair for a model the registry does not know. */
export const unknownModelPair: ModelPair = pairModelRecords(unknownCapabilities, unknownPolicy);

function usableIdentity(value: unknown): ModelIdentity | undefined {
  if (!isRecord(value)) return undefined;
  for (const field of identityFields) {
    const member = value[field];
    if (typeof member !== "string" || member.trim() === "") return undefined;
  }
  const identity: Record<string, string> = {};
  for (const field of identityFields) identity[field] = value[field] as string;
  return identity as unknown as ModelIdentity;
}

/**
 * The profile for the running model: the first registered pair that lists
 * the identity's model id and quantization (exact, case-sensitive), else the
 * conservative unknown-model pair. Never fails.
 */
export function resolveModelProfile(identity: unknown): ModelProfile {
  const usable = usableIdentity(identity);
  if (usable === undefined) return { mode: "conservative", ...unknownModelPair };
  const pair = qualifiedModelPairs.find((candidate) =>
    candidate.capabilities.compatibleIdentities.some(
      (known) => known.modelId === usable.modelId && known.quantization === usable.quantization,
    ),
  );
  if (pair === undefined) return { mode: "conservative", identity: usable, ...unknownModelPair };
  return { mode: "qualified", identity: usable, ...pair };
}
