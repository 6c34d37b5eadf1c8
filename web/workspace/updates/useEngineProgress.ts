// The engine's own account of the request under way, read every second while
// an analysis runs: prompt tokens read of all and tokens written, so that a
// slow model (the counts move) can be told from a stuck one (they do not).

import { useEffect, useState } from "react";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { getLocalAiGenerationProgress, type LocalAiGenerationProgress } from "../../local-ai/client";
import { importDialogText } from "./importDialogTexts";

export const engineProgressIntervalMs = 1000;

/** "Tokens read: 1,200 / 3,200 · written: 0"; empty while the engine reports no request. */
export function engineProgressText(locale: Locale, progress: LocalAiGenerationProgress): string {
  if (!progress.active || !(typeof progress.promptTokens === "number" && progress.promptTokens > 0)) return "";
  const number = new Intl.NumberFormat(toBcp47Locale(locale));
  return importDialogText(locale, "progressTokens", {
    read: number.format(progress.promptTokensProcessed ?? 0),
    total: number.format(progress.promptTokens),
    written: number.format(progress.completionTokens ?? 0),
  });
}

export function useEngineProgress(active: boolean, locale: Locale, read: () => Promise<LocalAiGenerationProgress> = getLocalAiGenerationProgress): string {
  const [text, setText] = useState("");
  useEffect(() => {
    setText("");
    if (!active) return;
    let live = true;
    let pending = false;
    const poll = () => {
      if (pending) return;
      pending = true;
      void read().then((progress) => {
        pending = false;
        // Between two requests of one analysis the last counts stay shown.
        if (live && progress.active) setText(engineProgressText(locale, progress));
      });
    };
    poll();
    const timer = window.setInterval(poll, engineProgressIntervalMs);
    return () => {
      live = false;
      window.clearInterval(timer);
    };
  }, [active, locale, read]);
  return text;
}
