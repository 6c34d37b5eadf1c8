// The settings of one installed pack: the compute backend, the GPU layer
// placement per GPU backend, a custom layer count and its automatic
// calibration. Edits stay in the dialog until Save.

import { useEffect, useRef, useState, type Dispatch, type ReactNode, type RefObject, type SetStateAction } from "react";
import type { LocalAiBackend, ModelSettings } from "../app/settings";
import type { BackendAvailability } from "../bridge";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CheckMark, CrossMark, Gauge } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import {
  calibrateGpuLayers,
  cancelGpuCalibration,
  getBackendAvailability,
  getGpuCalibrationStatus,
  type CalibrationStatus,
} from "./client";
import { GpuCalibrationDialog } from "./GpuCalibrationDialog";
import { localAiText } from "./messages";
import {
  calibrationErrorMessageKey,
  calibrationResultSettings,
  confirmedModelSettings,
  displayPackVersion,
  initialModelSettingsDraft,
  isDraftInvalid,
  switchEditedBackend,
  type GpuBackend,
  type ModelSettingsDraft,
} from "./modelSettingsModel";
import type { LocalAiInstalledModel } from "./packs";
import { errorText } from "./packs";

export interface LocalAiModelSettingsDialogProps {
  readonly locale: Locale;
  readonly model: LocalAiInstalledModel;
  readonly settings: ModelSettings;
  readonly onCancel: () => void;
  readonly onConfirm: (settings: ModelSettings) => void;
}

const statusPollMs = 300;

function availabilityOf(list: readonly BackendAvailability[], backend: string): string {
  return list.find((entry) => entry.backend === backend)?.availability ?? "unknown";
}

type Text = (key: Parameters<typeof localAiText>[1], values?: Record<string, string | number>) => string;

/** The backends' availability for the pack, read once per pack; empty until the answer comes. */
function useBackendAvailability(modelKey: string, mounted: RefObject<boolean>): readonly BackendAvailability[] {
  const [availability, setAvailability] = useState<readonly BackendAvailability[]>([]);
  useEffect(() => {
    let current = true;
    setAvailability([]);
    getBackendAvailability(modelKey)
      .then((list) => {
        if (current && mounted.current) setAvailability(list);
      })
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, [modelKey, mounted]);
  return availability;
}

/**
 * The automatic calibration of the edited GPU backend: its progress polled
 * while it runs, its result written into the draft, its failure as a status
 * message; closing the dialog while it is pending asks for its cancellation.
 */
function useGpuCalibration(modelKey: string, t: Text, setDraft: Dispatch<SetStateAction<ModelSettingsDraft>>, setStatusMessage: (message: string) => void) {
  const [calibration, setCalibration] = useState<CalibrationStatus | undefined>(undefined);
  const pending = useRef(false);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      // Closing while a calibration is pending asks for its cancellation.
      if (pending.current) cancelGpuCalibration().catch(() => undefined);
    };
  }, []);

  const determine = async (backend: GpuBackend) => {
    setStatusMessage("");
    setCalibration({ phase: "searching", progress: 0, currentGpuLayers: 999, running: true });
    pending.current = true;
    const timer = window.setInterval(() => {
      getGpuCalibrationStatus()
        .then((status) => {
          if (mounted.current && pending.current) setCalibration(status);
        })
        .catch(() => undefined);
    }, statusPollMs);
    try {
      const result = await calibrateGpuLayers(modelKey, backend);
      if (!mounted.current) return;
      setCalibration(result);
      const layers = calibrationResultSettings(result);
      if (layers !== undefined) {
        setDraft((previous) => ({ ...previous, placement: "custom", layersText: String(layers) }));
        setStatusMessage(t("calibrationResult", { value: layers }));
      }
    } catch (error) {
      const key = calibrationErrorMessageKey(errorText(error));
      if (mounted.current) setStatusMessage(key === null ? "" : t(key));
    } finally {
      window.clearInterval(timer);
      pending.current = false;
      if (mounted.current) setCalibration(undefined);
    }
  };

  return { calibration, calibrating: calibration?.running === true, determine, mounted };
}

export function LocalAiModelSettingsDialog({ locale, model, settings, onCancel, onConfirm }: LocalAiModelSettingsDialogProps) {
  const t: Text = (key, values) => localAiText(locale, key, values);
  const [draft, setDraft] = useState<ModelSettingsDraft>(() => initialModelSettingsDraft(settings));
  const [statusMessage, setStatusMessage] = useState("");
  const { calibration, calibrating, determine, mounted } = useGpuCalibration(model.key, t, setDraft, setStatusMessage);
  const availability = useBackendAvailability(model.key, mounted);

  const invalid = isDraftInvalid(draft);
  const editedAvailability = availabilityOf(availability, draft.editedBackend);

  const confirm = () => {
    if (invalid || calibrating) return;
    onConfirm(confirmedModelSettings(draft, settings));
  };
  useDialogKeyboardShortcuts({
    onCancel,
    onConfirm: confirm,
    cancelDisabled: calibrating,
    confirmDisabled: invalid || calibrating,
  });

  const changeMode = (mode: LocalAiBackend) => {
    setDraft((previous) => {
      const next = { ...previous, mode };
      return mode === "cuda" || mode === "vulkan" ? { ...switchEditedBackend(next, mode) } : next;
    });
    if ((mode === "cuda" || mode === "vulkan") && mode !== draft.editedBackend) setStatusMessage("");
  };
  const changeEditedBackend = (backend: GpuBackend) => {
    setDraft((previous) => switchEditedBackend(previous, backend));
    setStatusMessage("");
  };

  return (
    <DialogPortal layer="nested">
      <DialogFrame
        locale={locale}
        titleId="local-ai-model-settings-title"
        title={t("modelSettingsTitle", { model: displayPackVersion(model.packVersion) })}
        titleIcon={<Gauge size={22} />}
        className="compact-dialog local-ai-model-settings-dialog"
        onClose={onCancel}
        closeDisabled={calibrating}
        footer={
          <>
            <button type="button" onClick={onCancel} disabled={calibrating}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" onClick={confirm} disabled={invalid || calibrating}>
              <CheckMark size={18} />
              {uiText(locale, "common.save")}
            </button>
          </>
        }
      >
        <BackendFields t={t} draft={draft} availability={availability} disabled={calibrating} onMode={changeMode} onEditedBackend={changeEditedBackend} />
        {draft.mode !== "cpu" ? (
          <GpuPlacementFieldset t={t} draft={draft} setDraft={setDraft}>
            {draft.placement === "custom" ? (
              <CustomLayersField
                t={t}
                draft={draft}
                setDraft={setDraft}
                invalid={invalid}
                determineDisabled={editedAvailability === "unavailable" || calibrating}
                onDetermine={() => void determine(draft.editedBackend)}
              />
            ) : null}
          </GpuPlacementFieldset>
        ) : null}
        {statusMessage !== "" ? (
          <p role="status" className="local-ai-status-message">
            {statusMessage}
          </p>
        ) : null}
      </DialogFrame>
      {calibration !== undefined && calibrating ? (
        <GpuCalibrationDialog
          locale={locale}
          status={calibration}
          backend={draft.editedBackend}
          onCancel={() => {
            cancelGpuCalibration().catch(() => undefined);
          }}
        />
      ) : null}
    </DialogPortal>
  );
}

/** The backend the pack runs on and, in automatic mode, which GPU backend's layer settings are edited. */
function BackendFields(props: {
  t: Text;
  draft: ModelSettingsDraft;
  availability: readonly BackendAvailability[];
  disabled: boolean;
  onMode: (mode: LocalAiBackend) => void;
  onEditedBackend: (backend: GpuBackend) => void;
}) {
  const { t, draft, availability, disabled } = props;
  const backendOption = (backend: "cuda" | "vulkan" | "cpu") => {
    const state = availabilityOf(availability, backend);
    if (state === "unavailable" && draft.mode !== backend) return null;
    const name = backend === "cpu" ? t("cpuOnly") : backend.toUpperCase();
    const suffix = state === "available" ? "" : ` — ${state === "unavailable" ? t("backendUnavailable") : t("backendUnknown")}`;
    return (
      <option key={backend} value={backend}>
        {name}
        {suffix}
      </option>
    );
  };
  return (
    <>
      <label className="field">
        <span>{t("backendTitle")}</span>
        <select value={draft.mode} disabled={disabled} onChange={(event) => props.onMode(event.target.value as LocalAiBackend)}>
          <option value="auto">{t("backendAutomatic")}</option>
          {backendOption("cuda")}
          {backendOption("vulkan")}
          {backendOption("cpu")}
        </select>
      </label>
      {draft.mode === "auto" ? (
        <label className="field">
          <span>{t("backendLayerSettings")}</span>
          <select value={draft.editedBackend} disabled={disabled} onChange={(event) => props.onEditedBackend(event.target.value as GpuBackend)}>
            <option value="cuda">CUDA</option>
            <option value="vulkan">Vulkan</option>
          </select>
        </label>
      ) : null}
    </>
  );
}

/** Maximum or custom GPU layer placement; the custom layer field follows as `children`. */
function GpuPlacementFieldset({ t, draft, setDraft, children }: { t: Text; draft: ModelSettingsDraft; setDraft: Dispatch<SetStateAction<ModelSettingsDraft>>; children: ReactNode }) {
  return (
    <fieldset className="local-ai-gpu-placement">
      <legend>{t("gpuLayersTitle")}</legend>
      {(["maximum", "custom"] as const).map((placement) => (
        <label key={placement} className="local-ai-radio">
          <input
            type="radio"
            name="local-ai-gpu-mode"
            value={placement}
            checked={draft.placement === placement}
            aria-describedby={`local-ai-gpu-${placement}-hint`}
            onChange={() => setDraft((previous) => ({ ...previous, placement }))}
          />
          <span>
            <strong>{placement === "maximum" ? t("gpuMaximum") : t("gpuCustom")}</strong>
            <small id={`local-ai-gpu-${placement}-hint`} className="dialog-field-hint">
              {placement === "maximum" ? t("gpuMaximumHint") : t("gpuCustomHint")}
            </small>
          </span>
        </label>
      ))}
      {children}
    </fieldset>
  );
}

/** The custom layer count, its check and the button that determines it automatically. */
function CustomLayersField(props: {
  t: Text;
  draft: ModelSettingsDraft;
  setDraft: Dispatch<SetStateAction<ModelSettingsDraft>>;
  invalid: boolean;
  determineDisabled: boolean;
  onDetermine: () => void;
}) {
  const { t, draft, setDraft, invalid } = props;
  return (
    <div className="local-ai-custom-layers">
      <label className="field">
        <span>{t("gpuLayersField")}</span>
        <input
          type="number"
          min={0}
          max={999}
          step={1}
          value={draft.layersText}
          aria-invalid={invalid}
          aria-describedby="local-ai-gpu-layers-help"
          onChange={(event) => {
            const layersText = event.target.value;
            setDraft((previous) => ({ ...previous, layersText }));
          }}
        />
      </label>
      <small id="local-ai-gpu-layers-help" className="dialog-field-hint">
        {t("gpuLayersHelp")}
      </small>
      {invalid ? (
        <p role="alert" className="field-error">
          {t("gpuLayersInvalid")}
        </p>
      ) : null}
      <button
        type="button"
        onClick={props.onDetermine}
        disabled={props.determineDisabled}
      >
        <Gauge size={18} />
        {t("determineAutomatically")}
      </button>
    </div>
  );
}
