// The manual update grid of one position, or of every position of a
// support: one row per position, one column per update field of its family.
// Rows and columns can be reordered by dragging their handles or with the
// arrow keys; the order is given back with the rows so that the caller keeps
// it for next time. The dialog edits its own copy of the rows only.

import { useCallback, useId, useRef, useState, type DragEvent, type KeyboardEvent as ReactKeyboardEvent, type ReactNode } from "react";
import type { Family, UpdateField, UpdateTarget, VoreviDocument } from "../../document/types";
import { DecimalInput } from "../../dialogs/DecimalInput";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { focusRefusedNumberEntry } from "../../dialogs/numberEntryGuard";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CheckMark, CrossMark } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import {
  cashInvestmentTypeLabels,
  loanKindLabels,
  otherAssetTypeLabels,
  preciousMetalFormatLabels,
  preciousMetalLabels,
  realEstatePropertyTypeLabels,
  savingsAccountTypeLabels,
} from "../../i18n/labels";
import type { Locale } from "../../i18n/locales";
import {
  effectiveManualPreferences,
  isMonetaryUpdateField,
  manualOrderPreferences,
  manualUpdateRows,
  moveManualColumn,
  moveManualRow,
  setManualValue,
  canonicalManualRows,
  localizeManualRows,
  validateManualUpdate,
  type ManualUpdateRow,
} from "../../imports/manualUpdate";
import type { ManualUpdatePreferences } from "../../document/types";
import { VirtualRows, virtualTableProps } from "../../shared/VirtualRows";
import { familyIcons, familyKeyStems } from "../portfolio/familyArtwork";
import { updateTexts } from "./updateTexts";

/** A grid row's height before it is measured (a field with the position's name and detail). */
const gridRowHeight = 48;

const fieldLabelKeys: Readonly<Record<UpdateField, string>> = {
  quantity: "securities.quantity",
  purchasePrice: "otherAssets.purchasePrice",
  currentValue: "otherAssets.currentValue",
  shareCount: "scpi.shareCount",
  purchasePricePerShare: "scpi.purchasePrice",
  resaleValuePerShare: "scpi.resaleValue",
  balance: "savings.balance",
  manualRemainingPrincipal: "realEstateLoans.remainingPrincipal",
  valuationDate: "realEstateLoans.valuationDate",
};

export function updateFieldLabel(locale: Locale, field: UpdateField): string {
  return uiText(locale, fieldLabelKeys[field]);
}

type LabelTable = { readonly [locale: string]: Readonly<Record<string, string>> | undefined };
function labelOf(table: unknown, locale: Locale, value: string | undefined): string {
  const map = (table as LabelTable)[locale];
  return value !== undefined && map !== undefined && Object.hasOwn(map, value) ? map[value]! : "";
}

/** The short identity shown under a position's name. */
export function manualRowDetail(row: ManualUpdateRow, locale: Locale): string {
  const detail = row.detail;
  switch (row.target.family) {
    case "securities":
      return detail.symbol || detail.importTicker || "";
    case "crypto":
    case "scpi":
      return detail.code ?? "";
    case "real_estate":
      return labelOf(realEstatePropertyTypeLabels, locale, detail.propertyType);
    case "other_assets":
      return labelOf(otherAssetTypeLabels, locale, detail.assetType);
    case "savings":
      return labelOf(savingsAccountTypeLabels, locale, detail.accountType);
    case "cash_investments":
      return labelOf(cashInvestmentTypeLabels, locale, detail.investmentType);
    case "precious_metals":
      return [labelOf(preciousMetalLabels, locale, detail.metal), labelOf(preciousMetalFormatLabels, locale, detail.format)].filter(Boolean).join(" · ");
    case "real_estate_loans":
    case "personal_loans":
      return labelOf(loanKindLabels, locale, detail.loanKind);
    default:
      return "";
  }
}

export interface ManualUpdateDialogProps {
  readonly document: VoreviDocument;
  readonly target: UpdateTarget;
  /** The name in the title (a schedule's target name, else the target's current name). */
  readonly targetName: string;
  readonly locale: Locale;
  /** Positions scheduled on their own are listed (the position menu) or left out (a schedule). */
  readonly includeScheduled: boolean;
  readonly onCancel: () => void;
  /** The edited rows and their order; answers true when the caller accepted them. */
  readonly onSave: (rows: readonly ManualUpdateRow[], order: ManualUpdatePreferences) => boolean;
}

function cellLabel(locale: Locale, row: ManualUpdateRow, field: UpdateField): string {
  return [row.name, updateFieldLabel(locale, field), ...(isMonetaryUpdateField(field) ? [row.currency] : [])].join(" · ");
}

/** The grid's rows as typed, and the moves of its rows and columns by keyboard or by dragging. */
function useManualGrid(initial: () => readonly ManualUpdateRow[], onEdited: () => void) {
  const [rows, setRows] = useState<readonly ManualUpdateRow[]>(initial);
  const change = (index: number, field: UpdateField, text: string) => {
    onEdited();
    setRows((current) => setManualValue(current, index, field, text));
  };
  const onColumnKey = (event: ReactKeyboardEvent, family: Family, fields: readonly UpdateField[], field: UpdateField) => {
    const position = fields.indexOf(field);
    const neighbour = event.key === "ArrowLeft" ? fields[position - 1] : event.key === "ArrowRight" ? fields[position + 1] : undefined;
    if (neighbour === undefined) return;
    event.preventDefault();
    setRows((current) => moveManualColumn(current, family, field, neighbour));
  };
  const onRowKey = (event: ReactKeyboardEvent, index: number) => {
    const to = event.key === "ArrowUp" ? index - 1 : event.key === "ArrowDown" ? index + 1 : undefined;
    if (to === undefined) return;
    event.preventDefault();
    setRows((current) => moveManualRow(current, index, to));
    // The moved row stays on screen (a long grid renders only the rows there) and its handle keeps the focus.
    const handle = event.currentTarget as HTMLElement;
    requestAnimationFrame(() => {
      if (!handle.isConnected) return;
      handle.scrollIntoView({ block: "nearest" });
      if (handle.ownerDocument.activeElement !== handle) handle.focus({ preventScroll: true });
    });
  };
  const dropColumn = (event: DragEvent, family: Family, onto: UpdateField) => {
    const data = event.dataTransfer.getData("text/manual-column");
    const [dropFamily, field] = data.split(":");
    if (dropFamily !== family || field === undefined) return;
    event.preventDefault();
    setRows((current) => moveManualColumn(current, family, field as UpdateField, onto));
  };
  const dropRow = (event: DragEvent, to: number) => {
    const data = event.dataTransfer.getData("text/manual-row");
    if (data === "") return;
    event.preventDefault();
    setRows((current) => moveManualRow(current, Number(data), to));
  };

  return { rows, change, onColumnKey, onRowKey, dropColumn, dropRow };
}

type ManualGrid = ReturnType<typeof useManualGrid>;

export function ManualUpdateDialog({ document: doc, target, targetName, locale, includeScheduled, onCancel, onSave }: ManualUpdateDialogProps) {
  const texts = updateTexts[locale];
  const [invalid, setInvalid] = useState(false);
  // The grid holds each number as typed, in the interface language; saving reads them back.
  const grid = useManualGrid(
    () => localizeManualRows(manualUpdateRows(doc, target, effectiveManualPreferences(doc, target), includeScheduled), locale),
    () => setInvalid(false),
  );
  const { rows } = grid;
  // The first field takes the focus once, when it is first rendered (a long grid renders its rows after
  // it has found the dialog that scrolls it).
  const firstFocused = useRef(false);
  const focusFirstField = useCallback((element: HTMLInputElement | null) => {
    if (element === null || firstFocused.current) return;
    firstFocused.current = true;
    element.focus();
    element.select();
  }, []);
  const baseId = useId();
  const single = target.kind !== "support";

  const save = () => {
    if (focusRefusedNumberEntry(document.getElementById(`${baseId}-grid`))) return;
    const stored = canonicalManualRows(rows, locale);
    if (!validateManualUpdate(doc, target, stored, includeScheduled) || !onSave(stored, manualOrderPreferences(stored))) setInvalid(true);
  };
  useDialogKeyboardShortcuts({ onCancel, onConfirm: save });

  const families = [...new Set(rows.map((row) => row.target.family as Family))];
  const input = (row: ManualUpdateRow, index: number, field: UpdateField, first: boolean, label: string) => (
    <ManualValueInput id={`${baseId}-${index}-${field}`} row={row} field={field} locale={locale} label={label} inputRef={first ? focusFirstField : undefined} onChange={(text) => grid.change(index, field, text)} />
  );

  const content =
    rows.length === 0 ? (
      <p className="manual-update-empty">{texts.noPositions}</p>
    ) : single ? (
      <SingleTargetFields baseId={baseId} row={rows[0]!} locale={locale} input={input} />
    ) : (
      families.map((family) => <FamilyGrid key={family} family={family} cards={families.length > 1} grid={grid} locale={locale} input={input} />)
    );

  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId={`${baseId}-title`}
        title={`${texts.update} · ${targetName}`}
        className={single ? "compact-dialog manual-update-dialog" : "manual-update-dialog"}
        onClose={onCancel}
        footer={
          <>
            <button type="button" onClick={onCancel}>
              <CrossMark size={18} />
              {uiText(locale, "common.cancel")}
            </button>
            <button type="button" className="primary" onClick={save}>
              <CheckMark size={18} />
              {uiText(locale, "file.save")}
            </button>
          </>
        }
      >
        <div id={`${baseId}-grid`} className="manual-update-content">
          {content}
        </div>
        {invalid ? (
          <p role="alert" className="manual-update-alert">
            {texts.invalid}
          </p>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}

type CellInput = (row: ManualUpdateRow, index: number, field: UpdateField, first: boolean, label: string) => ReactNode;

/** One value of the grid: a date for the valuation date, else a number as the interface language writes it. */
function ManualValueInput(props: { id: string; row: ManualUpdateRow; field: UpdateField; locale: Locale; label: string; inputRef: ((element: HTMLInputElement | null) => void) | undefined; onChange: (text: string) => void }) {
  const { id, row, field, label } = props;
  return field === "valuationDate" ? (
    <input id={id} ref={props.inputRef} type="date" aria-label={label} value={row.values[field] ?? ""} onChange={(event) => props.onChange(event.target.value)} />
  ) : (
    <DecimalInput id={id} inputRef={props.inputRef} locale={props.locale} aria-label={label} text={row.values[field] ?? ""} onTextChange={props.onChange} />
  );
}

/** The fields of a single position, one labelled field per value. */
function SingleTargetFields({ baseId, row, locale, input }: { baseId: string; row: ManualUpdateRow; locale: Locale; input: CellInput }) {
  return (
    <div className="manual-update-fields">
      {row.fields.map((field, position) => (
        <div className="field" key={field}>
          <label htmlFor={`${baseId}-0-${field}`}>
            {[updateFieldLabel(locale, field), ...(isMonetaryUpdateField(field) ? [row.currency] : [])].join(" · ")}
          </label>
          {input(row, 0, field, position === 0, [updateFieldLabel(locale, field), ...(isMonetaryUpdateField(field) ? [row.currency] : [])].join(" · "))}
        </div>
      ))}
    </div>
  );
}

/** The grid of one family's positions, with rows and columns that move by keyboard or by dragging. */
function FamilyGrid({ family, cards, grid, locale, input }: { family: Family; cards: boolean; grid: ManualGrid; locale: Locale; input: CellInput }) {
  const texts = updateTexts[locale];
  const { rows, onColumnKey, onRowKey, dropColumn, dropRow } = grid;
  const Icon = familyIcons[family];
  const indices = rows.map((row, index) => ({ row, index })).filter((entry) => entry.row.target.family === family);
  const fields = indices[0]!.row.fields;
  return (
    <section className={`manual-update-family${cards ? " is-card" : ""}`}>
      <h3>
        <Icon size={18} aria-hidden="true" />
        {uiText(locale, `${familyKeyStems[family]}.title`)}
      </h3>
      <div className="manual-update-scroll">
        <table className="manual-update-grid" style={{ minWidth: 210 + 150 * fields.length }} {...virtualTableProps(indices.length).table}>
          <thead>
            <tr {...virtualTableProps(indices.length).headRow}>
              <th scope="col">{uiText(locale, "realEstateLoans.name")}</th>
              {fields.map((field) => (
                <th key={field} scope="col" onDragOver={(event) => event.preventDefault()} onDrop={(event) => dropColumn(event, family, field)}>
                  <span
                    className="manual-update-handle"
                    role="button"
                    tabIndex={-1}
                    draggable
                    aria-label={`${texts.reorderColumn} · ${updateFieldLabel(locale, field)}`}
                    onDragStart={(event) => event.dataTransfer.setData("text/manual-column", `${family}:${field}`)}
                    onKeyDown={(event) => onColumnKey(event, family, fields, field)}
                  >
                    ⋮⋮
                  </span>
                  {updateFieldLabel(locale, field)}
                </th>
              ))}
            </tr>
          </thead>
          <VirtualRows
            as="tbody"
            columns={1 + fields.length}
            className="manual-update-rows"
            scrollerSelector=".asset-dialog"
            gap={0}
            estimatedSize={gridRowHeight}
            items={indices}
            keyOf={({ row }) => `${row.target.family}:${row.target.id}`}
            renderRow={({ row, index }, rowProps) => {
              const detail = manualRowDetail(row, locale);
              return (
                <tr key={`${row.target.family}:${row.target.id}`} {...rowProps} onDragOver={(event) => event.preventDefault()} onDrop={(event) => dropRow(event, index)}>
                  <th scope="row">
                    <span
                      className="manual-update-handle"
                      role="button"
                      tabIndex={-1}
                      draggable
                      aria-label={`${texts.reorderRow} · ${row.name}`}
                      onDragStart={(event) => event.dataTransfer.setData("text/manual-row", String(index))}
                      onKeyDown={(event) => onRowKey(event, index)}
                    >
                      ⋮⋮
                    </span>
                    <span className="manual-update-name">{row.name}</span>
                    {detail ? <span className="manual-update-detail">{detail}</span> : null}
                  </th>
                  {row.fields.map((field, position) => (
                    <td key={field}>{input(row, index, field, index === 0 && position === 0, cellLabel(locale, row, field))}</td>
                  ))}
                </tr>
              );
            }}
          />
        </table>
      </div>
    </section>
  );
}
