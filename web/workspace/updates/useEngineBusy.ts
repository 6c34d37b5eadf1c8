// Whether the assistant is generating an answer, which makes the local
// engine busy for a smart import. The assistant tells it on the window with
// `assistantGenerationEvent` (detail {generating: boolean}). A running engine
// by itself is not busy: the import's own analysis leaves it running.

import { useEffect, useState } from "react";
import { assistantGenerating, assistantGenerationEvent } from "../../assistant/assistantPanelModel";

export { assistantGenerationEvent };

export function useEngineBusy(): boolean {
  const [busy, setBusy] = useState(assistantGenerating);
  useEffect(() => {
    const onGeneration = (event: Event) => {
      const detail = (event as CustomEvent<{ readonly generating?: unknown } | undefined>).detail;
      setBusy(detail?.generating === true);
    };
    window.addEventListener(assistantGenerationEvent, onGeneration);
    return () => window.removeEventListener(assistantGenerationEvent, onGeneration);
  }, []);
  return busy;
}
