// The "manual-update" dialog slot: the manual update grid of a position or a
// support opened from its Operations menu (positions scheduled on their own
// included). Saving checks the rows against the document of the moment and
// writes them, with the grid's order, in one undoable change.

import type { UpdateTarget } from "../../document/types";
import { writeManualUpdate } from "../../imports/manualUpdate";
import type { DialogProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import { ManualUpdateDialog } from "./ManualUpdateDialog";

export interface ManualUpdateRequest {
  readonly target: UpdateTarget;
  readonly targetName: string;
  /** Gives the focus back to what opened the dialog. */
  readonly returnFocus?: () => void;
}

export function ManualUpdateSlot({ params, locale, close }: DialogProps) {
  const workspace = useWorkspace();
  const request = params as ManualUpdateRequest;
  const finish = () => {
    close();
    request.returnFocus?.();
  };
  return (
    <ManualUpdateDialog
      document={workspace.view.document}
      target={request.target}
      targetName={request.targetName}
      locale={locale}
      includeScheduled
      onCancel={finish}
      onSave={(rows) => {
        let accepted = false;
        workspace.updateDocument((latest) => {
          const next = writeManualUpdate(latest, request.target, rows, true);
          accepted = next !== latest;
          return next;
        });
        if (accepted) finish();
        return accepted;
      }}
    />
  );
}
