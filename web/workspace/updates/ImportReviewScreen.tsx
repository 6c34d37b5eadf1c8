// The review page of the intelligent import: the headline and counts, the
// points to review, the support's own figures, the four groups of items with
// their editors, and the nested interpretation and details dialogs. Every
// edit goes through the review model; nothing here touches the document.
// Text that comes from the model or the source is only ever rendered as text.

import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { DecimalInput } from "../../dialogs/DecimalInput";
import { formatDecimalValue, parseDecimalInput } from "../../i18n/decimalText";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { Info } from "../../dialogs/icons";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { uiText } from "../../dialogs/texts";
import { allFamilies, isFamily, updateFieldsByFamily } from "../../document";
import { listUpdateItems } from "../../document/schedules";
import type { Family, UpdateField, VoreviDocument } from "../../document/types";
import { labelTables, type LabelTableName } from "../../i18n/labels";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { importIdentityChoices, importItemIssues, type ItemIssue } from "../../imports/applyReview";
import { changedSupportFields, supportObservationService, type SupportObservationReview } from "../../imports/importContract";
import type { ImportResult } from "../../imports/importValidation";
import {
  changedImportFields,
  convertImportItemMoney,
  currencyFromUnit,
  importItemWillChange,
  reinterpretImportItem,
  replaceImportItem,
  setImportItemValue,
  switchImportItemFamily,
  type ImportItem,
  type ImportReview,
  type ImportScope,
  type Interpretation,
} from "../../imports/review";
import { DetectedValueChooser } from "./DetectedValueChooser";
import { updateFieldLabel } from "./ManualUpdateDialog";
import { familyTitle } from "./updateCentreModel";
import { importDialogText, type ImportDialogTextKey } from "./importDialogTexts";
import {
  attentionTexts,
  calculationTexts,
  consequence,
  conversionLine,
  identifierLabel,
  identityField,
  initiallyExpanded,
  issueText,
  itemName,
  reviewCounts,
  reviewHeadline,
  summaryLine,
} from "./importReviewModel";

export interface ImportFocusRequest {
  readonly key: string;
  readonly field?: string;
  readonly attempt: number;
}

export interface ImportReviewScreenProps {
  readonly document: VoreviDocument;
  readonly scope: ImportScope;
  readonly result: ImportResult;
  readonly review: ImportReview;
  readonly locale: Locale;
  readonly focusRequest?: ImportFocusRequest;
  readonly onChange: (review: ImportReview) => void;
}

const groups: readonly { interpretation: Interpretation; title: ImportDialogTextKey }[] = [
  { interpretation: "existing", title: "groupExisting" },
  { interpretation: "deletion", title: "groupDeletion" },
  { interpretation: "new", title: "groupNew" },
  { interpretation: "unidentified", title: "groupUnidentified" },
];

const actionKeys: Readonly<Record<Interpretation, ImportDialogTextKey>> = {
  existing: "applyChanges",
  new: "addItem",
  deletion: "deletePosition",
  unidentified: "identify",
};

/** The label table of a family's closed identifier vocabulary. */
const identityLabelTables: Readonly<Partial<Record<Family, LabelTableName>>> = {
  real_estate: "realEstatePropertyTypeLabels",
  savings: "savingsAccountTypeLabels",
  cash_investments: "cashInvestmentTypeLabels",
  other_assets: "otherAssetTypeLabels",
  precious_metals: "preciousMetalLabels",
  real_estate_loans: "loanKindLabels",
  personal_loans: "loanKindLabels",
};

const unitless = new Set<string>(["quantity", "shareCount", "valuationDate"]);

function fieldHeading(locale: Locale, field: string, currency: string): string {
  const label = updateFieldLabel(locale, field as UpdateField);
  return unitless.has(field) || currency === "" ? label : `${label} · ${currency}`;
}

function shownValue(locale: Locale, field: string, value: string | undefined): string {
  if (value === undefined || value.trim() === "") return "—";
  if (field === "valuationDate" || field === "openingDate") {
    const time = Date.parse(`${value}T00:00:00Z`);
    return Number.isFinite(time) ? new Intl.DateTimeFormat(toBcp47Locale(locale), { dateStyle: "medium", timeZone: "UTC" }).format(time) : value;
  }
  const number = Number(value);
  return Number.isFinite(number) ? new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 20 }).format(number) : value;
}

function inputId(base: string, key: string, field: string): string {
  return `${base}-${key}-${field}`.replace(/[^A-Za-z0-9_-]/g, "_");
}

export function ImportReviewScreen({ document, scope, result, review, locale, focusRequest, onChange }: ImportReviewScreenProps) {
  const base = useId().replace(/:/g, "");
  const [expanded, setExpanded] = useState<Set<string>>(() => initiallyExpanded(review));
  const [highlighted, setHighlighted] = useState<string | undefined>(undefined);
  const [interpreting, setInterpreting] = useState<string | undefined>(undefined);
  const [details, setDetails] = useState<string | undefined>(undefined);
  const [showAnalysis, setShowAnalysis] = useState(false);
  const [supportExpanded, setSupportExpanded] = useState(false);
  const [openGroups, setOpenGroups] = useState<Set<Interpretation>>(() => new Set(groups.map((group) => group.interpretation)));
  const itemRefs = useRef(new Map<string, HTMLElement>());
  const pendingFocus = useRef<{ key: string; field?: string } | undefined>(undefined);
  const interpretationButtons = useRef(new Map<string, HTMLButtonElement>());

  const rows = useMemo(() => listUpdateItems(document, scope.target, !("id" in scope)), [document, scope]);
  const positionNames = useMemo(() => new Map(rows.map((row) => [row.reference, row.name])), [rows]);
  const counts = reviewCounts(review, supportObservationService);
  const headline = reviewHeadline(locale, review, supportObservationService);
  const text = (key: ImportDialogTextKey, values?: Record<string, string | number>) => importDialogText(locale, key, values);

  const reveal = (key: string, field?: string) => {
    const item = review.items.find((candidate) => candidate.key === key);
    setExpanded((current) => new Set(current).add(key));
    if (item !== undefined) setOpenGroups((current) => new Set(current).add(item.interpretation));
    setHighlighted(key);
    pendingFocus.current = { key, ...(field !== undefined ? { field } : {}) };
  };

  useEffect(() => {
    if (focusRequest !== undefined) reveal(focusRequest.key, focusRequest.field);
    // The attempt makes a repeated request for the same item effective.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [focusRequest?.key, focusRequest?.field, focusRequest?.attempt]);

  useLayoutEffect(() => {
    const pending = pendingFocus.current;
    if (pending === undefined) return;
    pendingFocus.current = undefined;
    const element = itemRefs.current.get(pending.key);
    if (element === undefined) return;
    const field = pending.field !== undefined ? element.querySelector<HTMLElement>(`[data-field-input="${CSS.escape(pending.field)}"]`) : null;
    const target = field ?? element;
    target.scrollIntoView?.({ behavior: "smooth", block: "center" });
    target.focus({ preventScroll: true });
  });

  const update = (item: ImportItem) => onChange(replaceImportItem(review, item));
  const support = review.support as SupportObservationReview | undefined;
  const observation = result.supportObservation ?? undefined;

  const pointWarnings = result.warnings;
  const hasCalculationIssue = result.detections.some((detection) => detection.properties.some((property) => property.calculationIssue != null));
  const partialOrIssues = review.partial || (result.validationIssues?.length ?? 0) > 0;
  const showPoints = pointWarnings.length > 0 || partialOrIssues || hasCalculationIssue || (observation?.warnings.length ?? 0) > 0;
  const notFound = review.items.filter((item) => item.interpretation === "deletion" && item.detectionIndex === null);

  const interpretedItem = review.items.find((item) => item.key === interpreting);
  const detailItem = review.items.find((item) => item.key === details);

  return (
    <div className="import-review">
      <ReviewSummary base={base} locale={locale} headline={headline} counts={counts} />

      {showPoints ? (
        <ReviewPoints base={base} locale={locale} document={document} warnings={pointWarnings} notFound={notFound} positionNames={positionNames} partialOrIssues={partialOrIssues} onShowAnalysis={() => setShowAnalysis(true)} onReveal={reveal} />
      ) : null}

      {support !== undefined && observation !== undefined ? (
        <SupportSection
          locale={locale}
          support={support}
          observation={observation}
          expanded={supportExpanded}
          onToggle={() => setSupportExpanded((value) => !value)}
          onChange={(next) => onChange({ ...review, support: next })}
        />
      ) : null}

      {review.items.length === 0 && support === undefined ? <p className="import-review-empty">{text("noLines")}</p> : null}

      {groups.map(({ interpretation, title }) => {
        const items = review.items.filter((item) => item.interpretation === interpretation);
        if (items.length === 0) return null;
        const open = openGroups.has(interpretation);
        return (
          <ReviewGroup
            key={interpretation}
            interpretation={interpretation}
            title={text(title)}
            items={items}
            open={open}
            onToggleGroup={() =>
              setOpenGroups((current) => {
                const next = new Set(current);
                if (next.has(interpretation)) next.delete(interpretation);
                else next.add(interpretation);
                return next;
              })
            }
            renderItem={(item) => (
              <ReviewItem
                key={item.key}
                base={base}
                locale={locale}
                document={document}
                item={item}
                result={result}
                name={itemName(locale, document, item, positionNames)}
                expanded={expanded.has(item.key)}
                highlighted={highlighted === item.key}
                itemRef={(element) => {
                  if (element === null) itemRefs.current.delete(item.key);
                  else itemRefs.current.set(item.key, element);
                }}
                interpretationRef={(element) => {
                  if (element === null) interpretationButtons.current.delete(item.key);
                  else interpretationButtons.current.set(item.key, element);
                }}
                onToggle={() =>
                  setExpanded((current) => {
                    const next = new Set(current);
                    if (next.has(item.key)) next.delete(item.key);
                    else next.add(item.key);
                    return next;
                  })
                }
                onInterpret={() => setInterpreting(item.key)}
                onDetails={() => setDetails(item.key)}
                onChange={update}
              />
            )}
          />
        );
      })}

      {interpretedItem !== undefined ? (
        <InterpretationDialog
          locale={locale}
          document={document}
          scope={scope}
          item={interpretedItem}
          name={itemName(locale, document, interpretedItem, positionNames)}
          onCancel={() => {
            const key = interpretedItem.key;
            setInterpreting(undefined);
            requestAnimationFrame(() => interpretationButtons.current.get(key)?.focus());
          }}
          onConfirm={(next) => {
            const key = next.key;
            onChange(replaceImportItem(review, next));
            setInterpreting(undefined);
            setExpanded((current) => new Set(current).add(key));
            setOpenGroups((current) => new Set(current).add(next.interpretation));
            requestAnimationFrame(() => interpretationButtons.current.get(key)?.focus());
          }}
        />
      ) : null}
      {detailItem !== undefined ? (
        <ItemDetailsDialog
          locale={locale}
          item={detailItem}
          name={itemName(locale, document, detailItem, positionNames)}
          result={result}
          onClose={() => setDetails(undefined)}
        />
      ) : null}
      {showAnalysis ? <AnalysisDetailsDialog locale={locale} review={review} result={result} onClose={() => setShowAnalysis(false)} /> : null}
    </div>
  );
}


/** What the analysis found, in one sentence and three counts. */
function ReviewSummary({ base, locale, headline, counts }: { base: string; locale: Locale; headline: string; counts: ReturnType<typeof reviewCounts> }) {
  const text = (key: ImportDialogTextKey) => importDialogText(locale, key);
  return (
    <section className="import-review-summary" aria-labelledby={`${base}-summary`}>
      <h3 id={`${base}-summary`}>{text("analysisResult")}</h3>
      <p className="import-review-headline" data-review-headline>
        {headline}
      </p>
      <p className="import-review-hint">{text("reviewHint")}</p>
      <dl className="import-review-counts">
        <div data-count="modify">
          <dt>{text("toModify")}</dt>
          <dd>{counts.modify}</dd>
        </div>
        <div data-count="add">
          <dt>{text("toAdd")}</dt>
          <dd>{counts.add}</dd>
        </div>
        <div data-count="delete" className={counts.remove > 0 ? "is-alert" : undefined}>
          <dt>{text("toDelete")}</dt>
          <dd>{counts.remove}</dd>
        </div>
      </dl>
    </section>
  );
}

/** The points to check: the analysis's warnings, each named missing position with its consequence and a way to it. */
function ReviewPoints(props: {
  base: string;
  locale: Locale;
  document: VoreviDocument;
  warnings: ImportResult["warnings"];
  notFound: readonly ImportItem[];
  positionNames: ReadonlyMap<string, string>;
  partialOrIssues: boolean;
  onShowAnalysis: () => void;
  onReveal: (key: string) => void;
}) {
  const { base, locale, document, notFound, positionNames, partialOrIssues } = props;
  const text = (key: ImportDialogTextKey) => importDialogText(locale, key);
  const pointWarnings = props.warnings;
  const reveal = props.onReveal;
  return (
    <section className="import-review-points" aria-labelledby={`${base}-points`}>
      <h3 id={`${base}-points`}>{text("pointsTitle")}</h3>
      <p>{text("pointsText")}</p>
      {partialOrIssues ? (
        <button type="button" onClick={props.onShowAnalysis}>
          {text("analysisDetails")}
        </button>
      ) : null}
      <ul>
        {pointWarnings.map((warning, index) => {
          const named =
            warning.scope === "expected-position-absent"
              ? notFound.filter((item) => {
                  const name = itemName(locale, document, item, positionNames).trim();
                  return name !== "" && warning.message.toLocaleLowerCase(locale).includes(name.toLocaleLowerCase(locale));
                })
              : [];
          const only = named.length === 1 ? named[0] : undefined;
          return (
            <li key={index}>
              <span>{warning.message}</span>
              {only !== undefined ? (
                <>
                  {" "}
                  <span>{consequence(locale, only)}</span>{" "}
                  <button type="button" data-review-point={only.key} onClick={() => reveal(only.key)}>
                    {text("review")}
                  </button>
                </>
              ) : null}
            </li>
          );
        })}
      </ul>
    </section>
  );
}

/** One interpretation's lines, folded or open. */
function ReviewGroup({ interpretation, title, items, open, onToggleGroup, renderItem }: {
  interpretation: Interpretation;
  title: string;
  items: readonly ImportItem[];
  open: boolean;
  onToggleGroup: () => void;
  renderItem: (item: ImportItem) => ReactNode;
}) {
  return (
    <section className="import-review-group" data-group={interpretation}>
      <h3>
        <button
          type="button"
          aria-expanded={open}
          onClick={onToggleGroup}
        >
          {title} <span className="count-badge">{items.length}</span>
        </button>
      </h3>
      {open ? (
        <ul>{items.map(renderItem)}</ul>
      ) : null}
    </section>
  );
}

interface ReviewItemProps {
  readonly base: string;
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly item: ImportItem;
  readonly result: ImportResult;
  readonly name: string;
  readonly expanded: boolean;
  readonly highlighted: boolean;
  readonly itemRef: (element: HTMLElement | null) => void;
  readonly interpretationRef: (element: HTMLButtonElement | null) => void;
  readonly onToggle: () => void;
  readonly onInterpret: () => void;
  readonly onDetails: () => void;
  readonly onChange: (item: ImportItem) => void;
}

function issuesByField(issues: readonly ItemIssue[]): Map<string, ItemIssue> {
  const map = new Map<string, ItemIssue>();
  for (const issue of issues) if (!map.has(issue.field)) map.set(issue.field, issue);
  return map;
}

function ReviewItem({ base, locale, document, item, result, name, expanded, highlighted, itemRef, interpretationRef, onToggle, onInterpret, onDetails, onChange }: ReviewItemProps) {
  const text = (key: ImportDialogTextKey, values?: Record<string, string | number>) => importDialogText(locale, key, values);
  const attention = attentionTexts(locale, item, result);
  const issues = issuesByField(importItemIssues(item));
  const familyLabel = isFamily(item.family) ? familyTitle(locale, item.family) : text("unknown");
  const bodyId = `${base}-body-${item.key}`.replace(/[^A-Za-z0-9_-]/g, "_");
  const radioName = `${base}-apply-${item.key}`;
  const detection = item.detectionIndex !== null ? result.detections[item.detectionIndex] : undefined;

  const fieldIssue = (field: string) => {
    const issue = issues.get(field);
    if (issue === undefined) return null;
    return (
      <span className={issue.reason === "missing" ? "import-field-issue is-missing" : "import-field-issue is-invalid"} id={inputId(base, item.key, `${field}-issue`)}>
        {issueText(locale, issue.reason)}
      </span>
    );
  };

  return (
    <li
      ref={itemRef}
      tabIndex={-1}
      className={`import-review-item${highlighted ? " is-highlighted" : ""}${item.apply ? "" : " is-ignored"}`}
      data-item-key={item.key}
      data-interpretation={item.interpretation}
    >
      <div className="import-review-item-head">
        <button ref={interpretationRef} type="button" className="icon-button" title={text("changeInterpretation")} aria-label={`${text("changeInterpretation")} · ${name}`} onClick={onInterpret}>
          <span aria-hidden="true">{item.interpretation === "existing" ? "↻" : item.interpretation === "new" ? "+" : item.interpretation === "deletion" ? "−" : "?"}</span>
        </button>
        <button type="button" className="import-review-item-toggle" aria-expanded={expanded} aria-controls={bodyId} onClick={onToggle}>
          <span className="import-review-item-name">{name}</span>
          <span className="import-review-item-family">{familyLabel}</span>
          {!item.apply && item.interpretation !== "unidentified" ? <span className="badge">{text("ignored")}</span> : null}
          {attention.length > 0 ? (
            <span className="badge is-attention" title={attention.join("\n")}>
              {text("needsAttention")}
              <span className="visually-hidden">: {attention.join(" ")}</span>
            </span>
          ) : null}
          <span className="import-review-item-summary" data-item-summary>
            {summaryLine(locale, item, result)}
          </span>
        </button>
        <button type="button" className="icon-button" title={text("itemDetails")} aria-label={`${text("itemDetails")} · ${name}`} onClick={onDetails}>
          <Info size={16} aria-hidden="true" />
        </button>
        {item.interpretation === "unidentified" ? (
          <button type="button" onClick={onInterpret}>
            {text("identify")}
          </button>
        ) : (
          <fieldset className="import-review-choice">
            <legend className="visually-hidden">{`${text("action")} · ${name}`}</legend>
            <label>
              <input type="radio" name={radioName} checked={item.apply} onChange={() => onChange({ ...item, apply: true })} />
              {text(actionKeys[item.interpretation])}
            </label>
            <label>
              <input type="radio" name={radioName} checked={!item.apply} onChange={() => onChange({ ...item, apply: false })} />
              {text("ignore")}
            </label>
          </fieldset>
        )}
      </div>
      {expanded ? (
        <div className="import-review-item-body" id={bodyId}>
          {attention.length > 0 ? (
            <ul className="import-review-attention">
              {attention.map((line) => (
                <li key={line}>{line}</li>
              ))}
            </ul>
          ) : null}
          {item.interpretation === "new" ? <CreationEditors base={base} locale={locale} document={document} item={item} issues={issues} fieldIssue={fieldIssue} onChange={onChange} /> : null}
          {(item.interpretation === "existing" || item.interpretation === "new") && isFamily(item.family) ? (
            <table className="import-review-values">
              <ValuesHead locale={locale} />
              <tbody>
                {updateFieldsByFamily[item.family].map((field) => (
                  <ValueRow
                    key={field}
                    base={base}
                    locale={locale}
                    document={document}
                    item={item}
                    field={field}
                    detection={detection}
                    changed={item.interpretation === "existing" && changedImportFields(item).includes(field)}
                    issue={fieldIssue(field)}
                    hasIssue={issues.has(field)}
                    onChange={onChange}
                  />
                ))}
              </tbody>
            </table>
          ) : null}
          {item.interpretation === "deletion" ? (
            <dl className="import-review-current">
              {Object.entries(item.originalValues).map(([field, value]) => (
                <div key={field}>
                  <dt>{fieldHeading(locale, field, item.currency)}</dt>
                  <dd>{shownValue(locale, field, value)}</dd>
                </div>
              ))}
            </dl>
          ) : null}
        </div>
      ) : null}
    </li>
  );
}

interface CreationEditorsProps {
  readonly base: string;
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly item: ImportItem;
  readonly issues: ReadonlyMap<string, ItemIssue>;
  readonly fieldIssue: (field: string) => React.ReactNode;
  readonly onChange: (item: ImportItem) => void;
}

function CreationEditors({ base, locale, document, item, issues, fieldIssue, onChange }: CreationEditorsProps) {
  const text = (key: ImportDialogTextKey) => importDialogText(locale, key);
  const sorted = [...allFamilies].sort((a, b) => familyTitle(locale, a).localeCompare(familyTitle(locale, b), toBcp47Locale(locale)));
  const identity = identityField(item);
  const choices = isFamily(item.family) ? importIdentityChoices[item.family] : undefined;
  const tableName = isFamily(item.family) ? identityLabelTables[item.family] : undefined;
  const choiceLabels = tableName !== undefined ? labelTables[tableName][locale] : undefined;
  const invalid = (field: string) => (issues.has(field) ? { "aria-invalid": true as const, "aria-describedby": inputId(base, item.key, `${field}-issue`) } : {});
  return (
    <div className="import-review-editors">
      <label>
        <span>{text("family")}</span>
        <select
          data-field-input="family"
          required={item.apply}
          value={isFamily(item.family) ? item.family : ""}
          {...invalid("family")}
          onChange={(event) => onChange(convertImportItemMoney(document, switchImportItemFamily(item, event.target.value === "" ? "unknown" : (event.target.value as Family))))}
        >
          <option value="">{text("needsCompletion")}</option>
          {sorted.map((family) => (
            <option key={family} value={family}>
              {familyTitle(locale, family)}
            </option>
          ))}
        </select>
        {fieldIssue("family")}
      </label>
      <label>
        <span>{text("name")}</span>
        <input data-field-input="name" required={item.apply} placeholder={text("needsCompletion")} value={item.name} {...invalid("name")} onChange={(event) => onChange({ ...item, name: event.target.value })} />
        {fieldIssue("name")}
      </label>
      <label>
        <span>{text("currency")}</span>
        <input
          data-field-input="currency"
          required={item.apply}
          maxLength={3}
          placeholder={text("needsCompletion")}
          value={item.currency}
          {...invalid("currency")}
          onChange={(event) => onChange(convertImportItemMoney(document, { ...item, currency: event.target.value.toUpperCase(), currencyConfirmed: false }))}
        />
        {fieldIssue("currency")}
      </label>
      {identity !== undefined && isFamily(item.family) ? (
        <label>
          <span>{identifierLabel(locale, item.family)}</span>
          {choices !== undefined ? (
            <select
              data-field-input="identity"
              required={item.apply}
              value={item.identity[identity] ?? ""}
              {...invalid("identity")}
              onChange={(event) => onChange({ ...item, identity: { ...item.identity, [identity]: event.target.value } })}
            >
              <option value="">{text("needsCompletion")}</option>
              {choices.map((choice) => (
                <option key={choice} value={choice}>
                  {choiceLabels?.[choice] ?? choice}
                </option>
              ))}
            </select>
          ) : (
            <input
              data-field-input="identity"
              required={item.apply}
              placeholder={text("needsCompletion")}
              value={item.identity[identity] ?? ""}
              {...invalid("identity")}
              onChange={(event) => onChange({ ...item, identity: { ...item.identity, [identity]: event.target.value } })}
            />
          )}
          {fieldIssue("identity")}
        </label>
      ) : null}
    </div>
  );
}

interface ValueRowProps {
  readonly base: string;
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly item: ImportItem;
  readonly field: UpdateField;
  readonly detection: ImportResult["detections"][number] | undefined;
  readonly changed: boolean;
  readonly issue: React.ReactNode;
  readonly hasIssue: boolean;
  readonly onChange: (item: ImportItem) => void;
}

function ValueRow({ base, locale, document, item, field, detection, changed, issue, hasIssue, onChange }: ValueRowProps) {
  const text = (key: ImportDialogTextKey) => importDialogText(locale, key);
  const id = inputId(base, item.key, field);
  const line = conversionLine(locale, item, field);
  const isDate = field === "valuationDate";
  const options = (detection?.properties ?? []).filter((property) => {
    if (property.status !== "recognized") return false;
    if (isDate) return typeof property.value === "string" && /^\d{4}-\d{2}-\d{2}$/.test(property.value);
    const number = typeof property.value === "number" ? property.value : Number(property.value);
    return property.value !== null && property.value !== "" && Number.isFinite(number) && number >= 0;
  });
  const choose = (index: number) => {
    const property = options[index];
    if (property === undefined) return;
    const value = String(property.value);
    let next = setImportItemValue(item, field, value);
    const record = next.monetaryValues[field];
    if (record !== undefined) {
      const currency = currencyFromUnit(property.observedUnit) ?? property.observedUnit ?? item.currency;
      next = {
        ...next,
        monetaryValues: { ...next.monetaryValues, [field]: { ...record, sourceValue: value, sourceCurrency: currency, status: "blocked", rate: null } },
        observedCurrencies: next.observedCurrencies.includes(currency) ? next.observedCurrencies : [...next.observedCurrencies, currency],
        currencyConfirmed: currency === item.currency ? next.currencyConfirmed : false,
      };
      next = convertImportItemMoney(document, next);
    }
    onChange(next);
  };
  return (
    <tr data-field={field}>
      <th scope="row">
        <label htmlFor={id}>{fieldHeading(locale, field, item.currency)}</label>
        {changed ? <span className="badge">{text("changed")}</span> : null}
        {issue}
      </th>
      <td>{shownValue(locale, field, item.originalValues[field])}</td>
      <td>
        {isDate ? (
          <input
            id={id}
            data-field-input={field}
            type="date"
            placeholder={text("absent")}
            required={item.apply && item.interpretation === "new"}
            aria-invalid={hasIssue || undefined}
            value={item.values[field] ?? ""}
            onChange={(event) => onChange(setImportItemValue(item, field, event.target.value))}
          />
        ) : (
          <ReviewNumberInput
            id={id}
            field={field}
            locale={locale}
            value={item.values[field] ?? ""}
            placeholder={text("absent")}
            required={item.apply && item.interpretation === "new"}
            invalid={hasIssue}
            onValue={(value) => onChange(setImportItemValue(item, field, value))}
          />
        )}
        {options.length > 0 ? (
          <DetectedValueChooser
            label={`${text("chooseDetected")} · ${updateFieldLabel(locale, field)}`}
            buttonText={text("chooseDetected")}
            options={options.map(
              (property) =>
                `${updateFieldLabel(locale, property.field as UpdateField)} — ${shownValue(locale, isDate ? "valuationDate" : property.field, String(property.value))}${property.observedUnit ? ` ${property.observedUnit}` : ""}${property.evidence ? ` · ${property.evidence}` : ""}`,
            )}
            onChoose={choose}
          />
        ) : null}
        {line !== undefined ? (
          <p className={line.warning ? "import-conversion is-warning" : "import-conversion"} role={line.warning ? "alert" : undefined}>
            {line.text}
            {line.rate !== undefined ? ` ${line.rate}` : ""}
          </p>
        ) : null}
      </td>
    </tr>
  );
}

/**
 * A reviewed number, typed as the interface language writes it. The item keeps the number as the document
 * does ("1234.5"); a text that is not a number is kept as nothing, which the review reports as missing.
 */
function ReviewNumberInput({ id, field, locale, value, placeholder, required, invalid, onValue }: {
  readonly id?: string;
  readonly field: string;
  readonly locale: Locale;
  readonly value: string;
  readonly placeholder: string;
  readonly required: boolean;
  readonly invalid: boolean;
  readonly onValue: (value: string) => void;
}) {
  const shown = (stored: string) => {
    const number = parseDecimalInput(stored);
    return number === undefined ? stored : formatDecimalValue(number, undefined, locale);
  };
  const [text, setText] = useState(() => shown(value));
  const focused = useRef(false);
  const lastStored = useRef(value);
  useEffect(() => {
    if (!focused.current && value !== lastStored.current) setText(shown(value));
    lastStored.current = value;
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value]);
  const change = (typed: string) => {
    setText(typed);
    const number = parseDecimalInput(typed, locale);
    const stored = number === undefined ? "" : String(number);
    lastStored.current = stored;
    if (stored !== value) onValue(stored);
  };
  return (
    <DecimalInput
      id={id}
      data-field-input={field}
      locale={locale}
      placeholder={placeholder}
      required={required}
      aria-invalid={invalid || undefined}
      text={text}
      onTextChange={change}
      onFocus={() => {
        focused.current = true;
      }}
      onBlur={() => {
        focused.current = false;
      }}
    />
  );
}

interface SupportSectionProps {
  readonly locale: Locale;
  readonly support: SupportObservationReview;
  readonly observation: NonNullable<ImportResult["supportObservation"]>;
  readonly expanded: boolean;
  readonly onToggle: () => void;
  readonly onChange: (support: SupportObservationReview) => void;
}

function SupportSection({ locale, support, observation, expanded, onToggle, onChange }: SupportSectionProps) {
  const text = (key: ImportDialogTextKey) => importDialogText(locale, key);
  const attention = [
    ...observation.warnings,
    ...(observation.properties.some((property) => property.status === "unreadable")
      ? [text("unreadable") + observation.properties.filter((property) => property.status === "unreadable").map((property) => updateFieldLabel(locale, property.field as UpdateField) || property.field).join(", ")]
      : []),
    ...((observation.validationIssues?.length ?? 0) > 0 ? [text("omitted")] : []),
    ...calculationTexts(locale, observation.properties),
  ];
  // As the save counts them: a figure the statement does not give changes nothing.
  const changed = changedSupportFields(support).length;
  const summary = changed > 0 ? importDialogText(locale, "manyChanged", { count: changed }) : text(Object.keys(support.values).length > 0 ? "noChangesAmong" : "noValues");
  const otherCurrencies = support.observedCurrencies.filter((currency) => currency !== support.currency);
  return (
    <article className="import-review-support" data-support>
      <h3>{text("supportProperties")}</h3>
      <div className="import-review-item-head">
        <button type="button" className="import-review-item-toggle" aria-expanded={expanded} onClick={onToggle}>
          <span className="import-review-item-name">{support.name}</span>
          {!support.apply ? <span className="badge">{text("ignored")}</span> : null}
          {attention.length > 0 ? <span className="badge is-attention" title={attention.join("\n")}>{text("needsAttention")}</span> : null}
          <span className="import-review-item-summary">{summary}</span>
        </button>
        <fieldset className="import-review-choice">
          <legend className="visually-hidden">{`${text("action")} · ${support.name}`}</legend>
          <label>
            <input type="radio" name="import-support-apply" checked={support.apply} onChange={() => onChange({ ...support, apply: true })} />
            {text("applyChanges")}
          </label>
          <label>
            <input type="radio" name="import-support-apply" checked={!support.apply} onChange={() => onChange({ ...support, apply: false })} />
            {text("ignore")}
          </label>
        </fieldset>
      </div>
      {expanded ? (
        <div className="import-review-item-body">
          {attention.length > 0 ? (
            <ul className="import-review-attention">
              {attention.map((line) => (
                <li key={line}>{line}</li>
              ))}
            </ul>
          ) : null}
          {otherCurrencies.length > 0 ? (
            <label className="import-review-confirm">
              <input type="checkbox" checked={support.currencyConfirmed} onChange={(event) => onChange({ ...support, currencyConfirmed: event.target.checked })} />
              {`${text("confirmCurrency")} (${otherCurrencies.join(", ")} → ${support.currency})`}
            </label>
          ) : null}
          <table className="import-review-values">
            <ValuesHead locale={locale} />
            <tbody>
              {support.fields.map((field) => (
                <tr key={field}>
                  <th scope="row">{field === "openingDate" ? text("openingDate") : `${uiText(locale, `accounts.${field}`) || field} · ${support.currency}`}</th>
                  <td>{shownValue(locale, field, support.originalValues[field])}</td>
                  <td>
                    {field === "openingDate" ? (
                      <input
                        type="date"
                        placeholder={text("absent")}
                        value={support.values[field] ?? ""}
                        onChange={(event) => onChange({ ...support, values: { ...support.values, [field]: event.target.value } })}
                      />
                    ) : (
                      <ReviewNumberInput
                        field={field}
                        locale={locale}
                        value={support.values[field] ?? ""}
                        placeholder={text("absent")}
                        required={false}
                        invalid={false}
                        onValue={(value) => onChange({ ...support, values: { ...support.values, [field]: value } })}
                      />
                    )}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      ) : null}
    </article>
  );
}

interface InterpretationDialogProps {
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly scope: ImportScope;
  readonly item: ImportItem;
  readonly name: string;
  readonly onCancel: () => void;
  readonly onConfirm: (item: ImportItem) => void;
}

function InterpretationDialog({ locale, document, scope, item, name, onCancel, onConfirm }: InterpretationDialogProps) {
  const text = (key: ImportDialogTextKey, values?: Record<string, string>) => importDialogText(locale, key, values);
  const rows = listUpdateItems(document, scope.target, !("id" in scope)).filter((row) => row.eligible);
  const forSupport = scope.target.kind === "support";
  const allowed: Interpretation[] = !forSupport ? ["existing"] : rows.length === 0 ? ["new"] : ["existing", "new", "deletion"];
  const initial: Interpretation = item.interpretation === "unidentified" ? (allowed.includes("existing") ? "existing" : "new") : item.interpretation;
  const [choice, setChoice] = useState<Interpretation>(allowed.includes(initial) ? initial : (allowed[0] ?? "existing"));
  const [reference, setReference] = useState<string>(item.reference ?? "");
  const first = useRef<HTMLInputElement>(null);
  useEffect(() => first.current?.focus(), []);
  const candidate = reinterpretImportItem(document, scope, item, choice, choice === "new" ? null : reference === "" ? null : reference);
  const confirm = () => {
    if (candidate === null) return;
    // Identifying a line selects it: the user's choice is what they mean to apply.
    onConfirm(item.interpretation === "unidentified" ? { ...candidate, apply: true } : candidate);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: candidate !== null ? confirm : undefined });
  const sentence =
    item.interpretation === "existing"
      ? text("asUpdate", { name })
      : item.interpretation === "new"
        ? text("asNew")
        : item.interpretation === "deletion"
          ? text("asDeletion", { name })
          : text("asUnidentified");
  const choiceLabels: Record<Interpretation, ImportDialogTextKey> = { existing: "choiceExisting", new: "choiceNew", deletion: "choiceDeletion", unidentified: "choiceExisting" };
  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="import-interpretation-title"
        title={text("changeInterpretation")}
        className="compact-dialog import-interpretation-dialog"
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={candidate === null} onClick={confirm}>
              {text("confirmInterpretation")}
            </button>
          </>
        }
      >
        <p className="import-interpretation-name">{name}</p>
        <p>{sentence}</p>
        <p>{text("interpretationHint")}</p>
        <fieldset>
          {allowed.map((value, index) => (
            <label key={value}>
              <input
                ref={value === choice || (index === 0 && !allowed.includes(choice)) ? first : undefined}
                type="radio"
                name="import-interpretation"
                checked={choice === value}
                onChange={() => setChoice(value)}
                onKeyDown={(event) => {
                  // Enter on the focused choice confirms it, as it would in a text field.
                  if (event.key !== "Enter" || candidate === null) return;
                  event.preventDefault();
                  confirm();
                }}
              />
              {text(choiceLabels[value])}
            </label>
          ))}
        </fieldset>
        {choice !== "new" ? (
          <label>
            <span>{text(choice === "deletion" ? "choiceDeletion" : "matchWith")}</span>
            <select value={reference} onChange={(event) => setReference(event.target.value)}>
              <option value="">{text("noMatch")}</option>
              {rows.map((row) => (
                <option key={row.reference} value={row.reference}>
                  {`${row.name} · ${row.currency}`}
                </option>
              ))}
            </select>
          </label>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}

function ItemDetailsDialog({ locale, item, name, result, onClose }: { locale: Locale; item: ImportItem; name: string; result: ImportResult; onClose: () => void }) {
  const text = (key: ImportDialogTextKey) => importDialogText(locale, key);
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose });
  const close = useRef<HTMLButtonElement>(null);
  useEffect(() => close.current?.focus(), []);
  const detection = item.detectionIndex !== null ? result.detections[item.detectionIndex] : undefined;
  const properties = detection?.properties ?? [];
  const attention = attentionTexts(locale, item, result);
  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="import-item-details-title"
        title={text("itemDetails")}
        className="compact-dialog"
        onClose={onClose}
        footer={
          <button ref={close} type="button" onClick={onClose}>
            {uiText(locale, "common.close")}
          </button>
        }
      >
        <p className="import-interpretation-name">{name}</p>
        {item.evidence !== "" ? <p>{`${text("sourceEvidence")} · ${item.evidence}`}</p> : null}
        {attention.length > 0 ? (
          <ul>
            {attention.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        ) : null}
        {item.evidence === "" && properties.length === 0 ? (
          <p>{text("noDetail")}</p>
        ) : (
          <ul className="import-details-properties">
            {properties.map((property, index) => (
              <li key={index}>
                <strong>{updateFieldLabel(locale, property.field as UpdateField) || property.field}</strong>{" "}
                <span>
                  {property.status === "recognized" ? String(property.value) : text(property.status === "absent" ? "absent" : "unreadableStatus")}
                  {property.observedUnit ? ` · ${property.observedUnit}` : ""}
                </span>
                {property.evidence ? <span>{` · ${property.evidence}`}</span> : null}
                {property.derivation ? (
                  <div>
                    <code>{property.derivation.expression}</code>
                    <ul>
                      {property.derivation.operands.map((operand, position) => (
                        <li key={position}>{`${operand.name} = ${operand.value}${operand.observedUnit ? ` ${operand.observedUnit}` : ""} · ${operand.evidence}`}</li>
                      ))}
                    </ul>
                  </div>
                ) : null}
              </li>
            ))}
          </ul>
        )}
      </DialogFrame>
    </DialogPortal>
  );
}

function AnalysisDetailsDialog({ locale, review, result, onClose }: { locale: Locale; review: ImportReview; result: ImportResult; onClose: () => void }) {
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose });
  const close = useRef<HTMLButtonElement>(null);
  useEffect(() => close.current?.focus(), []);
  const issues = result.validationIssues ?? [];
  return (
    <DialogPortal layer="alert">
      <DialogFrame
        locale={locale}
        titleId="import-analysis-details-title"
        title={importDialogText(locale, "analysisDetails")}
        className="compact-dialog"
        onClose={onClose}
        footer={
          <button ref={close} type="button" onClick={onClose}>
            {uiText(locale, "common.close")}
          </button>
        }
      >
        {review.partial ? <p>{importDialogText(locale, "partialNoDeletion")}</p> : null}
        {issues.length > 0 ? (
          <>
            <p>{importDialogText(locale, "partialIssues")}</p>
            <ul>
              {issues.map((issue, index) => (
                <li key={index}>
                  <code>{`IMPORT/${issue.stage}/${issue.reason} @ ${issue.path}`}</code>
                </li>
              ))}
            </ul>
          </>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}

export { importItemWillChange };

/** The column heads of a table of detected values: the property, its current value and the value read. */
function ValuesHead({ locale }: { readonly locale: Locale }) {
  return (
    <thead>
      <tr>
        <th scope="col">{importDialogText(locale, "property")}</th>
        <th scope="col">{importDialogText(locale, "currentValue")}</th>
        <th scope="col">{importDialogText(locale, "detectedValue")}</th>
      </tr>
    </thead>
  );
}
