// A hidden page ("#entities", optional "?locale=xx") that opens every entity
// dialog over a small sample document, for visual and browser checks. It
// keeps the document in local state with an undo stack, the way the
// workspace does, and lists what each save stored.

import { StrictMode, useCallback, useRef, useState } from "react";
import { createRoot } from "react-dom/client";
import {
  createCashInvestmentAsset,
  createCryptoAsset,
  createDepositary,
  createOtherAsset,
  createOwner,
  createPersonalLoan,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
  equalOwnershipShares,
} from "../document/factories";
import type { VoreviDocument } from "../document/types";
import { isSupportedLocale, type Locale } from "../i18n/locales";
import { EntityDialogHost, type EntityDialogRequest } from "./EntityDialogHost";
import "../showcase/showcase.css";
import { loadLocaleCatalog } from "../i18n/messages";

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
  const mortgage = {
    ...createRealEstateLoan("EUR"),
    id: "loan-mortgage",
    supportId: "sup-home",
    name: "Mortgage",
    initialPrincipal: 180000,
    startDate: "2022-03-01",
    durationMonths: 240,
    annualRate: 2.1,
    associatedAssets: [{ family: "real_estate" as const, id: flat.id }],
  };
  return {
    ...base,
    primaryCurrency: "EUR",
    exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0.9, updatedAt: "2026-12-01T00:00:00.000Z" } },
    owners: [paula, marc],
    primaryOwnerId: paula.id,
    depositaries: [bank],
    supports,
    realEstateAssets: [flat],
    scpiAssets: [{ ...createScpiAsset(), id: "asset-scpi", supportId: "sup-london", name: "Corum Origin", code: "CORUM", currency: "EUR", shareCount: 10, resaleValuePerShare: 1004 }],
    securitiesAssets: [{ ...createSecuritiesAsset(), id: "asset-air", supportId: "sup-london", name: "Airbus", symbol: "AIR.PA", currency: "EUR", quantity: 10, currentValue: 150, riskIndicator: 5 }],
    cryptoAssets: [{ ...createCryptoAsset(), id: "asset-btc", name: "Bitcoin", code: "bitcoin", symbol: "BTC", currency: "EUR", quantity: 0.5, currentValue: 60000 }],
    preciousMetalAssets: [{ ...createPreciousMetalAsset(), id: "asset-gold", name: "Napoléon 20 F", format: "coin" as const, weight: 6.45, purity: 900, quantity: 4, currency: "EUR" }],
    savingsAccountAssets: [{ ...createSavingsAccountAsset(), id: "asset-livret", supportId: "sup-home", name: "Livret A", currency: "EUR", balance: 12000, interestRate: 3 }],
    cashInvestmentAssets: [{ ...createCashInvestmentAsset(), id: "asset-cash", name: "Broker cash", currency: "USD", balance: 2500 }],
    otherAssets: [{ ...createOtherAsset(), id: "asset-watch", name: "Watch", assetType: "watch" as const, currency: "EUR", quantity: 1, currentValue: 8000 }],
    realEstateLoanLiabilities: [mortgage],
    personalLoanLiabilities: [{ ...createPersonalLoan("EUR"), id: "loan-car", name: "Car loan", initialPrincipal: 15000, startDate: "2025-06-01", durationMonths: 48, annualRate: 4.5 }],
  };
}

export const openers: readonly { label: string; request: EntityDialogRequest }[] = [
  { label: "New real estate", request: { kind: "asset", family: "real_estate", supportId: "sup-london" } },
  { label: "Edit real estate", request: { kind: "asset", family: "real_estate", id: "asset-flat" } },
  { label: "Edit SCPI", request: { kind: "asset", family: "scpi", id: "asset-scpi" } },
  { label: "New securities", request: { kind: "asset", family: "securities" } },
  { label: "Edit securities", request: { kind: "asset", family: "securities", id: "asset-air" } },
  { label: "Edit crypto", request: { kind: "asset", family: "crypto", id: "asset-btc" } },
  { label: "Edit precious metal", request: { kind: "asset", family: "precious_metals", id: "asset-gold" } },
  { label: "Edit savings", request: { kind: "asset", family: "savings", id: "asset-livret" } },
  { label: "Edit cash investment", request: { kind: "asset", family: "cash_investments", id: "asset-cash" } },
  { label: "Edit other asset", request: { kind: "asset", family: "other_assets", id: "asset-watch" } },
  { label: "Edit mortgage", request: { kind: "liability", family: "real_estate_loans", id: "loan-mortgage" } },
  { label: "New personal loan", request: { kind: "liability", family: "personal_loans" } },
  { label: "New support", request: { kind: "support", depositaryId: "dep-bank" } },
  { label: "Edit support", request: { kind: "support", id: "sup-home" } },
  { label: "Edit depositary", request: { kind: "depositary", id: "dep-bank" } },
  { label: "Delete depositary", request: { kind: "deleteContainer", container: "depositary", id: "dep-bank" } },
  { label: "Delete flat", request: { kind: "delete", family: "real_estate", id: "asset-flat" } },
  { label: "Portfolio properties", request: { kind: "properties" } },
  { label: "Missing rate", request: { kind: "properties", tab: "exchange_rates", highlightedPairs: [{ from: "EUR", to: "USD" }] } },
  { label: "Deposit", request: { kind: "operation", operation: "deposit", initialSelection: { family: "savings", assetId: "asset-livret" } } },
  { label: "Withdrawal", request: { kind: "operation", operation: "withdrawal" } },
  { label: "Transfer", request: { kind: "operation", operation: "transfer", initialSelection: { family: "savings", assetId: "asset-livret" } } },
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
            supports: document.supports.map((support) => ({ id: support.id, name: support.name, currency: support.currency, depositaryId: support.depositaryId, ownerships: support.ownerships })),
            depositaries: document.depositaries.map((depositary) => ({ id: depositary.id, name: depositary.name })),
            name: document.name,
            owners: document.owners.map((owner) => owner.name),
            primaryOwnerId: document.primaryOwnerId,
            exchangeRates: document.exchangeRates,
            personalLoanAssociations: document.personalLoanLiabilities.map((loan) => loan.associatedAssets),
            realEstateAssets: document.realEstateAssets,
            securitiesAssets: document.securitiesAssets,
            cryptoAssets: document.cryptoAssets,
            savingsAccountAssets: document.savingsAccountAssets.map((asset) => ({ id: asset.id, balance: asset.balance })),
            personalLoanLiabilities: document.personalLoanLiabilities.map((loan) => ({ id: loan.id, name: loan.name, paymentAmount: loan.paymentAmount })),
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
        onContainerSaved={(kind, id, isNew) => append(`saved ${kind} ${id} ${isNew ? "new" : "edited"}`)}
        onRequireExchangeRatePair={(pair) => append(`rate ${pair.from} ${pair.to}`)}
      />
    </main>
  );
}

export async function mountEntitiesShowcase(container: HTMLElement | null): Promise<void> {
  if (container === null) return;
  const locale = showcaseLocale();
  await loadLocaleCatalog(locale);
  window.document.documentElement.lang = locale;
  window.document.title = "Nestkeep entity dialogs";
  createRoot(container).render(
    <StrictMode>
      <EntitiesShowcase locale={locale} />
    </StrictMode>,
  );
}
