// The root component the page renders until the workspace's own root is
// wired: the application shell with the product's name and version, run by
// the same start steps. A workspace root uses `useAppBoot` the same way and
// keeps the shell's classes and attributes.

import { useRef, type CSSProperties } from "react";
import type { BootSession } from "./bootSession";
import { PRODUCT_NAME, PRODUCT_VERSION } from "./identity";
import { defaultAssistantPanelWidth } from "./settings";
import type { BootWorkspace } from "./startup";
import { useAppBoot } from "./useAppBoot";

export interface AppRootProps {
  readonly session: BootSession;
}

export function AppRoot({ session }: AppRootProps) {
  const workspace = useRef<BootWorkspace<unknown> | null>(null);
  const boot = useAppBoot(session, workspace);
  const panelWidth = boot.appSettings?.localAi.assistantPanelWidth ?? defaultAssistantPanelWidth;
  const style = { "--assistant-panel-width": `${panelWidth}px` } as CSSProperties;
  return (
    <main
      className={boot.initialState.hasOpenDocument ? "app-shell document-open" : "app-shell"}
      style={style}
      aria-busy={boot.isStartupFileChecked ? undefined : "true"}
      data-testid="app-root"
      data-settings-loaded={String(boot.isSettingsLoaded)}
      data-startup-file-checked={String(boot.isStartupFileChecked)}
    >
      <section className="app-boot-identity">
        <h1>{PRODUCT_NAME}</h1>
        <p data-testid="app-version">{PRODUCT_VERSION}</p>
        {boot.fallbackStatus ? (
          <p className="app-status-text" role="status">
            {boot.fallbackStatus}
          </p>
        ) : null}
      </section>
    </main>
  );
}
