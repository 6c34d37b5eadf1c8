// The projection's explanations: the calculation conventions of the
// scenario, the goals included and excluded, and every asset and liability
// with its state, value today and at the end of the projection. Each tab has
// its own search and sort.

import { useState, type ReactNode } from "react";
import type { PortfolioProjection, PortfolioProjectionOptions, ProjectionAssetDetail, ProjectionGoalDetail, ProjectionLiabilityDetail } from "../../analysis/portfolioProjection";
import { SectionedAssetDialog } from "../../assets/SectionedAssetDialog";
import { useDialogKeyboardShortcuts } from "../../dialogs/dialogKeyboard";
import { Info, ListChecks, Target, Wallet } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import { familyLabel, goalTypeLabel, type GoalFormats } from "./goalPresentation";
import { goalDetailState, nextSort, searchRows, sortRows, textCollator, type SortState } from "./projectionModel";
import { projectionTexts } from "./projectionTexts";

type GoalColumn = "name" | "type" | "state";
type ItemColumn = "name" | "state" | "currentValue" | "finalValue" | "difference";

function SortHeader<C extends string>({ column, label, sort, onSort, locale }: {
  readonly column: C;
  readonly label: string;
  readonly sort: SortState<C>;
  readonly onSort: (column: C) => void;
  readonly locale: Locale;
}) {
  const active = sort.column === column;
  const mark = active ? (sort.direction === "asc" ? "↑" : "↓") : "↕";
  return (
    <th scope="col" aria-sort={active ? (sort.direction === "asc" ? "ascending" : "descending") : undefined}>
      <button type="button" className="goal-sort-button" aria-label={uiText(locale, "analysis.passiveIncomeSortBy", { label })} onClick={() => onSort(column)}>
        {label}
        <span aria-hidden="true" className={active ? "is-active" : undefined}>
          {mark}
        </span>
      </button>
    </th>
  );
}

function SearchField({ value, onChange, locale }: { readonly value: string; readonly onChange: (value: string) => void; readonly locale: Locale }) {
  return (
    <div className="goal-explanation-search">
      <input type="search" aria-label={uiText(locale, "portfolio.searchLabel")} placeholder={uiText(locale, "portfolio.searchPlaceholder")} value={value} onChange={(event) => onChange(event.target.value)} />
      {value !== "" ? (
        <button type="button" onClick={() => onChange("")}>
          {uiText(locale, "portfolio.searchClear")}
        </button>
      ) : null}
    </div>
  );
}

function Group({ title, empty, children, count }: { readonly title: string; readonly empty: string; readonly children: ReactNode; readonly count: number }) {
  return (
    <section className="goal-explanation-group">
      <h4>{title}</h4>
      {count === 0 ? <p className="goal-explanation-empty">{empty}</p> : <div className="goal-explanation-table-wrap">{children}</div>}
    </section>
  );
}

export function GoalProjectionExplanationsDialog({ projection, options, locale, formats, onClose }: {
  readonly projection: PortfolioProjection;
  readonly options: PortfolioProjectionOptions;
  readonly locale: Locale;
  readonly formats: GoalFormats;
  readonly onClose: () => void;
}) {
  const texts = projectionTexts[locale];
  const message = (key: string) => uiText(locale, key);
  const [tab, setTab] = useState("conventions");
  const [goalQuery, setGoalQuery] = useState("");
  const [itemQuery, setItemQuery] = useState("");
  const [goalSort, setGoalSort] = useState<SortState<GoalColumn>>({ column: "name", direction: "asc" });
  const [itemSort, setItemSort] = useState<SortState<ItemColumn>>({ column: "name", direction: "asc" });
  useDialogKeyboardShortcuts({ onCancel: onClose, onConfirm: onClose });
  const collator = textCollator(locale);

  const goalState = (detail: ProjectionGoalDetail) => goalDetailState(detail, texts, message);
  const goalRows = (status: ProjectionGoalDetail["status"]) =>
    sortRows(
      searchRows(projection.goalDetails.filter((detail) => (status === "included" ? detail.status === "included" : detail.status !== "included")), goalQuery, locale, (detail) =>
        [detail.name, goalTypeLabel(locale, detail.type), goalState(detail)].join(" "),
      ),
      goalSort,
      (a, b, column) =>
        column === "name" ? collator.compare(a.name, b.name) : column === "type" ? collator.compare(goalTypeLabel(locale, a.type), goalTypeLabel(locale, b.type)) : collator.compare(goalState(a), goalState(b)),
    );
  const statusText = (status: "projected" | "stable") => (status === "projected" ? texts.projected : texts.stable);
  const compareItems = <T extends ProjectionAssetDetail | ProjectionLiabilityDetail>(a: T, b: T, column: ItemColumn) => {
    switch (column) {
      case "name":
        return collator.compare(a.name, b.name);
      case "state":
        return a.status < b.status ? -1 : a.status > b.status ? 1 : 0;
      case "currentValue":
        return a.currentValue - b.currentValue;
      case "finalValue":
        return a.finalValue - b.finalValue;
      default:
        return a.finalValue - a.currentValue - (b.finalValue - b.currentValue);
    }
  };
  const assets = sortRows(searchRows(projection.assetDetails, itemQuery, locale, (row) => [row.name, familyLabel(locale, row.family), statusText(row.status)].join(" ")), itemSort, compareItems);
  const liabilities = sortRows(searchRows(projection.liabilityDetails, itemQuery, locale, (row) => [row.name, statusText(row.status)].join(" ")), itemSort, compareItems);
  const difference = (value: number) => `${value > 0 && !formats.masked ? "+" : ""}${formats.money(value)}`;

  const goalTable = (rows: readonly ProjectionGoalDetail[]) => (
    <table className="goal-explanation-table">
      <thead>
        <tr>
          <SortHeader column="name" label={message("investmentGoals.name")} sort={goalSort} onSort={(column) => setGoalSort(nextSort(goalSort, column))} locale={locale} />
          <SortHeader column="type" label={message("investmentGoals.type")} sort={goalSort} onSort={(column) => setGoalSort(nextSort(goalSort, column))} locale={locale} />
          <SortHeader column="state" label={texts.state} sort={goalSort} onSort={(column) => setGoalSort(nextSort(goalSort, column))} locale={locale} />
        </tr>
      </thead>
      <tbody>
        {rows.map((detail) => (
          <tr key={detail.id}>
            <td>
              <span className={`goal-type-dot type-${detail.type.replace(/_/g, "-")}`} aria-hidden="true" />
              {detail.name}
            </td>
            <td>{goalTypeLabel(locale, detail.type)}</td>
            <td>{goalState(detail)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
  const itemTable = (rows: readonly (ProjectionAssetDetail | ProjectionLiabilityDetail)[], kind: "asset" | "liability") => (
    <table className="goal-explanation-table">
      <thead>
        <tr>
          <SortHeader column="name" label={message("investmentGoals.name")} sort={itemSort} onSort={(column) => setItemSort(nextSort(itemSort, column))} locale={locale} />
          <SortHeader column="state" label={texts.state} sort={itemSort} onSort={(column) => setItemSort(nextSort(itemSort, column))} locale={locale} />
          <SortHeader column="currentValue" label={texts.currentValue} sort={itemSort} onSort={(column) => setItemSort(nextSort(itemSort, column))} locale={locale} />
          <SortHeader column="finalValue" label={texts.finalValue} sort={itemSort} onSort={(column) => setItemSort(nextSort(itemSort, column))} locale={locale} />
          <SortHeader column="difference" label={texts.difference} sort={itemSort} onSort={(column) => setItemSort(nextSort(itemSort, column))} locale={locale} />
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => {
          const reason =
            row.reason === "goal" ? texts.byGoal : row.reason === "income" ? texts.income : row.reason === "repayment" ? texts.repayment : row.reason === "not_projectable" ? texts.notProjectable : undefined;
          return (
            <tr key={`${row.family}:${row.id}`}>
              <td>
                {row.name}
                <small>{kind === "asset" ? familyLabel(locale, row.family) : ""}</small>
              </td>
              <td>
                {statusText(row.status)}
                {reason !== undefined ? <small>{reason}</small> : null}
              </td>
              <td className="is-number">{formats.money(row.currentValue)}</td>
              <td className="is-number">{formats.money(row.finalValue)}</td>
              <td className="is-number">{difference(row.finalValue - row.currentValue)}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
  const included = goalRows("included");
  const excluded = goalRows("excluded");
  const excludedTitle = texts.excludedGoals.replace(/\s*:?\s*\{count\}\s*$/, "");

  return (
    <SectionedAssetDialog
      title={texts.explanations}
      titleIcon={<Info size={22} />}
      closeLabel={message("common.close")}
      cancelLabel={message("common.close")}
      saveLabel={message("common.close")}
      deleteLabel={message("common.delete")}
      className="investment-goal-projection-explanation-dialog"
      labelledBy="goal-projection-explanations-title"
      layer="nested"
      activeSectionId={tab}
      onActiveSectionChange={setTab}
      onCancel={onClose}
      onSave={onClose}
      sections={[
        {
          id: "conventions",
          label: texts.conventionsTab,
          summary: texts.conventionsHelp,
          icon: <ListChecks size={20} />,
          content: (
            <ul className="goal-conventions">
              <li>{texts.stableAssetConvention}</li>
              {options.includeOtherYieldingAssets ? <li>{texts.retainedIncomeConvention}</li> : null}
              {options.includeLiabilityRepayments ? <li>{texts.liabilityConvention}</li> : null}
              <li>{texts.noForcedRebalancing}</li>
            </ul>
          ),
        },
        {
          id: "goals",
          label: texts.goalsTab,
          summary: texts.goalsHelp,
          icon: <Target size={20} />,
          content: (
            <div className="goal-explanation-tab">
              <SearchField value={goalQuery} onChange={setGoalQuery} locale={locale} />
              <Group title={texts.includedGoals} empty={texts.emptyTable} count={included.length}>
                {goalTable(included)}
              </Group>
              <Group title={excludedTitle} empty={texts.emptyTable} count={excluded.length}>
                {goalTable(excluded)}
              </Group>
            </div>
          ),
        },
        {
          id: "scope",
          label: texts.scopeTab,
          summary: texts.scopeHelp,
          icon: <Wallet size={20} />,
          content: (
            <div className="goal-explanation-tab">
              <SearchField value={itemQuery} onChange={setItemQuery} locale={locale} />
              <Group title={texts.assets} empty={texts.emptyTable} count={assets.length}>
                {itemTable(assets, "asset")}
              </Group>
              <Group title={texts.liabilities} empty={texts.emptyTable} count={liabilities.length}>
                {itemTable(liabilities, "liability")}
              </Group>
            </div>
          ),
        },
      ]}
    />
  );
}

