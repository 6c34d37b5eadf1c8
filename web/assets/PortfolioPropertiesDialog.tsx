// The document-wide settings: name, currency and saving, owners, stored
// exchange rates and metal prices, AI permissions, history and encryption.

import { useEffect, useId, useRef, useState } from "react";
import { createOwner } from "../document/factories";
import { summarizeHistoryDates } from "../document/historySeries";
import { netVorevi, totalAnnualPassiveIncome } from "../document/valuation";
import type { DocumentPermissions, Owner, VoreviDocument } from "../document/types";
import { ConfirmActionDialog } from "../dialogs/ConfirmActionDialog";
import { ConfirmDeleteDialog } from "../dialogs/ConfirmDeleteDialog";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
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
  const [name, setName] = useState(document.name);
  const [primaryCurrency, setPrimaryCurrency] = useState(document.primaryCurrency);
  const [autoSave, setAutoSave] = useState(document.autoSave);
  const [rates, setRates] = useState<RateRow[]>(() => rateRows(document));
  const [prices, setPrices] = useState<PriceRow[]>(() => priceRows(document, locale));
  const [owners, setOwners] = useState<readonly Owner[]>(document.owners);
  const [primaryOwnerId, setPrimaryOwnerId] = useState(document.primaryOwnerId);
  const [localAi, setLocalAi] = useState(document.localAiPermissions);
  const [mcp, setMcp] = useState(document.mcpPermissions);
  const [attempted, setAttempted] = useState(false);
  const [ownerEditor, setOwnerEditor] = useState<{ owner: Owner; isNew: boolean } | null>(null);
  const [ownerDeletion, setOwnerDeletion] = useState<{ id: string; primary: boolean } | null>(null);
  const [historyAction, setHistoryAction] = useState<HistoryAction | null>(null);
  const firstHighlighted = useRef<HTMLInputElement | null>(null);
  const ids = { name: useId(), autoSave: useId() };

  useEffect(() => {
    const input = firstHighlighted.current;
    if (tab === "exchange_rates" && input !== null) {
      input.scrollIntoView?.({ block: "center" });
      input.focus();
      input.select();
    }
  }, [tab]);

  const applied = (): PortfolioPropertiesResult | undefined => {
    const stamp = now();
    const exchangeRates = appliedRates(rates, stamp);
    const preciousMetalPrices = appliedPrices(prices, stamp);
    if (exchangeRates === undefined || preciousMetalPrices === undefined) {
      setAttempted(true);
      return undefined;
    }
    return { name, primaryCurrency, autoSave, exchangeRates, preciousMetalPrices, owners, primaryOwnerId, localAiPermissions: localAi, mcpPermissions: mcp };
  };
  const apply = () => {
    const result = applied();
    if (result !== undefined) onSave(result);
  };
  // The file operation works on the stored document: the draft (an owner just added, a renamed portfolio) is
  // applied first, and an unreadable rate or price keeps the dialog open on its tab instead of being dropped.
  const encryptionAction = (mode: EncryptionMode) => {
    const result = applied();
    if (result === undefined) {
      setTab(appliedRates(rates, now()) === undefined ? "exchange_rates" : "precious_metals");
      return;
    }
    onEncryptionAction(mode, result);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: apply });

  const money = (amount: number) =>
    new Intl.NumberFormat(toBcp47Locale(locale), { style: "currency", currency: document.primaryCurrency, maximumFractionDigits: 2 }).format(Number.isFinite(amount) ? amount : 0);
  const summary = summarizeHistoryDates(document.history ?? []);
  const firstDateText = (() => {
    if (summary.firstDate === null) return t(locale, "portfolio.propertiesHistoryUnavailable");
    const [year, month, day] = summary.firstDate.split("-").map(Number);
    return new Intl.DateTimeFormat(toBcp47Locale(locale), { dateStyle: "long" }).format(new Date(year, month - 1, day, 12));
  })();

  const amountInput = (label: string, text: string, step: string, onChange: (text: string) => void, ref?: (input: HTMLInputElement | null) => void) => {
    const invalid = attempted && readAmountText(text) === undefined;
    return (
      <>
        <input type="number" min={0} step={step} aria-label={label} ref={ref} value={text} aria-invalid={invalid || undefined} onChange={(event) => onChange(event.target.value)} />
        {invalid ? <small className="inline-error">{t(locale, "portfolio.propertiesInvalidNumber")}</small> : null}
      </>
    );
  };

  firstHighlighted.current = null;
  const sections = [
    {
      id: "general",
      label: t(locale, "portfolio.propertiesGeneral"),
      summary: texts.general,
      icon: <SlidersHorizontal size={20} />,
      content: (
        <>
          <div className="field wide">
            <label htmlFor={ids.name}>{t(locale, "portfolio.name")}</label>
            <input id={ids.name} type="text" autoFocus={initialTab === "general"} value={name} onChange={(event) => setName(event.target.value)} />
          </div>
          <CurrencyCombobox label={t(locale, "portfolio.primaryCurrency")} locale={locale} value={primaryCurrency} onChange={setPrimaryCurrency} />
          {canConfigureAutomaticDocumentSave ? (
            <div className="checkbox-field wide">
              <input id={ids.autoSave} type="checkbox" checked={autoSave} onChange={(event) => setAutoSave(event.target.checked)} />
              <label htmlFor={ids.autoSave}>{t(locale, "portfolio.autoSave")}</label>
            </div>
          ) : null}
        </>
      ),
    },
    {
      id: "owners",
      label: t(locale, "portfolio.propertiesOwners"),
      summary: texts.owners,
      icon: <Users size={20} />,
      content: (
        <>
          <div className="wide">
            <button type="button" className="inline-action" onClick={() => setOwnerEditor({ owner: createOwner(""), isNew: true })}>
              <Plus size={16} />
              {t(locale, "owners.add")}
            </button>
          </div>
          {owners.length === 0 ? <p className="wide">{t(locale, "owners.empty")}</p> : null}
          {owners.map((owner) => {
            const primary = owner.id === primaryOwnerId;
            return (
              <div key={owner.id} className={`owner-row wide${primary ? " primary" : ""}`} data-testid="owner-row" style={{ gridTemplateColumns: "40px minmax(0, 1fr) auto auto auto" }}>
                <OwnerAvatar owner={owner} />
                <span>
                  <strong>{owner.name}</strong>
                  <small style={{ display: "block" }}>{t(locale, owner.type === "company" ? "owners.company" : "owners.individual")}</small>
                </span>
                {primary ? (
                  <span className="count-badge">{t(locale, "owners.primary")}</span>
                ) : (
                  <button type="button" className="inline-action" onClick={() => setPrimaryOwnerId(owner.id)}>
                    {t(locale, "owners.makePrimary")}
                  </button>
                )}
                <button type="button" className="inline-action" aria-label={`${t(locale, "owners.edit")} ${owner.name}`} title={t(locale, "owners.edit")} onClick={() => setOwnerEditor({ owner, isNew: false })}>
                  <Pencil size={16} />
                </button>
                <button type="button" className="inline-action" aria-label={`${t(locale, "owners.delete")} ${owner.name}`} title={t(locale, "owners.delete")} onClick={() => setOwnerDeletion({ id: owner.id, primary })}>
                  <Trash2 size={16} />
                </button>
              </div>
            );
          })}
        </>
      ),
    },
    {
      id: "exchange_rates",
      label: t(locale, "portfolio.propertiesExchangeRates"),
      summary: texts.exchangeRates,
      icon: <ArrowLeftRight size={20} />,
      content:
        rates.length === 0 ? (
          <p className="wide">{t(locale, "portfolio.propertiesNoExchangeRates")}</p>
        ) : (
          <table className="entity-table wide">
            <thead>
              <tr>
                <th scope="col">{t(locale, "portfolio.exchangeRateFrom")}</th>
                <th scope="col">{t(locale, "portfolio.exchangeRateTo")}</th>
                <th scope="col">{t(locale, "portfolio.exchangeRateRate")}</th>
              </tr>
            </thead>
            <tbody>
              {rates.map((row, index) => {
                const highlighted = isHighlightedPair(row.record, highlightedExchangeRatePairs);
                return (
                  <tr key={row.key} className={highlighted ? "highlighted-exchange-rate" : undefined}>
                    <td>{row.record.from}</td>
                    <td>{row.record.to}</td>
                    <td>
                      {amountInput(
                        `${row.record.from} → ${row.record.to}`,
                        row.text,
                        "0.000001",
                        (text) => setRates((current) => current.map((entry, at) => (at === index ? { ...entry, text } : entry))),
                        highlighted
                          ? (input) => {
                              if (input !== null && firstHighlighted.current === null) firstHighlighted.current = input;
                            }
                          : undefined,
                      )}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        ),
    },
    {
      id: "precious_metals",
      label: t(locale, "portfolio.propertiesPreciousMetalPrices"),
      summary: texts.preciousMetals,
      icon: <Coins size={20} />,
      content:
        prices.length === 0 ? (
          <p className="wide">{t(locale, "portfolio.propertiesNoPreciousMetalPrices")}</p>
        ) : (
          <table className="entity-table wide">
            <thead>
              <tr>
                <th scope="col">{t(locale, "portfolio.preciousMetalLabel")}</th>
                <th scope="col">{t(locale, "portfolio.preciousMetalCurrency")}</th>
                <th scope="col">{t(locale, "portfolio.preciousMetalPricePerGram")}</th>
              </tr>
            </thead>
            <tbody>
              {prices.map((row, index) => (
                <tr key={row.key}>
                  <td>{labelOf(preciousMetalLabels, locale, row.record.metal)}</td>
                  <td>{row.record.currency}</td>
                  <td>
                    {amountInput(`${labelOf(preciousMetalLabels, locale, row.record.metal)} ${row.record.currency}`, row.text, "0.01", (text) =>
                      setPrices((current) => current.map((entry, at) => (at === index ? { ...entry, text } : entry))),
                    )}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        ),
    },
    {
      id: "ai",
      label: texts.aiTitle,
      summary: texts.ai,
      icon: <Bot size={20} />,
      content: (
        <>
          <PermissionGroup title={texts.localPermissionsTitle} readLabel={texts.localAllowRead} writeLabel={texts.localAllowWrite} value={localAi} autoFocus={initialTab === "ai"} onChange={setLocalAi} />
          <PermissionGroup title={texts.externalPermissionsTitle} readLabel={texts.mcpAllowRead} writeLabel={texts.mcpAllowWrite} value={mcp} autoFocus={false} onChange={setMcp} />
          <p className="dialog-info wide">{texts.portfolioPermissionsHint}</p>
        </>
      ),
    },
    {
      id: "history",
      label: t(locale, "portfolio.propertiesHistory"),
      summary: texts.history,
      icon: <History size={20} />,
      content: (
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
              <button type="button" className="inline-action" aria-label={`${t(locale, "portfolio.propertiesHistoryEraseAction")} – ${t(locale, title)}`} onClick={() => setHistoryAction(action)}>
                {t(locale, "portfolio.propertiesHistoryEraseAction")}
              </button>
            </div>
          ))}
        </>
      ),
    },
    ...(canManageFileEncryption
      ? [
          {
            id: "encryption",
            label: t(locale, "file.encryption.section"),
            summary: texts.encryption,
            icon: <LockKeyhole size={20} />,
            content: (() => {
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
                        <button type="button" onClick={() => encryptionAction("change")}>
                          {t(locale, "file.encryption.changeAction")}
                        </button>
                        <button type="button" onClick={() => encryptionAction("disable")}>
                          {t(locale, "file.encryption.disableAction")}
                        </button>
                      </div>
                    </>
                  ) : (
                    <>
                      <p className="wide">{t(locale, "file.encryption.enableHint")}</p>
                      <div className="wide">
                        <button type="button" onClick={() => encryptionAction("enable")}>
                          {t(locale, "file.encryption.enableAction")}
                        </button>
                      </div>
                    </>
                  )}
                </>
              );
            })(),
          },
        ]
      : []),
  ];

  const confirmation = (() => {
    if (historyAction === null) return null;
    const close = () => setHistoryAction(null);
    if (historyAction === "clear") {
      return (
        <ConfirmActionDialog
          sheet
          locale={locale}
          title={t(locale, "portfolio.propertiesHistoryClearConfirmTitle")}
          message={t(locale, "portfolio.propertiesHistoryClearConfirmMessage")}
          confirmLabel={t(locale, "portfolio.propertiesHistoryClearConfirmAction")}
          dangerous
          onCancel={close}
          onConfirm={() => {
            close();
            onClearHistory();
          }}
        />
      );
    }
    const passive = historyAction === "passive";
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
        onCancel={close}
        onConfirm={() => {
          close();
          if (passive) onResetPassiveIncomeHistoricalRecord();
          else onResetHistoricalRecord();
        }}
      />
    );
  })();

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
      {ownerEditor !== null ? (
        <OwnerDialog
          owner={ownerEditor.owner}
          isNew={ownerEditor.isNew}
          locale={locale}
          onCancel={() => setOwnerEditor(null)}
          onSave={(owner) => {
            setOwners((current) => (current.some((entry) => entry.id === owner.id) ? current.map((entry) => (entry.id === owner.id ? owner : entry)) : [...current, owner]));
            if (primaryOwnerId === "" || !owners.some((entry) => entry.id === primaryOwnerId)) setPrimaryOwnerId(owner.id);
            setOwnerEditor(null);
          }}
        />
      ) : null}
      {ownerDeletion !== null && ownerDeletion.primary ? (
        <MessageDialog locale={locale} title={t(locale, "common.cannotDeleteTitle")} message={t(locale, "owners.cannotDeletePrimary")} onClose={() => setOwnerDeletion(null)} />
      ) : null}
      {ownerDeletion !== null && !ownerDeletion.primary ? (
        <ConfirmDeleteDialog
          locale={locale}
          message={t(locale, "owners.confirmDelete")}
          onCancel={() => setOwnerDeletion(null)}
          onConfirm={() => {
            setOwners((current) => current.filter((owner) => owner.id !== ownerDeletion.id));
            setOwnerDeletion(null);
          }}
        />
      ) : null}
      {confirmation}
    </>
  );
}
