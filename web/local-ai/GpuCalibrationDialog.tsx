// The progress of a GPU-layer calibration, drawn on the alert layer above the
// model settings dialog; closing it asks to cancel the calibration.

import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CrossMark } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import type { CalibrationStatus } from "./client";
import { localAiText } from "./messages";
import { calibrationProgressPercent, type GpuBackend } from "./modelSettingsModel";

export interface GpuCalibrationDialogProps {
  readonly locale: Locale;
  readonly status: CalibrationStatus;
  readonly backend: GpuBackend;
  readonly onCancel: () => void;
}

export function GpuCalibrationDialog({ locale, status, backend, onCancel }: GpuCalibrationDialogProps) {
  useDialogKeyboardShortcuts({ onCancel });
  const title = localAiText(locale, "calibrationTitle");
  const percent = calibrationProgressPercent(status.progress);
  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="gpu-calibration-title"
        title={title}
        className="compact-dialog gpu-calibration-dialog"
        onClose={onCancel}
        footer={
          <button type="button" onClick={onCancel}>
            <CrossMark size={18} />
            {localAiText(locale, "calibrationCancel")}
          </button>
        }
      >
        <div aria-live="polite">
          <p>
            {status.phase === "verifying"
              ? localAiText(locale, "calibrationVerifying")
              : localAiText(locale, "calibrationSearching", { backend: backend === "cuda" ? "CUDA" : "Vulkan" })}
          </p>
          {typeof status.currentGpuLayers === "number" ? (
            <p>{localAiText(locale, "calibrationCurrent", { value: status.currentGpuLayers })}</p>
          ) : null}
        </div>
        <div
          className="local-ai-progress"
          role="progressbar"
          aria-label={title}
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={percent}
        >
          <div className="local-ai-progress-bar" style={{ width: `${percent}%` }} />
          <span className="local-ai-progress-text">{percent}%</span>
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}
