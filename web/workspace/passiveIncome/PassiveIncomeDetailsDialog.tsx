// The sortable table of incomes and yields, by support, holding structure,
// asset or owner, with or without the loans deducted (cards on narrow screens).

import { useMemo, useRef, useState } from "react";
import { assetIncomeRows } from "../../analysis/passiveIncome";
import {
  initialDetailsSort,
  nextDetailsSort,
  passiveIncomeDetailRows,
  sortDetailRows,
  type DetailRow,
  type DetailsGrouping,
  type DetailsSort,
  type DetailsSortKey,
} from "../../analysis/passiveIncomeViews";
import { DialogFrame } from "../../dialogs/DialogFrame";
import { DialogPortal } from "../../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { CheckMark, UserRound } from "../../dialogs/icons";
import { isRenderableImageDataUrl } from "../../dialogs/pictures";
import { uiText } from "../../dialogs/texts";
import type { VoreviDocument } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { familyIcons } from "../portfolio/familyArtwork";
import type { PageFormat } from "./pageFormat";

const groupings: readonly { readonly id: DetailsGrouping; readonly key: string; readonly column: string }[] = [
  { id: "support", key: "analysis.passiveIncomeDetailsBySupport", column: "analysis.passiveIncomeSupport" },
  { id: "depositary", key: "passiveIncome.detailsByDepositary", column: "analysis.passiveIncomeDepositary" },
  { id: "asset", key: "analysis.passiveIncomeDetailsByAsset", column: "analysis.passiveIncomeAssetName" },
  { id: "owner", key: "passiveIncome.detailsByOwner", column: "passiveIncome.owner" },
];

function RowPicture({ row, grouping }: { readonly row: DetailRow; readonly grouping: DetailsGrouping }) {
  if (row.imageDataUrl !== undefined && isRenderableImageDataUrl(row.imageDataUrl)) return <img className="details-row-picture" src={row.imageDataUrl} alt="" />;
  if (grouping === "owner") return <UserRound size={18} />;
  if (grouping === "asset" && row.family !== undefined) {
    const Icon = familyIcons[row.family];
    return <Icon size={18} />;
  }
  return null;
}

export function PassiveIncomeDetailsDialog({
  document,
  locale,
  format,
  onClose,
}: {
  readonly document: VoreviDocument;
  readonly locale: Locale;
  readonly format: PageFormat;
  readonly onClose: () => void;
}) {
  const [grouping, setGrouping] = useState<DetailsGrouping>("asset");
  const [excludeLiabilities, setExcludeLiabilities] = useState(false);
  const [sort, setSort] = useState<DetailsSort>(initialDetailsSort);
  const scroller = useRef<HTMLDivElement>(null);
  useDialogKeyboardShortcuts({ onCancel: onClose });
  const text = (key: string, values?: Record<string, string>) => uiText(locale, key, values);
  const rows = useMemo(() => {
    const detail = passiveIncomeDetailRows(document, assetIncomeRows(document), grouping, excludeLiabilities, {
      noDepositary: uiText(locale, "analysis.passiveIncomeNoDepositary"),
      noSupport: uiText(locale, "analysis.passiveIncomeNoSupport"),
    });
    return sortDetailRows(detail, sort, toBcp47Locale(locale));
  }, [document, grouping, excludeLiabilities, sort, locale]);
  const current = groupings.find((entry) => entry.id === grouping) ?? groupings[2];
  const columns: readonly { readonly key: DetailsSortKey; readonly label: string }[] = [
    { key: "label", label: text(current.column) },
    { key: "monthlyIncome", label: text("analysis.passiveIncomeMonthlyIncome") },
    { key: "annualIncome", label: text("analysis.passiveIncomeAnnualIncome") },
    { key: "netYield", label: text("analysis.passiveIncomeNetYieldPercent") },
    { key: "grossYield", label: text("analysis.passiveIncomeGrossYieldPercent") },
  ];
  const yieldText = (value: number) => {
    const shown = format.detailedPercent(value);
    return shown === format.mask || shown === format.notAvailable ? shown : `${shown}%`;
  };
  const cell = (row: DetailRow, key: DetailsSortKey) =>
    key === "label" ? row.label : key === "netYield" || key === "grossYield" ? yieldText(row[key]) : format.detailMoney(row[key]);
  return (
    <DialogPortal onBackdropClick={onClose}>
      <DialogFrame
        locale={locale}
        titleId="passive-income-details-title"
        title={text("analysis.passiveIncomeDetailsDialogTitle")}
        className="passive-income-details-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose}>
            <CheckMark size={18} />
            {text("common.close")}
          </button>
        }
      >
        <div className="passive-income-details-controls">
          <label className="passive-income-select">
            <span>{text("passiveIncome.groupBy")}</span>
            <select
              value={grouping}
              onChange={(event) => {
                setGrouping(event.target.value as DetailsGrouping);
                scroller.current?.scrollTo?.({ top: 0, left: 0 });
              }}
            >
              {groupings.map((entry) => (
                <option key={entry.id} value={entry.id}>
                  {text(entry.key)}
                </option>
              ))}
            </select>
          </label>
          <label className="passive-income-checkbox">
            <input type="checkbox" checked={excludeLiabilities} onChange={(event) => setExcludeLiabilities(event.target.checked)} />
            <span>{text("passiveIncome.excludeLiabilitiesFromDetails")}</span>
          </label>
        </div>
        {rows.length === 0 ? (
          <p className="passive-income-empty">{text("analysis.passiveIncomeNoDetails")}</p>
        ) : (
          <div ref={scroller} className="passive-income-details-scroll">
            <table className="passive-income-details-table">
              <thead>
                <tr>
                  {columns.map((column) => {
                    const active = sort.key === column.key;
                    return (
                      <th key={column.key} scope="col" aria-sort={active ? sort.direction : "none"}>
                        <button type="button" title={text("analysis.passiveIncomeSortBy", { label: column.label })} onClick={() => setSort((value) => nextDetailsSort(value, column.key))}>
                          {column.label}
                          <span aria-hidden="true" className="sort-mark">
                            {active ? (sort.direction === "ascending" ? "▲" : "▼") : ""}
                          </span>
                        </button>
                      </th>
                    );
                  })}
                </tr>
              </thead>
              <tbody>
                {rows.map((row) => (
                  <tr key={row.key}>
                    <th scope="row">
                      <span className="details-row-name">
                        <RowPicture row={row} grouping={grouping} />
                        {row.label}
                      </span>
                    </th>
                    {columns.slice(1).map((column) => (
                      <td key={column.key}>{cell(row, column.key)}</td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
            <ul className="passive-income-details-cards">
              {rows.map((row) => (
                <li key={row.key}>
                  <strong className="details-row-name">
                    <RowPicture row={row} grouping={grouping} />
                    {row.label}
                  </strong>
                  <dl>
                    {columns.slice(1).map((column) => (
                      <div key={column.key}>
                        <dt>{column.label}</dt>
                        <dd>{cell(row, column.key)}</dd>
                      </div>
                    ))}
                  </dl>
                </li>
              ))}
            </ul>
          </div>
        )}
      </DialogFrame>
    </DialogPortal>
  );
}
