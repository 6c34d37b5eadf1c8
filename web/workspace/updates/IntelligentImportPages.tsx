// The pages of the intelligent import dialog: the source with its drop zone,
// remembered matches and additional information; the analysis in progress;
// and the footer of each page.

import type { ReactNode, Ref, RefObject } from "react";
import { uiText } from "../../dialogs/texts";
import { listUpdateItems, normalizeMatchingRules, updatePreferencesFor } from "../../document/schedules";
import type { UpdateTarget, VoreviDocument } from "../../document/types";
import { maximumImportHintCharacters } from "../../imports/importContract";
import { importAcceptList, type ImportSource } from "../../imports/importSource";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { importDialogText } from "./importDialogTexts";
import type { ImportMessage } from "./useImportMessage";
import type { useImportSource } from "./useImportSource";

type SourceReader = ReturnType<typeof useImportSource>;
const textOf = (locale: Locale) => (key: Parameters<typeof importDialogText>[1], values?: Record<string, string | number>) => importDialogText(locale, key, values);

/** "<name> · <MIME type or FORMAT> · <size> kB". */
export function describeImportSource(locale: Parameters<typeof importDialogText>[0], source: ImportSource): string {
  const name = source.name !== "" ? source.name : importDialogText(locale, "pasteImage");
  const kind = source.kind === "image" ? source.image.mimeType : source.format.toUpperCase();
  const size = new Intl.NumberFormat(toBcp47Locale(locale), { style: "unit", unit: "kilobyte", unitDisplay: "short", maximumFractionDigits: 1 }).format(source.bytes / 1000);
  return `${name} · ${kind} · ${size}`;
}

export function elapsedText(seconds: number): string {
  const minutes = Math.floor(seconds / 60);
  return `${String(minutes).padStart(2, "0")}:${String(Math.floor(seconds % 60)).padStart(2, "0")}`;
}

/** The source shown: the picture, or the text read. */
export function SourcePreview({ locale, source }: { locale: Locale; source: ImportSource | undefined }) {
  if (source === undefined) return null;
  return source.kind === "image" ? (
    <img className="import-source-image" alt={describeImportSource(locale, source)} src={`data:${source.image.mimeType};base64,${source.image.dataBase64}`} />
  ) : (
    <pre className="import-source-text" tabIndex={0} aria-label={describeImportSource(locale, source)}>
      {source.text}
    </pre>
  );
}

export interface SourcePageProps {
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly target: UpdateTarget;
  readonly modelLabel: string;
  readonly reader: SourceReader;
  readonly message: ImportMessage | undefined;
  readonly sourceLine: Ref<HTMLParagraphElement>;
  readonly firstSourceButton: RefObject<HTMLButtonElement | null>;
  readonly fileInput: RefObject<HTMLInputElement | null>;
  readonly preview: ReactNode;
  readonly busy: boolean;
  readonly analysing: boolean;
  readonly information: string;
  readonly diagnosticLine: string | undefined;
  readonly onInformation: (text: string) => void;
  readonly onForgetRule: (targetReference: string) => void;
}

export function SourcePage(props: SourcePageProps) {
  const { locale, document, target, modelLabel, reader, message, sourceLine, firstSourceButton, fileInput, preview, busy, analysing, information, diagnosticLine, onForgetRule } = props;
  const text = textOf(locale);
  const { load, pasteButton } = reader;
  return (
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
      <SourceDropZone locale={locale} reader={reader} lineRef={sourceLine} message={message} preview={preview} analysing={analysing} />
      <RememberedRules locale={locale} document={document} target={target} busy={busy} onForget={onForgetRule} />
      <label className="import-information">
        <span>{text("information")}</span>
        <span className="import-hint">{text("informationHint")}</span>
        <textarea
          rows={5}
          maxLength={maximumImportHintCharacters}
          placeholder={text("informationPlaceholder")}
          disabled={analysing}
          value={information}
          onChange={(event) => props.onInformation(event.target.value)}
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
  );
}

/** Where a file is dropped, and what it shows: the reading, the source read, or the invitation. */
function SourceDropZone({ locale, reader, lineRef, message, preview, analysing }: { locale: Locale; reader: SourceReader; lineRef: Ref<HTMLParagraphElement>; message: ImportMessage | undefined; preview: ReactNode; analysing: boolean }) {
  const text = textOf(locale);
  const { dragDepth, setDragDepth, onDrop, reading, source, cancelReading, removeSource } = reader;
  return (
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
      <ImportMessageLine message={message} place="source" lineRef={lineRef} />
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
  );
}

/** The matches remembered from earlier imports of the position, each of which can be forgotten. */
function RememberedRules({ locale, document, target, busy, onForget }: { locale: Locale; document: VoreviDocument; target: UpdateTarget; busy: boolean; onForget: (targetReference: string) => void }) {
  const text = textOf(locale);
  const rules = normalizeMatchingRules(updatePreferencesFor(document, target)?.local_ai?.matchingRules ?? []);
  const positions = new Map(listUpdateItems(document, target, true).map((row) => [row.reference, row.name]));
  if (rules.length === 0) return null;
  return (
    <details className="import-remembered">
      <summary>{`${text("remembered")} (${rules.length})`}</summary>
      <p>{text("rememberedHint")}</p>
      <ul>
        {rules.map((rule) => (
          <li key={rule.targetReference + rule.sourceName}>
            <span>{`${rule.sourceName} → ${positions.get(rule.targetReference) ?? rule.targetReference}`}</span>
            <button type="button" disabled={busy} onClick={() => onForget(rule.targetReference)}>
              {text("forget")}
            </button>
          </li>
        ))}
      </ul>
    </details>
  );
}

export function AnalysisPage({ locale, preview, progress, engineProgress, elapsed }: { locale: Locale; preview: ReactNode; progress: string; engineProgress: ReactNode; elapsed: number }) {
  const text = textOf(locale);
  return (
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
  );
}

/** The message line at one of its two places; empty when the message belongs to the other. */
export function ImportMessageLine({ message, place, lineRef }: { readonly message: ImportMessage | undefined; readonly place: ImportMessage["place"]; readonly lineRef?: React.Ref<HTMLParagraphElement> }) {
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

