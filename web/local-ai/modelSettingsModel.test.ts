import { describe, expect, it } from "vitest";
import type { ModelSettings } from "../app/settings";
import {
  calibrationErrorMessageKey,
  calibrationProgressPercent,
  calibrationResultSettings,
  confirmedModelSettings,
  displayPackVersion,
  initialModelSettingsDraft,
  isDraftInvalid,
  parseGpuLayersInput,
  switchEditedBackend,
} from "./modelSettingsModel";

describe("model settings helpers", () => {
  it.each([
    [" 42 ", 42],
    ["007", 7],
    ["0", 0],
    ["999", 999],
    ["1000", undefined],
    ["4.5", undefined],
    ["", undefined],
    ["-1", undefined],
    ["１２", undefined],
  ])("parseGpuLayersInput(%j) = %s", (text, expected) => {
    expect(parseGpuLayersInput(text)).toBe(expected);
  });

  it("labels, progress and results", () => {
    expect(displayPackVersion("qwen-vl/3")).toBe("Qwen-vl/3");
    expect(displayPackVersion("basic")).toBe("basic");
    expect(displayPackVersion("/3")).toBe("/3");
    expect([0.926, 0.07, 1.2, -0.1].map(calibrationProgressPercent)).toEqual([93, 7, 100, 0]);
    expect(calibrationResultSettings({ phase: "completed", progress: 1, running: false, resultGpuLayers: 35 })).toBe(35);
    expect(calibrationResultSettings({ phase: "error", progress: 0, running: false, resultGpuLayers: 35 })).toBeUndefined();
  });

  it.each([
    ["AI_GPU_CALIBRATION_CANCELLED", null],
    ["Error: ai_gpu_calibration_evidence_missing", "calibrationEvidenceMissing"],
    ["AI_GPU_CALIBRATION_START_FAILED", "calibrationStartFailed"],
    ["AI_GPU_CALIBRATION_TIMEOUT", "calibrationTimeout"],
    ["AI_GPU_CALIBRATION_HTTP_FAILED", "calibrationInferenceFailed"],
    ["AI_GPU_CALIBRATION_RESPONSE_INVALID", "calibrationResponseInvalid"],
    ["AI_GPU_CALIBRATION_UNAVAILABLE", "calibrationUnavailable"],
    ["AI_GPU_CALIBRATION_BUSY", "calibrationFailed"],
    ["AI_GPU_CALIBRATION_TASK_FAILED:panic", "calibrationFailed"],
    ["AI_PACK_MISSING", "calibrationFailed"],
  ])("the error %s shows %s", (text, key) => {
    expect(calibrationErrorMessageKey(text)).toBe(key);
  });

  it("keeps each GPU backend's placement when switching between them", () => {
    const stored: ModelSettings = {
      gpuLayersMode: "custom",
      customGpuLayers: 20,
      backend: "auto",
      backendSettings: { cuda: { gpuLayersMode: "maximum", customGpuLayers: 999 }, vulkan: { gpuLayersMode: "custom", customGpuLayers: 20 } },
    };
    let draft = initialModelSettingsDraft(stored);
    expect([draft.editedBackend, draft.placement, draft.layersText]).toEqual(["vulkan", "custom", "20"]);
    draft = { ...draft, layersText: "25" };
    draft = switchEditedBackend(draft, "cuda");
    expect([draft.placement, draft.layersText]).toEqual(["maximum", "999"]);
    draft = switchEditedBackend({ ...draft, placement: "custom", layersText: "oops" }, "vulkan");
    expect([draft.placement, draft.layersText]).toEqual(["custom", "25"]);
    // The text that did not parse kept CUDA's stored count.
    expect(draft.backendSettings.cuda).toEqual({ gpuLayersMode: "custom", customGpuLayers: 999 });
  });

  it("switching to the processor hides the GPU part and Save keeps both entries", () => {
    const stored: ModelSettings = { gpuLayersMode: "custom", customGpuLayers: 12 };
    const draft = { ...initialModelSettingsDraft(stored), mode: "cpu" as const, layersText: "" };
    expect(isDraftInvalid(draft)).toBe(false);
    expect(confirmedModelSettings(draft, stored)).toEqual({
      backend: "cpu",
      backendSettings: { cuda: { gpuLayersMode: "maximum", customGpuLayers: 999 }, vulkan: { gpuLayersMode: "custom", customGpuLayers: 12 } },
      gpuLayersMode: "cpu",
      customGpuLayers: 12,
    });
    expect(isDraftInvalid({ ...draft, mode: "vulkan" })).toBe(true);
  });
});
