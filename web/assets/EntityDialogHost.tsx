// Opens the entity dialogs for the workspace and applies what they hand back:
// the save rules of each family, support creation from inside a dialog, and
// one undoable document change per save. The workspace gives the open
// document, its `updateDocument` and the request to show.

import { useEffect, useState } from "react";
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
import type { AnyAsset, AssetFamily, Family, LiabilityFamily, Loan, RealEstateAsset, Support, VoreviDocument } from "../document/types";
import { supportCurrencyFor } from "../dialogs/supportCurrency";
import type { Locale } from "../i18n/locales";
import { AssetDialog } from "./AssetDialog";
import { cleanAssetForSave, storeAsset, storeLoan, upsertById } from "./saveRules";
import { t } from "./texts";

/** Changes the open document: the updater gets the latest document and returns the next one (the same object for no change). */
export type UpdateDocument = (updater: (document: VoreviDocument) => VoreviDocument, undoable: boolean) => void;

export type EntityDialogRequest =
  | { readonly kind: "asset"; readonly family: AssetFamily; readonly id?: string; readonly supportId?: string }
  | { readonly kind: "liability"; readonly family: LiabilityFamily; readonly id?: string; readonly supportId?: string };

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
export function draftForRequest(document: VoreviDocument, request: EntityDialogRequest): { record: AnyAsset | Loan; isNew: boolean } {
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

export function EntityDialogHost({ document, locale, request, updateDocument, onClose, onRevealItem, onDeleteItem, onCreateSupport, now = () => new Date().toISOString() }: EntityDialogHostProps) {
  const [opened, setOpened] = useState<{ request: EntityDialogRequest; record: AnyAsset | Loan; isNew: boolean } | null>(null);
  const [selectedSupportId, setSelectedSupportId] = useState("");

  // A new request opens its draft once; later document changes do not reset it.
  useEffect(() => {
    if (request === null) {
      setOpened(null);
      return;
    }
    const { record, isNew } = draftForRequest(document, request);
    setOpened({ request, record, isNew });
    setSelectedSupportId(record.supportId);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [request]);

  if (opened === null) return null;
  const { request: current, record, isNew } = opened;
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
  void saveLoan;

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
    switch (current.family) {
      case "real_estate":
        return <AssetDialog {...common} asset={record as RealEstateAsset} document={document} onSave={saveAsset("real_estate") as (asset: RealEstateAsset) => void} />;
      default:
        return null;
    }
  }
  return null;
}
