// Boot of the page: wires the services, reads the built-in demonstration
// document when a reader is wired, suppresses the web view's context menu,
// renders the root component in strict mode and reports the first paint
// (`performance.mark("nestkeep-first-paint")` and `window.__nestkeepFirstPaint`,
// read by the start-up benchmark).

import { StrictMode, useLayoutEffect, type ComponentType } from "react";
import { createRoot } from "react-dom/client";
import { isDesktopHost, listen, startBridge } from "../bridge";
import { AppRoot } from "./AppRoot";
import { createBootSession, type BootSession } from "./bootSession";
import { desktopIntegration } from "./desktopCommands";
import { createVoreviDocument, normalizeVoreviDocument, type VoreviDocument } from "../document";
import { bootFileService } from "../files/fileService";
import { domainRules } from "./domainRules";
import { watchLayout } from "./layout";
import { bridgeLocalAi } from "./localAiBoot";
import { runtimeCapabilities, runtimeProfile } from "./runtime";
import { readAppSettings, saveAppSettings, updateAppSettings } from "./settings";
import { initialLocale, type BootServices, type DemoDocumentOutcome } from "./startup";
import { loadLocaleCatalog } from "../i18n/messages";

declare global {
  interface Window {
    __nestkeepFirstPaint?: number;
    /** The page's settings model, for end-to-end checks; the bridge offers no more than this already. */
    __nestkeepSettings?: {
      readonly readAppSettings: typeof readAppSettings;
      readonly updateAppSettings: typeof updateAppSettings;
    };
  }
}

export interface BootOptions<D = unknown> {
  /** Services that replace or add to the defaults (the workspace, file service and document model as they land). */
  readonly services?: Partial<BootServices<D>>;
  /** The root component; the placeholder shell until the workspace's root is wired. */
  readonly root?: ComponentType<{ session: BootSession<D> }>;
}

/**
 * The services available in every build: the bridge, the settings model, the
 * document model, the file service, the local-AI calls and the desktop commands.
 */
export function defaultBootServices(): BootServices<VoreviDocument> {
  return {
    isDesktopHost,
    listen,
    settings: { readAppSettings: () => readAppSettings(), saveAppSettings },
    localAi: bridgeLocalAi,
    files: bootFileService,
    documents: {
      createVoreviDocument: (locale) => createVoreviDocument(locale),
      normalizeVoreviDocument: (document) => normalizeVoreviDocument(document, { referenceCountry: domainRules.referenceCountry }),
    },
    desktopIntegration,
  };
}

/** Cancels every context menu of the page's document, text fields included. */
export function suppressContextMenu(doc: Document): () => void {
  const cancel = (event: Event) => event.preventDefault();
  doc.addEventListener("contextmenu", cancel);
  return () => doc.removeEventListener("contextmenu", cancel);
}

let firstPaintReported = false;

function reportFirstPaint(): void {
  if (firstPaintReported) return;
  firstPaintReported = true;
  requestAnimationFrame(() => {
    performance.mark("nestkeep-first-paint");
    window.__nestkeepFirstPaint = performance.now();
  });
}

function FirstPaintReport() {
  // Runs once the first render is committed; the mark lands on the next frame.
  useLayoutEffect(reportFirstPaint, []);
  return null;
}

async function readDemoDocument<D>(services: BootServices<D>): Promise<DemoDocumentOutcome<D> | undefined> {
  const read = services.files?.readBundledDemoDocument;
  if (!read) return undefined;
  try {
    return { ok: true, document: await read.call(services.files) };
  } catch (error) {
    return { ok: false, error };
  }
}

async function loadStartingTexts(): Promise<void> {
  try {
    await loadLocaleCatalog(initialLocale(runtimeProfile));
  } catch (error) {
    // The page still starts; its texts are retried when the locale is next set.
    console.error("loading the texts of the starting locale failed", error);
  }
}

/** Boots the page into `container`; answers the session (undefined without a container). */
export async function bootPage<D = unknown>(container: HTMLElement | null, options: BootOptions<D> = {}): Promise<BootSession<D> | undefined> {
  if (!container) return undefined;
  startBridge();
  suppressContextMenu(document);
  watchLayout(window);
  window.__nestkeepSettings = Object.freeze({ readAppSettings, updateAppSettings });

  const services = { ...(defaultBootServices() as BootServices<D>), ...options.services };
  // The texts of the starting locale load beside the demonstration document; the first render needs both.
  const [demo] = await Promise.all([readDemoDocument(services), loadStartingTexts()]);
  const session = createBootSession(runtimeProfile, runtimeCapabilities, services, demo);
  const Root = (options.root ?? AppRoot) as ComponentType<{ session: BootSession<D> }>;
  createRoot(container).render(
    <StrictMode>
      <Root session={session} />
      <FirstPaintReport />
    </StrictMode>,
  );
  return session;
}
