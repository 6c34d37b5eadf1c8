// The licence notices dialog, opened from the about dialog on the nested
// layer: the application's catalogue and the installed model packs' notices,
// searched (accents ignored) and filtered, with each component's details and
// its licence texts, loaded one at a time.

import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type RefObject } from "react";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { useDialogFocusTrap } from "../dialogs/focusTrap";
import { AlertTriangle, CheckMark, CrossMark, FileText, HardDrive } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import {
  filterLicenseComponents,
  licenseSourceUrl,
  loadAiLicenseNotices,
  loadLicenseCatalog,
  loadLicenseDocumentText,
  type LicenseComponent,
  type LicenseDocument,
  type LicenseFilter,
} from "./licenses";
import { fillMessage } from "../i18n/plural";
import { thirdPartyNoticeTexts } from "./thirdPartyNoticeTexts";
import "./applicationDialogs.css";

export interface ThirdPartyLicensesDialogProps {
  readonly locale: Locale;
  readonly onClose: () => void;
}

const iconArtworkId = "resource:office-icons";
const filters: readonly LicenseFilter[] = ["all", "application", "resource", "ai"];

type CatalogStatus = "loading" | "ready" | "error";

interface LicenseCatalogState {
  readonly components: readonly LicenseComponent[];
  readonly status: CatalogStatus;
  readonly aiFailed: boolean;
  readonly offline: boolean;
}

/** The application's catalogue and the installed packs' notices, loaded on opening and on every reload; a late answer is dropped. */
function useLicenseCatalog(reload: number): LicenseCatalogState {
  const [state, setState] = useState<LicenseCatalogState>({ components: [], status: "loading", aiFailed: false, offline: false });
  useEffect(() => {
    let current = true;
    setState((previous) => ({ ...previous, status: "loading", aiFailed: false }));
    void Promise.allSettled([loadLicenseCatalog(), loadAiLicenseNotices()]).then(([catalog, ai]) => {
      if (!current) return;
      if (catalog.status === "rejected") {
        setState((previous) => ({ ...previous, offline: false, status: "error" }));
        return;
      }
      setState({
        components: [...catalog.value.components, ...(ai.status === "fulfilled" ? ai.value : [])],
        status: "ready",
        aiFailed: ai.status === "rejected",
        offline: catalog.value.target !== "web-demo",
      });
    });
    return () => {
      current = false;
    };
  }, [reload]);
  return state;
}

/** The shown licence document's text (undefined while it loads); the reader scrolls back to its top for each document. */
function useLicenseText(shownDocument: LicenseDocument | undefined, reload: number, readerRef: RefObject<HTMLDivElement | null>) {
  const [text, setText] = useState<string | undefined>(undefined);
  const [textFailed, setTextFailed] = useState(false);
  useEffect(() => {
    setText(undefined);
    setTextFailed(false);
    readerRef.current?.scrollTo?.({ top: 0 });
    if (shownDocument === undefined) return undefined;
    let current = true;
    loadLicenseDocumentText(shownDocument).then(
      (loaded) => current && setText(loaded),
      () => current && setTextFailed(true),
    );
    return () => {
      current = false;
    };
  }, [shownDocument, reload, readerRef]);
  return { text, textFailed };
}

/** The index a navigation key moves to in a list of `length` entries from `current`, or undefined for another key. */
function keyedMove(key: string, current: number, length: number, previous: string, next: string): number | undefined {
  const moves: Record<string, number> = { [previous]: current - 1, [next]: current + 1, Home: 0, End: length - 1 };
  return key in moves ? moves[key] : undefined;
}

type NoticeTexts = (typeof thirdPartyNoticeTexts)[Locale];

/** The filtered components: a drop-down in narrow layouts, a list moved through with the arrow keys otherwise. */
function ComponentList({ texts, filtered, shown, onSelect }: {
  readonly texts: NoticeTexts;
  readonly filtered: readonly LicenseComponent[];
  readonly shown: LicenseComponent;
  readonly onSelect: (index: number, focus: boolean) => void;
}) {
  const shownIndex = filtered.indexOf(shown);
  const onListKey = (event: KeyboardEvent) => {
    const move = keyedMove(event.key, shownIndex, filtered.length, "ArrowUp", "ArrowDown");
    if (move === undefined) return;
    event.preventDefault();
    onSelect(move, true);
  };
  return (
    <>
      <select className="third-party-select" aria-label={texts.component} value={shown.id} onChange={(event) => onSelect(filtered.findIndex((component) => component.id === event.target.value), false)}>
        {filtered.map((component) => (
          <option key={component.id} value={component.id}>
            {[component.name, component.version, component.license].join(" · ")}
          </option>
        ))}
      </select>
      <nav className="third-party-list" aria-label={texts.component} onKeyDown={onListKey}>
        {filtered.map((component, index) => (
          <button
            key={component.id}
            type="button"
            id={`third-party-component-${index}`}
            aria-current={component === shown ? "true" : undefined}
            tabIndex={component === shown ? 0 : -1}
            onClick={() => onSelect(index, false)}
          >
            <FileText size={16} />
            <span>
              <strong>{component.name}</strong>
              <small>{`${component.version} · ${component.license}`}</small>
            </span>
          </button>
        ))}
      </nav>
    </>
  );
}

/** The shown component's licence documents as tabs, and the chosen one's text. */
function LicenseDocuments({ texts, documents, shownDocument, text, textFailed, onChoose, onRetry }: {
  readonly texts: NoticeTexts;
  readonly documents: readonly LicenseDocument[];
  readonly shownDocument: LicenseDocument | undefined;
  readonly text: string | undefined;
  readonly textFailed: boolean;
  readonly onChoose: (index: number) => void;
  readonly onRetry: () => void;
}) {
  if (documents.length === 0) return <p className="third-party-warning">{texts.missing}</p>;
  const current = documents.indexOf(shownDocument!);
  const chooseTab = (index: number) => {
    const next = (index + documents.length) % documents.length;
    onChoose(next);
    requestAnimationFrame(() => document.getElementById(`third-party-tab-${next}`)?.focus());
  };
  const onTabKey = (event: KeyboardEvent) => {
    const move = keyedMove(event.key, current, documents.length, "ArrowLeft", "ArrowRight");
    if (move === undefined) return;
    event.preventDefault();
    chooseTab(move);
  };
  return (
    <>
      <div className="third-party-tabs" role="tablist" aria-label={texts.notices} onKeyDown={onTabKey}>
        {documents.map((entry, index) => (
          <button
            key={`${entry.name}-${index}`}
            type="button"
            role="tab"
            id={`third-party-tab-${index}`}
            aria-controls="third-party-license-text"
            aria-selected={entry === shownDocument}
            tabIndex={entry === shownDocument ? 0 : -1}
            onClick={() => onChoose(index)}
          >
            {entry.name}
          </button>
        ))}
      </div>
      <div id="third-party-license-text" role="tabpanel" aria-labelledby={`third-party-tab-${current}`}>
        {shownDocument?.integrity === "unverified" ? <p className="third-party-warning">{texts.unverified}</p> : null}
        {textFailed ? (
          <p className="third-party-warning">
            {shownDocument?.integrity === "invalid" ? texts.invalid : texts.error}
            <button type="button" onClick={onRetry}>
              {texts.retry}
            </button>
          </p>
        ) : (
          <pre className="third-party-text" aria-label={texts.original}>
            {text ?? texts.loading}
          </pre>
        )}
      </div>
    </>
  );
}

/** The shown component's details: version, description, project, provenance and its source archives. */
function ComponentDetails({ texts, shown }: { readonly texts: NoticeTexts; readonly shown: LicenseComponent }) {
  const description = shown.id === iconArtworkId ? texts.adaptedIcons : shown.description;
  return (
    <>
      <h3>
        <span id="third-party-component-name">{shown.name}</span>
        <span className="third-party-badge">{shown.kind === "ai" ? `${texts.modelLicense}: ${shown.license}` : shown.license}</span>
      </h3>
      <p>{shown.version}</p>
      {description ? <p>{description}</p> : null}
      {shown.project ? <p>{`${texts.project} ${shown.project}`}</p> : null}
      <details>
        <summary>{texts.provenance}</summary>
        <p>{shown.provenance}</p>
        <p>{shown.expression}</p>
        {shown.modifications ? <p>{`${texts.modified}: ${shown.modifications}`}</p> : null}
      </details>
      {shown.sources && shown.sources.length > 0 ? (
        <>
          <h4>{texts.source}</h4>
          <ul>
            {shown.sources.map((source) => (
              <li key={source.name}>
                <a href={licenseSourceUrl(source.name)} download>
                  {source.name.replace(/^sources\//, "")}
                </a>
              </li>
            ))}
          </ul>
        </>
      ) : null}
    </>
  );
}

/** A line with a warning and its Retry button. */
function RetryWarning({ texts, message, alert, onRetry }: { readonly texts: NoticeTexts; readonly message: string; readonly alert?: boolean; readonly onRetry: () => void }) {
  const content = (
    <>
      {alert ? <AlertTriangle size={18} /> : null}
      {message}
      <button type="button" onClick={onRetry}>
        {texts.retry}
      </button>
    </>
  );
  return alert ? <div role="alert" className="third-party-warning">{content}</div> : <p className="third-party-warning">{content}</p>;
}

/** The search field, the kind filter and the count of the components shown. */
function LicenseControls({ texts, locale, status, search, filter, count, onSearch, onFilter }: {
  readonly texts: NoticeTexts;
  readonly locale: Locale;
  readonly status: CatalogStatus;
  readonly search: string;
  readonly filter: LicenseFilter;
  readonly count: number;
  readonly onSearch: (search: string) => void;
  readonly onFilter: (filter: LicenseFilter) => void;
}) {
  return (
    <div className="third-party-controls">
      <p>{texts.subtitle}</p>
      <input autoFocus type="search" placeholder={texts.search} aria-label={texts.search} value={search} onChange={(event) => onSearch(event.target.value)} />
      <select aria-label={texts.filter} value={filter} onChange={(event) => onFilter(event.target.value as LicenseFilter)}>
        {filters.map((value) => (
          <option key={value} value={value}>
            {texts[value]}
          </option>
        ))}
      </select>
      <span className="third-party-status" role="status">
        {status === "loading" ? texts.loading : fillMessage(locale, texts.components, { count })}
      </span>
    </div>
  );
}

export function ThirdPartyLicensesDialog({ locale, onClose }: ThirdPartyLicensesDialogProps) {
  const texts = thirdPartyNoticeTexts[locale];
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<LicenseFilter>("all");
  const [selectedId, setSelectedId] = useState(iconArtworkId);
  const [documentIndex, setDocumentIndex] = useState(0);
  const [reload, setReload] = useState(0);
  const sectionRef = useRef<HTMLElement>(null);
  const readerRef = useRef<HTMLDivElement>(null);
  useDialogFocusTrap(sectionRef);
  useDialogKeyboardShortcuts({ onCancel: onClose });
  const { components, status, aiFailed, offline } = useLicenseCatalog(reload);

  const filtered = useMemo(() => filterLicenseComponents(components, search, filter), [components, search, filter]);
  const shown = filtered.find((component) => component.id === selectedId) ?? filtered[0];
  const shownIndex = shown ? filtered.indexOf(shown) : -1;
  const documents = shown?.documents ?? [];
  const shownDocument = documents[documentIndex] ?? documents[0];
  const { text, textFailed } = useLicenseText(shownDocument, reload, readerRef);

  // Scroll the shown entry into view.
  useEffect(() => {
    if (shownIndex >= 0) document.getElementById(`third-party-component-${shownIndex}`)?.scrollIntoView?.({ block: "nearest" });
  }, [shown?.id, shownIndex]);

  const choose = (index: number, focus: boolean) => {
    const next = filtered[(index + filtered.length) % filtered.length];
    if (next === undefined) return;
    setSelectedId(next.id);
    setDocumentIndex(0);
    if (focus) requestAnimationFrame(() => document.getElementById(`third-party-component-${filtered.indexOf(next)}`)?.focus());
  };
  const retry = () => setReload((value) => value + 1);

  let body;
  if (status === "error") {
    body = <RetryWarning texts={texts} message={texts.error} alert onRetry={retry} />;
  } else if (status === "loading") {
    body = <p>{texts.loading}</p>;
  } else if (shown === undefined) {
    body = <p>{filter === "ai" && search.trim() === "" && !aiFailed ? texts.noModels : texts.empty}</p>;
  } else {
    body = (
      <div className="third-party-columns">
        <ComponentList texts={texts} filtered={filtered} shown={shown} onSelect={choose} />
        <div ref={readerRef} className="third-party-reader" tabIndex={0} aria-labelledby="third-party-component-name">
          <ComponentDetails texts={texts} shown={shown} />
          <LicenseDocuments texts={texts} documents={documents} shownDocument={shownDocument} text={text} textFailed={textFailed} onChoose={setDocumentIndex} onRetry={retry} />
        </div>
      </div>
    );
  }

  return (
    <DialogPortal layer="nested">
      <section ref={sectionRef} role="dialog" aria-modal="true" aria-labelledby="third-party-title" tabIndex={-1} className="asset-dialog third-party-dialog">
        <header className="dialog-header">
          <h2 id="third-party-title">
            <FileText size={22} />
            {texts.title}
          </h2>
          <button type="button" className="dialog-close-button" aria-label={texts.close} title={texts.close} onClick={onClose}>
            <CrossMark size={20} />
          </button>
        </header>
        <div className="dialog-body">
          <LicenseControls
            texts={texts}
            locale={locale}
            status={status}
            search={search}
            filter={filter}
            count={filtered.length}
            onSearch={(value) => {
              setSearch(value);
              setDocumentIndex(0);
            }}
            onFilter={(value) => {
              setFilter(value);
              setDocumentIndex(0);
            }}
          />
          {aiFailed ? <RetryWarning texts={texts} message={texts.aiError} onRetry={retry} /> : null}
          {body}
        </div>
        <footer className="dialog-footer">
          <span className="third-party-offline">
            <HardDrive size={18} />
            {offline ? texts.offline : texts.included}
          </span>
          <button type="button" className="primary-action" onClick={onClose}>
            <CheckMark size={18} />
            {texts.close}
          </button>
        </footer>
      </section>
    </DialogPortal>
  );
}
