// The licence notices dialog, opened from the about dialog on the nested
// layer: the application's catalogue and the installed model packs' notices,
// searched (accents ignored) and filtered, with each component's details and
// its licence texts, loaded one at a time.

import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { useDialogFocusTrap } from "../dialogs/focusTrap";
import { AlertTriangle, CheckMark, CrossMark, FileText, HardDrive } from "../dialogs/icons";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import {
  filterLicenseComponents,
  licenseSourceUrl,
  loadAiLicenseNotices,
  loadLicenseCatalog,
  loadLicenseDocumentText,
  type LicenseComponent,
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

export function ThirdPartyLicensesDialog({ locale, onClose }: ThirdPartyLicensesDialogProps) {
  const texts = thirdPartyNoticeTexts[locale];
  const [components, setComponents] = useState<readonly LicenseComponent[]>([]);
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<LicenseFilter>("all");
  const [selectedId, setSelectedId] = useState(iconArtworkId);
  const [documentIndex, setDocumentIndex] = useState(0);
  const [text, setText] = useState<string | undefined>(undefined);
  const [status, setStatus] = useState<"loading" | "ready" | "error">("loading");
  const [aiFailed, setAiFailed] = useState(false);
  const [offline, setOffline] = useState(false);
  const [textFailed, setTextFailed] = useState(false);
  const [reload, setReload] = useState(0);
  const sectionRef = useRef<HTMLElement>(null);
  const readerRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  useDialogFocusTrap(sectionRef);
  useDialogKeyboardShortcuts({ onCancel: onClose });

  // Loading, on opening and on every reload; a late answer is dropped.
  useEffect(() => {
    let current = true;
    setStatus("loading");
    setAiFailed(false);
    void Promise.allSettled([loadLicenseCatalog(), loadAiLicenseNotices()]).then(([catalog, ai]) => {
      if (!current) return;
      if (catalog.status === "rejected") {
        setOffline(false);
        setStatus("error");
        return;
      }
      setOffline(catalog.value.target !== "web-demo");
      setComponents([...catalog.value.components, ...(ai.status === "fulfilled" ? ai.value : [])]);
      setAiFailed(ai.status === "rejected");
      setStatus("ready");
    });
    return () => {
      current = false;
    };
  }, [reload]);

  const filtered = useMemo(() => filterLicenseComponents(components, search, filter), [components, search, filter]);
  const shown = filtered.find((component) => component.id === selectedId) ?? filtered[0];
  const shownIndex = shown ? filtered.indexOf(shown) : -1;
  const documents = shown?.documents ?? [];
  const shownDocument = documents[documentIndex] ?? documents[0];

  // Scroll the shown entry into view.
  useEffect(() => {
    if (shownIndex >= 0) document.getElementById(`third-party-component-${shownIndex}`)?.scrollIntoView?.({ block: "nearest" });
  }, [shown?.id, shownIndex]);

  // The shown document's text.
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
  }, [shownDocument, reload]);

  const choose = (index: number, focus = true) => {
    const next = filtered[(index + filtered.length) % filtered.length];
    if (next === undefined) return;
    setSelectedId(next.id);
    setDocumentIndex(0);
    if (focus) requestAnimationFrame(() => document.getElementById(`third-party-component-${filtered.indexOf(next)}`)?.focus());
  };
  const onListKey = (event: KeyboardEvent) => {
    const moves: Record<string, number> = { ArrowUp: shownIndex - 1, ArrowDown: shownIndex + 1, Home: 0, End: filtered.length - 1 };
    if (!(event.key in moves)) return;
    event.preventDefault();
    choose(moves[event.key]!);
  };
  const chooseTab = (index: number) => {
    const next = (index + documents.length) % documents.length;
    setDocumentIndex(next);
    requestAnimationFrame(() => document.getElementById(`third-party-tab-${next}`)?.focus());
  };
  const onTabKey = (event: KeyboardEvent) => {
    const current = documents.indexOf(shownDocument!);
    const moves: Record<string, number> = { ArrowLeft: current - 1, ArrowRight: current + 1, Home: 0, End: documents.length - 1 };
    if (!(event.key in moves)) return;
    event.preventDefault();
    chooseTab(moves[event.key]!);
  };

  const count = new Intl.NumberFormat(toBcp47Locale(locale)).format(filtered.length);
  const retry = () => setReload((value) => value + 1);
  const description = shown?.id === iconArtworkId ? texts.adaptedIcons : shown?.description;

  let body;
  if (status === "error") {
    body = (
      <div role="alert" className="third-party-warning">
        <AlertTriangle size={18} />
        {texts.error}
        <button type="button" onClick={retry}>
          {texts.retry}
        </button>
      </div>
    );
  } else if (status === "loading") {
    body = <p>{texts.loading}</p>;
  } else if (shown === undefined) {
    body = <p>{filter === "ai" && search.trim() === "" && !aiFailed ? texts.noModels : texts.empty}</p>;
  } else {
    body = (
      <div className="third-party-columns">
        <select
          className="third-party-select"
          aria-label={texts.component}
          value={shown.id}
          onChange={(event) => {
            setSelectedId(event.target.value);
            setDocumentIndex(0);
          }}
        >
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
              onClick={() => choose(index, false)}
            >
              <FileText size={16} />
              <span>
                <strong>{component.name}</strong>
                <small>{`${component.version} · ${component.license}`}</small>
              </span>
            </button>
          ))}
        </nav>
        <div ref={readerRef} className="third-party-reader" tabIndex={0} aria-labelledby="third-party-component-name">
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
          {documents.length === 0 ? (
            <p className="third-party-warning">{texts.missing}</p>
          ) : (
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
                    onClick={() => setDocumentIndex(index)}
                  >
                    {entry.name}
                  </button>
                ))}
              </div>
              <div id="third-party-license-text" role="tabpanel" aria-labelledby={`third-party-tab-${documents.indexOf(shownDocument!)}`}>
                {shownDocument?.integrity === "unverified" ? <p className="third-party-warning">{texts.unverified}</p> : null}
                {textFailed ? (
                  <p className="third-party-warning">
                    {shownDocument?.integrity === "invalid" ? texts.invalid : texts.error}
                    <button type="button" onClick={retry}>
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
          )}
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
          <div className="third-party-controls">
            <p>{texts.subtitle}</p>
            <input ref={searchRef} autoFocus type="search" placeholder={texts.search} aria-label={texts.search} value={search} onChange={(event) => {
              setSearch(event.target.value);
              setDocumentIndex(0);
            }} />
            <select aria-label={texts.filter} value={filter} onChange={(event) => {
              setFilter(event.target.value as LicenseFilter);
              setDocumentIndex(0);
            }}>
              {filters.map((value) => (
                <option key={value} value={value}>
                  {texts[value]}
                </option>
              ))}
            </select>
            <span className="third-party-status" role="status">
              {status === "loading" ? texts.loading : fillMessage(locale, texts.components, { count: filtered.length })}
            </span>
          </div>
          {aiFailed ? (
            <p className="third-party-warning">
              {texts.aiError}
              <button type="button" onClick={retry}>
                {texts.retry}
              </button>
            </p>
          ) : null}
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
