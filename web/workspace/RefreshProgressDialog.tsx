// The progress of a market-value refresh: the last finished step, the time
// left, the count and percentage, and "Cancel operation" (Escape too).

import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { CrossMark, RefreshCw } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { formatRemainingTime, type RefreshProgress } from "./marketRefresh";

export interface RefreshProgressDialogProps {
  readonly locale: Locale;
  readonly progress: RefreshProgress;
  readonly onCancel: () => void;
}

/** round(completed / total x 100), 0 without steps. */
export function refreshPercent(progress: RefreshProgress): number {
  return progress.total > 0 ? Math.round((progress.completed / progress.total) * 100) : 0;
}

export function RefreshProgressDialog({ locale, progress, onCancel }: RefreshProgressDialogProps) {
  useDialogKeyboardShortcuts({ onCancel, onConfirm: () => undefined, confirmDisabled: true });
  const percent = refreshPercent(progress);
  const remaining =
    progress.estimatedRemainingSeconds === undefined
      ? uiText(locale, "assets.refreshEstimating")
      : `${uiText(locale, "assets.refreshTimeRemaining")} ${formatRemainingTime(progress.estimatedRemainingSeconds, locale)}`;
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="refresh-dialog-title"
        title={uiText(locale, "assets.refreshValues")}
        titleIcon={<RefreshCw className="spinning" size={22} />}
        className="compact-dialog refresh-dialog"
        onClose={onCancel}
        footer={
          <button type="button" onClick={onCancel}>
            <CrossMark size={18} />
            {uiText(locale, "assets.refreshCancel")}
          </button>
        }
      >
        <div role="status" aria-live="polite" className="refresh-dialog-status">
          <p className="refresh-dialog-label">{progress.label}</p>
          <p className="refresh-dialog-remaining">{remaining}</p>
          <p className="refresh-dialog-count">
            <span>{`${progress.completed} / ${progress.total}`}</span> <strong>{`${percent}%`}</strong>
          </p>
        </div>
        <progress max={100} value={percent} aria-label={uiText(locale, "assets.refreshValues")} />
      </DialogFrame>
    </DialogPortal>
  );
}
