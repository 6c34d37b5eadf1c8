// What every asset dialog shares: the draft with its support and currency
// rule, the business date, the section headings and the support picker.

import { useEffect, useId, useRef, useState, type Dispatch, type ReactNode, type SetStateAction } from "react";
import type { Depositary, Support } from "../document/types";
import { DecimalInput, pageLocale } from "../dialogs/DecimalInput";
import { formatDecimalValue, maximumFieldValue, readDecimalInput } from "../i18n/decimalText";
import { Activity, CircleDollarSign, FileText, Info, MapPin, TrendingUp } from "../dialogs/icons";
import { SupportSelect } from "../dialogs/SupportSelect";
import { useSupportCurrencySync, type SupportCurrencySync } from "../dialogs/supportCurrency";
import { useBusinessDateField, type BusinessDateField, type BusinessDateKind } from "../dialogs/useBusinessDateField";
import type { Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import type { DialogSection } from "./SectionedAssetDialog";
import { t } from "./texts";

/** The inputs the workspace gives every asset dialog. */
export interface EntityDialogProps<R> {
  readonly asset: R;
  readonly isNew: boolean;
  readonly locale: Locale;
  /** The document's supports. */
  readonly accounts: readonly Support[];
  readonly selectedSupportId: string;
  readonly onCreateSupport: () => void;
  readonly onQuickCreateSupport: (name: string, currency: string) => void;
  readonly onCancel: () => void;
  readonly onDelete: () => void;
  readonly onSave: (asset: R) => void;
}

interface DraftBase {
  readonly supportId: string;
  readonly currency: string;
}

export interface AssetDraftCore<R extends DraftBase> {
  readonly draft: R;
  readonly setDraft: Dispatch<SetStateAction<R>>;
  readonly patch: (changes: Partial<R>) => void;
  readonly currencySync: SupportCurrencySync;
  readonly date: BusinessDateField;
}

export function useAssetDraft<R extends DraftBase>(
  asset: R,
  {
    isNew,
    accounts,
    primaryCurrency,
    selectedSupportId,
    locale,
    dateField,
    dateKind,
  }: {
    readonly isNew: boolean;
    readonly accounts: readonly Support[];
    readonly primaryCurrency: string;
    readonly selectedSupportId: string;
    readonly locale: Locale;
    readonly dateField: keyof R & string;
    readonly dateKind: BusinessDateKind;
  },
): AssetDraftCore<R> {
  const [draft, setDraft] = useState<R>(asset);
  const currencySync = useSupportCurrencySync<R>({ isNew, supports: accounts, primaryCurrency, setDraft });
  // The support the workspace passes (on opening, or after one was created from here).
  useEffect(() => {
    currencySync.changeSupport(selectedSupportId);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selectedSupportId]);
  const patch = (changes: Partial<R>) => setDraft((current) => ({ ...current, ...changes }));
  const date = useBusinessDateField({
    value: String(draft[dateField] ?? ""),
    kind: dateKind,
    locale,
    onChange: (value) => setDraft((current) => ({ ...current, [dateField]: value })),
  });
  return { draft, setDraft, patch, currencySync, date };
}

export type SectionId = "general" | "location" | "valuation" | "performance" | "income" | "details";

const sectionTexts: Readonly<Record<SectionId, { label: MessageKey; summary: MessageKey }>> = {
  general: { label: "dialogSection.general", summary: "dialogSection.generalSummary" },
  location: { label: "dialogSection.location", summary: "dialogSection.locationSummary" },
  valuation: { label: "dialogSection.valuation", summary: "dialogSection.valuationSummary" },
  performance: { label: "accounts.performanceTracking", summary: "accounts.performanceTrackingSummary" },
  income: { label: "dialogSection.income", summary: "dialogSection.incomeSummary" },
  details: { label: "dialogSection.details", summary: "dialogSection.detailsSummary" },
};

function PercentSign() {
  return (
    <span className="percent-icon" aria-hidden="true" style={{ fontWeight: 800, width: 20, textAlign: "center" }}>
      %
    </span>
  );
}

/** One section with its standard label, summary and icon. */
export function section(
  id: SectionId,
  locale: Locale,
  content: ReactNode,
  options: { readonly summaryKey?: MessageKey; readonly realEstateIncome?: boolean } = {},
): DialogSection {
  const texts = sectionTexts[id];
  const icons: Record<SectionId, ReactNode> = {
    general: <Info size={20} />,
    location: <MapPin size={20} />,
    valuation: <CircleDollarSign size={20} />,
    performance: <Activity size={20} />,
    income: options.realEstateIncome ? <TrendingUp size={20} /> : <PercentSign />,
    details: <FileText size={20} />,
  };
  return { id, label: t(locale, texts.label), summary: t(locale, options.summaryKey ?? texts.summary), icon: icons[id], content };
}

export interface DraftSupportSelectProps {
  readonly locale: Locale;
  readonly hintKey: MessageKey;
  readonly value: string;
  readonly supports: readonly Support[];
  readonly depositaries: readonly Depositary[];
  readonly currency: string;
  readonly onChange: (id: string) => void;
  readonly onCreate: () => void;
  readonly onQuickCreate: (name: string, currency: string) => void;
}

/** The support picker that opens every entity dialog's general section, focused on opening. */
export function DraftSupportSelect({ locale, hintKey, value, supports, depositaries, currency, onChange, onCreate, onQuickCreate }: DraftSupportSelectProps) {
  return (
    <SupportSelect
      className="wide"
      label={t(locale, "accounts.account")}
      hint={t(locale, hintKey)}
      value={value}
      supports={supports}
      depositaries={depositaries}
      locale={locale}
      autoFocus
      onCreate={onCreate}
      onQuickCreate={(name) => onQuickCreate(name, currency)}
      onChange={onChange}
    />
  );
}

export interface TextFieldProps {
  readonly label: string;
  readonly value: string;
  readonly onChange: (value: string) => void;
  readonly wide?: boolean;
  readonly rows?: number;
  readonly id?: string;
  readonly inputProps?: Record<string, unknown>;
}

/** A labelled one-line text or, with rows, a text area. */
export function TextField({ label, value, onChange, wide = false, rows, id, inputProps }: TextFieldProps) {
  const generated = useId();
  const fieldId = id ?? `text-${generated}`;
  return (
    <div className={`field${wide ? " wide" : ""}`}>
      <label htmlFor={fieldId}>{label}</label>
      {rows !== undefined ? (
        <textarea id={fieldId} rows={rows} value={value} onChange={(event) => onChange(event.target.value)} />
      ) : (
        <input id={fieldId} type="text" autoComplete="off" value={value} onChange={(event) => onChange(event.target.value)} {...inputProps} />
      )}
    </div>
  );
}


export interface SelectFieldProps<V extends string> {
  readonly label: string;
  readonly value: V;
  readonly options: readonly { readonly value: string; readonly label: string; readonly disabled?: boolean }[];
  readonly onChange: (value: V) => void;
  readonly disabled?: boolean;
  readonly wide?: boolean;
}

export function SelectField<V extends string>({ label, value, options, onChange, disabled = false, wide = false }: SelectFieldProps<V>) {
  const id = `select-${useId()}`;
  return (
    <div className={`field${wide ? " wide" : ""}`}>
      <label htmlFor={id}>{label}</label>
      <select id={id} value={value} disabled={disabled} onChange={(event) => onChange(event.target.value as V)}>
        {options.map((option) => (
          <option key={option.value} value={option.value} disabled={option.disabled}>
            {option.label}
          </option>
        ))}
      </select>
    </div>
  );
}

export interface WholeNumberFieldProps {
  readonly label: string;
  readonly value: number;
  readonly onChange: (value: number) => void;
}

/**
 * A count, typed as the interface language writes numbers: a number is reported truncated to a whole number (at
 * least 0); leaving the field shows it. A text that is not a number is not reported and shows the number hint.
 */
export function WholeNumberField({ label, value, onChange }: WholeNumberFieldProps) {
  const id = useId();
  const locale = pageLocale();
  const shown = (count: number) => formatDecimalValue(count, 0, locale);
  const [text, setText] = useState(() => shown(value));
  const focused = useRef(false);
  useEffect(() => {
    if (!focused.current) setText(shown(value));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value, locale]);
  const whole = (typed: string): number | undefined => {
    const reading = readDecimalInput(typed, locale);
    if (reading.kind === "refused") return undefined;
    return Math.min(Math.max(0, Math.trunc(reading.kind === "number" ? reading.value : 0)), maximumFieldValue);
  };
  return (
    <div className="field number-field">
      <label htmlFor={id}>{label}</label>
      <DecimalInput
        id={id}
        text={text}
        locale={locale}
        onTextChange={(typed) => {
          setText(typed);
          const count = whole(typed);
          if (count !== undefined && typed.trim() !== "") onChange(count);
        }}
        onFocus={() => {
          focused.current = true;
        }}
        onLeave={() => {
          focused.current = false;
          const count = whole(text);
          if (count === undefined) return;
          setText(shown(count));
          onChange(count);
        }}
      />
    </div>
  );
}
