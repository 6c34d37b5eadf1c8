// Opens the entity dialogs for the workspace and applies what they hand back:
// the save rules of each family, support creation from inside a dialog, and
// one undoable document change per save. The workspace gives the open
// document, its `updateDocument` and the request to show.

import { useEffect, useState, type Dispatch, type ReactNode, type SetStateAction } from "react";
import { recordBalanceOperation, transferBalance, type BalanceFamily } from "../document/balance";
import { familyCollections, isLiabilityFamily } from "../document/constants";
import { ownersAffectedByElementRemoval, ownersAffectedBySupportRemoval } from "../document/historyRemoval";
import {
  assetFactories,
  createPersonalLoan,
  createRealEstateLoan,
  createSupport,
  createDepositary,
} from "../document/factories";
import type {
  AnyAsset,
  AssetFamily,
  CashInvestmentAsset,
  CryptoAsset,
  Family,
  LiabilityFamily,
  Loan,
  OtherAsset,
  PreciousMetalAsset,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  Support,
  Depositary,
  VoreviDocument,
} from "../document/types";
import { supportCurrencyFor } from "../dialogs/supportCurrency";
import type { Locale } from "../i18n/locales";
import { CashInvestmentDialog, SavingsAccountDialog } from "./AccountAssetDialogs";
import { AssetDialog } from "./AssetDialog";
import { AssetOperationDialog, type AssetOperation, type OperationKind } from "./AssetOperationDialog";
import { loanAssetOptions } from "./associatedAssetOptions";
import { RealEstateLoanDialog } from "./RealEstateLoanDialog";
import { AssetDeleteDialog, ContainerDeleteDialog } from "./DeleteDialogs";
import { countItemsOnSupports, deleteMessageKey, removeContainers, removePortfolioItem } from "./deletion";
import { DepositaryDialog } from "./OrganisationDialogs";
import { SupportDialog } from "./SupportDialog";
import { PortfolioPropertiesDialog, type EncryptionMode, type PropertiesTab } from "./PortfolioPropertiesDialog";
import { applyPortfolioProperties } from "./portfolioProperties";
import { resetHighestPassiveIncomeRecord, resetHighestVoreviRecord, restartVoreviHistory } from "../document/journalDocument";
import { todayIsoDate } from "../document/dates";
import { CryptoDialog } from "./CryptoDialog";
import { OtherAssetDialog } from "./OtherAssetDialog";
import { PreciousMetalDialog } from "./PreciousMetalDialog";
import { ScpiDialog } from "./ScpiDialog";
import { SecuritiesDialog } from "./SecuritiesDialog";
import { cleanAssetForSave, storeAsset, storeLoan, upsertById } from "./saveRules";
import { t } from "./texts";

/** Changes the open document: the updater gets the latest document and returns the next one (the same object for no change). */
export type UpdateDocument = (updater: (document: VoreviDocument) => VoreviDocument, undoable: boolean) => void;

export type EntityDialogRequest =
  | {
      readonly kind: "asset";
      readonly family: AssetFamily;
      readonly id?: string;
      readonly supportId?: string;
      /** A savings account opened from the budget page keeps its type. */
      readonly lockAccountType?: boolean;
    }
  | { readonly kind: "liability"; readonly family: LiabilityFamily; readonly id?: string; readonly supportId?: string }
  | {
      readonly kind: "operation";
      readonly operation: OperationKind;
      readonly initialSelection?: { readonly family: BalanceFamily; readonly assetId: string };
    }
  | { readonly kind: "support"; readonly id?: string; readonly depositaryId?: string }
  | { readonly kind: "depositary"; readonly id?: string }
  | { readonly kind: "delete"; readonly family: Family; readonly id: string }
  | { readonly kind: "deleteContainer"; readonly container: "support" | "depositary"; readonly id: string }
  | { readonly kind: "properties"; readonly tab?: PropertiesTab; readonly highlightedPairs?: readonly { from: string; to: string }[] };

export interface EntityDialogHostProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly request: EntityDialogRequest | null;
  readonly updateDocument: UpdateDocument;
  readonly onClose: () => void;
  /** After a creation: show the new item on the portfolio page. */
  readonly onRevealItem?: (family: Family, id: string) => void;
  /** A support or depositary opened by the request itself (not from inside another dialog) was saved. */
  readonly onContainerSaved?: (kind: "support" | "depositary", id: string, isNew: boolean) => void;
  /** A deposit, withdrawal or transfer lacks this exchange rate: the workspace asks the user for it. */
  readonly onRequireExchangeRatePair?: (pair: { from: string; to: string }) => void;
  /** The open file, for the encryption tab of the portfolio properties. */
  readonly currentFile?: { readonly path: string; readonly name: string; readonly encrypted: boolean } | null;
  /** An encryption button of the portfolio properties: the workspace opens the file encryption dialog. */
  readonly onEncryptionAction?: (mode: EncryptionMode) => void;
  /** The current time, for the stamps; injected by tests. */
  readonly now?: () => string;
  /** Deleting a savings account that carries a budget: the workspace's own dialog (it decides the budget's fate). */
  readonly renderBudgetedAccountDeletion?: (accountId: string, done: () => void) => ReactNode;
}

/** The record a request opens: the stored item, or a new one on the request's support in that support's currency. */
export function draftForRequest(
  document: VoreviDocument,
  request: Extract<EntityDialogRequest, { kind: "asset" | "liability" }>,
): { record: AnyAsset | Loan; isNew: boolean } {
  const collection = document[familyCollections[request.family]] as readonly (AnyAsset | Loan)[];
  const stored = request.id !== undefined ? collection.find((item) => item.id === request.id) : undefined;
  if (stored !== undefined) return { record: stored, isNew: false };
  const supportId = request.supportId ?? "";
  const currency = supportCurrencyFor(supportId, document.supports, document.primaryCurrency);
  if (request.kind === "asset") return { record: { ...assetFactories[request.family](), supportId, currency }, isNew: true };
  const loan = request.family === "personal_loans" ? createPersonalLoan(currency) : createRealEstateLoan(currency);
  return { record: { ...loan, supportId }, isNew: true };
}

/** Quick creation of a support from a dialog: the name trimmed (empty: the default name), in the dialog's currency. */
export function quickCreatedSupport(name: string, currency: string, locale: Locale, now: string): Support {
  return cleanSupportForSave({ ...createSupport(currency), name }, locale, now);
}

/** A saved support: name trimmed, an empty name replaced by the default name, stamped now. */
export function cleanSupportForSave(support: Support, locale: Locale, now: string): Support {
  const name = support.name.trim();
  return { ...support, name: name === "" ? t(locale, "accounts.defaultName") : name, updatedAt: now };
}

/** A saved depositary: the same with the depositaries' default name. */
export function cleanDepositaryForSave(depositary: Depositary, locale: Locale, now: string): Depositary {
  const name = depositary.name.trim();
  return { ...depositary, name: name === "" ? t(locale, "institutions.defaultName") : name, updatedAt: now };
}

/**
 * Applies a balance operation to the document: a transfer through
 * `transferBalance`, a deposit or withdrawal through `recordBalanceOperation`;
 * null when it cannot be applied (the document is then unchanged).
 */
export function applyAssetOperation(document: VoreviDocument, operation: AssetOperation): VoreviDocument | null {
  if ("source" in operation) {
    const result = transferBalance(document, operation);
    return result.ok ? result.document : null;
  }
  return recordBalanceOperation(document, operation);
}

type EditorRequest = Extract<EntityDialogRequest, { kind: "asset" | "liability" }>;

type Overlay =
  | { readonly kind: "support"; readonly support: Support; readonly isNew: boolean; readonly nested: boolean }
  | { readonly kind: "depositary"; readonly depositary: Depositary; readonly isNew: boolean; readonly nested: boolean };

type Deletion =
  | { readonly kind: "item"; readonly family: Family; readonly id: string }
  | { readonly kind: "container"; readonly container: "support" | "depositary"; readonly id: string };

function supportFor(document: VoreviDocument, id: string | undefined, depositaryId?: string): { support: Support; isNew: boolean } {
  const stored = id === undefined ? undefined : document.supports.find((support) => support.id === id);
  if (stored !== undefined) return { support: stored, isNew: false };
  const depositary = document.depositaries.some((entry) => entry.id === depositaryId) ? (depositaryId as string) : "";
  return { support: { ...createSupport(document.primaryCurrency), depositaryId: depositary }, isNew: true };
}

function depositaryFor(document: VoreviDocument, id: string | undefined): { depositary: Depositary; isNew: boolean } {
  const stored = id === undefined ? undefined : document.depositaries.find((depositary) => depositary.id === id);
  return stored !== undefined ? { depositary: stored, isNew: false } : { depositary: createDepositary(), isNew: true };
}

/** What the host shows at once: the item editor, the container dialogs stacked over it, a delete confirmation. */
type ItemEditor = { readonly request: EditorRequest; readonly record: AnyAsset | Loan; readonly isNew: boolean };

/**
 * The dialogs open for the request: a new request opens its dialog once, and
 * later document changes do not reset the drafts.
 */
function useEntityDialogs(document: VoreviDocument, request: EntityDialogRequest | null) {
  const [editor, setEditor] = useState<ItemEditor | null>(null);
  const [selectedSupportId, setSelectedSupportId] = useState("");
  const [overlays, setOverlays] = useState<readonly Overlay[]>([]);
  const [selectedDepositaryId, setSelectedDepositaryId] = useState<string | undefined>(undefined);
  const [deletion, setDeletion] = useState<Deletion | null>(null);

  useEffect(() => {
    setEditor(null);
    setOverlays([]);
    setDeletion(null);
    setSelectedDepositaryId(undefined);
    if (request === null) return;
    if (request.kind === "asset" || request.kind === "liability") {
      const { record, isNew } = draftForRequest(document, request);
      setEditor({ request, record, isNew });
      setSelectedSupportId(record.supportId);
    } else if (request.kind === "support") {
      const { support, isNew } = supportFor(document, request.id, request.depositaryId);
      setOverlays([{ kind: "support", support, isNew, nested: false }]);
    } else if (request.kind === "depositary") {
      const { depositary, isNew } = depositaryFor(document, request.id);
      setOverlays([{ kind: "depositary", depositary, isNew, nested: false }]);
    } else if (request.kind === "delete") {
      setDeletion({ kind: "item", family: request.family, id: request.id });
    } else if (request.kind === "deleteContainer") {
      setDeletion({ kind: "container", container: request.container, id: request.id });
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [request]);

  return { editor, setEditor, selectedSupportId, setSelectedSupportId, overlays, setOverlays, selectedDepositaryId, setSelectedDepositaryId, deletion, setDeletion };
}

/**
 * Shows the dialog of the workspace's request and everything opened from it:
 * a support created from an item dialog, a depositary created from a support
 * dialog, and the delete confirmations. Each save is one undoable change.
 */
export function EntityDialogHost(props: EntityDialogHostProps) {
  const { document, locale, request, updateDocument, onClose, onRevealItem, onContainerSaved, onRequireExchangeRatePair } = props;
  const now = props.now ?? (() => new Date().toISOString());
  const dialogs = useEntityDialogs(document, request);
  const { editor, setEditor, selectedSupportId, setSelectedSupportId, overlays, setOverlays, selectedDepositaryId, setSelectedDepositaryId, deletion, setDeletion } = dialogs;

  if (request === null) return null;
  if (request.kind === "properties") return <PropertiesHost {...props} request={request} />;
  if (request.kind === "operation") {
    return <OperationHost document={document} locale={locale} request={request} updateDocument={updateDocument} onClose={onClose} onRequireExchangeRatePair={onRequireExchangeRatePair} />;
  }

  const finishIfEmpty = (remaining: readonly Overlay[]) => {
    if (editor === null && remaining.length === 0 && deletion === null) onClose();
  };

  const storeSupport = (support: Support, isNew: boolean, nested: boolean) => {
    const cleaned = cleanSupportForSave(support, locale, now());
    updateDocument((latest) => ({ ...latest, supports: upsertById(latest.supports, cleaned) }), true);
    // Every open item dialog takes the saved support.
    if (editor !== null) setSelectedSupportId(cleaned.id);
    if (!nested) onContainerSaved?.("support", cleaned.id, isNew);
  };

  const storeDepositary = (depositary: Depositary, isNew: boolean, nested: boolean) => {
    const cleaned = cleanDepositaryForSave(depositary, locale, now());
    updateDocument((latest) => ({ ...latest, depositaries: upsertById(latest.depositaries, cleaned) }), true);
    setSelectedDepositaryId(cleaned.id);
    if (!nested) onContainerSaved?.("depositary", cleaned.id, isNew);
  };

  return (
    <>
      {editor !== null ? (
        <ItemEditorDialog
          document={document}
          locale={locale}
          editor={editor}
          selectedSupportId={selectedSupportId}
          updateDocument={updateDocument}
          onClose={onClose}
          onRevealItem={onRevealItem}
          now={now}
          onCreateSupport={() => setOverlays((currentOverlays) => [...currentOverlays, { kind: "support", ...supportFor(document, undefined), nested: true }])}
          onQuickCreateSupport={(name, currency) => storeSupport(quickCreatedSupport(name, currency, locale, now()), true, true)}
          onDelete={() => {
            setEditor(null);
            setDeletion({ kind: "item", family: editor.request.family, id: editor.record.id });
          }}
        />
      ) : null}
      <ContainerDialogs
        document={document}
        locale={locale}
        overlays={overlays}
        setOverlays={setOverlays}
        selectedDepositaryId={selectedDepositaryId}
        finishIfEmpty={finishIfEmpty}
        storeSupport={storeSupport}
        storeDepositary={storeDepositary}
        onDelete={setDeletion}
      />
      {deletion !== null ? (
        <DeletionConfirmation
          document={document}
          locale={locale}
          deletion={deletion}
          updateDocument={updateDocument}
          renderBudgetedAccountDeletion={props.renderBudgetedAccountDeletion}
          onDone={() => {
            setDeletion(null);
            onClose();
          }}
        />
      ) : null}
    </>
  );
}

/** The portfolio properties; each of its changes is one undoable change. */
function PropertiesHost(props: EntityDialogHostProps & { request: Extract<EntityDialogRequest, { kind: "properties" }> }) {
  const { document, locale, request, updateDocument, onClose } = props;
  return (
    <PortfolioPropertiesDialog
      document={document}
      currentFile={props.currentFile ?? null}
      canConfigureAutomaticDocumentSave
      usesDocumentBackups
      canManageFileEncryption
      locale={locale}
      initialTab={request.tab}
      highlightedExchangeRatePairs={request.highlightedPairs}
      onCancel={onClose}
      onClearHistory={() => updateDocument((latest) => restartVoreviHistory(latest), true)}
      onResetHistoricalRecord={() => updateDocument((latest) => resetHighestVoreviRecord(latest, todayIsoDate()), true)}
      onResetPassiveIncomeHistoricalRecord={() => updateDocument((latest) => resetHighestPassiveIncomeRecord(latest, todayIsoDate()), true)}
      onEncryptionAction={(mode, draft) => {
        updateDocument((latest) => applyPortfolioProperties(latest, draft, locale), true);
        onClose();
        props.onEncryptionAction?.(mode);
      }}
      onSave={(result) => {
        updateDocument((latest) => applyPortfolioProperties(latest, result, locale), true);
        onClose();
      }}
      now={props.now}
    />
  );
}

/** The dialog of the asset or liability being edited, with the save rules of its family. */
function ItemEditorDialog(props: {
  document: VoreviDocument;
  locale: Locale;
  editor: ItemEditor;
  selectedSupportId: string;
  updateDocument: UpdateDocument;
  onClose: () => void;
  onRevealItem: EntityDialogHostProps["onRevealItem"];
  now: () => string;
  onCreateSupport: () => void;
  onQuickCreateSupport: (name: string, currency: string) => void;
  onDelete: () => void;
}) {
  const { document, locale, editor, selectedSupportId, updateDocument, onClose, onRevealItem, now } = props;
  const rules = () => ({ locale, now: now() });
  const { record, isNew } = editor;
  const current = editor.request;
  const saveAsset = (family: AssetFamily) => (draft: AnyAsset) => {
    const cleaned = cleanAssetForSave(family, draft, rules());
    updateDocument((latest) => storeAsset(latest, family, cleaned), true);
    onClose();
    if (isNew) onRevealItem?.(family, cleaned.id);
  };
  const saveLoan = (draft: Loan) => {
    updateDocument((latest) => storeLoan(latest, draft, rules()), true);
    onClose();
    if (isNew) onRevealItem?.(draft.family, draft.id);
  };
  const common = {
    isNew,
    locale,
    accounts: document.supports,
    selectedSupportId,
    onCreateSupport: props.onCreateSupport,
    onQuickCreateSupport: props.onQuickCreateSupport,
    onCancel: onClose,
    onDelete: props.onDelete,
  };
  if (current.kind === "asset") {
    const onSave = saveAsset(current.family) as (asset: any) => void; // eslint-disable-line @typescript-eslint/no-explicit-any
    switch (current.family) {
      case "real_estate":
        return <AssetDialog {...common} asset={record as RealEstateAsset} document={document} onSave={onSave} />;
      case "scpi":
        return <ScpiDialog {...common} asset={record as ScpiAsset} document={document} onSave={onSave} />;
      case "securities":
        return <SecuritiesDialog {...common} asset={record as SecuritiesAsset} document={document} onSave={onSave} />;
      case "crypto":
        return <CryptoDialog {...common} asset={record as CryptoAsset} document={document} onSave={onSave} />;
      case "precious_metals":
        return <PreciousMetalDialog {...common} asset={record as PreciousMetalAsset} depositaries={document.depositaries} primaryCurrency={document.primaryCurrency} onSave={onSave} />;
      case "savings":
        return <SavingsAccountDialog {...common} asset={record as SavingsAccountAsset} document={document} lockAccountType={current.lockAccountType} onSave={onSave} />;
      case "cash_investments":
        return <CashInvestmentDialog {...common} asset={record as CashInvestmentAsset} document={document} onSave={onSave} />;
      case "other_assets":
        return <OtherAssetDialog {...common} asset={record as OtherAsset} document={document} onSave={onSave} />;
    }
  }
  return (
    <RealEstateLoanDialog
      {...common}
      liability={record as Loan}
      primaryCurrency={document.primaryCurrency}
      exchangeRates={document.exchangeRates}
      depositaries={document.depositaries}
      associatedAssetOptions={loanAssetOptions(document, locale, current.family as LiabilityFamily)}
      onSave={saveLoan}
    />
  );
}

/** The support and depositary dialogs stacked over the editor, the last one on top. */
function ContainerDialogs(props: {
  document: VoreviDocument;
  locale: Locale;
  overlays: readonly Overlay[];
  setOverlays: Dispatch<SetStateAction<readonly Overlay[]>>;
  selectedDepositaryId: string | undefined;
  finishIfEmpty: (remaining: readonly Overlay[]) => void;
  storeSupport: (support: Support, isNew: boolean, nested: boolean) => void;
  storeDepositary: (depositary: Depositary, isNew: boolean, nested: boolean) => void;
  onDelete: (deletion: Deletion) => void;
}) {
  const { document, locale, overlays, setOverlays, selectedDepositaryId, finishIfEmpty, storeSupport, storeDepositary } = props;
  const closeOverlay = () => setOverlays((current) => current.slice(0, -1));
  const setDeletion = props.onDelete;
  const dialogs = overlays.map((overlay, index) => {
    const remaining = overlays.slice(0, index);
    if (overlay.kind === "support") {
      return (
        <SupportDialog
          key={`support-${overlay.support.id}`}
          account={overlay.support}
          document={document}
          isNew={overlay.isNew}
          locale={locale}
          institutions={document.depositaries}
          owners={document.owners}
          selectedDepositaryId={selectedDepositaryId}
          onCreateDepositary={() => setOverlays((current) => [...current, { kind: "depositary", ...depositaryFor(document, undefined), nested: true }])}
          onQuickCreateDepositary={(name) => storeDepositary({ ...createDepositary(), name }, true, true)}
          onCancel={() => {
            closeOverlay();
            finishIfEmpty(remaining);
          }}
          onDelete={() => {
            setOverlays(remaining);
            setDeletion({ kind: "container", container: "support", id: overlay.support.id });
          }}
          onSave={(support) => {
            storeSupport(support, overlay.isNew, overlay.nested);
            closeOverlay();
            finishIfEmpty(remaining);
          }}
        />
      );
    }
    return (
      <DepositaryDialog
        key={`depositary-${overlay.depositary.id}`}
        institution={overlay.depositary}
        isNew={overlay.isNew}
        locale={locale}
        onCancel={() => {
          closeOverlay();
          finishIfEmpty(remaining);
        }}
        onDelete={() => {
          setOverlays(remaining);
          setDeletion({ kind: "container", container: "depositary", id: overlay.depositary.id });
        }}
        onSave={(depositary) => {
          storeDepositary(depositary, overlay.isNew, overlay.nested);
          closeOverlay();
          finishIfEmpty(remaining);
        }}
      />
    );
  });

  return <>{dialogs}</>;
}

/** The confirmation of a deletion: an item (or the workspace's own dialog for a budgeted account) or a container. */
function DeletionConfirmation(props: {
  document: VoreviDocument;
  locale: Locale;
  deletion: Deletion;
  updateDocument: UpdateDocument;
  renderBudgetedAccountDeletion: EntityDialogHostProps["renderBudgetedAccountDeletion"];
  onDone: () => void;
}) {
  const { document, locale, deletion, updateDocument } = props;
  const done = props.onDone;
  if (deletion.kind === "item") {
    const { family, id } = deletion;
    if (family === "savings" && props.renderBudgetedAccountDeletion !== undefined && document.budgets.some((budget) => budget.accountId === id)) {
      return props.renderBudgetedAccountDeletion(id, done);
    }
    return (
      <AssetDeleteDialog
        locale={locale}
        affectedOwners={ownersAffectedByElementRemoval(document, familyCollections[family], id)}
        message={t(locale, deleteMessageKey(document, family, id))}
        historyLabel={t(locale, isLiabilityFamily(family) ? "history.deleteLiability" : "history.deleteAsset")}
        onCancel={done}
        onConfirm={(removeHistory) => {
          updateDocument((latest) => removePortfolioItem(latest, family, id, removeHistory) ?? latest, true);
          done();
        }}
      />
    );
  }
  const { container, id } = deletion;
  const supportIds = container === "support" ? [id] : document.supports.filter((support) => support.depositaryId === id).map((support) => support.id);
  return (
    <ContainerDeleteDialog
      locale={locale}
      affectedOwners={ownersAffectedBySupportRemoval(document, supportIds)}
      hasSupports={container === "depositary" && supportIds.length > 0}
      hasItems={countItemsOnSupports(document, supportIds) > 0}
      onCancel={done}
      onConfirm={(choice) => {
        updateDocument(
          (latest) =>
            removeContainers(latest, {
              supportIds,
              removeSupports: container === "support" ? true : choice.removeSupports,
              removeAssetsAndLiabilities: choice.removeItems,
              removeFromHistory: choice.removeHistory,
              depositaryId: container === "depositary" ? id : undefined,
            }),
          true,
        );
        done();
      }}
    />
  );
}

function OperationHost({
  document,
  locale,
  request,
  updateDocument,
  onClose,
  onRequireExchangeRatePair,
}: Pick<EntityDialogHostProps, "document" | "locale" | "updateDocument" | "onClose" | "onRequireExchangeRatePair"> & {
  request: Extract<EntityDialogRequest, { kind: "operation" }>;
}) {
  const hasAccounts = document.savingsAccountAssets.length + document.cashInvestmentAssets.length > 0;
  if (!hasAccounts) return null;
  const save = (operation: AssetOperation) => {
    // A refusal leaves the document unchanged and the dialog open with its values.
    if (applyAssetOperation(document, operation) === null) return;
    let applied = false;
    updateDocument((latest) => {
      const next = applyAssetOperation(latest, operation);
      applied = next !== null;
      return next ?? latest;
    }, true);
    if (applied) onClose();
  };
  return (
    <AssetOperationDialog
      document={document}
      locale={locale}
      kind={request.operation}
      initialSelection={request.initialSelection}
      onCancel={onClose}
      onRequireExchangeRatePair={onRequireExchangeRatePair}
      onSave={save}
    />
  );
}
