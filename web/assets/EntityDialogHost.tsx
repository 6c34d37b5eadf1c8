// Opens the entity dialogs for the workspace and applies what they hand back:
// the save rules of each family, support creation from inside a dialog, and
// one undoable document change per save. The workspace gives the open
// document, its `updateDocument` and the request to show.

import { useEffect, useState } from "react";
import { recordBalanceOperation, transferBalance, type BalanceFamily } from "../document/balance";
import { familyCollections } from "../document/constants";
import {
  createCashInvestmentAsset,
  createCryptoAsset,
  createOtherAsset,
  createPersonalLoan,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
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
  VoreviDocument,
} from "../document/types";
import { supportCurrencyFor } from "../dialogs/supportCurrency";
import type { Locale } from "../i18n/locales";
import { CashInvestmentDialog, SavingsAccountDialog } from "./AccountAssetDialogs";
import { AssetDialog } from "./AssetDialog";
import { AssetOperationDialog, type AssetOperation, type OperationKind } from "./AssetOperationDialog";
import { loanAssetOptions } from "./associatedAssetOptions";
import { RealEstateLoanDialog } from "./RealEstateLoanDialog";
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
    };

export interface EntityDialogHostProps {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly request: EntityDialogRequest | null;
  readonly updateDocument: UpdateDocument;
  readonly onClose: () => void;
  /** After a creation: show the new item on the portfolio page. */
  readonly onRevealItem?: (family: Family, id: string) => void;
  /** The entity dialog's Delete: the workspace confirms in its delete dialog. */
  readonly onDeleteItem?: (family: Family, id: string) => void;
  /** "Create a new support" from inside a dialog. */
  readonly onCreateSupport?: () => void;
  /** A deposit, withdrawal or transfer lacks this exchange rate: the workspace asks the user for it. */
  readonly onRequireExchangeRatePair?: (pair: { from: string; to: string }) => void;
  /** The current time, for the stamps; injected by tests. */
  readonly now?: () => string;
}

const assetFactories: Readonly<Record<AssetFamily, () => AnyAsset>> = {
  real_estate: createRealEstateAsset,
  scpi: createScpiAsset,
  securities: createSecuritiesAsset,
  crypto: createCryptoAsset,
  precious_metals: createPreciousMetalAsset,
  savings: createSavingsAccountAsset,
  cash_investments: createCashInvestmentAsset,
  other_assets: createOtherAsset,
};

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
  const trimmed = name.trim();
  return { ...createSupport(currency), name: trimmed === "" ? t(locale, "accounts.defaultName") : trimmed, updatedAt: now };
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

export function EntityDialogHost(props: EntityDialogHostProps) {
  const { request } = props;
  if (request === null) return null;
  if (request.kind === "operation") return <OperationHost {...props} request={request} />;
  return <EntityEditorHost {...props} request={request} />;
}

function OperationHost({ document, locale, request, updateDocument, onClose, onRequireExchangeRatePair }: EntityDialogHostProps & { request: Extract<EntityDialogRequest, { kind: "operation" }> }) {
  const hasAccounts = document.savingsAccountAssets.length + document.cashInvestmentAssets.length > 0;
  if (!hasAccounts) return null;
  const save = (operation: AssetOperation) => {
    // The latest document decides; a refusal leaves the dialog open with its values.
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

function EntityEditorHost({
  document,
  locale,
  request,
  updateDocument,
  onClose,
  onRevealItem,
  onDeleteItem,
  onCreateSupport,
  now = () => new Date().toISOString(),
}: EntityDialogHostProps & { request: Extract<EntityDialogRequest, { kind: "asset" | "liability" }> }) {
  const [opened, setOpened] = useState<{ request: EntityDialogRequest; record: AnyAsset | Loan; isNew: boolean } | null>(null);
  const [selectedSupportId, setSelectedSupportId] = useState("");

  // A new request opens its draft once; later document changes do not reset it.
  useEffect(() => {
    const { record, isNew } = draftForRequest(document, request);
    setOpened({ request, record, isNew });
    setSelectedSupportId(record.supportId);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [request]);

  if (opened === null || opened.request.kind === "operation") return null;
  const { record, isNew } = opened;
  const current = opened.request;
  const rules = () => ({ locale, now: now() });

  const quickCreateSupport = (name: string, currency: string) => {
    const support = quickCreatedSupport(name, currency, locale, now());
    updateDocument((latest) => ({ ...latest, supports: upsertById(latest.supports, support) }), true);
    setSelectedSupportId(support.id);
  };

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
    onCreateSupport: () => onCreateSupport?.(),
    onQuickCreateSupport: quickCreateSupport,
    onCancel: onClose,
    onDelete: () => {
      onClose();
      onDeleteItem?.(current.family, record.id);
    },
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
        return (
          <PreciousMetalDialog
            {...common}
            asset={record as PreciousMetalAsset}
            depositaries={document.depositaries}
            primaryCurrency={document.primaryCurrency}
            onSave={onSave}
          />
        );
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
      associatedAssetOptions={loanAssetOptions(document, locale, current.family)}
      onSave={saveLoan}
    />
  );
}
