import { describe, expect, it } from "vitest";
import {
  assertCapabilityEnabled,
  diagnosticErrorCode,
  elapsedMilliseconds,
  foldForMatching,
  identifierLabels,
  propertyTypeOnlyInQuotedName,
  resolveAgentStrategies,
  selectionErrorCode,
  throwIfAborted,
  toolProgressLabel,
} from "./agentStrategies";
import { type ModelCapabilities, type ModelExecutionPolicy, qualifiedModelPairs } from "./modelRegistry";

const pair = qualifiedModelPairs[0];

function strategiesWith(capabilityChanges: Partial<ModelCapabilities>, policyLimit?: number, windows?: [number, number]) {
  const capabilities = { ...structuredClone(pair.capabilities), ...capabilityChanges } as ModelCapabilities;
  if (windows) capabilities.context = { ...capabilities.context, effectiveWindowTokens: windows[0], modelWindowTokens: windows[1] };
  const policy = structuredClone(pair.policy) as ModelExecutionPolicy;
  if (policyLimit !== undefined) policy.execution.maximumToolCallsPerRequest = policyLimit;
  return resolveAgentStrategies(capabilities, policy, "en");
}

describe("resolveAgentStrategies", () => {
  it("reads a registered model", () => {
    const strategies = resolveAgentStrategies(pair.capabilities, pair.policy, "fr");
    expect(strategies.limitationBasis).toEqual([
      { limitation: "host-managed-planning", safeguard: "host-read-planning" },
      { limitation: "grounded-numerics-only", safeguard: "numeric-evidence-check" },
      { limitation: "bounded-context-only", safeguard: "effective-context-ceiling" },
    ]);
    expect(strategies).toMatchObject({ locale: "fr", maximumSelectionAttempts: 2, maximumToolCallsPerRequest: 24, effectiveContextCeiling: 32768 });
    expect(Object.isFrozen(strategies)).toBe(true);
  });

  it("treats an absent capability as supported", () => {
    const strategies = strategiesWith({ numericalReasoning: undefined });
    expect(strategies.numericalReasoning).toBe("enabled");
    expect(strategies.capabilityBasis.numericalReasoning).toBe("supported");
  });

  it.each([
    [24, 1],
    [0, 0],
  ])("limits tool calls without multi-step planning (policy %i gives %i)", (limit, expected) => {
    const strategies = strategiesWith({ multiStepPlanning: "not-supported" }, limit);
    expect(strategies.maximumToolCallsPerRequest).toBe(expected);
    expect(strategies.multiStepPlanning).toBe("disabled");
    expect(() => assertCapabilityEnabled(strategies, "multiStepPlanning")).toThrow("AI_CAPABILITY_UNAVAILABLE");
    expect(() => assertCapabilityEnabled(strategies, "toolSelection")).not.toThrow();
  });

  it("gives no selection attempts without tool selection, and caps the window", () => {
    expect(strategiesWith({ toolSelection: "not-supported" }).maximumSelectionAttempts).toBe(0);
    expect(strategiesWith({}, undefined, [40000, 32768]).effectiveContextCeiling).toBe(32768);
  });
});

describe("identifier labels and matching", () => {
  it("carries the English labels in order", () => {
    const labels = identifierLabels("en");
    expect(Object.entries(labels.assetFamilies)).toEqual([
      ["cash_investments", "Cash investments"],
      ["crypto", "Cryptocurrencies"],
      ["other_assets", "Other assets"],
      ["precious_metals", "Precious metals"],
      ["real_estate", "Real estate"],
      ["scpi", "REIT funds (SCPI)"],
      ["securities", "Stocks and funds"],
      ["savings", "Savings accounts"],
    ]);
    expect(Object.values(labels.realEstatePropertyTypes)).toEqual(["Apartment", "House", "Building", "Parking", "Land", "Commercial premises", "Other"]);
    expect(Object.values(labels.realEstateCategories)).toEqual(["Primary residence", "Secondary residence", "Rental property", "Other"]);
    expect(labels.liabilityFamilies).toEqual({ real_estate_loans: "Real estate loans", personal_loans: "Personal loans" });
    expect(Object.values(labels.allocationGroupings)).toEqual(["Asset family", "Assets", "Supports", "Holding structures", "Countries", "Currencies", "Owners"]);
    expect(Object.keys(labels)).toEqual([
      "locale", "assetFamilies", "assetFamilyAliases", "realEstatePropertyTypes", "realEstateCategories", "assetFamilySets", "liabilityFamilies", "allocationGroupings",
    ]);
  });

  it("folds accents and case", () => {
    expect(foldForMatching("Résidence", "fr")).toBe(foldForMatching("residence", "fr"));
    expect(foldForMatching("İSTANBUL", "en")).toBe("istanbul");
  });

  it.each([
    ["Crée un bien nommé «Maison du lac» à Annecy", true],
    ["Crée une maison nommée «Maison du lac»", false],
    ["Crée un bien nommé Maison du lac", false],
    ["Crée un bien nommé “Maison du lac”", true],
  ])("%s", (request, expected) => {
    expect(propertyTypeOnlyInQuotedName(request, identifierLabels("fr"))).toBe(expected);
  });
});

describe("progress labels", () => {
  it.each([
    ["en", "get_budget_flow", "Reading the budget flows"],
    ["en", "list_assets", "Reading assets"],
    ["fr", "get_portfolio_summary", "Consultation de la synthèse du patrimoine"],
    ["de", "get_budget_flow", "Budgetflüsse werden abgerufen"],
    ["de", "create_owner", "Ein Eigentümer wird angelegt"],
    // The identifier only for a tool no text knows.
    ["en", "toString", "Using toString"],
    ["de", "no_such_tool", "no_such_tool wird verwendet"],
  ] as const)("%s %s", (locale, tool, label) => {
    expect(toolProgressLabel(locale, tool)).toBe(label);
  });
});

describe("error codes", () => {
  it.each([
    ["AI_HTTP_500", undefined, "AI_NATIVE_REQUEST_FAILED"],
    [new Error("AI_ENGINE_TASK_FAILED: panic"), undefined, "AI_NATIVE_REQUEST_FAILED"],
    [new Error("AI_CONTEXT_LIMIT"), undefined, "AI_CONTEXT_LIMIT"],
    ["Something broke", undefined, "AI_UNKNOWN_FRONTEND_ERROR"],
    [{ code: "AI_CONTEXT_LIMIT" }, undefined, "AI_UNKNOWN_FRONTEND_ERROR"],
    ["AI_CONTEXT_LIMIT", "aborted", "AI_GENERATION_CANCELLED"],
  ])("%s", (error, signal, code) => {
    const controller = new AbortController();
    if (signal) controller.abort();
    expect(diagnosticErrorCode(error, controller.signal)).toBe(code);
  });

  it("maps selection failures", () => {
    expect(selectionErrorCode(new Error("AI_TOOL_SELECTION_TRUNCATED"))).toBe("AI_TOOL_SELECTION_TRUNCATED");
    expect(selectionErrorCode(new Error("AI_TOOL_SELECTION_MISSING_INPUTS_CONFLICT"))).toBe("AI_TOOL_SELECTION_INVALID");
  });

  it("throws an abort error only for an aborted signal", () => {
    const controller = new AbortController();
    expect(() => throwIfAborted(controller.signal)).not.toThrow();
    expect(() => throwIfAborted()).not.toThrow();
    controller.abort();
    expect(() => throwIfAborted(controller.signal)).toThrow(expect.objectContaining({ name: "AbortError", message: "Aborted" }));
  });

  it("clamps elapsed time", () => {
    expect(elapsedMilliseconds(1000, 500)).toBe(0);
    expect(elapsedMilliseconds(0, 90_000_000)).toBe(86_400_000);
    expect(elapsedMilliseconds(10, 12.6)).toBe(3);
  });
});
