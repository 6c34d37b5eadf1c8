// Creates and edits one support: its nature and currency, its performance
// tracking, and its owners' shares.

import { useEffect, useId, useState } from "react";
import { supportPerformanceBasis } from "../document/balance";
import { supportNatures } from "../document/constants";
import type { Depositary, Owner, Support, SupportPerformanceTrackingMode, VoreviDocument } from "../document/types";
import { CurrencyCombobox } from "../dialogs/CurrencyCombobox";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { NumberField } from "../dialogs/NumberField";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import { Activity, CheckMark, CreditCard, CrossMark, FileText, Info, Plus, Trash2, Users } from "../dialogs/icons";
import { isRenderableImageDataUrl } from "../dialogs/pictures";
import { useBusinessDateField } from "../dialogs/useBusinessDateField";
import { supportNatureLabels } from "../i18n/labels";
import type { Locale } from "../i18n/locales";
import { PerformanceModeChoice } from "./AccountAssetDialogs";
import { SelectField, TextField } from "./dialogCore";
import { DepositarySelect } from "./DepositarySelect";
import { isOwnershipValid, ownerInitials, ownershipTotal, resplit } from "./ownership";
import { SectionedAssetDialog } from "./SectionedAssetDialog";
import { formatNumber, labelOf, t } from "./texts";

export interface SupportDialogProps {
  readonly account: Support;
  readonly document: VoreviDocument;
  readonly isNew: boolean;
  readonly locale: Locale;
  readonly institutions: readonly Depositary[];
  readonly owners: readonly Owner[];
  readonly selectedDepositaryId?: string;
  readonly onCreateDepositary: () => void;
  readonly onQuickCreateDepositary: (name: string) => void;
  readonly onCancel: () => void;
  readonly onDelete: () => void;
  readonly onSave: (support: Support) => void;
}

export function OwnerAvatar({ owner }: { owner: Owner }) {
  return (
    <span className="owner-initials" aria-hidden="true">
      {isRenderableImageDataUrl(owner.imageDataUrl) ? <img src={owner.imageDataUrl} alt="" /> : ownerInitials(owner.name)}
    </span>
  );
}

interface OwnerSelectorProps {
  readonly locale: Locale;
  readonly candidates: readonly Owner[];
  readonly onCancel: () => void;
  readonly onAdd: (ids: string[]) => void;
}

function OwnerSelector({ locale, candidates, onCancel, onAdd }: OwnerSelectorProps) {
  const [ticked, setTicked] = useState<ReadonlySet<string>>(new Set());
  const add = () => {
    if (ticked.size > 0) onAdd(candidates.filter((owner) => ticked.has(owner.id)).map((owner) => owner.id));
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: add, confirmDisabled: ticked.size === 0 });
  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="owner-selector-title"
        title={t(locale, "accounts.selectOwners")}
        className="compact-dialog entity-sheet-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {t(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={ticked.size === 0} onClick={add}>
              <Plus size={18} />
              {t(locale, "accounts.addOwner")}
            </button>
          </>
        }
      >
        <div className="form-grid">
          {candidates.map((owner) => (
            <label key={owner.id} className="checkbox-field wide">
              <input
                type="checkbox"
                checked={ticked.has(owner.id)}
                onChange={(event) => {
                  const next = new Set(ticked);
                  if (event.target.checked) next.add(owner.id);
                  else next.delete(owner.id);
                  setTicked(next);
                }}
              />
              <OwnerAvatar owner={owner} />
              {owner.name}
            </label>
          ))}
        </div>
      </DialogFrame>
    </DialogPortal>
  );
}

export function SupportDialog({
  account,
  document,
  isNew,
  locale,
  institutions,
  owners,
  selectedDepositaryId,
  onCreateDepositary,
  onQuickCreateDepositary,
  onCancel,
  onDelete,
  onSave,
}: SupportDialogProps) {
  const [draft, setDraft] = useState<Support>(account);
  const [showTotalError, setShowTotalError] = useState(false);
  const [selectorOpen, setSelectorOpen] = useState(false);
  const patch = (changes: Partial<Support>) => setDraft((current) => ({ ...current, ...changes }));
  const date = useBusinessDateField({ value: draft.openingDate, kind: "openingDate", locale, onChange: (openingDate) => patch({ openingDate }) });

  useEffect(() => {
    if (selectedDepositaryId !== undefined && selectedDepositaryId !== "") patch({ depositaryId: selectedDepositaryId });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selectedDepositaryId]);

  const valid = isOwnershipValid(draft.ownerships);

  const save = () => {
    if (!date.validateDate()) return;
    if (!valid) {
      setShowTotalError(true);
      return;
    }
    onSave(draft);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });

  const sectionProps = { locale, draft, patch };
  const sections = [
    {
      id: "general",
      label: t(locale, "dialogSection.general"),
      summary: t(locale, "accounts.generalSummary"),
      icon: <Info size={20} />,
      content: <SupportGeneralSection {...sectionProps} institutions={institutions} onCreateDepositary={onCreateDepositary} onQuickCreateDepositary={onQuickCreateDepositary} />,
    },
    {
      id: "valuation",
      label: t(locale, "accounts.performanceTracking"),
      summary: t(locale, "accounts.performanceTrackingSummary"),
      icon: <Activity size={20} />,
      content: <SupportPerformanceSection {...sectionProps} document={document} />,
    },
    {
      id: "details",
      label: t(locale, "dialogSection.details"),
      summary: t(locale, "dialogSection.detailsSummary"),
      icon: <FileText size={20} />,
      content: (
        <>
          {date.field}
          <TextField label={t(locale, "accounts.reference")} value={draft.reference} onChange={(reference) => patch({ reference })} />
          <TextField wide rows={4} label={t(locale, "accounts.notes")} value={draft.notes} onChange={(notes) => patch({ notes })} />
        </>
      ),
    },
    {
      id: "owners",
      label: t(locale, "accounts.owners"),
      summary: t(locale, "accounts.ownersSummary"),
      icon: <Users size={20} />,
      content: (
        <SupportOwnersSection
          {...sectionProps}
          owners={owners}
          showTotalError={showTotalError}
          onShareEdited={() => setShowTotalError(false)}
          onAddOwner={() => setSelectorOpen(true)}
        />
      ),
    },
  ];

  return (
    <>
      <SectionedAssetDialog
        title={t(locale, isNew ? "accounts.addTitle" : "accounts.editTitle")}
        titleIcon={<CreditCard size={24} />}
        closeLabel={t(locale, "common.close")}
        cancelLabel={t(locale, "common.cancel")}
        saveLabel={t(locale, "common.save")}
        deleteLabel={t(locale, "common.delete")}
        sections={sections}
        labelledBy="support-dialog-title"
        activeSectionId={date.activeSectionId}
        onActiveSectionChange={date.onActiveSectionChange}
        onDelete={isNew ? undefined : onDelete}
        onCancel={onCancel}
        onSave={save}
        layer="nested"
      />
      {selectorOpen ? (
        <OwnerSelector
          locale={locale}
          candidates={owners.filter((owner) => !draft.ownerships.some((share) => share.ownerId === owner.id))}
          onCancel={() => setSelectorOpen(false)}
          onAdd={(ids) => {
            patch({ ownerships: resplit([...draft.ownerships.map((share) => share.ownerId), ...ids]) });
            setSelectorOpen(false);
          }}
        />
      ) : null}
    </>
  );
}

function numberInput(label: string, value: number, onChange: (value: number) => void, locale: Locale) {
  return <NumberField label={label} value={value} locale={locale} onChange={onChange} />;
}

interface SupportSectionProps {
  readonly locale: Locale;
  readonly draft: Support;
  readonly patch: (changes: Partial<Support>) => void;
}

function SupportGeneralSection({ locale, draft, patch, institutions, onCreateDepositary, onQuickCreateDepositary }: SupportSectionProps & Pick<SupportDialogProps, "institutions" | "onCreateDepositary" | "onQuickCreateDepositary">) {
  const natureOptions = [
    ...(draft.nature === "uncategorized" ? [{ value: "uncategorized", label: labelOf(supportNatureLabels, locale, "uncategorized"), disabled: true }] : []),
    ...supportNatures.filter((nature) => nature !== "uncategorized").map((nature) => ({ value: nature, label: labelOf(supportNatureLabels, locale, nature) })),
  ];
  return (
    <>
      <TextField
        label={t(locale, "accounts.name")}
        value={draft.name}
        onChange={(name) => patch({ name })}
        inputProps={{ autoFocus: true }}
      />
      <TextField wide rows={3} label={t(locale, "accounts.description")} value={draft.description} onChange={(description) => patch({ description })} />
      <DepositarySelect
        label={t(locale, "accounts.institution")}
        value={draft.depositaryId}
        depositaries={institutions}
        locale={locale}
        onCreate={onCreateDepositary}
        onQuickCreate={onQuickCreateDepositary}
        onChange={(depositaryId) => patch({ depositaryId })}
      />
      <SelectField label={t(locale, "accounts.nature")} value={draft.nature} options={natureOptions} onChange={(nature) => patch({ nature: nature as Support["nature"] })} />
      <CurrencyCombobox label={t(locale, "accounts.currency")} locale={locale} value={draft.currency} onChange={(currency) => patch({ currency })} />
      <aside className="dialog-info wide">
        <strong>{t(locale, "accounts.tipTitle")}</strong>
        <p>{t(locale, "accounts.depositaryTipIntro")}</p>
        <p>{t(locale, "accounts.depositaryTipPurpose")}</p>
        <p>{t(locale, "accounts.depositaryTipExamples")}</p>
      </aside>
    </>
  );
}

/** How the support's performance is tracked; automatic tracking shows the deposits and withdrawals it computes. */
function SupportPerformanceSection({ locale, draft, patch, document }: SupportSectionProps & { readonly document: VoreviDocument }) {
  const basis = draft.performanceTrackingMode === "automatic" ? supportPerformanceBasis(document, { ...draft, performanceTrackingMode: "automatic" }) : undefined;
  const readOnlyAmount = (label: string, value: number) => (
    <div className="field">
      <label>
        <span className="field-label">{label}</span>
        <input type="text" readOnly value={formatNumber(locale, value, 2, 2)} />
      </label>
    </div>
  );
  return (
    <>
      <PerformanceModeChoice
        locale={locale}
        value={draft.performanceTrackingMode}
        modes={["disabled", "manual", "automatic"]}
        onChange={(mode) => patch({ performanceTrackingMode: mode as SupportPerformanceTrackingMode })}
      />
      {draft.performanceTrackingMode === "manual" ? (
        <>
          {numberInput(t(locale, "accounts.depositAmount"), draft.depositAmount, (depositAmount) => patch({ depositAmount }), locale)}
          {numberInput(t(locale, "accounts.withdrawalAmount"), draft.withdrawalAmount, (withdrawalAmount) => patch({ withdrawalAmount }), locale)}
        </>
      ) : null}
      {basis !== undefined && basis.status === "available" ? (
        <>
          {readOnlyAmount(t(locale, "accounts.depositAmountCalculated"), basis.depositAmount)}
          {readOnlyAmount(t(locale, "accounts.withdrawalAmountCalculated"), basis.withdrawalAmount)}
        </>
      ) : null}
      {basis !== undefined && basis.status === "unavailable" ? (
        basis.missingCurrencyPair !== undefined ? (
          <p className="dialog-info wide">{t(locale, "accounts.performanceTracking.missingRate", { from: basis.missingCurrencyPair.from, to: basis.missingCurrencyPair.to })}</p>
        ) : (
          <>
            <p className="dialog-info wide">{t(locale, "accounts.performanceTracking.noFlows")}</p>
            {readOnlyAmount(t(locale, "accounts.depositAmountCalculated"), 0)}
            {readOnlyAmount(t(locale, "accounts.withdrawalAmountCalculated"), 0)}
          </>
        )
      ) : null}
    </>
  );
}

/** The owners' shares: equal or custom, each owner's slider and removal, and their total. */
function SupportOwnersSection({ locale, draft, patch, owners, showTotalError, onShareEdited, onAddOwner }: SupportSectionProps & {
  readonly owners: readonly Owner[];
  readonly showTotalError: boolean;
  readonly onShareEdited: () => void;
  readonly onAddOwner: () => void;
}) {
  const distributionName = useId();
  const known = new Set(owners.map((owner) => owner.id));
  const shownShares = draft.ownerships.filter((share) => known.has(share.ownerId));
  const total = ownershipTotal(draft.ownerships);
  const valid = isOwnershipValid(draft.ownerships);
  return (
    <>
      <div className="wide field-with-action" style={{ justifyContent: "space-between", alignItems: "center" }}>
        <fieldset style={{ border: 0, padding: 0, margin: 0, display: "flex", gap: 12, alignItems: "center" }}>
          <legend className="field-label">{t(locale, "accounts.distribution")}</legend>
          <label className="radio-choice">
            <input
              type="radio"
              name={distributionName}
              checked={draft.ownershipMode === "equal"}
              onChange={() => patch({ ownershipMode: "equal", ownerships: resplit(draft.ownerships.map((share) => share.ownerId)) })}
            />
            {t(locale, "accounts.distributionEqual")}
          </label>
          <label className="radio-choice">
            <input type="radio" name={distributionName} checked={draft.ownershipMode === "custom"} onChange={() => patch({ ownershipMode: "custom" })} />
            {t(locale, "accounts.distributionCustom")}
          </label>
        </fieldset>
        <button type="button" className="inline-action" disabled={owners.every((owner) => draft.ownerships.some((share) => share.ownerId === owner.id))} onClick={onAddOwner}>
          <Plus size={16} />
          {t(locale, "accounts.addOwner")}
        </button>
      </div>
      {showTotalError && !valid ? (
        <p className="field-error wide" role="alert">
          {t(locale, "accounts.ownersTotalError")}
        </p>
      ) : null}
      {shownShares.length === 0 ? <p className="wide">{t(locale, "accounts.noOwners")}</p> : null}
      {shownShares.map((share) => {
        const owner = owners.find((entry) => entry.id === share.ownerId) as Owner;
        return (
          <div key={share.ownerId} className="owner-row wide" data-testid="owner-share">
            <OwnerAvatar owner={owner} />
            <span>
              <strong>{owner.name}</strong>
              <small style={{ display: "block" }}>{t(locale, owner.type === "company" ? "owners.company" : "owners.individual")}</small>
            </span>
            <input
              type="range"
              min={0}
              max={100}
              step={1}
              aria-label={`${t(locale, "accounts.ownershipPercentage")} ${owner.name}`}
              disabled={draft.ownershipMode === "equal"}
              value={share.percentage}
              onChange={(event) => {
                onShareEdited();
                const percentage = Number(event.target.value);
                patch({ ownerships: draft.ownerships.map((entry) => (entry.ownerId === share.ownerId ? { ...entry, percentage } : entry)) });
              }}
            />
            <span data-testid="share-value">{`${share.percentage.toFixed(2)} %`}</span>
            <button
              type="button"
              className="inline-action"
              aria-label={`${t(locale, "common.delete")} ${owner.name}`}
              title={t(locale, "common.delete")}
              onClick={() => patch({ ownerships: resplit(draft.ownerships.filter((entry) => entry.ownerId !== share.ownerId).map((entry) => entry.ownerId)) })}
            >
              <Trash2 size={16} />
            </button>
          </div>
        );
      })}
      <div className={`ownership-total wide ${valid ? "valid" : "invalid"}`} data-testid="ownership-total">
        <span>
          {t(locale, "accounts.ownershipTotal")} {`${total.toFixed(2)} %`}
        </span>
        <progress max={100} value={Math.min(100, total)} aria-label={t(locale, "accounts.ownershipTotal")} style={{ width: "100%" }} />
      </div>
    </>
  );
}
