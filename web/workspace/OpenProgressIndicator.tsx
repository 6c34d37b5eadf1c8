// The reading progress of a document being opened: a small panel at the top
// of the window with the percentage, shown from the file service's first
// report until the document is open or the open failed or was cancelled.
// It subscribes to the progress state itself, so a report renders this panel
// alone, never the workspace.

import { useSyncExternalStore } from "react";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import type { OpenProgressState } from "./openProgress";

export interface OpenProgressIndicatorProps {
  readonly progress: OpenProgressState;
  readonly locale: Locale;
}

export function OpenProgressIndicator({ progress, locale }: OpenProgressIndicatorProps) {
  const percent = useSyncExternalStore(progress.subscribe, progress.get);
  if (percent === undefined) return null;
  const text = uiText(locale, "file.openingProgress", { percent: String(percent) });
  return (
    <div className="open-progress" data-testid="open-progress">
      <p role="status" aria-live="polite">
        {text}
      </p>
      <progress max={100} value={percent} aria-label={text} />
    </div>
  );
}
