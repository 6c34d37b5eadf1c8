// The hook point of the intelligent import dialog. The dialog lives in a
// module of its own, fetched the first time a smart import opens (from the
// update centre or from a support's Operations menu) and kept afterwards.
//
// Where `intelligentImportDialogModule` answers undefined, a smart import
// that passed the readiness check ends with the "Smart import is available
// only on Windows." notice, as on a platform without the local agent.

import type { ComponentType } from "react";
import type { IntelligentImportDialogProps } from "./intelligentImportProps";
import { onDemand, type OnDemandComponent } from "../wiring";

export type { IntelligentImportDialogProps };

type DialogLoader = () => Promise<ComponentType<IntelligentImportDialogProps>>;

/** The loader of the dialog's module; undefined where the application has no such dialog. */
export function intelligentImportDialogModule(): DialogLoader | undefined {
  return () => import("./IntelligentImportDialog").then((m) => m.IntelligentImportDialog);
}

let component: OnDemandComponent<IntelligentImportDialogProps> | undefined;

/** The dialog, loaded on its first render; undefined when there is none. */
export function intelligentImportDialog(): OnDemandComponent<IntelligentImportDialogProps> | undefined {
  const load = intelligentImportDialogModule();
  if (load === undefined) return undefined;
  return (component ??= onDemand(load));
}
