// The one message line of the import dialog's first page, shown beside the
// control the user used: a source message (a refused or cancelled reading, a
// drop of several files, an empty clipboard) in the drop zone under the
// source buttons, an analysis message ("Analysis cancelled.", a failure)
// beside "Analyze source". A new message takes the focus to its place so
// that nothing happens out of sight.

import { useCallback, useEffect, useRef, useState } from "react";

export type ImportMessagePlace = "source" | "analysis";

export interface ImportMessage {
  readonly text: string;
  readonly alert: boolean;
  readonly place: ImportMessagePlace;
}

/** Resolves as `reading` does, or rejects with "AI_GENERATION_CANCELLED" the moment the signal is cancelled. */
export function untilCancelled<T>(reading: Promise<T>, signal: AbortSignal): Promise<T> {
  if (signal.aborted) return Promise.reject(new Error("AI_GENERATION_CANCELLED"));
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(new Error("AI_GENERATION_CANCELLED"));
    signal.addEventListener("abort", onAbort, { once: true });
    reading.then(
      (value) => {
        signal.removeEventListener("abort", onAbort);
        resolve(value);
      },
      (error: unknown) => {
        signal.removeEventListener("abort", onAbort);
        reject(error);
      },
    );
  });
}

/**
 * The message and the focus that follows it: a source message focuses itself
 * (its line is focusable), an analysis message focuses "Analyze source".
 */
export function useImportMessage(analyzeButton: React.RefObject<HTMLButtonElement | null>) {
  const [message, setMessageState] = useState<ImportMessage | undefined>(undefined);
  const sourceLine = useRef<HTMLParagraphElement>(null);
  const pendingFocus = useRef(false);

  const setMessage = useCallback((next: ImportMessage | undefined, focus = true) => {
    pendingFocus.current = next !== undefined && focus;
    setMessageState(next);
  }, []);

  useEffect(() => {
    if (!pendingFocus.current || message === undefined) return;
    pendingFocus.current = false;
    const target = message.place === "source" ? sourceLine.current : analyzeButton.current;
    target?.focus();
  });

  return { message, setMessage, sourceLine };
}
