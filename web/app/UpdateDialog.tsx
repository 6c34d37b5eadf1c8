// The update dialog: checking, up to date, an available update (with its
// date, notes and the unsaved-changes warning), download progress,
// installation, and errors with a retry. On the top layer, above every other
// dialog; nothing closes it while it is busy.

import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { AlertTriangle, CheckCircle2, CheckMark, Download, RefreshCw } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { downloadPercentage } from "./update";
import type { UpdateDialogState } from "./useApplicationUpdate";
import "./applicationDialogs.css";

export interface UpdateDialogProps {
  readonly locale: Locale;
  readonly currentVersion: string;
  readonly state: UpdateDialogState;
  readonly hasUnsavedChanges: boolean;
  readonly onInstall: () => void;
  readonly onRetry: () => void;
  readonly onClose: () => void;
}

function publishedDate(date: string, locale: Locale): string {
  const time = Date.parse(date);
  if (!Number.isFinite(time)) return date;
  return new Intl.DateTimeFormat(toBcp47Locale(locale), { dateStyle: "long" }).format(new Date(time));
}

export function UpdateDialog({ locale, currentVersion, state, hasUnsavedChanges, onInstall, onRetry, onClose }: UpdateDialogProps) {
  const t = (key: string) => uiText(locale, key);
  const busy = state.status === "checking" || state.status === "downloading" || state.status === "installing";
  const confirm = state.status === "available" ? onInstall : state.status === "error" ? onRetry : onClose;
  useDialogKeyboardShortcuts({
    onCancel: onClose,
    onConfirm: confirm,
    cancelDisabled: busy,
    confirmDisabled: busy,
    allowEnterFromAnyTarget: true,
  });
  const percentage = downloadPercentage(state.downloaded, state.total);

  let content;
  let footer;
  const closeButton = (primary: boolean) => (
    <button type="button" className={primary ? "primary-action" : undefined} disabled={busy} onClick={onClose}>
      {primary ? <CheckMark size={18} /> : null}
      {t("common.close")}
    </button>
  );
  switch (state.status) {
    case "checking":
      content = (
        <div className="update-status">
          <RefreshCw className="spinning" size={32} />
          <div>
            <h3>{t("update.checking")}</h3>
            <p>{t("update.checkingHint")}</p>
          </div>
        </div>
      );
      footer = closeButton(false);
      break;
    case "upToDate":
      content = (
        <div className="update-status">
          <CheckCircle2 size={32} />
          <div>
            <h3>{t("update.upToDate")}</h3>
            <p>{`${t("update.currentVersion")} ${currentVersion}`}</p>
          </div>
        </div>
      );
      footer = closeButton(true);
      break;
    case "available":
      content = (
        <div className="update-status">
          <Download size={32} />
          <div>
            <h3>{t("update.available")}</h3>
            <p>{`${t("update.currentVersion")} ${currentVersion} - ${t("update.newVersion")} ${state.update?.version ?? ""}`}</p>
            {state.update?.date ? <p>{`${t("update.published")} ${publishedDate(state.update.date, locale)}`}</p> : null}
            {state.update?.body ? (
              <div className="update-notes">
                <h4>{t("update.notes")}</h4>
                {state.update.body}
              </div>
            ) : null}
            {hasUnsavedChanges ? <p className="update-warning">{t("update.unsavedWarning")}</p> : null}
          </div>
        </div>
      );
      footer = (
        <>
          <button type="button" onClick={onClose}>
            {t("update.later")}
          </button>
          <button type="button" className="primary-action" onClick={onInstall}>
            <Download size={18} />
            {hasUnsavedChanges ? t("update.saveAndInstall") : t("update.install")}
          </button>
        </>
      );
      break;
    case "downloading":
      content = (
        <div className="update-status">
          <Download size={32} />
          <div style={{ flex: 1 }}>
            <h3>{t("update.downloading")}</h3>
            <p>{percentage === undefined ? t("update.preparing") : `${percentage}%`}</p>
            <div className="update-progress" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percentage} aria-label={t("update.downloading")}>
              <span style={{ width: `${percentage ?? 10}%` }} />
            </div>
          </div>
        </div>
      );
      footer = closeButton(false);
      break;
    case "installing":
      content = (
        <div className="update-status">
          <RefreshCw className="spinning" size={32} />
          <div>
            <h3>{t("update.installing")}</h3>
            <p>{t("update.restarting")}</p>
          </div>
        </div>
      );
      footer = closeButton(false);
      break;
    case "error":
      content = (
        <div className="update-status">
          <AlertTriangle size={32} />
          <div>
            <h3>{t("update.error")}</h3>
            <p>{t("update.errorHint")}</p>
            {state.error ? <pre className="update-error-text"><code>{state.error}</code></pre> : null}
          </div>
        </div>
      );
      footer = (
        <>
          {closeButton(false)}
          <button type="button" className="primary-action" onClick={onRetry}>
            <RefreshCw size={18} />
            {t("update.retry")}
          </button>
        </>
      );
      break;
  }

  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="update-dialog-title"
        title={t("update.title")}
        className="compact-dialog update-dialog"
        closeDisabled={busy}
        onClose={onClose}
        footer={footer}
      >
        <div aria-live="polite">{content}</div>
      </DialogFrame>
    </DialogPortal>
  );
}

