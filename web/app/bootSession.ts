// One boot session per page: the profile, the wired services, the outcome of
// the demonstration-document read and the once-only guards. React's strict
// mode repeats mount steps; the guards live here, outside the component, so
// that each start step runs once per page however often the root mounts.

import type { RuntimeCapabilities, RuntimeProfile } from "./runtime";
import type { BootServices, DemoDocumentOutcome, Unregister } from "./startup";

export type BootStep = "model-scan" | "settings" | "desktop-integration" | "recent-files" | "startup-document" | "handoff-listener";

export interface BootSession<D = unknown> {
  readonly profile: RuntimeProfile;
  readonly capabilities: RuntimeCapabilities;
  readonly services: BootServices<D>;
  readonly demo?: DemoDocumentOutcome<D>;
  /** True the first time a step is claimed in this page, false afterwards. */
  claim(step: BootStep): boolean;
  /** Keeps a removal function until the page's root is removed. */
  own(unregister: Unregister): void;
  /** Runs every kept removal function (when the root is removed). */
  dispose(): void;
}

export function createBootSession<D>(
  profile: RuntimeProfile,
  capabilities: RuntimeCapabilities,
  services: BootServices<D>,
  demo?: DemoDocumentOutcome<D>,
): BootSession<D> {
  const claimed = new Set<BootStep>();
  const owned: Unregister[] = [];
  let disposed = false;
  return {
    profile,
    capabilities,
    services,
    demo,
    claim(step) {
      if (claimed.has(step)) return false;
      claimed.add(step);
      return true;
    },
    own(unregister) {
      if (disposed) {
        unregister();
        return;
      }
      owned.push(unregister);
    },
    dispose() {
      disposed = true;
      for (const unregister of owned.splice(0)) {
        try {
          unregister();
        } catch (error) {
          console.error("removing a start-up registration failed", error);
        }
      }
    },
  };
}
