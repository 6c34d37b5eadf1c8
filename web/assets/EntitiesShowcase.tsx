// A hidden page ("#entities", optional "?locale=xx") that opens every entity
// dialog over a small sample document, for visual and browser checks. It
// keeps the document in local state with an undo stack, the way the
// workspace does, and lists what each save stored.

import { StrictMode, useCallback, useRef, useState } from "react";
import { createRoot } from "react-dom/client";
import { createDepositary, createOwner, createRealEstateAsset, createSupport, createVoreviDocument, equalOwnershipShares } from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { isSupportedLocale, type Locale } from "../i18n/locales";
import { EntityDialogHost, type EntityDialogRequest } from "./EntityDialogHost";
import "../dialogs/showcase.css";

function showcaseLocale(): Locale {
  const requested = new URLSearchParams(window.location.search).get("locale") ?? "en";
  return isSupportedLocale(requested) ? requested : "en";
}

export function sampleDocument(locale: Locale): VoreviDocument {
  const base = createVoreviDocument(locale);
  const paula = { ...createOwner("Paula Martin"), id: "owner-paula" };
  const marc = { ...createOwner("Marc Martin"), id: "owner-marc" };
  const bank = { ...createDepositary(), id: "dep-bank", name: "Banque Alpine", address: "1 Quai du Rhône, Genève", countryCode: "CH" };
  const supports = [
    { ...createSupport("EUR"), id: "sup-home", name: "Home", nature: "direct_real_estate" as const, ownerships: equalOwnershipShares([paula.id, marc.id]) },
    { ...createSupport("GBP"), id: "sup-london", name: "London account", nature: "bank_account" as const, depositaryId: bank.id },
  ];
  const flat = {
    ...createRealEstateAsset(),
    id: "asset-flat",
    supportId: "sup-home",
    name: "Flat in Lyon",
    currency: "EUR",
    currentValue: 240000,
    purchasePrice: 210000,
    rentalIncome: 900,
  };
  return {
    ...base,
    primaryCurrency: "EUR",
    owners: [paula, marc],
    primaryOwnerId: paula.id,
    depositaries: [bank],
    supports,
    realEstateAssets: [flat],
  };
}

const openers: readonly { label: string; request: EntityDialogRequest }[] = [
  { label: "New real estate", request: { kind: "asset", family: "real_estate", supportId: "sup-london" } },
  { label: "Edit real estate", request: { kind: "asset", family: "real_estate", id: "asset-flat" } },
];

function EntitiesShowcase({ locale }: { locale: Locale }) {
  const [document, setDocument] = useState<VoreviDocument>(() => sampleDocument(locale));
  const undoStack = useRef<VoreviDocument[]>([]);
  const latest = useRef(document);
  const [request, setRequest] = useState<EntityDialogRequest | null>(null);
  const [log, setLog] = useState<string[]>([]);

  const updateDocument = useCallback((updater: (document: VoreviDocument) => VoreviDocument, undoable: boolean) => {
    const previous = latest.current;
    const next = updater(previous);
    if (next === previous) return;
    if (undoable) undoStack.current.push(previous);
    latest.current = next;
    setDocument(next);
  }, []);

  const undo = () => {
    const previous = undoStack.current.pop();
    if (previous === undefined) return;
    latest.current = previous;
    setDocument(previous);
  };

  const append = (line: string) => setLog((lines) => [...lines, line]);

  return (
    <main className="showcase">
      <h1>Entity dialogs</h1>
      <div className="showcase-variant-row">
        {openers.map((opener) => (
          <button key={opener.label} type="button" onClick={() => setRequest(opener.request)}>
            {opener.label}
          </button>
        ))}
        <button type="button" onClick={undo}>
          Undo
        </button>
      </div>
      <h2>Document</h2>
      <pre data-testid="document-json" className="showcase-log">
        {JSON.stringify(
          {
            supports: document.supports.map((support) => ({ id: support.id, name: support.name, currency: support.currency })),
            realEstateAssets: document.realEstateAssets,
          },
          null,
          1,
        )}
      </pre>
      <ul data-testid="event-log">
        {log.map((line, index) => (
          <li key={index}>{line}</li>
        ))}
      </ul>
      <EntityDialogHost
        document={document}
        locale={locale}
        request={request}
        updateDocument={updateDocument}
        onClose={() => setRequest(null)}
        onRevealItem={(family, id) => append(`reveal ${family} ${id}`)}
        onDeleteItem={(family, id) => append(`delete ${family} ${id}`)}
        onCreateSupport={() => append("create support")}
      />
    </main>
  );
}

export function mountEntitiesShowcase(container: HTMLElement | null): void {
  if (container === null) return;
  const locale = showcaseLocale();
  window.document.documentElement.lang = locale;
  window.document.title = "Nestkeep entity dialogs";
  createRoot(container).render(
    <StrictMode>
      <EntitiesShowcase locale={locale} />
    </StrictMode>,
  );
}
