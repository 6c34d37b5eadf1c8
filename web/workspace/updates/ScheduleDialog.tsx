// The schedule dialog of the update centre: for a new reminder the kind of
// item and one of the unscheduled targets of that kind; for an existing one
// its name. Then the next occurrence, the frequency and the method (file
// import and online update are not offered yet). Editing also offers Delete
// tracking.

import { useState } from "react";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CheckMark, CrossMark, Trash2 } from "../../dialogs/icons";
import { SearchableEntitySelect } from "../../dialogs/SearchableEntitySelect";
import { uiText } from "../../dialogs/texts";
import { recurrenceFrequencies, updateMethods } from "../../document/constants";
import { isIsoDate } from "../../document/dates";
import { updateTargetReference } from "../../document/schedules";
import type { UpdateFrequency, UpdateMethod, UpdateSchedule, UpdateTarget } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import type { UpdateTargetOption } from "./updateCentreModel";
import { updateCentreTexts, type TargetKind } from "./updateCentreTexts";

const targetKinds: readonly TargetKind[] = ["support", "asset", "liability"];
const offeredMethods: ReadonlySet<UpdateMethod> = new Set<UpdateMethod>(["manual", "local_ai"]);

export interface ScheduleDialogProps {
  readonly locale: Locale;
  /** The schedule being edited (or resumed); absent for a new one. */
  readonly schedule?: UpdateSchedule;
  /** The targets no schedule uses yet, in the picker's order. */
  readonly unscheduled: readonly UpdateTargetOption[];
  readonly today: string;
  /** True while the delete prompt is open above: Escape is the prompt's. */
  readonly deletePromptOpen: boolean;
  readonly onCancel: () => void;
  readonly onSave: (target: UpdateTarget, date: string, frequency: UpdateFrequency, method: UpdateMethod) => void;
  readonly onRequestDelete: () => void;
}

export function ScheduleDialog({ locale, schedule, unscheduled, today, deletePromptOpen, onCancel, onSave, onRequestDelete }: ScheduleDialogProps) {
  const texts = updateCentreTexts[locale];
  const [kind, setKind] = useState<TargetKind>(() => schedule?.target.kind ?? unscheduled[0]?.kind ?? "support");
  const [reference, setReference] = useState(() => (schedule ? updateTargetReference(schedule.target) : ""));
  const [date, setDate] = useState(() => schedule?.nextOccurrence ?? today);
  const [frequency, setFrequency] = useState<UpdateFrequency>(() => schedule?.frequency ?? "monthly");
  const [method, setMethod] = useState<UpdateMethod>(() => schedule?.method ?? "manual");
  const target = schedule?.target ?? unscheduled.find((option) => option.id === reference)?.target;
  const canSave = target !== undefined && isIsoDate(date);
  const save = () => {
    if (target !== undefined && canSave) onSave(target, date, frequency, method);
  };
  useDialogKeyboardShortcuts({ onCancel: deletePromptOpen ? undefined : onCancel, onConfirm: save, confirmDisabled: !canSave || deletePromptOpen });
  const kindOptions = unscheduled.filter((option) => option.kind === kind);

  return (
    <DialogPortal>
      <DialogFrame
        locale={locale}
        titleId="schedule-dialog-title"
        title={schedule ? texts.edit : texts.add}
        className="schedule-dialog"
        onClose={onCancel}
        footer={
          <>
            {schedule ? (
              <button type="button" className="goal-delete-action schedule-dialog-delete" onClick={onRequestDelete}>
                <Trash2 size={18} />
                {texts.deleteTracking}
              </button>
            ) : null}
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={!canSave} onClick={save}>
              <CheckMark size={18} />
              {texts.saveTracking}
            </button>
          </>
        }
      >
        <p className="schedule-dialog-instruction">{texts.instruction}</p>
        {schedule ? (
          <div className="field">
            <label htmlFor="schedule-dialog-target">{texts.kinds[schedule.target.kind].label}</label>
            <input id="schedule-dialog-target" type="text" readOnly value={schedule.targetName} />
          </div>
        ) : (
          <>
            <fieldset className="schedule-choice">
              <legend>{texts.itemType}</legend>
              {targetKinds.map((choice) => (
                <button
                  key={choice}
                  type="button"
                  className="schedule-choice-button"
                  aria-pressed={kind === choice}
                  onClick={() => {
                    if (choice === kind) return;
                    setKind(choice);
                    setReference("");
                  }}
                >
                  <strong>{texts.kinds[choice].label}</strong>
                  <span>{texts.kinds[choice].description}</span>
                </button>
              ))}
            </fieldset>
            <SearchableEntitySelect
              label={texts.kinds[kind].label}
              required
              value={reference}
              options={kindOptions}
              allowNone={false}
              noneLabel={texts.kinds[kind].placeholder}
              searchPlaceholder={texts.search}
              noResultsLabel={uiText(locale, "common.noResults")}
              cancelLabel={uiText(locale, "common.cancel")}
              onChange={setReference}
            />
          </>
        )}
        <div className="field">
          <label htmlFor="schedule-dialog-date">{texts.nextOccurrence}</label>
          <input id="schedule-dialog-date" type="date" required value={date} onChange={(event) => setDate(event.target.value)} />
        </div>
        <div className="field">
          <label htmlFor="schedule-dialog-frequency">{texts.frequency}</label>
          <select id="schedule-dialog-frequency" value={frequency} onChange={(event) => setFrequency(event.target.value as UpdateFrequency)}>
            {recurrenceFrequencies.map((value) => (
              <option key={value} value={value}>
                {texts.frequencies[value]}
              </option>
            ))}
          </select>
        </div>
        <fieldset className="schedule-choice">
          <legend>{texts.method}</legend>
          {updateMethods.map((value) => (
            <button
              key={value}
              type="button"
              className="schedule-choice-button"
              aria-pressed={method === value}
              disabled={!offeredMethods.has(value)}
              onClick={() => setMethod(value)}
            >
              <strong>{texts.methods[value]}</strong>
              <span>{texts.methodDescriptions[value]}</span>
            </button>
          ))}
        </fieldset>
      </DialogFrame>
    </DialogPortal>
  );
}
