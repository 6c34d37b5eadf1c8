// The intelligent import dialog: the source and the additional information
// (page 1), the analysis by the local model (page 2) and the review (page 3).
// It owns one reading and one analysis at a time, their cancellation, the
// analysis's diagnostics recorder and its error report. Applying is the
// opener's (one undoable document change). Loaded as a module of its own.

import { useCallback, useEffect, useMemo, useRef, useState, type ClipboardEvent, type DragEvent } from "react";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { uiText } from "../../dialogs/texts";
import { importItemIssues } from "../../imports/applyReview";
import { listUpdateItems, normalizeMatchingRules, resolveUpdateTarget, updatePreferencesFor } from "../../document/schedules";
import type { VoreviDocument } from "../../document/types";
import { toBcp47Locale } from "../../i18n/locales";
import { supportObservationService, maximumImportHintCharacters } from "../../imports/importContract";
import { ImportDiagnostics, importDiagnosticLine, importDisplayedCode, importErrorMessageKey, type ImportDiagnosticStage } from "../../imports/importDiagnostics";
import { importMessage } from "../../imports/importMessages";
import { runImport } from "../../imports/importRun";
import { importAcceptList, importImageTypes, readClipboardImage, readImportSource, throwIfImportCancelled, type ImportFileLike, type ImportSource } from "../../imports/importSource";
import type { ImportReferenceAcquisition } from "../../imports/importTools";
import type { ImportResult } from "../../imports/importValidation";
import { applyAcquiredReference, missingReviewRates, referenceRequestKey, type AcquiredReference, type ReferenceRequest } from "../../imports/referenceAcquisition";
import { buildImportReview, importReviewSnapshot, importReviewHasChanges, type Extraction, type ImportReview, type ImportScope } from "../../imports/review";
import { listInstalledLocalModels } from "../../local-ai/client";
import { modelDisplayName } from "../../local-ai/packs";
import { ImportErrorReportDialog } from "./ImportErrorReportDialog";
import { ImportReviewScreen, type ImportFocusRequest } from "./ImportReviewScreen";
import { importDialogText, type ImportDialogTextKey } from "./importDialogTexts";
import type { IntelligentImportDialogProps } from "./intelligentImport";
import { updateCentreTexts } from "./updateCentreTexts";
import { useEngineProgress } from "./useEngineProgress";
import { untilCancelled, useImportMessage, type ImportMessage } from "./useImportMessage";
import "./importDialog.css";

interface ReportEntry {
  readonly message: string;
  readonly code: string;
  readonly diagnostics: ImportDiagnostics;
}

/** A recorder that also tells the dialog which step the analysis reached. */
class ObservedDiagnostics extends ImportDiagnostics {
  constructor(
    detailed: boolean,
    private readonly observe: (stage: ImportDiagnosticStage, fields: Record<string, unknown>) => void,
  ) {
    super(detailed);
  }

  override record(stage: ImportDiagnosticStage, fields: Record<string, unknown> = {}, detail?: unknown): void {
    super.record(stage, fields, detail);
    try {
      this.observe(stage, fields);
    } catch {
      // Progress texts never fail the analysis.
    }
  }
}

function errorCodeOf(error: unknown): string {
  return importDisplayedCode(error);
}

/** "<name> · <MIME type or FORMAT> · <size> kB". */
export function describeImportSource(locale: Parameters<typeof importDialogText>[0], source: ImportSource): string {
  const name = source.name !== "" ? source.name : importDialogText(locale, "pasteImage");
  const kind = source.kind === "image" ? source.image.mimeType : source.format.toUpperCase();
  const size = new Intl.NumberFormat(toBcp47Locale(locale), { style: "unit", unit: "kilobyte", unitDisplay: "short", maximumFractionDigits: 1 }).format(source.bytes / 1000);
  return `${name} · ${kind} · ${size}`;
}

function elapsedText(seconds: number): string {
  const minutes = Math.floor(seconds / 60);
  return `${String(minutes).padStart(2, "0")}:${String(Math.floor(seconds % 60)).padStart(2, "0")}`;
}

export function IntelligentImportDialog(props: IntelligentImportDialogProps) {
  const { locale, target, schedule } = props;
  const latest = useRef(props);
  latest.current = props;
  const text = (key: ImportDialogTextKey, values?: Record<string, string | number>) => importDialogText(locale, key, values);

  const initialInformation = useMemo(() => updatePreferencesFor(props.document, target)?.local_ai?.additionalInformation ?? "", []); // eslint-disable-line react-hooks/exhaustive-deps
  const [source, setSource] = useState<ImportSource | undefined>(undefined);
  const [information, setInformation] = useState(initialInformation);
  const [reading, setReading] = useState(false);
  const [analysing, setAnalysing] = useState(false);
  const [dragDepth, setDragDepth] = useState(0);
  const [elapsed, setElapsed] = useState(0);
  const [progress, setProgress] = useState<string>("");
  const [modelLabel, setModelLabel] = useState<string>(() => (props.localAiSettings.selectedModelKey ? text("loadingModel") : text("noModel")));
  const [diagnosticLine, setDiagnosticLine] = useState<string | undefined>(undefined);
  const [report, setReport] = useState<ReportEntry | undefined>(undefined);
  const [reportOpen, setReportOpen] = useState(false);
  const [output, setOutput] = useState<{ result: ImportResult; scope: ImportScope } | undefined>(undefined);
  const [review, setReview] = useState<ImportReview | undefined>(undefined);
  const [applyError, setApplyError] = useState<string | undefined>(undefined);
  const [focusRequest, setFocusRequest] = useState<ImportFocusRequest | undefined>(undefined);

  const readToken = useRef<AbortController | undefined>(undefined);
  const analysis = useRef<AbortController | undefined>(undefined);
  const open = useRef(true);
  const fileInput = useRef<HTMLInputElement>(null);
  const firstSourceButton = useRef<HTMLButtonElement>(null);
  const analyzeButton = useRef<HTMLButtonElement>(null);
  const pageHeading = useRef<HTMLHeadingElement>(null);
  const { message, setMessage, sourceLine } = useImportMessage(analyzeButton);
  const engineProgress = useEngineProgress(analysing, locale);

  const page = analysing ? 2 : output !== undefined && review !== undefined ? 3 : 1;
  const scope: ImportScope | undefined = schedule ?? (target !== undefined ? { target } : undefined);
  const targetName = schedule?.targetName ?? resolveUpdateTarget(props.document, target)?.name ?? "";

  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    firstSourceButton.current?.focus();
    return () => {
      open.current = false;
      readToken.current?.abort();
      analysis.current?.abort();
      // The focus goes back where it was when the dialog opened.
      window.setTimeout(() => {
        if (previous?.isConnected === true && (document.activeElement === null || document.activeElement === document.body)) previous.focus();
      }, 0);
    };
  }, []);

  useEffect(() => {
    const key = props.localAiSettings.selectedModelKey;
    if (!key) return;
    let live = true;
    listInstalledLocalModels()
      .then((models) => {
        const model = models.find((candidate) => candidate.key === key);
        const name = typeof model?.name === "string" ? model.name : "";
        if (live) setModelLabel(name !== "" ? modelDisplayName(name) : importDialogText(locale, "noModel"));
      })
      .catch(() => {
        if (live) setModelLabel(importDialogText(locale, "noModel"));
      });
    return () => {
      live = false;
    };
  }, [props.localAiSettings.selectedModelKey, locale]);

  useEffect(() => {
    if (page !== 1) pageHeading.current?.focus();
  }, [page]);

  useEffect(() => {
    if (!analysing) return;
    const started = Date.now();
    const timer = window.setInterval(() => setElapsed((Date.now() - started) / 1000), 250);
    return () => window.clearInterval(timer);
  }, [analysing]);

  const cancelAnalysis = useCallback((silent: boolean) => {
    const controller = analysis.current;
    if (controller === undefined) return;
    analysis.current = undefined;
    controller.abort();
    setAnalysing(false);
    setOutput(undefined);
    setReview(undefined);
    if (!silent) setMessage({ text: importMessage(locale, "cancelled"), alert: false, place: "analysis" });
  }, [locale, setMessage]);

  useEffect(() => {
    if (!props.engineEnabled && analysis.current !== undefined) cancelAnalysis(true);
  }, [props.engineEnabled, cancelAnalysis]);

  const clearDerived = () => {
    setOutput(undefined);
    setReview(undefined);
    setMessage(undefined);
    setDiagnosticLine(undefined);
    setReport(undefined);
    setApplyError(undefined);
  };

  const load = async (file: ImportFileLike) => {
    if (analysis.current !== undefined) return;
    readToken.current?.abort();
    const controller = new AbortController();
    readToken.current = controller;
    setReading(true);
    setSource(undefined);
    clearDerived();
    try {
      // The reading ends here the moment it is cancelled, whatever the reader is still doing.
      const read = await untilCancelled(readImportSource(file, controller.signal), controller.signal);
      if (readToken.current !== controller || !open.current) return;
      setSource(read);
    } catch (error) {
      if (readToken.current !== controller || !open.current) return;
      setMessage({ text: importMessage(locale, importErrorMessageKey(error)), alert: true, place: "source" });
    } finally {
      if (readToken.current === controller) {
        readToken.current = undefined;
        if (open.current) setReading(false);
      }
    }
  };

  const pasteButton = async () => {
    try {
      const blob = await readClipboardImage(navigator.clipboard);
      await load(blob);
    } catch (error) {
      setMessage({ text: importMessage(locale, importErrorMessageKey(error)), alert: true, place: "source" });
    }
  };

  const onPaste = (event: ClipboardEvent<HTMLElement>) => {
    if (analysing) return;
    const files = [...(event.clipboardData?.files ?? [])];
    const image = files.find((file) => (importImageTypes as readonly string[]).includes(file.type));
    if (image !== undefined) {
      event.preventDefault();
      void load(image);
      return;
    }
    const inField = event.target instanceof HTMLTextAreaElement || event.target instanceof HTMLInputElement;
    if (files.length === 0 && inField) return;
    event.preventDefault();
    setMessage({ text: importMessage(locale, "clipboardError"), alert: true, place: "source" });
  };

  const onDrop = (event: DragEvent<HTMLElement>) => {
    event.preventDefault();
    setDragDepth(0);
    if (analysing) return;
    const files = event.dataTransfer?.files;
    if (files === undefined || files.length !== 1) {
      setMessage({ text: text("dropOne"), alert: true, place: "source" });
      return;
    }
    void load(files[0]!);
  };

  const removeSource = () => {
    readToken.current?.abort();
    readToken.current = undefined;
    setReading(false);
    setSource(undefined);
    clearDerived();
  };

  const cancelReading = () => {
    removeSource();
    setMessage({ text: text("readingCancelled"), alert: false, place: "source" });
  };

  const analyze = async () => {
    if (source === undefined || reading || analysing || scope === undefined) return;
    const current = latest.current;
    current.onSaveInformation(information);
    const settings = current.localAiSettings;
    const onStage = (stage: ImportDiagnosticStage, fields: Record<string, unknown>) => {
      if (stage === "request") {
        const round = typeof fields.round === "number" ? fields.round : 1;
        setProgress(round <= 1 ? importDialogText(locale, "progressReading") : importDialogText(locale, "progressRound", { round }));
      } else if (stage === "response" && fields.finishReason !== "tool_calls") {
        setProgress(importDialogText(locale, "progressChecking"));
      }
    };
    const diagnostics = new ObservedDiagnostics(settings.diagnosticLoggingEnabled === true, onStage);
    clearDerived();
    if (!current.engineEnabled || current.engineBusy) {
      diagnostics.record("availability", { outcome: "failed", errorCode: "AI_ENGINE_UNAVAILABLE" });
      const unavailable = importMessage(locale, "unavailableError");
      // The error report opens over the dialog and takes the focus; closing it focuses "Analyze source".
      setMessage({ text: unavailable, alert: true, place: "analysis" }, false);
      setReport({ message: unavailable, code: "AI_ENGINE_UNAVAILABLE", diagnostics });
      setReportOpen(true);
      return;
    }
    const capturedDocument = current.document;
    const capturedScope = scope;
    const controller = new AbortController();
    analysis.current = controller;
    const wrapper = current.referenceAcquisition !== undefined ? acquisitionWrapper(current.referenceAcquisition, capturedDocument, diagnostics, controller.signal) : undefined;
    setElapsed(0);
    setProgress(importDialogText(locale, "progressStarting"));
    setAnalysing(true);
    const live = () => open.current && analysis.current === controller && !controller.signal.aborted;
    try {
      const { result } = await runImport({
        document: capturedDocument,
        target: capturedScope.target,
        optionalUserHints: information,
        source,
        locale,
        signal: controller.signal,
        localAiSettings: settings,
        diagnostics,
        ...(wrapper !== undefined ? { acquisition: wrapper } : {}),
        includeScheduledPositions: schedule === undefined,
      });
      if (!live()) return;
      const extraction = result as unknown as Extraction;
      let built: ImportReview;
      if (wrapper !== undefined) {
        const first = buildImportReview(latest.current.document, capturedScope, extraction, { supportObservation: supportObservationService });
        for (const request of missingReviewRates(first)) {
          throwIfImportCancelled(controller.signal);
          await wrapper.acquire(request, controller.signal);
        }
        if (!live()) return;
        built = buildImportReview(latest.current.document, capturedScope, extraction, { supportObservation: supportObservationService });
        built = { ...built, snapshot: importReviewSnapshot(wrapper.document(), capturedScope) };
      } else {
        built = buildImportReview(latest.current.document, capturedScope, extraction, { supportObservation: supportObservationService });
        built = { ...built, snapshot: importReviewSnapshot(capturedDocument, capturedScope) };
      }
      setOutput({ result, scope: capturedScope });
      setReview(built);
    } catch (error) {
      if (!live()) return;
      const key = importErrorMessageKey(error);
      const shown = importMessage(locale, key);
      setMessage({ text: shown, alert: key !== "cancelled", place: "analysis" }, key === "cancelled");
      setDiagnosticLine(importDiagnosticLine(error));
      if (key !== "cancelled") {
        setReport({ message: shown, code: errorCodeOf(error), diagnostics });
        setReportOpen(true);
      }
    } finally {
      if (analysis.current === controller) {
        analysis.current = undefined;
        if (open.current) setAnalysing(false);
      }
    }
  };

  const save = () => {
    if (review === undefined) return;
    const outcome = latest.current.onApply(review);
    if (outcome.ok) {
      latest.current.onClose();
      return;
    }
    const key: ImportDialogTextKey = outcome.reason === "stale" ? "stale" : outcome.reason === "dependency" ? "dependency" : "invalid";
    setApplyError(text(key));
    if (outcome.key !== undefined) {
      const item = review.items.find((candidate) => candidate.key === outcome.key);
      const issues = item !== undefined ? firstIssueField(item) : undefined;
      setFocusRequest((previous) => ({ key: outcome.key as string, ...(issues !== undefined ? { field: issues } : {}), attempt: (previous?.attempt ?? 0) + 1 }));
    }
  };

  const previous = () => {
    setOutput(undefined);
    setReview(undefined);
    setApplyError(undefined);
  };

  const close = () => {
    readToken.current?.abort();
    analysis.current?.abort();
    latest.current.onClose();
  };

  useDialogKeyboardShortcuts({ onCancel: () => (analysis.current !== undefined ? cancelAnalysis(false) : close()) });

  const rules = normalizeMatchingRules(updatePreferencesFor(props.document, target)?.local_ai?.matchingRules ?? []);
  const positions = new Map(listUpdateItems(props.document, target, true).map((row) => [row.reference, row.name]));
  const canSave = review !== undefined && importReviewHasChanges(review, supportObservationService);
  const busy = reading || analysing;
  const stepNames: readonly ImportDialogTextKey[] = ["stepSource", "stepAnalysis", "stepReview"];
  const methodLabel = updateCentreTexts[locale].methods.local_ai;

  const preview =
    source === undefined ? null : source.kind === "image" ? (
      <img className="import-source-image" alt={describeImportSource(locale, source)} src={`data:${source.image.mimeType};base64,${source.image.dataBase64}`} />
    ) : (
      <pre className="import-source-text" tabIndex={0} aria-label={describeImportSource(locale, source)}>
        {source.text}
      </pre>
    );

  const footer =
    page === 1 ? (
      <>
        <ImportMessageLine message={message} place="analysis" />
        <button type="button" onClick={close}>
          {uiText(locale, "common.close")}
        </button>
        <button ref={analyzeButton} type="button" className="primary-action" disabled={source === undefined || busy} onClick={() => void analyze()}>
          {text("analyze")}
        </button>
      </>
    ) : page === 2 ? (
      <button type="button" onClick={() => cancelAnalysis(false)}>
        {uiText(locale, "common.cancel")}
      </button>
    ) : (
      <>
        <button type="button" onClick={close}>
          {uiText(locale, "common.cancel")}
        </button>
        <button type="button" onClick={previous}>
          {text("previous")}
        </button>
        <button type="button" className="primary-action" disabled={!canSave} onClick={save}>
          {text("save")}
        </button>
      </>
    );

  return (
    <DialogPortal>
      <div onPaste={onPaste} className="import-dialog-paste-area">
        <DialogFrame
          locale={locale}
          titleId="intelligent-import-title"
          title={`${methodLabel} · ${targetName}`}
          className="wide-dialog intelligent-import-dialog"
          onClose={page === 2 ? () => cancelAnalysis(false) : close}
          closeDisabled={page === 2}
          footer={footer}
        >
          <ol className="import-steps" aria-label={text("steps")}>
            {stepNames.map((step, index) => (
              <li key={step} aria-current={page === index + 1 ? "step" : undefined} className={page === index + 1 ? "is-current" : undefined}>
                {text(step)}
              </li>
            ))}
          </ol>
          <h3 ref={pageHeading} tabIndex={-1} className="visually-hidden">
            {text(stepNames[page - 1]!)}
          </h3>

          {page === 1 ? (
            <div className="import-page-source">
              <section className="import-intro">
                <h3>{text("introTitle")}</h3>
                <p>{text("introText")}</p>
                <ul className="import-badges">
                  <li>{text("localAi")}</li>
                  <li data-model-label>{modelLabel}</li>
                  <li>{text("confidential")}</li>
                </ul>
              </section>
              <div className="import-source-buttons">
                <button ref={firstSourceButton} type="button" disabled={busy} onClick={() => fileInput.current?.click()}>
                  <strong>{text("chooseFile")}</strong>
                  <span>{text("chooseFileHint")}</span>
                </button>
                <button type="button" disabled={busy} onClick={() => void pasteButton()}>
                  <strong>{text("pasteImage")}</strong>
                  <span>{text("pasteHint")}</span>
                </button>
                <input
                  ref={fileInput}
                  type="file"
                  hidden
                  accept={importAcceptList}
                  data-import-file
                  onChange={(event) => {
                    const file = event.target.files?.[0];
                    event.target.value = "";
                    if (file !== undefined) void load(file);
                  }}
                />
              </div>
              <section
                className={`import-drop-zone${dragDepth > 0 ? " is-dragging" : ""}`}
                aria-label={text("dropHere")}
                data-drop-zone
                onDragEnter={(event) => {
                  event.preventDefault();
                  setDragDepth((depth) => depth + 1);
                }}
                onDragOver={(event) => event.preventDefault()}
                onDragLeave={() => setDragDepth((depth) => Math.max(0, depth - 1))}
                onDrop={onDrop}
              >
                <ImportMessageLine message={message} place="source" lineRef={sourceLine} />
                {reading ? (
                  <>
                    <p role="status">{text("reading")}</p>
                    <button type="button" onClick={cancelReading} data-cancel-reading>
                      {uiText(locale, "common.cancel")}
                    </button>
                  </>
                ) : source !== undefined ? (
                  <>
                    <p className="import-source-description" data-source-description>
                      {describeImportSource(locale, source)}
                    </p>
                    {preview}
                    <button type="button" disabled={analysing} onClick={removeSource}>
                      {text("removeSource")}
                    </button>
                  </>
                ) : (
                  <>
                    <p>
                      <strong>{text("dropHere")}</strong>
                    </p>
                    <p>{text("dropOr")}</p>
                    <p className="import-formats">{text("dropFormats")}</p>
                  </>
                )}
              </section>
              {rules.length > 0 ? (
                <details className="import-remembered">
                  <summary>{`${text("remembered")} (${rules.length})`}</summary>
                  <p>{text("rememberedHint")}</p>
                  <ul>
                    {rules.map((rule) => (
                      <li key={rule.targetReference + rule.sourceName}>
                        <span>{`${rule.sourceName} → ${positions.get(rule.targetReference) ?? rule.targetReference}`}</span>
                        <button type="button" disabled={busy} onClick={() => latest.current.onRemoveMatchingRule(rule.targetReference)}>
                          {text("forget")}
                        </button>
                      </li>
                    ))}
                  </ul>
                </details>
              ) : null}
              <label className="import-information">
                <span>{text("information")}</span>
                <span className="import-hint">{text("informationHint")}</span>
                <textarea
                  rows={5}
                  maxLength={maximumImportHintCharacters}
                  placeholder={text("informationPlaceholder")}
                  disabled={analysing}
                  value={information}
                  onChange={(event) => {
                    setInformation(event.target.value);
                    setOutput(undefined);
                    setReview(undefined);
                    setMessage(undefined);
                  }}
                />
              </label>
              <section className="import-tips">
                <h4>{text("tipsTitle")}</h4>
                <ul>
                  <li>{text("tip1")}</li>
                  <li>{text("tip2")}</li>
                  <li>{text("tip3")}</li>
                </ul>
              </section>
              {diagnosticLine !== undefined ? (
                <p className="import-diagnostic-line" data-diagnostic-line>
                  <code>{diagnosticLine}</code>
                </p>
              ) : null}
            </div>
          ) : null}

          {page === 2 ? (
            <div className="import-page-analysis">
              <div className="import-analysis-preview">{preview}</div>
              <div className="import-analysis-card">
                <span className="import-spinner" aria-hidden="true" />
                <p role="status">{text("analyzing")}</p>
                <p className="import-progress" data-import-progress>
                  {progress}
                </p>
                <p className="import-progress-tokens" data-import-tokens>
                  {engineProgress}
                </p>
                <p className="import-timer" aria-hidden="true" data-import-timer>
                  {elapsedText(elapsed)}
                </p>
              </div>
            </div>
          ) : null}

          {page === 3 && output !== undefined && review !== undefined ? (
            <>
              <ImportReviewScreen
                document={props.document}
                scope={output.scope}
                result={output.result}
                review={review}
                locale={locale}
                {...(focusRequest !== undefined ? { focusRequest } : {})}
                onChange={setReview}
              />
              {applyError !== undefined ? (
                <p className="import-message is-error" role="alert" data-apply-error>
                  {applyError}
                </p>
              ) : null}
            </>
          ) : null}
        </DialogFrame>
      </div>
      {reportOpen && report !== undefined ? (
        <ImportErrorReportDialog
          locale={locale}
          message={report.message}
          code={report.code}
          diagnostics={report.diagnostics}
          onClose={() => {
            setReportOpen(false);
            requestAnimationFrame(() => analyzeButton.current?.focus());
          }}
        />
      ) : null}
    </DialogPortal>
  );
}

/** The message line at one of its two places; empty when the message belongs to the other. */
function ImportMessageLine({ message, place, lineRef }: { readonly message: ImportMessage | undefined; readonly place: ImportMessage["place"]; readonly lineRef?: React.Ref<HTMLParagraphElement> }) {
  if (message === undefined || message.place !== place) return null;
  return (
    <p
      ref={lineRef}
      tabIndex={lineRef !== undefined ? -1 : undefined}
      className={`import-message import-message-${place}${message.alert ? " is-error" : ""}`}
      role={message.alert ? "alert" : "status"}
      data-import-message={place}
    >
      {message.text}
    </p>
  );
}

function firstIssueField(item: ImportReview["items"][number]): string | undefined {
  // The first field the review screen marks, in the order its editors show them.
  const order = ["family", "name", "currency", "identity"];
  const fields = importItemIssueFields(item);
  return order.find((field) => fields.includes(field)) ?? fields[0];
}


function importItemIssueFields(item: ImportReview["items"][number]): string[] {
  return importItemIssues(item).map((issue) => issue.field);
}

/**
 * The acquisition used during one analysis: one acquisition per request for
 * the whole analysis, each obtained reference also applied to a copy of the
 * document the analysis started from, and recorded.
 */
export function acquisitionWrapper(
  acquisition: NonNullable<IntelligentImportDialogProps["referenceAcquisition"]>,
  captured: VoreviDocument,
  diagnostics: ImportDiagnostics,
  signal: AbortSignal,
): ImportReferenceAcquisition {
  const answers = new Map<string, Promise<AcquiredReference | null>>();
  let copy = captured;
  return {
    document: () => copy,
    acquire(request: ReferenceRequest, requestSignal?: AbortSignal) {
      const key = referenceRequestKey(request);
      let answer = answers.get(key);
      if (answer === undefined) {
        answer = acquisition.acquire(request as Parameters<typeof acquisition.acquire>[0], requestSignal ?? signal).then((acquired) => {
          if (acquired !== null) copy = applyAcquiredReference(copy, acquired);
          diagnostics.record(
            "reference-acquired",
            { outcome: acquired !== null ? "succeeded" : "unavailable", kind: request.kind, source: acquired?.source ?? null },
            acquired,
          );
          return acquired;
        });
        answers.set(key, answer);
      }
      return answer;
    },
  };
}

export default IntelligentImportDialog;
