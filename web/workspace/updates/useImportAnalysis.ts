// The analysis of the intelligent import: one analysis at a time, its
// progress and elapsed time, its cancellation, the review it builds, its
// diagnostics recorder and error report, and applying the review.

import { useCallback, useEffect, useRef, useState, type MutableRefObject } from "react";
import type { VoreviDocument } from "../../document/types";
import { importItemIssues } from "../../imports/applyReview";
import { supportObservationService } from "../../imports/importContract";
import { ImportDiagnostics, importDiagnosticLine, importDisplayedCode, importErrorMessageKey, type ImportDiagnosticStage } from "../../imports/importDiagnostics";
import { throwIfImportCancelled } from "../../imports/importLimits";
import { importMessage } from "../../imports/importMessages";
import { runImport } from "../../imports/importRun";
import type { ImportSource } from "../../imports/importSource";
import type { ImportReferenceAcquisition } from "../../imports/importTools";
import type { ImportResult } from "../../imports/importValidation";
import { applyAcquiredReference, missingReviewRates, referenceRequestKey, type AcquiredReference, type ReferenceRequest } from "../../imports/referenceAcquisition";
import { buildImportReview, importReviewSnapshot, type Extraction, type ImportReview, type ImportScope } from "../../imports/review";
import type { Locale } from "../../i18n/locales";
import type { ImportFocusRequest } from "./ImportReviewScreen";
import { importDialogText, type ImportDialogTextKey } from "./importDialogTexts";
import type { IntelligentImportDialogProps } from "./intelligentImportProps";
import type { ImportMessage } from "./useImportMessage";

export interface ReportEntry {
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

export interface ImportAnalysisInput {
  readonly locale: Locale;
  readonly latest: MutableRefObject<IntelligentImportDialogProps>;
  /** False once the dialog has closed: a late answer changes nothing. */
  readonly open: MutableRefObject<boolean>;
  readonly setMessage: (message: ImportMessage | undefined, focus?: boolean) => void;
  readonly engineEnabled: boolean;
}

/** What one analysis reads: the source, the user's information and where it imports to. */
export interface AnalysisRequest {
  readonly source: ImportSource;
  readonly information: string;
  readonly scope: ImportScope;
}

export function useImportAnalysis({ locale, latest, open, setMessage, engineEnabled }: ImportAnalysisInput) {
  const text = (key: ImportDialogTextKey, values?: Record<string, string | number>) => importDialogText(locale, key, values);
  const [analysing, setAnalysing] = useState(false);
  const [elapsed, setElapsed] = useState(0);
  const [progress, setProgress] = useState<string>("");
  const [diagnosticLine, setDiagnosticLine] = useState<string | undefined>(undefined);
  const [report, setReport] = useState<ReportEntry | undefined>(undefined);
  const [reportOpen, setReportOpen] = useState(false);
  const [output, setOutput] = useState<{ result: ImportResult; scope: ImportScope } | undefined>(undefined);
  const [review, setReview] = useState<ImportReview | undefined>(undefined);
  const [applyError, setApplyError] = useState<string | undefined>(undefined);
  const [focusRequest, setFocusRequest] = useState<ImportFocusRequest | undefined>(undefined);
  const analysis = useRef<AbortController | undefined>(undefined);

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
    if (!engineEnabled && analysis.current !== undefined) cancelAnalysis(true);
  }, [engineEnabled, cancelAnalysis]);

  /** The review leaves, with the messages and reports of the last analysis. */
  const clearDerived = () => {
    setOutput(undefined);
    setReview(undefined);
    setMessage(undefined);
    setDiagnosticLine(undefined);
    setReport(undefined);
    setApplyError(undefined);
  };

  const analyze = async ({ source, information, scope }: AnalysisRequest) => {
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
        includeScheduledPositions: current.schedule === undefined,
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

  /** A change of the information asked for makes the review out of date. */
  const discardReview = () => {
    setOutput(undefined);
    setReview(undefined);
  };

  const previous = () => {
    setOutput(undefined);
    setReview(undefined);
    setApplyError(undefined);
  };

  return {
    analysing,
    elapsed,
    progress,
    diagnosticLine,
    report,
    reportOpen,
    closeReport: () => setReportOpen(false),
    output,
    review,
    setReview,
    applyError,
    focusRequest,
    analysis,
    clearDerived,
    cancelAnalysis,
    analyze,
    save,
    discardReview,
    previous,
  };
}

function errorCodeOf(error: unknown): string {
  return importDisplayedCode(error);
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

