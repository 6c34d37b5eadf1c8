// "Add a model": the offers of the catalog that are not installed yet, each
// with its Download button, and the progress of a running download.

import { useEffect, useState } from "react";
import type { AiStatus } from "../bridge";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CrossMark, Download } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { localAiText } from "./messages";
import {
  estimateRemainingSeconds,
  formatGigabytes,
  formatPackLabel,
  packKey,
  recommendedRamForType,
  type LocalAiCatalogOffer,
} from "./packs";

export const busyPhases: ReadonlySet<string> = new Set(["downloading", "verifying", "installing"]);

export function remainingTimeText(locale: Locale, remaining: number | undefined): string {
  if (remaining === undefined) return localAiText(locale, "estimatingRemainingTime");
  const number = new Intl.NumberFormat(toBcp47Locale(locale));
  if (remaining >= 60) return `${number.format(Math.ceil(remaining / 60))} ${localAiText(locale, "minuteShort")}`;
  return `${number.format(remaining)} ${localAiText(locale, "secondShort")}`;
}

export interface PackDownloadProgressProps {
  readonly locale: Locale;
  readonly progress: number;
  readonly startedAtMs: number | undefined;
  readonly onCancel: () => void;
}

export function PackDownloadProgress({ locale, progress, startedAtMs, onCancel }: PackDownloadProgressProps) {
  const percent = Math.min(100, Math.max(0, Math.round(progress * 100)));
  const elapsed = startedAtMs === undefined ? 0 : Date.now() - startedAtMs;
  const title = localAiText(locale, "downloadInProgress");
  return (
    <section className="local-ai-download-progress" aria-label={title}>
      <h3>{title}</h3>
      <p>{localAiText(locale, "estimatedRemainingTime", { time: remainingTimeText(locale, estimateRemainingSeconds(progress, elapsed)) })}</p>
      <div className="local-ai-progress" role="progressbar" aria-label={title} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
        <div className="local-ai-progress-bar" style={{ width: `${percent}%` }} />
        <span className="local-ai-progress-text">{percent}%</span>
      </div>
      <button type="button" onClick={onCancel}>
        <CrossMark size={18} />
        {localAiText(locale, "cancelDownload")}
      </button>
    </section>
  );
}

export interface PackCatalogDialogProps {
  readonly locale: Locale;
  readonly offers: readonly LocalAiCatalogOffer[];
  readonly loading: boolean;
  readonly message: string;
  readonly status: AiStatus;
  readonly downloading: LocalAiCatalogOffer | undefined;
  readonly downloadStartedAtMs: number | undefined;
  readonly onDownload: (offer: LocalAiCatalogOffer) => void;
  readonly onCancelDownload: () => void;
  readonly onClose: () => void;
}

export function PackCatalogDialog(props: PackCatalogDialogProps) {
  const { locale, offers, loading, message, status } = props;
  const busy = busyPhases.has(status.phase);
  const [, setTick] = useState(0);
  // The remaining time moves on between status polls too.
  useEffect(() => {
    if (props.downloading === undefined) return;
    const timer = window.setInterval(() => setTick((tick) => tick + 1), 1000);
    return () => window.clearInterval(timer);
  }, [props.downloading]);
  const close = () => {
    if (!busy) props.onClose();
  };
  useDialogKeyboardShortcuts({ onCancel: close, cancelDisabled: busy });
  const ramLabel = localAiText(locale, "recommendedRam");
  let content;
  if (loading) {
    content = <p role="status">{localAiText(locale, "catalogLoading")}</p>;
  } else if (message !== "") {
    content = (
      <p role="alert" className="local-ai-message">
        {message}
      </p>
    );
  } else if (offers.length === 0) {
    content = <p>{localAiText(locale, "noAvailableModels")}</p>;
  } else {
    content = (
      <ul className="local-ai-offer-list">
        {offers.map((offer) => {
          const ram = recommendedRamForType(offer.model);
          return (
            <li key={safeKey(offer)} className="local-ai-offer-card">
              <strong>{formatPackLabel(offer.name, offer.version, offer.modelId)}</strong>
              <span>
                {offer.quantization} · {offer.license}
              </span>
              <span>
                {formatGigabytes(offer.downloadSize, locale)} · {ramLabel} : {ram === undefined ? localAiText(locale, "ramUnknown") : formatGigabytes(ram, locale)}
              </span>
              <button type="button" className="primary-action" disabled={busy} onClick={() => props.onDownload(offer)}>
                <Download size={18} />
                {localAiText(locale, "download")}
              </button>
            </li>
          );
        })}
      </ul>
    );
  }
  const showProgress = status.phase === "downloading" && typeof status.progress === "number" && props.downloading !== undefined;
  return (
    <DialogPortal layer="nested">
      <DialogFrame
        locale={locale}
        titleId="local-ai-catalog-title"
        title={localAiText(locale, "availableModels")}
        className="local-ai-catalog-dialog"
        onClose={close}
        closeDisabled={busy}
        footer={
          <button type="button" onClick={close} disabled={busy}>
            <CrossMark size={18} />
            {uiText(locale, "common.close")}
          </button>
        }
      >
        {content}
        {showProgress ? (
          <PackDownloadProgress
            locale={locale}
            progress={status.progress ?? 0}
            startedAtMs={props.downloadStartedAtMs}
            onCancel={props.onCancelDownload}
          />
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}

function safeKey(offer: LocalAiCatalogOffer): string {
  try {
    return packKey(offer.model, offer.version);
  } catch {
    return `${offer.model}-${String(offer.version)}`;
  }
}
