// What the workspace gives the update centre: its nine callbacks, each
// change one undoable step of `updateDocument` on the latest document, and
// the readiness check that precedes every smart import (also the one of a
// support's Operations menu).

import { defaultLocalAiSettings } from "../../app/settings";
import { newId } from "../../document/internal";
import { removeMatchingRule } from "../../document/schedules";
import type { UpdateFrequency, UpdateMethod, UpdateTarget, VoreviDocument } from "../../document/types";
import { applyImportReview, type ApplyImportOptions, type ApplyResult } from "../../imports/applyReview";
import { supportObservationService } from "../../imports/importContract";
import { prepareSmartImport } from "../../imports/importReadiness";
import type { ManualUpdateRow } from "../../imports/manualUpdate";
import type { ImportReview } from "../../imports/review";
import {
  applyScheduledImport,
  confirmSchedule,
  deleteSchedule,
  saveImportHints,
  saveUpdateSchedule,
  stopSchedule,
  writeScheduledManualUpdate,
} from "../../imports/updateCentre";
import { listInstalledLocalModels } from "../../local-ai/client";
import type { WorkspaceApi } from "../workspaceContext";
import { importSetupSlot } from "./updateSlots";

export { importSetupSlot };

export interface UpdateCentreCallbacks {
  readonly onSave: (target: UpdateTarget, date: string, frequency: UpdateFrequency, method: UpdateMethod, scheduleId?: string) => void;
  readonly onConfirm: (scheduleId: string) => void;
  readonly onStop: (scheduleId: string) => void;
  readonly onDelete: (scheduleId: string) => void;
  /** Answers whether the rows were written. */
  readonly onManualSave: (scheduleId: string, target: UpdateTarget, rows: readonly ManualUpdateRow[]) => boolean;
  readonly onImportInformationSave: (target: UpdateTarget, text: string) => void;
  readonly onImportMatchingRuleRemove: (target: UpdateTarget, targetReference: string) => void;
  readonly onImportApply: (scheduleId: string, review: ImportReview) => ApplyResult;
  readonly onPrepareImport: () => Promise<boolean>;
}

type Workspace = Pick<WorkspaceApi, "updateDocument" | "latestDocument" | "openDialog" | "appSettings" | "documentSessionId" | "currentSessionId">;

/** Runs one change and tells whether it changed the document. */
function change(workspace: Workspace, updater: (latest: VoreviDocument) => VoreviDocument): boolean {
  let changed = false;
  workspace.updateDocument((latest) => {
    const next = updater(latest);
    changed = next !== latest;
    return next;
  });
  return changed;
}

/** The readiness check before a smart import, bound to the workspace (its document session, settings and the set-up prompt). */
export function prepareWorkspaceImport(workspace: () => Workspace): Promise<boolean> {
  return prepareSmartImport({
    documentSession: () => {
      const current = workspace();
      return current.currentSessionId?.() ?? current.documentSessionId;
    },
    settings: () => workspace().appSettings?.localAi ?? defaultLocalAiSettings(),
    listInstalled: listInstalledLocalModels,
    openSetup: () => workspace().openDialog(importSetupSlot),
  });
}

/** What every apply of a reviewed import is given: the support's own figures are written with the rest. */
const applyOptions: ApplyImportOptions = { supportObservation: supportObservationService };

/** Makes an ok result that differs the open document, as one undoable step. */
function commitApplied(workspace: Workspace, latest: VoreviDocument, result: ApplyResult): ApplyResult {
  if (result.ok && result.document !== latest) workspace.updateDocument(() => result.document);
  return result;
}

/** Applies a reviewed import of a target (no schedule): the document changes only when the result is ok and differs. */
export function applyTargetImport(workspace: Workspace, target: UpdateTarget, review: ImportReview): ApplyResult {
  const latest = workspace.latestDocument();
  return commitApplied(workspace, latest, applyImportReview(latest, { target }, review, applyOptions));
}

export function updateCentreCallbacks(workspace: () => Workspace, today: () => string): UpdateCentreCallbacks {
  return {
    onSave: (target, date, frequency, method, scheduleId) =>
      void change(workspace(), (latest) => saveUpdateSchedule(latest, { target, date, frequency, method, ...(scheduleId !== undefined ? { scheduleId } : {}) }, newId)),
    onConfirm: (scheduleId) => void change(workspace(), (latest) => confirmSchedule(latest, scheduleId, today())),
    onStop: (scheduleId) => void change(workspace(), (latest) => stopSchedule(latest, scheduleId)),
    onDelete: (scheduleId) => void change(workspace(), (latest) => deleteSchedule(latest, scheduleId)),
    onManualSave: (scheduleId, target, rows) => change(workspace(), (latest) => writeScheduledManualUpdate(latest, scheduleId, target, rows)),
    onImportInformationSave: (target, text) => void change(workspace(), (latest) => saveImportHints(latest, target, text)),
    onImportMatchingRuleRemove: (target, reference) => void change(workspace(), (latest) => removeMatchingRule(latest, target, reference)),
    onImportApply: (scheduleId, review) => {
      const current = workspace();
      const latest = current.latestDocument();
      return commitApplied(current, latest, applyScheduledImport(latest, scheduleId, review, applyOptions));
    },
    onPrepareImport: () => prepareWorkspaceImport(workspace),
  };
}
