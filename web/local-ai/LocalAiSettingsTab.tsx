// The "Local AI" tab of the application settings dialog: the privacy hint and
// hardware recommendation, the switch of the assistant, the installed packs
// with the selection, the catalog with download and installation, the
// deletion, the per-model settings, and the advanced settings. It edits the
// dialog's working copy of the local-AI settings through `onChange`; nothing
// is stored until the dialog saves.

import { useCallback, useEffect, useRef, useState } from "react";
import type { LocalAiSettings } from "../app/settings";
import { modelSettingsFor } from "../app/settings";
import type { AiStatus } from "../bridge";
import { ConfirmActionDialog } from "../dialogs/ConfirmActionDialog";
import { MessageDialog } from "../dialogs/MessageDialog";
import { Plus, Settings, Trash2 } from "../dialogs/icons";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import {
  absentStatus,
  cancelLocalModelDownload,
  checkLocalAiDiskSpace,
  downloadLocalModel,
  getHardwareRecommendation,
  getLocalAiCatalog,
  getLocalAiStatus,
  installLocalModel,
  listInstalledLocalModels,
  uninstallLocalModel,
  validateLocalModel,
} from "./client";
import { LocalAiModelCombobox } from "./LocalAiModelCombobox";
import { LocalAiModelSettingsDialog } from "./LocalAiModelSettingsDialog";
import { localAiText, type LocalAiTextKey } from "./messages";
import { busyPhases, PackCatalogDialog } from "./PackCatalogDialog";
import {
  formatGigabytes,
  localAiPackErrorKey,
  modelDisplayName,
  offersNotInstalled,
  packKey,
  sortCatalogOffers,
  sortInstalledModels,
  type LocalAiCatalogOffer,
  type LocalAiInstalledModel,
} from "./packs";
import "./localAi.css";

export interface LocalAiSettingsTabProps {
  readonly locale: Locale;
  /** The dialog's working copy. */
  readonly settings: LocalAiSettings;
  readonly onChange: (settings: LocalAiSettings) => void;
  /** The dialog's one alert line, when the dialog keeps it; else the tab keeps its own. */
  readonly message?: string;
  readonly onMessage?: (text: string) => void;
  /** The installed packs each time the list changes. */
  readonly onInstalledModelsChange?: (models: readonly LocalAiInstalledModel[]) => void;
}

const installedModelButtonId = "local-ai-installed-model";
const addModelButtonId = "local-ai-add-model";
const idleChoices = [5, 10, 30, 0] as const;
const pollMs = 500;

/** The keys of the installed packs listed "valid". */
export function validInstalledKeys(models: readonly LocalAiInstalledModel[]): string[] {
  return models.filter((model) => model.validationStatus === "valid").map((model) => model.key);
}

/** Moves focus to the installed-model picker (after the model-required dialog closes). */
export function focusInstalledModelPicker(): void {
  document.getElementById(installedModelButtonId)?.focus();
}

function asInstalled(value: unknown): LocalAiInstalledModel {
  return value as LocalAiInstalledModel;
}

type Translate = (key: LocalAiTextKey, values?: Record<string, string | number>) => string;

/** A value kept in a ref that always holds its latest render's value, for callbacks that outlive the render. */
function useLatest<T>(value: T) {
  const ref = useRef(value);
  ref.current = value;
  return ref;
}

/** The tab's one alert line: the dialog's when it keeps one, else the tab's own. */
function useTabMessage(props: LocalAiSettingsTabProps) {
  const [ownMessage, setOwnMessage] = useState("");
  const listener = useLatest(props.onMessage ?? setOwnMessage);
  const setMessage = useCallback((text: string) => listener.current(text), [listener]);
  return { message: props.message ?? ownMessage, setMessage };
}

/**
 * The engine's status, the catalog's offers, the installed packs (validated as they are listed) and the
 * hardware recommendation, loaded once the tab shows; every answer after the tab closed is dropped.
 */
function usePackLists(mapError: (error: unknown) => string, setMessage: (text: string) => void, onInstalledModelsChange: LocalAiSettingsTabProps["onInstalledModelsChange"]) {
  const [status, setStatus] = useState<AiStatus>({ ...absentStatus });
  const [offers, setOffers] = useState<readonly LocalAiCatalogOffer[]>([]);
  const [installed, setInstalledState] = useState<readonly LocalAiInstalledModel[]>([]);
  const [recommendation, setRecommendation] = useState<{ modelType: string; cpuLikely: boolean } | undefined>(undefined);
  const alive = useRef(true);
  const installedListener = useLatest(onInstalledModelsChange);

  const setInstalled = useCallback((next: readonly LocalAiInstalledModel[]) => {
    setInstalledState(next);
    installedListener.current?.(next);
  }, [installedListener]);

  const refreshInstalled = useCallback(async () => {
    let list: LocalAiInstalledModel[];
    try {
      list = (await listInstalledLocalModels()).map(asInstalled);
    } catch (error) {
      if (alive.current) setStatus((current) => ({ ...current, phase: "error", errorCode: mapError(error) }));
      return;
    }
    if (!alive.current) return;
    let current = list;
    setInstalled(current);
    await Promise.all(
      list
        .filter((model) => model.validationStatus === "validating")
        .map(async (model) => {
          try {
            const validated = asInstalled(await validateLocalModel(model.key));
            current = current.map((entry) => (entry.key === model.key ? validated : entry));
          } catch (error) {
            current = current.filter((entry) => entry.key !== model.key);
            if (alive.current) setMessage(mapError(error));
          }
          if (alive.current) setInstalled(current);
        }),
    );
  }, [mapError, setInstalled, setMessage]);

  useEffect(() => {
    alive.current = true;
    getLocalAiStatus()
      .then((value) => alive.current && setStatus(value))
      .catch(() => alive.current && setStatus((current) => ({ ...current, phase: "error" })));
    getLocalAiCatalog()
      .then((value) => alive.current && setOffers(value as LocalAiCatalogOffer[]))
      .catch(() => undefined);
    getHardwareRecommendation()
      .then((value) => alive.current && setRecommendation(value))
      .catch(() => undefined);
    void refreshInstalled();
    return () => {
      alive.current = false;
    };
  }, [refreshInstalled]);

  return { alive, status, setStatus, offers, setOffers, installed, setInstalled, recommendation };
}

type PackLists = ReturnType<typeof usePackLists>;

/** The catalog dialog with the download and installation of an offer, and the deletion of an installed pack. */
function usePackActions(lists: PackLists, mapError: (error: unknown) => string, setMessage: (text: string) => void, settingsRef: { readonly current: LocalAiSettings }, changeRef: { readonly current: (settings: LocalAiSettings) => void }) {
  const { alive, setStatus, setOffers, setInstalled } = lists;
  const [catalogOpen, setCatalogOpen] = useState(false);
  const [catalogLoading, setCatalogLoading] = useState(false);
  const [downloading, setDownloading] = useState<LocalAiCatalogOffer | undefined>(undefined);
  const [downloadStart, setDownloadStart] = useState<number | undefined>(undefined);
  const [diskShortage, setDiskShortage] = useState<{ required: number; available: number } | undefined>(undefined);
  const update = (change: Partial<LocalAiSettings>) => changeRef.current({ ...settingsRef.current, ...change });

  const openCatalog = async () => {
    setMessage("");
    setCatalogOpen(true);
    setCatalogLoading(true);
    try {
      const answer = await getLocalAiCatalog();
      if (alive.current) setOffers(answer as LocalAiCatalogOffer[]);
    } catch (error) {
      if (alive.current) setMessage(mapError(error));
    } finally {
      if (alive.current) setCatalogLoading(false);
    }
  };

  const closeCatalog = () => {
    setCatalogOpen(false);
    window.requestAnimationFrame(() => document.getElementById(addModelButtonId)?.focus());
  };

  /** Enough room on disk for the offer; a shortage opens its message, a failed check shows its error. */
  const hasDiskSpace = async (offer: LocalAiCatalogOffer) => {
    try {
      const space = await checkLocalAiDiskSpace(offer.requiredDiskSpace);
      if (space.sufficient) return true;
      if (alive.current) setDiskShortage({ required: space.requiredBytes, available: space.availableBytes });
    } catch (error) {
      if (alive.current) setMessage(mapError(error));
    }
    return false;
  };

  const download = async (offer: LocalAiCatalogOffer) => {
    if (!(await hasDiskSpace(offer))) return;
    setDownloading(offer);
    setDownloadStart(Date.now());
    setStatus((current) => ({ ...current, phase: "downloading", progress: 0, errorCode: null }));
    const timer = window.setInterval(() => {
      getLocalAiStatus()
        .then((value) => alive.current && setStatus(value))
        .catch(() => undefined);
    }, pollMs);
    try {
      const downloaded = await downloadLocalModel(offer.model, offer.version);
      if (alive.current) setStatus({ ...downloaded, phase: "verifying" });
      const installedStatus = await installLocalModel(offer.model, offer.version);
      const list = (await listInstalledLocalModels()).map(asInstalled);
      const key = packKey(offer.model, offer.version);
      if (!list.some((model) => model.key === key && model.validationStatus === "valid")) {
        throw new Error("AI_PACK_INSTALL_FAILED");
      }
      if (!alive.current) return;
      setStatus(installedStatus);
      setInstalled(list);
      update({ selectedModelKey: key });
      setDownloading(undefined);
      setCatalogOpen(false);
      window.requestAnimationFrame(() => document.getElementById(installedModelButtonId)?.focus());
    } catch (error) {
      if (alive.current && !String(error instanceof Error ? error.message : error).includes("AI_PACK_DOWNLOAD_CANCELLED")) {
        const text = mapError(error);
        setStatus((current) => ({ ...current, phase: "error", errorCode: text }));
        setMessage(text);
      }
    } finally {
      window.clearInterval(timer);
      if (alive.current) setDownloadStart(undefined);
    }
  };

  const cancelDownload = async () => {
    try {
      const answer = await cancelLocalModelDownload();
      if (alive.current) setStatus(answer);
    } catch {
      // The running download still ends with its own answer.
    }
    if (alive.current) {
      setDownloading(undefined);
      setDownloadStart(undefined);
    }
  };

  const deletePack = async (model: LocalAiInstalledModel) => {
    const [name = "", version = ""] = model.packVersion.split("/");
    setMessage("");
    try {
      const answer = await uninstallLocalModel(name, Number(version));
      const list = (await listInstalledLocalModels()).map(asInstalled);
      if (!alive.current) return;
      setStatus(answer);
      setInstalled(list);
      if (settingsRef.current.selectedModelKey === model.key) {
        const { selectedModelKey: _dropped, ...rest } = settingsRef.current;
        changeRef.current(rest as LocalAiSettings);
      }
    } catch (error) {
      if (alive.current) setMessage(mapError(error));
    }
  };

  return {
    ...{ catalogOpen, catalogLoading, downloading, downloadStart, diskShortage, clearDiskShortage: () => setDiskShortage(undefined) },
    ...{ openCatalog, closeCatalog, download, cancelDownload, deletePack },
  };
}

/** The hardware recommendation's sentence, or "" before it is known. */
function recommendationText(t: Translate, locale: Locale, recommendation: PackLists["recommendation"]): string {
  if (recommendation === undefined) return "";
  const model = recommendation.modelType.charAt(0).toLocaleUpperCase(locale) + recommendation.modelType.slice(1);
  return t("hardwareRecommendation", { model }) + (recommendation.cpuLikely ? ` ${t("hardwareCpuLikely")}` : "");
}

/** The idle-unload choice and the diagnostic log switch. */
function AdvancedSettings({ t, locale, settings, update }: { readonly t: Translate; readonly locale: Locale; readonly settings: LocalAiSettings; readonly update: (change: Partial<LocalAiSettings>) => void }) {
  const minutes = new Intl.NumberFormat(toBcp47Locale(locale));
  const idleOptions: number[] = [...idleChoices];
  if (!idleOptions.includes(settings.idleUnloadMinutes)) idleOptions.splice(3, 0, settings.idleUnloadMinutes);
  return (
    <fieldset className="local-ai-advanced">
      <legend>{t("advanced")}</legend>
      <label className="field">
        <span>{t("idleUnload")}</span>
        <select value={settings.idleUnloadMinutes} aria-describedby="local-ai-idle-hint" onChange={(event) => update({ idleUnloadMinutes: Number(event.target.value) })}>
          {idleOptions.map((value) => (
            <option key={value} value={value}>
              {value === 0 ? t("never") : `${minutes.format(value)} ${t("minuteShort")}`}
            </option>
          ))}
        </select>
      </label>
      <small id="local-ai-idle-hint" className="dialog-field-hint">
        {t("idleUnloadHint")}
      </small>
      <label className="checkbox-row">
        <input type="checkbox" checked={settings.diagnosticLoggingEnabled} aria-describedby="local-ai-diagnostic-hint" onChange={(event) => update({ diagnosticLoggingEnabled: event.target.checked })} />
        {t("diagnosticLogging")}
      </label>
      <small id="local-ai-diagnostic-hint" className="dialog-field-hint">
        {t("diagnosticLoggingHint")}
      </small>
    </fieldset>
  );
}

/** The installed-model picker (only valid packs can be chosen) and the add, configure and delete buttons. */
function ModelChoice({ t, locale, settings, installedList, busy, update, onAdd, onConfigure, onDelete }: {
  readonly t: Translate;
  readonly locale: Locale;
  readonly settings: LocalAiSettings;
  readonly installedList: readonly LocalAiInstalledModel[];
  readonly busy: boolean;
  readonly update: (change: Partial<LocalAiSettings>) => void;
  readonly onAdd: () => void;
  readonly onConfigure: (model: LocalAiInstalledModel) => void;
  readonly onDelete: (model: LocalAiInstalledModel) => void;
}) {
  const selected = installedList.find((model) => model.key === settings.selectedModelKey);
  return (
    <>
      {installedList.length > 0 ? (
        <div className="local-ai-model-choice">
          <span id="local-ai-model-choice-label">{t("modelChoicePrompt")}</span>
          <LocalAiModelCombobox
            buttonId={installedModelButtonId}
            models={installedList}
            value={settings.selectedModelKey}
            locale={locale}
            ramLabel={t("recommendedRam")}
            unknownRamText={t("ramUnknown")}
            validatingText={t("modelValidationInProgress")}
            accessibleLabel={t("modelChoicePrompt")}
            onChange={(key) => {
              if (installedList.find((model) => model.key === key)?.validationStatus === "valid") update({ selectedModelKey: key });
            }}
          />
        </div>
      ) : null}
      <div className="local-ai-actions">
        <button type="button" id={addModelButtonId} onClick={onAdd}>
          <Plus size={18} />
          {t("addModel")}
        </button>
        {selected !== undefined ? (
          <>
            <button type="button" onClick={() => onConfigure(selected)}>
              <Settings size={18} />
              {t("configureModel")}
            </button>
            <button type="button" className="goal-delete-action" disabled={busy} onClick={() => onDelete(selected)}>
              <Trash2 size={18} />
              {t("deleteModel")}
            </button>
          </>
        ) : null}
      </div>
    </>
  );
}

export function LocalAiSettingsTab(props: LocalAiSettingsTabProps) {
  const { locale, settings, onChange, onInstalledModelsChange } = props;
  const t = useCallback<Translate>((key, values) => localAiText(locale, key, values), [locale]);
  const mapError = useCallback((error: unknown) => localAiPackErrorKey(error, (key) => localAiText(locale, key)), [locale]);
  const { message, setMessage } = useTabMessage(props);
  const settingsRef = useLatest(settings);
  const changeRef = useLatest(onChange);
  const lists = usePackLists(mapError, setMessage, onInstalledModelsChange);
  const actions = usePackActions(lists, mapError, setMessage, settingsRef, changeRef);
  const [pendingDeletion, setPendingDeletion] = useState<LocalAiInstalledModel | undefined>(undefined);
  const [configuring, setConfiguring] = useState<LocalAiInstalledModel | undefined>(undefined);
  const update = (change: Partial<LocalAiSettings>) => changeRef.current({ ...settingsRef.current, ...change });

  const installedList = sortInstalledModels(lists.installed);
  const catalogList = offersNotInstalled(sortCatalogOffers(lists.offers), lists.installed.map((model) => model.key));
  const recommended = recommendationText(t, locale, lists.recommendation);

  return (
    <section className="settings-tab local-ai-settings-tab" aria-labelledby="local-ai-settings-title">
      <h3 id="local-ai-settings-title">{t("title")}</h3>
      <p className="info-box local-ai-privacy">{t("privacyHardwareHint")}</p>
      {recommended !== "" ? <p className="local-ai-recommendation">{recommended}</p> : null}
      <label className="checkbox-row">
        <input type="checkbox" checked={settings.enabled} onChange={(event) => update({ enabled: event.target.checked })} />
        {t("enabledSetting")}
      </label>
      <ModelChoice
        t={t}
        locale={locale}
        settings={settings}
        installedList={installedList}
        busy={busyPhases.has(lists.status.phase)}
        update={update}
        onAdd={() => void actions.openCatalog()}
        onConfigure={setConfiguring}
        onDelete={setPendingDeletion}
      />
      {message !== "" && !actions.catalogOpen ? (
        <p role="alert" className="local-ai-message">
          {message}
        </p>
      ) : null}
      <AdvancedSettings t={t} locale={locale} settings={settings} update={update} />

      {actions.catalogOpen ? (
        <PackCatalogDialog
          locale={locale}
          offers={catalogList}
          loading={actions.catalogLoading}
          message={message}
          status={lists.status}
          downloading={actions.downloading}
          downloadStartedAtMs={actions.downloadStart}
          onDownload={(offer) => void actions.download(offer)}
          onCancelDownload={() => void actions.cancelDownload()}
          onClose={actions.closeCatalog}
        />
      ) : null}
      {configuring !== undefined ? (
        <LocalAiModelSettingsDialog
          locale={locale}
          model={configuring}
          settings={modelSettingsFor(settings, configuring.key)}
          onCancel={() => setConfiguring(undefined)}
          onConfirm={(modelSettings) => {
            update({ modelSettings: { ...settingsRef.current.modelSettings, [configuring.key]: modelSettings } });
            setConfiguring(undefined);
          }}
        />
      ) : null}
      {pendingDeletion !== undefined ? (
        <ConfirmActionDialog
          locale={locale}
          title={t("deleteModel")}
          message={t("deleteModelConfirm", { model: modelDisplayName(pendingDeletion.name), size: formatGigabytes(pendingDeletion.size, locale) })}
          confirmLabel={t("deleteModel")}
          dangerous
          onCancel={() => setPendingDeletion(undefined)}
          onConfirm={() => {
            setPendingDeletion(undefined);
            void actions.deletePack(pendingDeletion);
          }}
        />
      ) : null}
      {actions.diskShortage !== undefined ? (
        <MessageDialog
          locale={locale}
          layer="alert"
          title={t("diskSpaceTitle")}
          message={t("diskSpaceMessage", { required: formatGigabytes(actions.diskShortage.required, locale), available: formatGigabytes(actions.diskShortage.available, locale) })}
          onClose={actions.clearDiskShortage}
        />
      ) : null}
    </section>
  );
}
