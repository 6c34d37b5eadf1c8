// What the intelligent import dialog takes from its opener: the document and
// the position or schedule imported into, the engine's state and settings, and
// the callbacks that store the user's choices and apply the review.

import type { AppSettings } from "../../app/settings";
import type { UpdateSchedule, UpdateTarget, VoreviDocument } from "../../document/types";
import type { ApplyResult } from "../../imports/applyReview";
import type { ImportReview } from "../../imports/review";
import type { Locale } from "../../i18n/locales";
import type { ReferenceAcquisition } from "../referenceAcquisition";

export interface IntelligentImportDialogProps {
  readonly document: VoreviDocument;
  readonly target: UpdateTarget;
  /** The schedule the import confirms (absent from a support's Operations menu). */
  readonly schedule?: UpdateSchedule;
  readonly locale: Locale;
  readonly engineEnabled: boolean;
  readonly engineBusy: boolean;
  readonly localAiSettings: AppSettings["localAi"];
  readonly referenceAcquisition?: ReferenceAcquisition;
  readonly onSaveInformation: (text: string) => void;
  readonly onRemoveMatchingRule: (targetReference: string) => void;
  readonly onApply: (review: ImportReview) => ApplyResult;
  readonly onClose: () => void;
}
