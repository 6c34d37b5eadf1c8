// The update centre: every update schedule of the open document, which ones
// need the user now, and the ways to act on them (schedule, edit, stop,
// resume, delete, confirm an occurrence, and start the update itself by the
// schedule's method). The workspace gives the document, today's date and the
// callbacks that change the document (`UpdateCenterPage` below).

import { Suspense, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { AppIcon } from "../../dialogs/AppIcon";
import { ConfirmActionDialog } from "../../dialogs/ConfirmActionDialog";
import { artworks } from "../../dialogs/icons/artworks";
import { CalendarClock, Plus, SearchMark } from "../../dialogs/icons";
import { MessageDialog } from "../../dialogs/MessageDialog";
import { isRenderableImageDataUrl } from "../../dialogs/pictures";
import { uiText } from "../../dialogs/texts";
import { resolveUpdateTarget, updateTargetReference } from "../../document/schedules";
import type { UpdateSchedule, VoreviDocument } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { defaultLocalAiSettings, type AppSettings } from "../../app/settings";
import { scheduleState, updateCentreSummary, visibleSchedules, type UpdateListFilter } from "../../imports/updateCentre";
import { VirtualRows, type VirtualRowProps } from "../../shared/VirtualRows";
import { onDemand, type PageProps } from "../wiring";
import { useWorkspace } from "../workspaceContext";
import type { ReferenceAcquisition } from "../referenceAcquisition";
import { ImportAppliedStatus } from "./ImportAppliedStatus";
import { intelligentImportDialog } from "./intelligentImport";
import { useEngineBusy } from "./useEngineBusy";
import { ScheduleDialog } from "./ScheduleDialog";
import { updateCentreCallbacks, type UpdateCentreCallbacks } from "./updateCentreWiring";
import {
  formatCalendarDate,
  formatLocalDate,
  nextOccurrenceSentence,
  positionCountLabel,
  unscheduledOptions,
  updateTargetOptions,
  type UpdateTargetOption,
} from "./updateCentreModel";
import { updateCentreTexts } from "./updateCentreTexts";
import "./updateCentre.css";

// The grid's module comes with its first use (as from a row's Operations menu).
/** A schedule row's height before it is measured, and the gap between rows of `.update-centre-list`. */
const scheduleRowHeight = 66;
const scheduleRowGap = 8;

const ManualUpdateDialog = onDemand(() => import("./ManualUpdateDialog").then((m) => m.ManualUpdateDialog));

export interface UpdateCenterProps extends UpdateCentreCallbacks {
  readonly document: VoreviDocument;
  /** The document of this very moment (read after a save). */
  readonly latestDocument: () => VoreviDocument;
  /** One step back in the document's history (offered after an applied import). */
  readonly onUndo?: () => void;
  readonly locale: Locale;
  readonly today: string;
  readonly canUseIntelligentImport: boolean;
  readonly engineEnabled: boolean;
  readonly engineBusy: boolean;
  readonly localAiSettings: AppSettings["localAi"];
  readonly referenceAcquisition?: ReferenceAcquisition;
}

/** Whether a schedule can still run its smart import: active, by local AI, on a target that exists. */
function importScheduleAvailable(doc: VoreviDocument, schedule: UpdateSchedule): boolean {
  return schedule.status === "active" && schedule.method === "local_ai" && resolveUpdateTarget(doc, schedule.target) !== undefined;
}

type ScheduleDialogState = { readonly mode: "new" } | { readonly mode: "edit"; readonly scheduleId: string };
type Notice = { readonly title: string; readonly message: string };

export function UpdateCenter(props: UpdateCenterProps) {
  const { document: doc, locale, today } = props;
  const texts = updateCentreTexts[locale];
  const schedules = doc.updateSchedules ?? [];
  const [filter, setFilter] = useState<UpdateListFilter>("attention");
  const [search, setSearch] = useState("");
  const [dialog, setDialog] = useState<ScheduleDialogState | undefined>(undefined);
  const [deleteId, setDeleteId] = useState<string | undefined>(undefined);
  const [confirmId, setConfirmId] = useState<string | undefined>(undefined);
  const [manualId, setManualId] = useState<string | undefined>(undefined);
  const [importId, setImportId] = useState<string | undefined>(undefined);
  const [applied, setApplied] = useState(false);
  const dismissApplied = useCallback(() => setApplied(false), []);
  const [notice, setNotice] = useState<Notice | undefined>(undefined);
  const [menuId, setMenuId] = useState<string | undefined>(undefined);

  // A schedule stopped (or deleted, or its target gone) while its import is open closes the import with a notice,
  // and the import never comes back by itself when the schedule is active again.
  useEffect(() => {
    if (importId === undefined) return;
    const schedule = schedules.find((entry) => entry.id === importId);
    if (schedule !== undefined && importScheduleAvailable(doc, schedule)) return;
    setImportId(undefined);
    setNotice({ title: texts.methods.local_ai, message: texts.importClosedInactive });
  }, [importId, schedules, doc, texts]);

  const options = useMemo(() => updateTargetOptions(doc, locale), [doc, locale]);
  const optionByReference = useMemo(() => new Map(options.map((option) => [option.id, option])), [options]);
  const unscheduled = useMemo(() => unscheduledOptions(options, schedules), [options, schedules]);
  const summary = updateCentreSummary(schedules, today);
  const listed = visibleSchedules(schedules, { filter, search, today, localeTag: toBcp47Locale(locale) });
  const find = (id: string | undefined) => (id === undefined ? undefined : schedules.find((schedule) => schedule.id === id));

  /** After a save or an applied import: a schedule due today asks to be confirmed. */
  const askConfirmationIfDue = (scheduleId: string) => {
    const schedule = (props.latestDocument().updateSchedules ?? []).find((entry) => entry.id === scheduleId);
    if (schedule !== undefined && scheduleState(schedule, today) === "due") setConfirmId(scheduleId);
  };

  const platformNotice = () => setNotice({ title: texts.methods.local_ai, message: texts.platformNotice });
  const startUpdate = async (schedule: UpdateSchedule) => {
    if (schedule.method === "manual") {
      setManualId(schedule.id);
    } else if (schedule.method === "local_ai") {
      if (!props.canUseIntelligentImport) {
        platformNotice();
        return;
      }
      if (!(await props.onPrepareImport())) return;
      if (intelligentImportDialog() === undefined) platformNotice();
      else setImportId(schedule.id);
    } else {
      setNotice({ title: texts.methods[schedule.method], message: `${schedule.targetName} · ${texts.underConstruction}` });
    }
  };

  if (options.length === 0 && schedules.length === 0) {
    return (
      <div className="update-centre" id="page-section-updates">
        <div className="update-centre-empty-portfolio">
          <h1>{uiText(locale, "portfolio.emptyTitle")}</h1>
          <p>{texts.emptyHint}</p>
        </div>
      </div>
    );
  }

  const editing = dialog?.mode === "edit" ? find(dialog.scheduleId) : undefined;
  const deleting = find(deleteId);
  const confirming = find(confirmId);
  const manual = find(manualId);
  const importing = find(importId);
  const ImportDialog = intelligentImportDialog();

  return (
    <div className="update-centre" id="page-section-updates">
      <header className="update-centre-heading">
        <h1>{texts.title}</h1>
        <button
          type="button"
          className="primary-action"
          disabled={unscheduled.length === 0}
          title={unscheduled.length === 0 ? texts.allScheduled : undefined}
          onClick={() => setDialog({ mode: "new" })}
        >
          <Plus size={18} />
          {texts.add}
        </button>
      </header>
      <UpdateSummaryTiles locale={locale} summary={summary} />
      <UpdateListTools locale={locale} filter={filter} dueCount={summary.due} search={search} onFilter={setFilter} onSearch={setSearch} />
      {listed.length === 0 ? (
        <p className="update-centre-empty">{schedules.length === 0 ? texts.noSchedules : uiText(locale, "common.noResults")}</p>
      ) : (
        <VirtualRows
          className="update-centre-list"
          items={listed}
          keyOf={(schedule) => schedule.id}
          gap={scheduleRowGap}
          estimatedSize={scheduleRowHeight}
          renderRow={(schedule, rowProps) => (
            <ScheduleRow
              key={schedule.id}
              rowProps={rowProps}
              schedule={schedule}
              document={doc}
              locale={locale}
              today={today}
              option={optionByReference.get(updateTargetReference(schedule.target))}
              menuOpen={menuId === schedule.id}
              onMenu={(open) => setMenuId(open ? schedule.id : undefined)}
              onUpdate={() => void startUpdate(schedule)}
              onResume={() => setDialog({ mode: "edit", scheduleId: schedule.id })}
              onEdit={() => setDialog({ mode: "edit", scheduleId: schedule.id })}
              onConfirm={() => setConfirmId(schedule.id)}
              onStop={() => props.onStop(schedule.id)}
            />
          )}
        />
      )}

      <ScheduleEditing
        locale={locale}
        today={today}
        dialog={dialog}
        editing={editing}
        deleting={deleting}
        confirming={confirming}
        unscheduled={unscheduled}
        onDialog={setDialog}
        onDeleteId={setDeleteId}
        onConfirmId={setConfirmId}
        onSave={props.onSave}
        onDelete={props.onDelete}
        onConfirm={props.onConfirm}
      />
      {manual !== undefined && manual.status === "active" && manual.method === "manual" ? (
        <Suspense fallback={null}>
          <ManualUpdateDialog
            document={doc}
            target={manual.target}
            targetName={manual.targetName}
            locale={locale}
            includeScheduled={false}
            onCancel={() => setManualId(undefined)}
            onSave={(rows) => {
              if (!props.onManualSave(manual.id, manual.target, rows)) return false;
              setManualId(undefined);
              askConfirmationIfDue(manual.id);
              return true;
            }}
          />
        </Suspense>
      ) : null}
      {applied && props.onUndo !== undefined ? <ImportAppliedStatus locale={locale} onUndo={props.onUndo} onDismiss={dismissApplied} /> : null}
      {ImportDialog !== undefined && importing !== undefined && importScheduleAvailable(doc, importing) ? (
        <Suspense fallback={null}>
          <ImportDialog
            document={doc}
            target={importing.target}
            schedule={importing}
            locale={locale}
            engineEnabled={props.engineEnabled}
            engineBusy={props.engineBusy}
            localAiSettings={props.localAiSettings}
            referenceAcquisition={props.referenceAcquisition}
            onSaveInformation={(text) => props.onImportInformationSave(importing.target, text)}
            onRemoveMatchingRule={(reference) => props.onImportMatchingRuleRemove(importing.target, reference)}
            onApply={(review) => {
              const result = props.onImportApply(importing.id, review);
              if (result.ok) {
                setImportId(undefined);
                setApplied(true);
                askConfirmationIfDue(importing.id);
              }
              return result;
            }}
            onClose={() => setImportId(undefined)}
          />
        </Suspense>
      ) : null}
      {notice !== undefined ? <MessageDialog locale={locale} title={notice.title} message={notice.message} onClose={() => setNotice(undefined)} /> : null}
    </div>
  );
}

/** The counts of the schedules due, upcoming and confirmed this month. */
function UpdateSummaryTiles({ locale, summary }: { readonly locale: Locale; readonly summary: ReturnType<typeof updateCentreSummary> }) {
  const texts = updateCentreTexts[locale];
  return (
    <section className="update-centre-summary" aria-label={texts.title}>
      <div className={summary.due > 0 ? "update-centre-tile is-alert" : "update-centre-tile"} data-tile="due">
        <span className="update-centre-tile-count">{summary.due}</span>
        <span className="update-centre-tile-label">{texts.updateNeeded}</span>
      </div>
      <div className="update-centre-tile" data-tile="upcoming">
        <span className="update-centre-tile-count">{summary.upcoming}</span>
        <span className="update-centre-tile-label">{texts.upcoming}</span>
      </div>
      <div className="update-centre-tile" data-tile="confirmed">
        <span className="update-centre-tile-count">{summary.confirmedThisMonth}</span>
        <span className="update-centre-tile-label">{texts.confirmedThisMonth}</span>
      </div>
    </section>
  );
}

/** The list's filters and its search field. */
function UpdateListTools(props: {
  readonly locale: Locale;
  readonly filter: UpdateListFilter;
  readonly dueCount: number;
  readonly search: string;
  readonly onFilter: (filter: UpdateListFilter) => void;
  readonly onSearch: (search: string) => void;
}) {
  const { filter, search } = props;
  const texts = updateCentreTexts[props.locale];
  return (
    <div className="update-centre-tools">
      <div className="update-centre-filters" role="group">
        {(
          [
            ["all", texts.all, 0],
            ["attention", texts.updateNeeded, props.dueCount],
            ["upcoming", texts.upcoming, 0],
          ] as const
        ).map(([value, label, count]) => (
          <button key={value} type="button" aria-pressed={filter === value} data-filter={value} onClick={() => props.onFilter(value)}>
            {label}
            {count > 0 ? <span className="count-badge">{count}</span> : null}
          </button>
        ))}
      </div>
      <label className="update-centre-search">
        <SearchMark size={16} aria-hidden="true" />
        <input type="search" placeholder={texts.search} aria-label={texts.search} value={search} onChange={(event) => props.onSearch(event.target.value)} />
      </label>
    </div>
  );
}

/** The schedule dialog (new or edit) and the confirmations of a deletion and of an update. */
function ScheduleEditing(props: {
  readonly locale: Locale;
  readonly today: string;
  readonly dialog: ScheduleDialogState | undefined;
  readonly editing: UpdateSchedule | undefined;
  readonly deleting: UpdateSchedule | undefined;
  readonly confirming: UpdateSchedule | undefined;
  readonly unscheduled: ReturnType<typeof unscheduledOptions>;
  readonly onDialog: (dialog: ScheduleDialogState | undefined) => void;
  readonly onDeleteId: (id: string | undefined) => void;
  readonly onConfirmId: (id: string | undefined) => void;
  readonly onSave: UpdateCenterProps["onSave"];
  readonly onDelete: UpdateCenterProps["onDelete"];
  readonly onConfirm: UpdateCenterProps["onConfirm"];
}) {
  const { locale, today, dialog, editing, deleting, confirming, unscheduled } = props;
  const texts = updateCentreTexts[locale];
  const setDialog = props.onDialog;
  const setDeleteId = props.onDeleteId;
  const setConfirmId = props.onConfirmId;
  return (
    <>
    {dialog !== undefined && (dialog.mode === "new" || editing !== undefined) ? (
      <ScheduleDialog
        locale={locale}
        schedule={editing}
        unscheduled={unscheduled}
        today={today}
        deletePromptOpen={deleting !== undefined}
        onCancel={() => setDialog(undefined)}
        onSave={(target, date, frequency, method) => {
          props.onSave(target, date, frequency, method, editing?.id);
          setDialog(undefined);
        }}
        onRequestDelete={() => setDeleteId(editing?.id)}
      />
    ) : null}
    {deleting !== undefined ? (
      <ConfirmActionDialog
        locale={locale}
        title={texts.deleteTracking}
        message={texts.deleteMessage}
        confirmLabel={texts.deleteTracking}
        dangerous
        onCancel={() => setDeleteId(undefined)}
        onConfirm={() => {
          props.onDelete(deleting.id);
          setDeleteId(undefined);
          setDialog(undefined);
        }}
      />
    ) : null}
    {confirming !== undefined ? (
      <ConfirmActionDialog
        locale={locale}
        title={texts.confirmUpdate}
        message={texts.confirmMessage}
        detail={nextOccurrenceSentence(confirming, today, locale) || undefined}
        confirmLabel={texts.confirmUpdate}
        onCancel={() => setConfirmId(undefined)}
        onConfirm={() => {
          props.onConfirm(confirming.id);
          setConfirmId(undefined);
        }}
      />
    ) : null}
    </>
  );
}

interface ScheduleRowProps {
  readonly schedule: UpdateSchedule;
  /** What the long list measures the row by. */
  readonly rowProps: VirtualRowProps;
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly today: string;
  readonly option: UpdateTargetOption | undefined;
  readonly menuOpen: boolean;
  readonly onMenu: (open: boolean) => void;
  readonly onUpdate: () => void;
  readonly onResume: () => void;
  readonly onEdit: () => void;
  readonly onConfirm: () => void;
  readonly onStop: () => void;
}

function RowPicture({ option }: { readonly option: UpdateTargetOption | undefined }) {
  if (option !== undefined && isRenderableImageDataUrl(option.imageDataUrl)) return <img className="update-centre-row-picture" src={option.imageDataUrl} alt="" />;
  return (
    <span className="update-centre-row-picture">
      <AppIcon artwork={option?.icon ?? artworks.CalendarClock} size={22} />
    </span>
  );
}

function ScheduleRow({ schedule, rowProps, document: doc, locale, today, option, menuOpen, onMenu, onUpdate, onResume, onEdit, onConfirm, onStop }: ScheduleRowProps) {
  const texts = updateCentreTexts[locale];
  const state = scheduleState(schedule, today);
  const active = schedule.status === "active";
  const count = schedule.target.kind === "support" ? positionCountLabel(doc, schedule.target.id, locale) : "";
  const menuButton = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const onMenuRef = useRef(onMenu);
  onMenuRef.current = onMenu;
  const menuOpenRef = useRef(menuOpen);
  menuOpenRef.current = menuOpen;
  // A row that leaves the list (filtered out, or scrolled off a long list) closes its menu, so that it does
  // not come back open and take the focus.
  useEffect(
    () => () => {
      if (menuOpenRef.current) onMenuRef.current(false);
    },
    [],
  );

  useEffect(() => {
    if (!menuOpen) return undefined;
    menu.current?.querySelector<HTMLButtonElement>("button:not(:disabled)")?.focus();
    const onPointer = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!menu.current?.contains(target) && !menuButton.current?.contains(target)) onMenuRef.current(false);
    };
    window.document.addEventListener("pointerdown", onPointer, true);
    return () => window.document.removeEventListener("pointerdown", onPointer, true);
  }, [menuOpen]);

  const choose = (action: () => void) => () => {
    onMenu(false);
    action();
  };

  return (
    <li className={`update-centre-row is-${state}`} data-schedule-id={schedule.id} {...rowProps}>
      <RowPicture option={option} />
      <div className="update-centre-row-main">
        <strong className="update-centre-row-name">{schedule.targetName}</strong>
        {count !== "" ? <span className="update-centre-row-count">{count}</span> : null}
        <span className="update-centre-row-rhythm">{`${texts.frequencies[schedule.frequency]} · ${texts.methods[schedule.method]}`}</span>
        {!active ? <span className="visually-hidden">{schedule.status === "completed" ? texts.completed : texts.stopped}</span> : null}
      </div>
      <dl className="update-centre-row-dates">
        <div>
          <dt>{texts.nextOccurrence}</dt>
          <dd data-field="next">{schedule.nextOccurrence === null ? "—" : formatCalendarDate(schedule.nextOccurrence, locale)}</dd>
        </div>
        <div>
          <dt>{texts.lastConfirmed}</dt>
          <dd data-field="last">{schedule.lastConfirmedAt === null ? texts.neverConfirmed : formatLocalDate(schedule.lastConfirmedAt, locale)}</dd>
        </div>
      </dl>
      <div className="update-centre-row-actions">
        {active ? (
          <button type="button" className="primary-action" aria-label={`${texts.update} · ${texts.methods[schedule.method]}`} onClick={onUpdate}>
            <CalendarClock size={16} aria-hidden="true" />
            {texts.update}
          </button>
        ) : resolveUpdateTarget(doc, schedule.target) !== undefined ? (
          <button type="button" onClick={onResume}>
            {texts.resume}
          </button>
        ) : null}
        <button
          ref={menuButton}
          type="button"
          className="update-centre-row-menu-button"
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          onClick={() => onMenu(!menuOpen)}
        >
          {texts.actions}
        </button>
        {menuOpen ? (
          <div
            ref={menu}
            className="update-centre-row-menu"
            role="menu"
            aria-label={texts.actions}
            onKeyDown={(event) => {
              if (event.key !== "Escape") return;
              event.preventDefault();
              event.stopPropagation();
              onMenu(false);
              menuButton.current?.focus();
            }}
          >
            {active ? (
              <button type="button" role="menuitem" disabled={state !== "due"} onClick={choose(onConfirm)}>
                {texts.confirmUpdate}
              </button>
            ) : null}
            <button type="button" role="menuitem" onClick={choose(onEdit)}>
              {texts.edit}
            </button>
            {active ? (
              <button type="button" role="menuitem" className="is-danger" onClick={choose(onStop)}>
                {texts.stopTracking}
              </button>
            ) : null}
          </div>
        ) : null}
      </div>
    </li>
  );
}

/** The `updates` page: the centre wired to the workspace, created anew for each document session. */
export function UpdateCenterPage({ document: doc, locale }: PageProps) {
  const workspace = useWorkspace();
  const latest = useRef(workspace);
  latest.current = workspace;
  const callbacks = useMemo(() => updateCentreCallbacks(() => latest.current, () => latest.current.today), []);
  const engineBusy = useEngineBusy();
  if (!workspace.capabilities.canUseUpdateCenter) return null;
  const localAiSettings = workspace.appSettings?.localAi ?? defaultLocalAiSettings();
  const canUseIntelligentImport = workspace.capabilities.canUseLocalAiAgent;
  return (
    <UpdateCenter
      key={workspace.documentSessionId}
      {...callbacks}
      document={doc}
      latestDocument={workspace.latestDocument}
      locale={locale}
      today={workspace.today}
      canUseIntelligentImport={canUseIntelligentImport}
      engineEnabled={canUseIntelligentImport && localAiSettings.enabled}
      engineBusy={engineBusy}
      localAiSettings={localAiSettings}
      referenceAcquisition={workspace.referenceAcquisition?.()}
      onUndo={() => latest.current.commands.undo()}
    />
  );
}
