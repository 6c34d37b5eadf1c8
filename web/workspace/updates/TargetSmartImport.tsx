// The smart import of a support started from its Operations menu: the
// readiness check (with its set-up prompt), then the import dialog for the
// support without a schedule, loaded on first use. Without the local agent,
// or while the application has no import dialog, the platform notice says
// the smart import is not available.

import { Suspense, useCallback, useRef, useState, type ReactNode } from "react";
import { defaultLocalAiSettings } from "../../app/settings";
import { MessageDialog } from "../../dialogs/MessageDialog";
import { removeMatchingRule, updateTargetReference } from "../../document/schedules";
import type { UpdateTarget } from "../../document/types";
import { saveImportHints } from "../../imports/updateCentre";
import { useWorkspace } from "../workspaceContext";
import { ImportAppliedStatus } from "./ImportAppliedStatus";
import { intelligentImportDialog } from "./intelligentImport";
import { useEngineBusy } from "./useEngineBusy";
import { updateCentreTexts } from "./updateCentreTexts";
import { applyTargetImport, prepareWorkspaceImport } from "./updateCentreWiring";

interface OpenImport {
  readonly target: UpdateTarget;
  readonly returnFocus: () => void;
}

export function useTargetSmartImport(): { readonly start: (target: UpdateTarget, returnFocus: () => void) => void; readonly element: ReactNode } {
  const workspace = useWorkspace();
  const latest = useRef(workspace);
  latest.current = workspace;
  const [notice, setNotice] = useState<(() => void) | undefined>(undefined);
  const [open, setOpen] = useState<OpenImport | undefined>(undefined);
  const texts = updateCentreTexts[workspace.locale];
  const engineBusy = useEngineBusy();
  const [applied, setApplied] = useState(false);
  const dismissApplied = useCallback(() => setApplied(false), []);

  const start = (target: UpdateTarget, returnFocus: () => void) => {
    const showNotice = () => setNotice(() => returnFocus);
    if (!latest.current.capabilities.canUseLocalAiAgent) {
      showNotice();
      return;
    }
    void prepareWorkspaceImport(() => latest.current).then((ready) => {
      if (!ready) return;
      if (intelligentImportDialog() === undefined) showNotice();
      else setOpen({ target, returnFocus });
    });
  };

  const ImportDialog = intelligentImportDialog();
  const settings = workspace.appSettings?.localAi ?? defaultLocalAiSettings();
  const close = () => {
    open?.returnFocus();
    setOpen(undefined);
  };
  const element = (
    <>
      {notice !== undefined ? (
        <MessageDialog
          locale={workspace.locale}
          title={texts.methods.local_ai}
          message={texts.platformNotice}
          onClose={() => {
            notice();
            setNotice(undefined);
          }}
        />
      ) : null}
      {ImportDialog !== undefined && open !== undefined && workspace.view.hasOpenDocument && workspace.capabilities.canUseLocalAiAgent ? (
        <Suspense fallback={null}>
          <ImportDialog
            key={updateTargetReference(open.target)}
            document={workspace.view.document}
            target={open.target}
            locale={workspace.locale}
            engineEnabled={settings.enabled}
            engineBusy={engineBusy}
            localAiSettings={settings}
            referenceAcquisition={workspace.referenceAcquisition?.()}
            onSaveInformation={(text) => workspace.updateDocument((document) => saveImportHints(document, open.target, text))}
            onRemoveMatchingRule={(reference) => workspace.updateDocument((document) => removeMatchingRule(document, open.target, reference))}
            onApply={(review) => {
              const result = applyTargetImport(latest.current, open.target, review);
              if (result.ok) setApplied(true);
              return result;
            }}
            onClose={close}
          />
        </Suspense>
      ) : null}
      {applied ? <ImportAppliedStatus locale={workspace.locale} onUndo={() => latest.current.commands.undo()} onDismiss={dismissApplied} /> : null}
    </>
  );
  return { start, element };
}
