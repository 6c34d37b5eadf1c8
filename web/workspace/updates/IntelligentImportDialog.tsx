// The intelligent import dialog: the source and the additional information
// (page 1), the analysis by the local model (page 2) and the review (page 3).
// It owns one reading and one analysis at a time, their cancellation, the
// analysis's diagnostics recorder and its error report. Applying is the
// opener's (one undoable document change). Loaded as a module of its own.

import { useEffect, useMemo, useRef, useState, type MutableRefObject, type RefObject } from "react";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { uiText } from "../../dialogs/texts";
import { resolveUpdateTarget, updatePreferencesFor } from "../../document/schedules";
import type { Locale } from "../../i18n/locales";
import { supportObservationService } from "../../imports/importContract";
import { importReviewHasChanges, type ImportScope } from "../../imports/review";
import { listInstalledLocalModels } from "../../local-ai/client";
import { modelDisplayName } from "../../local-ai/packs";
import { ImportErrorReportDialog } from "./ImportErrorReportDialog";
import { AnalysisPage, ImportMessageLine, SourcePage, SourcePreview } from "./IntelligentImportPages";
import { ImportReviewScreen } from "./ImportReviewScreen";
import { importDialogText, type ImportDialogTextKey } from "./importDialogTexts";
import type { IntelligentImportDialogProps } from "./intelligentImportProps";
import { updateCentreTexts } from "./updateCentreTexts";
import { useEngineProgress } from "./useEngineProgress";
import { useImportAnalysis } from "./useImportAnalysis";
import { useImportMessage } from "./useImportMessage";
import { useImportSource } from "./useImportSource";
import "./importDialog.css";

/** The name of the model the analysis will use, read once per model and language. */
function useModelLabel(modelKey: string | undefined, locale: Locale): string {
  const [modelLabel, setModelLabel] = useState<string>(() => importDialogText(locale, modelKey ? "loadingModel" : "noModel"));
  useEffect(() => {
    const key = modelKey;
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
  }, [modelKey, locale]);
  return modelLabel;
}

/**
 * The dialog's lifetime: the first source button takes the focus; closing
 * ends the reading and the analysis under way, and gives the focus back
 * where it was when the dialog opened.
 */
function useDialogLifetime(firstSourceButton: RefObject<HTMLButtonElement | null>, open: MutableRefObject<boolean>, reads: MutableRefObject<AbortController | undefined>, analysis: MutableRefObject<AbortController | undefined>) {
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    firstSourceButton.current?.focus();
    return () => {
      open.current = false;
      reads.current?.abort();
      analysis.current?.abort();
      // The focus goes back where it was when the dialog opened.
      window.setTimeout(() => {
        if (previous?.isConnected === true && (document.activeElement === null || document.activeElement === document.body)) previous.focus();
      }, 0);
    };
  }, []); // eslint-disable-line react-hooks/exhaustive-deps
}

export function IntelligentImportDialog(props: IntelligentImportDialogProps) {
  const { locale, target, schedule } = props;
  const latest = useRef(props);
  latest.current = props;
  const text = (key: ImportDialogTextKey, values?: Record<string, string | number>) => importDialogText(locale, key, values);

  const initialInformation = useMemo(() => updatePreferencesFor(props.document, target)?.local_ai?.additionalInformation ?? "", []); // eslint-disable-line react-hooks/exhaustive-deps
  const [information, setInformation] = useState(initialInformation);
  const modelLabel = useModelLabel(props.localAiSettings.selectedModelKey, locale);
  const open = useRef(true);
  const fileInput = useRef<HTMLInputElement>(null);
  const firstSourceButton = useRef<HTMLButtonElement>(null);
  const analyzeButton = useRef<HTMLButtonElement>(null);
  const pageHeading = useRef<HTMLHeadingElement>(null);
  const { message, setMessage, sourceLine } = useImportMessage(analyzeButton);
  const run = useImportAnalysis({ locale, latest, open, setMessage, engineEnabled: props.engineEnabled });
  const { analysing, output, review, cancelAnalysis } = run;
  const reader = useImportSource({ locale, open, analysis: run.analysis, analysing, clearDerived: run.clearDerived, setMessage });
  const { source, reading } = reader;
  const engineProgress = useEngineProgress(analysing, locale);
  useDialogLifetime(firstSourceButton, open, reader.readToken, run.analysis);

  const page = analysing ? 2 : output !== undefined && review !== undefined ? 3 : 1;
  const scope: ImportScope | undefined = schedule ?? (target !== undefined ? { target } : undefined);
  const targetName = schedule?.targetName ?? resolveUpdateTarget(props.document, target)?.name ?? "";

  useEffect(() => {
    if (page !== 1) pageHeading.current?.focus();
  }, [page]);

  const analyze = async () => {
    if (source === undefined || reading || analysing || scope === undefined) return;
    await run.analyze({ source, information, scope });
  };

  const changeInformation = (value: string) => {
    setInformation(value);
    run.discardReview();
    setMessage(undefined);
  };

  const close = () => {
    reader.readToken.current?.abort();
    run.analysis.current?.abort();
    latest.current.onClose();
  };

  useDialogKeyboardShortcuts({ onCancel: () => (run.analysis.current !== undefined ? cancelAnalysis(false) : close()) });

  const canSave = review !== undefined && importReviewHasChanges(review, supportObservationService);
  const busy = reading || analysing;
  const stepNames: readonly ImportDialogTextKey[] = ["stepSource", "stepAnalysis", "stepReview"];
  const methodLabel = updateCentreTexts[locale].methods.local_ai;
  const preview = <SourcePreview locale={locale} source={source} />;
  const { applyError, focusRequest, report } = run;
  const save = run.save;
  const previous = run.previous;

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
      <div onPaste={reader.onPaste} className="import-dialog-paste-area">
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
            <SourcePage
              locale={locale}
              document={props.document}
              target={target}
              modelLabel={modelLabel}
              reader={reader}
              message={message}
              sourceLine={sourceLine}
              firstSourceButton={firstSourceButton}
              fileInput={fileInput}
              preview={preview}
              busy={busy}
              analysing={analysing}
              information={information}
              diagnosticLine={run.diagnosticLine}
              onInformation={changeInformation}
              onForgetRule={(reference) => latest.current.onRemoveMatchingRule(reference)}
            />
          ) : null}

          {page === 2 ? <AnalysisPage locale={locale} preview={preview} progress={run.progress} engineProgress={engineProgress} elapsed={run.elapsed} /> : null}

          {page === 3 && output !== undefined && review !== undefined ? (
            <>
              <ImportReviewScreen
                document={props.document}
                scope={output.scope}
                result={output.result}
                review={review}
                locale={locale}
                {...(focusRequest !== undefined ? { focusRequest } : {})}
                onChange={run.setReview}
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
      {run.reportOpen && report !== undefined ? (
        <ImportErrorReportDialog
          locale={locale}
          message={report.message}
          code={report.code}
          diagnostics={report.diagnostics}
          onClose={() => {
            run.closeReport();
            requestAnimationFrame(() => analyzeButton.current?.focus());
          }}
        />
      ) : null}
    </DialogPortal>
  );
}

export { acquisitionWrapper } from "./useImportAnalysis";
export { describeImportSource } from "./IntelligentImportPages";

export default IntelligentImportDialog;
