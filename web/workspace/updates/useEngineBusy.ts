// Whether the local engine is running, as the local-AI commands that change
// its state report it on the window (the smart import shows it as busy).

import { useEffect, useState } from "react";
import { localAiRuntimeStatusEvent } from "../../local-ai/client";

export function useEngineBusy(): boolean {
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    const onStatus = (event: Event) => {
      const status = (event as CustomEvent<{ readonly engineRunning?: unknown } | undefined>).detail;
      setBusy(status?.engineRunning === true);
    };
    window.addEventListener(localAiRuntimeStatusEvent, onStatus);
    return () => window.removeEventListener(localAiRuntimeStatusEvent, onStatus);
  }, []);
  return busy;
}
