// The about dialog slot ("about"): the running version, the website as an
// external link, and the update check, which closes the dialog first.

import { AboutDialog } from "../app/AboutDialog";
import { useApplication } from "./applicationContext";
import type { DialogProps } from "./wiring";
import { useWorkspace } from "./workspaceContext";

export function AboutSlot({ locale, close }: DialogProps) {
  const { capabilities } = useWorkspace();
  const application = useApplication();
  return (
    <AboutDialog
      locale={locale}
      version={application.update.applicationVersion}
      canCheckForUpdates={capabilities.canCheckForUpdates}
      onOpenWebsite={() => application.openExternalLink()}
      onCheckUpdates={() => {
        close();
        void application.update.handleCheckForUpdates();
      }}
      onClose={close}
    />
  );
}
