import { describe, expect, it } from "vitest";
import {
  checkExecutionPolicy,
  checkRegistryUniqueness,
  limitationSafeguards,
  type ModelIdentity,
  pairModelRecords,
  qualifiedModelPairs,
  resolveModelProfile,
  unknownModelPair,
} from "./modelRegistry";

function identityOf(id: string): ModelIdentity {
  const pair = qualifiedModelPairs.find((candidate) => candidate.capabilities.id === id);
  if (!pair) throw new Error(id);
  return { ...pair.capabilities.compatibleIdentities[0] };
}

describe("resolveModelProfile", () => {
  const cases: [string, Partial<ModelIdentity>, string, string][] = [
    ["qwen 9b", { modelId: "Qwen/Qwen3.5-9B", quantization: "Q4_K_M" }, "qualified", "qwen3.5-9b-q4-k-m"],
    ["ministral", { modelId: "mistralai/Ministral-3-14B-Instruct-2512-BF16", quantization: "Q5_K_M" }, "qualified", "ministral-3-14b-q5-k-m"],
    ["qwen 27b", { modelId: "Qwen/Qwen3.8-27B", quantization: "Q6_K" }, "qualified", "qwen3.8-27b-q6-k"],
    ["qwen 27b xl", { modelId: "unsloth/Qwen3.8-27B-GGUF", quantization: "UD-Q3_K_XL" }, "qualified", "qwen3.8-27b-ud-q3-k-xl"],
    ["gemma q6", { modelId: "google/gemma-4-12B-it", quantization: "Q6_K" }, "qualified", "gemma-4-12b-q6-k"],
    ["gemma q8", { modelId: "google/gemma-4-12B-it", quantization: "Q8_0" }, "qualified", "gemma-4-12b-q8-0"],
    ["lower-case quantization", { modelId: "google/gemma-4-12B-it", quantization: "q8_0" }, "conservative", "unknown-model"],
    ["model id in other case", { modelId: "qwen/qwen3.5-9b", quantization: "Q4_K_M" }, "conservative", "unknown-model"],
    ["padded model id", { modelId: " Qwen/Qwen3.5-9B", quantization: "Q4_K_M" }, "conservative", "unknown-model"],
    ["other pack and model version", { modelId: "Qwen/Qwen3.8-27B", quantization: "Q6_K", packVersion: "x/9", modelVersion: "other" }, "qualified", "qwen3.8-27b-q6-k"],
    ["unregistered model", { modelId: "acme/tiny", quantization: "Q4_0" }, "conservative", "unknown-model"],
  ];
  it.each(cases)("%s", (_name, fields, mode, id) => {
    const identity = { ...identityOf("qwen3.5-9b-q4-k-m"), ...fields };
    const profile = resolveModelProfile(identity);
    expect(profile.mode).toBe(mode);
    expect(profile.capabilities.id).toBe(id);
    expect(profile.policy.capabilitiesId).toBe(id);
    expect(profile.identity).toEqual(identity);
  });

  it.each([
    ["absent", undefined],
    ["an array", [identityOf("gemma-4-12b-q6-k")]],
    ["a text", "gemma"],
    ["blank llama.cpp version", { ...identityOf("gemma-4-12b-q6-k"), llamaCppVersion: "  " }],
    ["empty llama.cpp version", { ...identityOf("gemma-4-12b-q6-k"), llamaCppVersion: "" }],
    ["numeric field", { ...identityOf("gemma-4-12b-q6-k"), modelVersion: 3 }],
  ])("an unusable identity (%s) is conservative without an identity", (_name, identity) => {
    const profile = resolveModelProfile(identity);
    expect(profile.mode).toBe("conservative");
    expect(profile.identity).toBeUndefined();
    expect(profile.capabilities.id).toBe("unknown-model");
  });
});

describe("registry", () => {
  it("holds the six qualified models in order and the unknown-model pair", () => {
    expect(qualifiedModelPairs.map((pair) => [pair.capabilities.id, pair.capabilities.version, pair.policy.version])).toEqual([
      ["qwen3.5-9b-q4-k-m", 6, 128],
      ["ministral-3-14b-q5-k-m", 3, 55],
      ["qwen3.8-27b-q6-k", 5, 6],
      ["qwen3.8-27b-ud-q3-k-xl", 4, 14],
      ["gemma-4-12b-q6-k", 4, 43],
      ["gemma-4-12b-q8-0", 2, 6],
    ]);
    expect(unknownModelPair.capabilities.context).toMatchObject({
      modelWindowTokens: 32768,
      effectiveWindowTokens: 32768,
      maximumOutputTokens: 1024,
    });
    expect(unknownModelPair.policy.context).toEqual({
      usableWindowRatio: 0.8,
      safetyReserveTokens: 1024,
      selectorOutputTokens: 1024,
      toolPlanningOutputTokens: 1024,
      mainOutputTokens: 1024,
      maximumToolDefinitionsTokens: 4096,
      maximumToolResultTokens: 2000,
    });
  });

  it("gives only the gemma models a micro-batch size", () => {
    expect(qualifiedModelPairs.map((pair) => pair.policy.execution.microBatchTokens)).toEqual([
      undefined, undefined, undefined, undefined, 1120, 1120,
    ]);
  });

  it("completes absent capability values and freezes every pair", () => {
    const pair = qualifiedModelPairs[0];
    expect(pair.capabilities.numericalReasoning).toBe("supported");
    expect(Object.isFrozen(pair.policy.context)).toBe(true);
    expect(Object.isFrozen(pair.capabilities.compatibleIdentities[0])).toBe(true);
    expect(() => {
      (pair.policy.execution as { maximumToolCallsPerRequest: number }).maximumToolCallsPerRequest = 99;
    }).toThrow();
  });

  it("has a safeguard for every known limitation of every model", () => {
    for (const pair of qualifiedModelPairs) {
      for (const limitation of pair.capabilities.knownLimitations) expect(limitationSafeguards[limitation]).toBeTruthy();
    }
  });
});

describe("registry checks", () => {
  const base = qualifiedModelPairs[3]; // the only entry with a selector reasoning budget
  const clone = () => structuredClone({ capabilities: base.capabilities, policy: base.policy });

  it.each([
    ["selector reasoning equal to the selector output", (p: typeof base.policy) => {
      p.context.selectorReasoningTokens = p.context.selectorOutputTokens;
    }],
    ["selector reasoning with reasoning off for tool selection", (p: typeof base.policy) => {
      p.execution.disableReasoningForToolSelection = true;
    }],
    ["audit reasoning both on and off", (p: typeof base.policy) => {
      p.execution.enableReasoningForWriteSelectionAudit = true;
      p.execution.disableReasoningForWriteSelectionAudit = true;
    }],
    ["micro batch out of range", (p: typeof base.policy) => {
      p.execution.microBatchTokens = 4096;
    }],
    ["a blank instruction line", (p: typeof base.policy) => {
      (p as unknown as { instructions: string[] }).instructions = [" "];
    }],
    ["image reasoning without image figures", (p: typeof base.policy) => {
      delete p.context.imageImportOutputTokens;
    }],
  ])("refuses a policy with %s", (_name, change) => {
    const { policy } = clone();
    change(policy);
    expect(() => checkExecutionPolicy(policy)).toThrow("AI_LLM_POLICY_INVALID");
    expect(() => pairModelRecords(clone().capabilities, policy)).toThrow("AI_LLM_REGISTRY_INVALID");
  });

  it("refuses a reserve above the model's output limit and accepts one exactly at it", () => {
    const ministral = structuredClone({ capabilities: qualifiedModelPairs[1].capabilities, policy: qualifiedModelPairs[1].policy });
    expect(ministral.policy.context.toolPlanningOutputTokens).toBe(ministral.capabilities.context.maximumOutputTokens);
    expect(() => pairModelRecords(ministral.capabilities, ministral.policy)).not.toThrow();
    ministral.policy.context.toolPlanningOutputTokens = 4097;
    expect(() => checkExecutionPolicy(ministral.policy)).not.toThrow();
    expect(() => pairModelRecords(ministral.capabilities, ministral.policy)).toThrow("AI_LLM_REGISTRY_INVALID");
  });

  it("refuses capability records that break their rules", () => {
    const broken = clone();
    (broken.capabilities as unknown as { knownLimitations: string[] }).knownLimitations = ["slow"];
    expect(() => pairModelRecords(broken.capabilities, broken.policy)).toThrow("AI_LLM_REGISTRY_INVALID");
    const mismatched = clone();
    mismatched.policy.capabilitiesId = "other";
    expect(() => pairModelRecords(mismatched.capabilities, mismatched.policy)).toThrow("AI_LLM_REGISTRY_INVALID");
  });

  it("refuses two pairs that claim the same model and quantization", () => {
    expect(() => checkRegistryUniqueness([qualifiedModelPairs[4], qualifiedModelPairs[5]])).not.toThrow();
    expect(() => checkRegistryUniqueness([qualifiedModelPairs[4], qualifiedModelPairs[4]])).toThrow("AI_LLM_REGISTRY_INVALID");
  });
});
