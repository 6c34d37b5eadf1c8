// The document-wide settings: name, currency and saving, owners, stored
// exchange rates and metal prices, AI permissions, history and encryption.
// The dialog owns the draft (`usePropertiesDraft`); each tab is a component
// of its own below, given the draft's values and setters.

import { useEffect, useId, useRef, useState, type MutableRefObject, type ReactNode } from "react";
import { boundedText, keptText } from "../shared/text";
import { createOwner } from "../document/factories";
import { summarizeHistoryDates } from "../document/historySeries";
import { netVorevi, totalAnnualPassiveIncome } from "../document/valuation";
import type { DocumentPermissions, Owner, VoreviDocument } from "../document/types";
import { ConfirmActionDialog } from "../dialogs/ConfirmActionDialog";
import { ConfirmDeleteDialog } from "../dialogs/ConfirmDeleteDialog";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { DecimalInput } from "../dialogs/DecimalInput";
import { isRefusedDecimalText } from "../i18n/decimalText";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { ArrowLeftRight, Bot, CheckMark, Coins, CrossMark, History, LockKeyhole, Pencil, Plus, Settings, SlidersHorizontal, Trash2, Users } from "../dialogs/icons";
import { MessageDialog } from "../dialogs/MessageDialog";
import { preciousMetalLabels } from "../i18n/labels";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { propertiesTexts } from "./localTexts";
import { OwnerDialog } from "./OrganisationDialogs";
import { appliedPrices, appliedRates, isHighlightedPair, priceRows, rateRows, readAmountText, type PortfolioPropertiesResult, type PriceRow, type RateRow } from "./portfolioProperties";
import { SectionedAssetDialog } from "./SectionedAssetDialog";
import { OwnerAvatar } from "./SupportDialog";
import { labelOf, t } from "./texts";

export type PropertiesTab = "general" | "owners" | "exchange_rates" | "precious_metals" | "ai" | "history" | "encryption";
export type EncryptionMode = "change" | "disable" | "enable";

export interface PortfolioPropertiesDialogProps {
  readonly document: VoreviDocument;
  readonly currentFile: { readonly path: string; readonly name: string; readonly encrypted: boolean } | null;
  readonly canConfigureAutomaticDocumentSave: boolean;
  readonly usesDocumentBackups: boolean;
  readonly canManageFileEncryption: boolean;
  readonly locale: Locale;
  readonly initialTab?: PropertiesTab;
  readonly highlightedExchangeRatePairs?: readonly { from: string; to: string }[];
  readonly onCancel: () => void;
  readonly onClearHistory: () => void;
  readonly onResetHistoricalRecord: () => void;
  readonly onResetPassiveIncomeHistoricalRecord: () => void;
  /** An encryption button: the draft as it would be applied goes along, so the caller stores it before the file operation. */
  readonly onEncryptionAction: (mode: EncryptionMode, draft: PortfolioPropertiesResult) => void;
  readonly onSave: (result: PortfolioPropertiesResult) => void;
  readonly now?: () => string;
}

type HistoryAction = "clear" | "record" | "passive";

function PermissionGroup({ title, readLabel, writeLabel, value, autoFocus, onChange }: { title: string; readLabel: string; writeLabel: string; value: DocumentPermissions; autoFocus: boolean; onChange: (value: DocumentPermissions) => void }) {
  const readId = useId();
  const writeId = useId();
  return (
    <fieldset className="wide" style={{ border: "1px solid var(--line-separator)", borderRadius: 8, padding: 12 }}>
      <legend className="field-label">{title}</legend>
      <div className="checkbox-field">
        <input id={readId} type="checkbox" autoFocus={autoFocus} checked={value.allowRead} onChange={(event) => onChange(event.target.checked ? { ...value, allowRead: true } : { allowRead: false, allowWrite: false })} />
        <label htmlFor={readId}>{readLabel}</label>
      </div>
      <div className="checkbox-field">
        <input id={writeId} type="checkbox" disabled={!value.allowRead} checked={value.allowWrite} onChange={(event) => onChange({ ...value, allowWrite: event.target.checked })} />
        <label htmlFor={writeId}>{writeLabel}</label>
      </div>
    </fieldset>
  );
}

/**
 * The dialog's draft of the document's settings, and `applied`: the draft as
 * the workspace stores it, or undefined (and the fields marked) when a rate or
 * price cannot be read.
 */
function usePropertiesDraft(document: VoreviDocument, locale: Locale, now: () => string) {
  const [name, setName] = useState(() => boundedText(document.name));
  const [primaryCurrency, setPrimaryCurrency] = useState(document.primaryCurrency);
  const [autoSave, setAutoSave] = useState(document.autoSave);
  const [rates, setRates] = useState<RateRow[]>(() => rateRows(document, locale));
  const [prices, setPrices] = useState<PriceRow[]>(() => priceRows(document, locale));
  const [owners, setOwners] = useState<readonly Owner[]>(document.owners);
  const [primaryOwnerId, setPrimaryOwnerId] = useState(document.primaryOwnerId);
  const [localAi, setLocalAi] = useState(document.localAiPermissions);
  const [mcp, setMcp] = useState(document.mcpPermissions);
  const [attempted, setAttempted] = useState(false);
  const applied = (): PortfolioPropertiesResult | undefined => {
    const stamp = now();
    const exchangeRates = appliedRates(rates, stamp, locale);
    const preciousMetalPrices = appliedPrices(prices, stamp, locale);
    if (exchangeRates === undefined || preciousMetalPrices === undefined) {
      setAttempted(true);
      return undefined;
    }
    return { name: keptText(document.name, name), primaryCurrency, autoSave, exchangeRates, preciousMetalPrices, owners, primaryOwnerId, localAiPermissions: localAi, mcpPermissions: mcp };
  };
  return {
    ...{ name, setName, primaryCurrency, setPrimaryCurrency, autoSave, setAutoSave, rates, setRates, prices, setPrices },
    ...{ owners, setOwners, primaryOwnerId, setPrimaryOwnerId, localAi, setLocalAi, mcp, setMcp, attempted },
    applied,
    /** The tab whose figure keeps the draft from being applied. */
    unreadableTab: (): PropertiesTab => (appliedRates(rates, now(), locale) === undefined ? "exchange_rates" : "precious_metals"),
  };
}

type PropertiesDraft = ReturnType<typeof usePropertiesDraft>;

export function PortfolioPropertiesDialog({
  document,
  currentFile,
  canConfigureAutomaticDocumentSave,
  canManageFileEncryption,
  locale,
  initialTab = "general",
  highlightedExchangeRatePairs = [],
  onCancel,
  onClearHistory,
  onResetHistoricalRecord,
  onResetPassiveIncomeHistoricalRecord,
  onEncryptionAction,
  onSave,
  now = () => new Date().toISOString(),
}: PortfolioPropertiesDialogProps) {
  const texts = propertiesTexts[locale];
  const [tab, setTab] = useState<string>(initialTab);
  const draft = usePropertiesDraft(document, locale, now);
  const [ownerEditor, setOwnerEditor] = useState<OwnerEditing | null>(null);
  const [ownerDeletion, setOwnerDeletion] = useState<OwnerDeletion | null>(null);
  const [historyAction, setHistoryAction] = useState<HistoryAction | null>(null);
  const firstHighlighted = useRef<HTMLInputElement | null>(null);

  useEffect(() => {
    const input = firstHighlighted.current;
    if (tab === "exchange_rates" && input !== null) {
      input.scrollIntoView?.({ block: "center" });
      input.focus();
      input.select();
    }
  }, [tab]);

  const apply = () => {
    const result = draft.applied();
    if (result !== undefined) onSave(result);
  };
  // The file operation works on the stored document: the draft (an owner just added, a renamed portfolio) is
  // applied first, and an unreadable rate or price keeps the dialog open on its tab instead of being dropped.
  const encryptionAction = (mode: EncryptionMode) => {
    const result = draft.applied();
    if (result === undefined) {
      setTab(draft.unreadableTab());
      return;
    }
    onEncryptionAction(mode, result);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: apply });

  firstHighlighted.current = null;
  const section = (id: PropertiesTab, label: string, summary: string, icon: ReactNode, content: ReactNode) => ({ id, label, summary, icon, content });
  const sections = [
    section("general", t(locale, "portfolio.propertiesGeneral"), texts.general, <SlidersHorizontal size={20} />, (
      <GeneralTab locale={locale} draft={draft} autoFocus={initialTab === "general"} canConfigureAutomaticDocumentSave={canConfigureAutomaticDocumentSave} />
    )),
    section("owners", t(locale, "portfolio.propertiesOwners"), texts.owners, <Users size={20} />, (
      <OwnersTab locale={locale} draft={draft} onEdit={setOwnerEditor} onDelete={setOwnerDeletion} />
    )),
    section("exchange_rates", t(locale, "portfolio.propertiesExchangeRates"), texts.exchangeRates, <ArrowLeftRight size={20} />, (
      <ExchangeRatesTab locale={locale} draft={draft} highlightedPairs={highlightedExchangeRatePairs} firstHighlighted={firstHighlighted} />
    )),
    section("precious_metals", t(locale, "portfolio.propertiesPreciousMetalPrices"), texts.preciousMetals, <Coins size={20} />, <PreciousMetalsTab locale={locale} draft={draft} />),
    section("ai", texts.aiTitle, texts.ai, <Bot size={20} />, (
      <>
        <PermissionGroup title={texts.localPermissionsTitle} readLabel={texts.localAllowRead} writeLabel={texts.localAllowWrite} value={draft.localAi} autoFocus={initialTab === "ai"} onChange={draft.setLocalAi} />
        <PermissionGroup title={texts.externalPermissionsTitle} readLabel={texts.mcpAllowRead} writeLabel={texts.mcpAllowWrite} value={draft.mcp} autoFocus={false} onChange={draft.setMcp} />
        <p className="dialog-info wide">{texts.portfolioPermissionsHint}</p>
      </>
    )),
    section("history", t(locale, "portfolio.propertiesHistory"), texts.history, <History size={20} />, <HistoryTab locale={locale} document={document} onAction={setHistoryAction} />),
    ...(canManageFileEncryption
      ? [section("encryption", t(locale, "file.encryption.section"), texts.encryption, <LockKeyhole size={20} />, <EncryptionTab locale={locale} currentFile={currentFile} onAction={encryptionAction} />)]
      : []),
  ];

  return (
    <>
      <SectionedAssetDialog
        title={t(locale, "portfolio.properties")}
        titleIcon={<Settings size={24} />}
        closeLabel={t(locale, "common.close")}
        cancelLabel={t(locale, "common.cancel")}
        saveLabel={t(locale, "common.save")}
        deleteLabel={t(locale, "common.delete")}
        sections={sections}
        className="portfolio-properties-dialog"
        labelledBy="portfolio-properties-title"
        activeSectionId={tab}
        onActiveSectionChange={setTab}
        onCancel={onCancel}
        onSave={apply}
      />
      <OwnerDialogs locale={locale} draft={draft} editing={ownerEditor} deletion={ownerDeletion} onEditingDone={() => setOwnerEditor(null)} onDeletionDone={() => setOwnerDeletion(null)} />
      {historyAction !== null ? (
        <HistoryConfirmation
          locale={locale}
          document={document}
          action={historyAction}
          onClose={() => setHistoryAction(null)}
          onClearHistory={onClearHistory}
          onResetHistoricalRecord={onResetHistoricalRecord}
          onResetPassiveIncomeHistoricalRecord={onResetPassiveIncomeHistoricalRecord}
        />
      ) : null}
    </>
  );
}

interface OwnerEditing {
  readonly owner: Owner;
  readonly isNew: boolean;
}

interface OwnerDeletion {
  readonly id: string;
  readonly primary: boolean;
}

function GeneralTab({ locale, draft, autoFocus, canConfigureAutomaticDocumentSave }: { readonly locale: Locale; readonly draft: PropertiesDraft; readonly autoFocus: boolean; readonly canConfigureAutomaticDocumentSave: boolean }) {
  const ids = { name: useId(), autoSave: useId() };
  return (
    <>
      <div className="field wide">
        <label htmlFor={ids.name}>{t(locale, "portfolio.name")}</label>
        <input id={ids.name} type="text" autoFocus={autoFocus} value={draft.name} onChange={(event) => draft.setName(event.target.value)} />
      </div>
      <CurrencyCombobox label={t(locale, "portfolio.primaryCurrency")} locale={locale} value={draft.primaryCurrency} onChange={draft.setPrimaryCurrency} />
      {canConfigureAutomaticDocumentSave ? (
        <div className="checkbox-field wide">
          <input id={ids.autoSave} type="checkbox" checked={draft.autoSave} onChange={(event) => draft.setAutoSave(event.target.checked)} />
          <label htmlFor={ids.autoSave}>{t(locale, "portfolio.autoSave")}</label>
        </div>
      ) : null}
    </>
  );
}

function OwnersTab({ locale, draft, onEdit, onDelete }: { readonly locale: Locale; readonly draft: PropertiesDraft; readonly onEdit: (editing: OwnerEditing) => void; readonly onDelete: (deletion: OwnerDeletion) => void }) {
  return (
    <>
      <div className="wide">
        <button type="button" className="inline-action" onClick={() => onEdit({ owner: createOwner(""), isNew: true })}>
          <Plus size={16} />
          {t(locale, "owners.add")}
        </button>
      </div>
      {draft.owners.length === 0 ? <p className="wide">{t(locale, "owners.empty")}</p> : null}
      {draft.owners.map((owner) => {
        const primary = owner.id === draft.primaryOwnerId;
        return (
          <div key={owner.id} className={`owner-row wide${primary ? " primary" : ""}`} data-testid="owner-row" style={{ gridTemplateColumns: "40px minmax(0, 1fr) auto auto auto" }}>
            <OwnerAvatar owner={owner} />
            <span>
              <strong>{boundedText(owner.name)}</strong>
              <small style={{ display: "block" }}>{t(locale, owner.type === "company" ? "owners.company" : "owners.individual")}</small>
            </span>
            {primary ? (
              <span className="count-badge">{t(locale, "owners.primary")}</span>
            ) : (
              <button type="button" className="inline-action" onClick={() => draft.setPrimaryOwnerId(owner.id)}>
                {t(locale, "owners.makePrimary")}
              </button>
            )}
            <button type="button" className="inline-action" aria-label={`${t(locale, "owners.edit")} ${boundedText(owner.name)}`} title={t(locale, "owners.edit")} onClick={() => onEdit({ owner, isNew: false })}>
              <Pencil size={16} />
            </button>
            <button type="button" className="inline-action" aria-label={`${t(locale, "owners.delete")} ${boundedText(owner.name)}`} title={t(locale, "owners.delete")} onClick={() => onDelete({ id: owner.id, primary })}>
              <Trash2 size={16} />
            </button>
          </div>
        );
      })}
    </>
  );
}

/** A stored rate's or price's field, marked when Apply found it unreadable. */
function AmountInput({ locale, label, text, attempted, onChange, inputRef }: {
  readonly locale: Locale;
  readonly label: string;
  readonly text: string;
  readonly attempted: boolean;
  readonly onChange: (text: string) => void;
  readonly inputRef?: (input: HTMLInputElement | null) => void;
}) {
  // A text that is not a number has the entry's own hint; an empty or negative one, this message.
  const invalid = attempted && readAmountText(text, locale) === undefined && !isRefusedDecimalText(text, locale);
  return (
    <>
      <DecimalInput locale={locale} aria-label={label} inputRef={inputRef} text={text} aria-invalid={invalid || undefined} onTextChange={onChange} />
      {invalid ? <small className="inline-error">{t(locale, "portfolio.propertiesInvalidNumber")}</small> : null}
    </>
  );
}

function ExchangeRatesTab({ locale, draft, highlightedPairs, firstHighlighted }: {
  readonly locale: Locale;
  readonly draft: PropertiesDraft;
  readonly highlightedPairs: readonly { from: string; to: string }[];
  readonly firstHighlighted: MutableRefObject<HTMLInputElement | null>;
}) {
  if (draft.rates.length === 0) return <p className="wide">{t(locale, "portfolio.propertiesNoExchangeRates")}</p>;
  return (
    <table className="entity-table wide">
      <thead>
        <tr>
          <th scope="col">{t(locale, "portfolio.exchangeRateFrom")}</th>
          <th scope="col">{t(locale, "portfolio.exchangeRateTo")}</th>
          <th scope="col">{t(locale, "portfolio.exchangeRateRate")}</th>
        </tr>
      </thead>
      <tbody>
        {draft.rates.map((row, index) => {
          const highlighted = isHighlightedPair(row.record, highlightedPairs);
          const remember = (input: HTMLInputElement | null) => {
            if (input !== null && firstHighlighted.current === null) firstHighlighted.current = input;
          };
          return (
            <tr key={row.key} className={highlighted ? "highlighted-exchange-rate" : undefined}>
              <td>{row.record.from}</td>
              <td>{row.record.to}</td>
              <td>
                <AmountInput
                  locale={locale}
                  label={`${row.record.from} → ${row.record.to}`}
                  text={row.text}
                  attempted={draft.attempted}
                  onChange={(text) => draft.setRates((current) => current.map((entry, at) => (at === index ? { ...entry, text } : entry)))}
                  inputRef={highlighted ? remember : undefined}
                />
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

function PreciousMetalsTab({ locale, draft }: { readonly locale: Locale; readonly draft: PropertiesDraft }) {
  if (draft.prices.length === 0) return <p className="wide">{t(locale, "portfolio.propertiesNoPreciousMetalPrices")}</p>;
  return (
    <table className="entity-table wide">
      <thead>
        <tr>
          <th scope="col">{t(locale, "portfolio.preciousMetalLabel")}</th>
          <th scope="col">{t(locale, "portfolio.preciousMetalCurrency")}</th>
          <th scope="col">{t(locale, "portfolio.preciousMetalPricePerGram")}</th>
        </tr>
      </thead>
      <tbody>
        {draft.prices.map((row, index) => (
          <tr key={row.key}>
            <td>{labelOf(preciousMetalLabels, locale, row.record.metal)}</td>
            <td>{row.record.currency}</td>
            <td>
              <AmountInput
                locale={locale}
                label={`${labelOf(preciousMetalLabels, locale, row.record.metal)} ${row.record.currency}`}
                text={row.text}
                attempted={draft.attempted}
                onChange={(text) => draft.setPrices((current) => current.map((entry, at) => (at === index ? { ...entry, text } : entry)))}
              />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function HistoryTab({ locale, document, onAction }: { readonly locale: Locale; readonly document: VoreviDocument; readonly onAction: (action: HistoryAction) => void }) {
  const summary = summarizeHistoryDates(document.history ?? []);
  const firstDateText = (() => {
    if (summary.firstDate === null) return t(locale, "portfolio.propertiesHistoryUnavailable");
    const [year, month, day] = summary.firstDate.split("-").map(Number);
    return new Intl.DateTimeFormat(toBcp47Locale(locale), { dateStyle: "long" }).format(new Date(year, month - 1, day, 12));
  })();
  return (
    <>
      <dl className="read-only-figures wide">
        <div>
          <dt>{t(locale, "portfolio.propertiesHistoryStarted")}</dt>
          <dd data-testid="history-started">{firstDateText}</dd>
        </div>
        <div>
          <dt>{t(locale, "portfolio.propertiesHistoryDayCount")}</dt>
          <dd data-testid="history-days">{summary.dayCount}</dd>
        </div>
      </dl>
      {(
        [
          ["clear", "portfolio.propertiesHistoryClear", "portfolio.propertiesHistoryClearHint"],
          ["record", "portfolio.propertiesRecordReset", "portfolio.propertiesRecordResetHint"],
          ["passive", "passiveIncome.propertiesRecordReset", "passiveIncome.propertiesRecordResetHint"],
        ] as const
      ).map(([action, title, hint]) => (
        <div key={action} className="wide field-with-action" style={{ justifyContent: "space-between", alignItems: "center" }}>
          <span>
            <strong>{t(locale, title)}</strong>
            <small style={{ display: "block" }}>{t(locale, hint)}</small>
          </span>
          <button type="button" className="inline-action" aria-label={`${t(locale, "portfolio.propertiesHistoryEraseAction")} – ${t(locale, title)}`} onClick={() => onAction(action)}>
            {t(locale, "portfolio.propertiesHistoryEraseAction")}
          </button>
        </div>
      ))}
    </>
  );
}

function EncryptionTab({ locale, currentFile, onAction }: { readonly locale: Locale; readonly currentFile: PortfolioPropertiesDialogProps["currentFile"]; readonly onAction: (mode: EncryptionMode) => void }) {
  const saved = currentFile !== null && currentFile.path !== "" && currentFile.name.toLowerCase().endsWith(".nestkeep");
  if (!saved) return <p className="wide">{t(locale, "file.encryption.unsavedHint")}</p>;
  return (
    <>
      <p className="wide">
        <strong>{t(locale, "file.encryption.status")}</strong>: {t(locale, currentFile.encrypted ? "file.encryption.encrypted" : "file.encryption.unencrypted")}
      </p>
      {currentFile.encrypted ? (
        <>
          <p className="wide">{t(locale, "file.encryption.encryptedHint")}</p>
          <p className="wide">{t(locale, "file.encryption.backupHint")}</p>
          <div className="wide picture-actions">
            <button type="button" onClick={() => onAction("change")}>
              {t(locale, "file.encryption.changeAction")}
            </button>
            <button type="button" onClick={() => onAction("disable")}>
              {t(locale, "file.encryption.disableAction")}
            </button>
          </div>
        </>
      ) : (
        <>
          <p className="wide">{t(locale, "file.encryption.enableHint")}</p>
          <div className="wide">
            <button type="button" onClick={() => onAction("enable")}>
              {t(locale, "file.encryption.enableAction")}
            </button>
          </div>
        </>
      )}
    </>
  );
}

/** The owner editor and the deletion prompt opened from the owners tab; both change only the draft. */
function OwnerDialogs({ locale, draft, editing, deletion, onEditingDone, onDeletionDone }: {
  readonly locale: Locale;
  readonly draft: PropertiesDraft;
  readonly editing: OwnerEditing | null;
  readonly deletion: OwnerDeletion | null;
  readonly onEditingDone: () => void;
  readonly onDeletionDone: () => void;
}) {
  const { owners, setOwners, primaryOwnerId, setPrimaryOwnerId } = draft;
  return (
    <>
      {editing !== null ? (
        <OwnerDialog
          owner={editing.owner}
          isNew={editing.isNew}
          locale={locale}
          onCancel={onEditingDone}
          onSave={(owner) => {
            setOwners((current) => (current.some((entry) => entry.id === owner.id) ? current.map((entry) => (entry.id === owner.id ? owner : entry)) : [...current, owner]));
            if (primaryOwnerId === "" || !owners.some((entry) => entry.id === primaryOwnerId)) setPrimaryOwnerId(owner.id);
            onEditingDone();
          }}
        />
      ) : null}
      {deletion !== null && deletion.primary ? (
        <MessageDialog locale={locale} title={t(locale, "common.cannotDeleteTitle")} message={t(locale, "owners.cannotDeletePrimary")} onClose={onDeletionDone} />
      ) : null}
      {deletion !== null && !deletion.primary ? (
        <ConfirmDeleteDialog
          locale={locale}
          message={t(locale, "owners.confirmDelete")}
          onCancel={onDeletionDone}
          onConfirm={() => {
            setOwners((current) => current.filter((owner) => owner.id !== deletion.id));
            onDeletionDone();
          }}
        />
      ) : null}
    </>
  );
}

/** The confirmation of a history tab's erase: the whole history, or one of the two records. */
function HistoryConfirmation({ locale, document, action, onClose, onClearHistory, onResetHistoricalRecord, onResetPassiveIncomeHistoricalRecord }: {
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly action: HistoryAction;
  readonly onClose: () => void;
  readonly onClearHistory: () => void;
  readonly onResetHistoricalRecord: () => void;
  readonly onResetPassiveIncomeHistoricalRecord: () => void;
}) {
  if (action === "clear") {
    return (
      <ConfirmActionDialog
        sheet
        locale={locale}
        title={t(locale, "portfolio.propertiesHistoryClearConfirmTitle")}
        message={t(locale, "portfolio.propertiesHistoryClearConfirmMessage")}
        confirmLabel={t(locale, "portfolio.propertiesHistoryClearConfirmAction")}
        dangerous
        onCancel={onClose}
        onConfirm={() => {
          onClose();
          onClearHistory();
        }}
      />
    );
  }
  const money = (amount: number) =>
    new Intl.NumberFormat(toBcp47Locale(locale), { style: "currency", currency: document.primaryCurrency, maximumFractionDigits: 2 }).format(Number.isFinite(amount) ? amount : 0);
  const passive = action === "passive";
  return (
    <ConfirmActionDialog
      sheet
      locale={locale}
      title={t(locale, passive ? "passiveIncome.propertiesRecordResetConfirmTitle" : "portfolio.propertiesRecordResetConfirmTitle")}
      message={t(locale, passive ? "passiveIncome.propertiesRecordResetConfirmMessage" : "portfolio.propertiesRecordResetConfirmMessage", {
        record: money(passive ? document.highestPassiveIncomeMonthlyNet : document.highestVoreviValue),
        current: money(passive ? totalAnnualPassiveIncome(document) / 12 : netVorevi(document)),
      })}
      confirmLabel={t(locale, "portfolio.propertiesRecordResetConfirmAction")}
      onCancel={onClose}
      onConfirm={() => {
        onClose();
        if (passive) onResetPassiveIncomeHistoricalRecord();
        else onResetHistoricalRecord();
      }}
    />
  );
}
