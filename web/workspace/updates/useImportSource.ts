// The source of the intelligent import: one reading at a time of a chosen,
// dropped or pasted file, its cancellation, and the messages it leaves.

import { useRef, useState, type ClipboardEvent, type DragEvent, type MutableRefObject } from "react";
import { importErrorMessageKey } from "../../imports/importDiagnostics";
import { importMessage } from "../../imports/importMessages";
import { importImageTypes, readClipboardImage, readImportSource, type ImportFileLike, type ImportSource } from "../../imports/importSource";
import type { Locale } from "../../i18n/locales";
import { importDialogText } from "./importDialogTexts";
import { untilCancelled, type ImportMessage } from "./useImportMessage";

export interface ImportSourceInput {
  readonly locale: Locale;
  /** False once the dialog has closed: a late reading changes nothing. */
  readonly open: MutableRefObject<boolean>;
  /** The analysis in flight, if any: no source is read while it runs. */
  readonly analysis: MutableRefObject<AbortController | undefined>;
  readonly analysing: boolean;
  readonly clearDerived: () => void;
  readonly setMessage: (message: ImportMessage | undefined, focus?: boolean) => void;
}

export function useImportSource({ locale, open, analysis, analysing, clearDerived, setMessage }: ImportSourceInput) {
  const text = (key: Parameters<typeof importDialogText>[1], values?: Record<string, string | number>) => importDialogText(locale, key, values);
  const [source, setSource] = useState<ImportSource | undefined>(undefined);
  const [reading, setReading] = useState(false);
  const [dragDepth, setDragDepth] = useState(0);
  const readToken = useRef<AbortController | undefined>(undefined);

  const load = async (file: ImportFileLike) => {
    if (analysis.current !== undefined) return;
    readToken.current?.abort();
    const controller = new AbortController();
    readToken.current = controller;
    setReading(true);
    setSource(undefined);
    clearDerived();
    try {
      // The reading ends here the moment it is cancelled, whatever the reader is still doing.
      const read = await untilCancelled(readImportSource(file, controller.signal), controller.signal);
      if (readToken.current !== controller || !open.current) return;
      setSource(read);
    } catch (error) {
      if (readToken.current !== controller || !open.current) return;
      setMessage({ text: importMessage(locale, importErrorMessageKey(error)), alert: true, place: "source" });
    } finally {
      if (readToken.current === controller) {
        readToken.current = undefined;
        if (open.current) setReading(false);
      }
    }
  };

  const pasteButton = async () => {
    try {
      const blob = await readClipboardImage(navigator.clipboard);
      await load(blob);
    } catch (error) {
      setMessage({ text: importMessage(locale, importErrorMessageKey(error)), alert: true, place: "source" });
    }
  };

  const onPaste = (event: ClipboardEvent<HTMLElement>) => {
    if (analysing) return;
    const files = [...(event.clipboardData?.files ?? [])];
    const image = files.find((file) => (importImageTypes as readonly string[]).includes(file.type));
    if (image !== undefined) {
      event.preventDefault();
      void load(image);
      return;
    }
    const inField = event.target instanceof HTMLTextAreaElement || event.target instanceof HTMLInputElement;
    if (files.length === 0 && inField) return;
    event.preventDefault();
    setMessage({ text: importMessage(locale, "clipboardError"), alert: true, place: "source" });
  };

  const onDrop = (event: DragEvent<HTMLElement>) => {
    event.preventDefault();
    setDragDepth(0);
    if (analysing) return;
    const files = event.dataTransfer?.files;
    if (files === undefined || files.length !== 1) {
      setMessage({ text: text("dropOne"), alert: true, place: "source" });
      return;
    }
    void load(files[0]!);
  };

  const removeSource = () => {
    readToken.current?.abort();
    readToken.current = undefined;
    setReading(false);
    setSource(undefined);
    clearDerived();
  };

  const cancelReading = () => {
    removeSource();
    setMessage({ text: text("readingCancelled"), alert: false, place: "source" });
  };

  return { source, reading, dragDepth, setDragDepth, readToken, load, pasteButton, onPaste, onDrop, removeSource, cancelReading };
}
