// The state of the model settings dialog and its small helpers: the layer
// count text, the pack label, the calibration progress and result, and the
// message of a calibration error.

import {
  backendSettingsFor,
  effectiveBackend,
  type BackendGpuLayersMode,
  type BackendSettings,
  type LocalAiBackend,
  type ModelSettings,
} from "../app/settings";
import type { CalibrationStatus } from "./client";

export type GpuBackend = "cuda" | "vulkan";

/** One to three ASCII digits, 0..999, spaces around ignored; else undefined. */
export function parseGpuLayersInput(text: string): number | undefined {
  const trimmed = text.trim();
  if (!/^[0-9]{1,3}$/.test(trimmed)) return undefined;
  const value = Number(trimmed);
  return value <= 999 ? value : undefined;
}

/** "qwen-vl/3" -> "Qwen-vl/3"; unchanged without "/" or when either side is empty. */
export function displayPackVersion(packVersion: string): string {
  const slash = packVersion.indexOf("/");
  if (slash < 0) return packVersion;
  const model = packVersion.slice(0, slash);
  const version = packVersion.slice(slash + 1);
  if (model === "" || version === "") return packVersion;
  return `${model.charAt(0).toUpperCase()}${model.slice(1)}/${version}`;
}

export function calibrationProgressPercent(progress: number): number {
  const value = Math.round(progress * 100);
  return Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 0;
}

/** The calibrated count of a completed calibration, else undefined. */
export function calibrationResultSettings(status: CalibrationStatus | undefined): number | undefined {
  if (status?.phase !== "completed" || typeof status.resultGpuLayers !== "number") return undefined;
  return status.resultGpuLayers;
}

export type CalibrationMessageKey =
  | "calibrationEvidenceMissing"
  | "calibrationStartFailed"
  | "calibrationTimeout"
  | "calibrationInferenceFailed"
  | "calibrationResponseInvalid"
  | "calibrationUnavailable"
  | "calibrationFailed";

const calibrationRules: readonly (readonly [string, CalibrationMessageKey | null])[] = [
  ["AI_GPU_CALIBRATION_CANCELLED", null],
  ["AI_GPU_CALIBRATION_EVIDENCE_MISSING", "calibrationEvidenceMissing"],
  ["AI_GPU_CALIBRATION_START_FAILED", "calibrationStartFailed"],
  ["AI_GPU_CALIBRATION_TIMEOUT", "calibrationTimeout"],
  ["AI_GPU_CALIBRATION_HTTP_FAILED", "calibrationInferenceFailed"],
  ["AI_GPU_CALIBRATION_RESPONSE_INVALID", "calibrationResponseInvalid"],
  ["AI_GPU_CALIBRATION_UNAVAILABLE", "calibrationUnavailable"],
];

/** The message key of a calibration error; null for a cancellation (no message). */
export function calibrationErrorMessageKey(errorText: string): CalibrationMessageKey | null {
  const upper = errorText.toUpperCase();
  for (const [code, key] of calibrationRules) {
    if (upper.includes(code)) return key;
  }
  return "calibrationFailed";
}

/** What the dialog edits until Save. */
export interface ModelSettingsDraft {
  readonly mode: LocalAiBackend;
  readonly backendSettings: BackendSettings;
  readonly editedBackend: GpuBackend;
  readonly placement: BackendGpuLayersMode;
  readonly layersText: string;
}

export function initialModelSettingsDraft(settings: ModelSettings): ModelSettingsDraft {
  const mode = effectiveBackend(settings);
  const backendSettings = backendSettingsFor(settings);
  const editedBackend: GpuBackend = mode === "cuda" ? "cuda" : "vulkan";
  const side = backendSettings[editedBackend];
  return { mode, backendSettings, editedBackend, placement: side.gpuLayersMode, layersText: String(side.customGpuLayers) };
}

/** The draft with the edited placement saved into its backend's entry. */
function savedIntoBackend(draft: ModelSettingsDraft): BackendSettings {
  const stored = draft.backendSettings[draft.editedBackend];
  return {
    ...draft.backendSettings,
    [draft.editedBackend]: {
      gpuLayersMode: draft.placement,
      customGpuLayers: parseGpuLayersInput(draft.layersText) ?? stored.customGpuLayers,
    },
  };
}

/** Saves the current placement into the old backend, then loads the placement of `backend`. */
export function switchEditedBackend(draft: ModelSettingsDraft, backend: GpuBackend): ModelSettingsDraft {
  if (backend === draft.editedBackend) return draft;
  const backendSettings = savedIntoBackend(draft);
  const side = backendSettings[backend];
  return {
    ...draft,
    backendSettings,
    editedBackend: backend,
    placement: side.gpuLayersMode,
    layersText: String(side.customGpuLayers),
  };
}

export function isDraftInvalid(draft: ModelSettingsDraft): boolean {
  return draft.mode !== "cpu" && draft.placement === "custom" && parseGpuLayersInput(draft.layersText) === undefined;
}

/** The settings the dialog hands back on confirmation. */
export function confirmedModelSettings(draft: ModelSettingsDraft, given: ModelSettings): ModelSettings {
  const parsed = parseGpuLayersInput(draft.layersText);
  return {
    backend: draft.mode,
    backendSettings: savedIntoBackend(draft),
    gpuLayersMode: draft.mode === "cpu" ? "cpu" : draft.placement,
    customGpuLayers: parsed ?? given.customGpuLayers,
  };
}
