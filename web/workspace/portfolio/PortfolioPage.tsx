// The portfolio page: every asset and liability of the open document,
// grouped by family or by holding structure and support, filtered by the
// navigation's search and ordered by the document's sort order.

import { memo, useMemo, useState, type ReactNode } from "react";
import { Building2, ListChecks, Pencil, Plus } from "../../dialogs/icons";
import { uiText } from "../../dialogs/texts";
import type { Family, Loan, UpdateTarget, VoreviDocument } from "../../document/types";
import { netVorevi } from "../../document/valuation";
import { performanceIndicatorClass } from "../../document/balance";
import { isRenderableImageDataUrl } from "../../dialogs/pictures";
import type { Locale } from "../../i18n/locales";
import { useWorkspace } from "../workspaceContext";
import type { PageProps } from "../wiring";
import { familyIcons, familyKeyStems } from "./familyArtwork";
import { depositaryCardColor, depositaryCards, familyCards, searchPortfolio, type LabelSource, type SupportRow } from "./portfolioGroups";
import { isLiabilityFamily, portfolioItems, type PortfolioItem } from "./portfolioItems";
import { itemTypeLabels, rateKindLabel } from "./labels";
import { SectionCard, type SectionMetric } from "./SectionCard";
import { countLabel } from "../countedNouns";
import { formatNumericDate } from "../situation/situationFormat";
import { VirtualRows, type VirtualRowProps } from "../../shared/VirtualRows";
import { createValueFormatter, percentOneDecimal, signedRate, type ValueFormatter } from "./valueFormatter";
import { entitySlots } from "../entitySlots";
import { PositionUpdateMenu, type BalanceOperation } from "../updates/PositionUpdateMenu";
import { useTargetSmartImport } from "../updates/TargetSmartImport";

export const obfuscationMask = "••••";

const itemKey = (item: PortfolioItem) => item.id;
/** A depositary or support row's height before it is measured (its header). */
const lineHeight = 48;
/** The height an open support's list of `count` positions adds to its row before it is measured (`.asset-list`: 58 px rows, 6 px apart). */
const positionListHeight = (count: number) => (count === 0 ? 34 : count * 64 - 3);
const supportRowKey = (row: SupportRow) => row.key;

/** A line of a family card: a depositary row, or one of its support rows while it is expanded. */
type CardLine =
  | { readonly kind: "depositary"; readonly key: string; readonly row: DepositaryRow }
  | { readonly kind: "support"; readonly key: string; readonly row: DepositaryRow; readonly support: SupportRow };
type DepositaryRow = ReturnType<typeof familyCards>[number]["depositaries"][number];
const cardLineKey = (line: CardLine) => (line.kind === "depositary" ? `d:${line.key}` : `s:${line.key}:${line.support.key}`);

function useLabels(locale: Locale): LabelSource {
  return useMemo(
    () => ({
      typeLabels: (item: PortfolioItem) => itemTypeLabels(item, locale),
      undefinedDepositary: uiText(locale, "institutions.undefined"),
      noSupport: uiText(locale, "accounts.none"),
    }),
    [locale],
  );
}

/**
 * Allocation of a value in a whole: one decimal and "%". When the whole is not above 0 it reads "N/A",
 * or 0 % where a share of nothing is plainly nothing (`emptyWhole: "zero"`, a depositary row of a card).
 */
export function allocationText(value: number, whole: number, locale: Locale, emptyWhole: "notAvailable" | "zero" = "notAvailable"): string {
  if (!(whole > 0)) return emptyWhole === "zero" ? percentOneDecimal(0, locale) : uiText(locale, "common.notAvailable");
  return percentOneDecimal(Math.max(0, (value / whole) * 100), locale);
}

function performanceLine(item: PortfolioItem, format: ValueFormatter, locale: Locale): { text: string; className: string } {
  const rate = item.gain !== undefined && item.cost !== undefined && item.cost > 0 ? (item.gain / item.cost) * 100 : undefined;
  if (rate === undefined || item.gain === undefined) return { text: uiText(locale, "common.notAvailable"), className: performanceIndicatorClass(undefined) };
  const gain = format.number(item.gain, { maximumFractionDigits: 0, signDisplay: "exceptZero" });
  return { text: `${gain} / ${signedRate(rate, locale)}`, className: performanceIndicatorClass(rate) };
}

function detailsLine(item: PortfolioItem, format: ValueFormatter, locale: Locale): string {
  const record = item.record as unknown as Record<string, number & string>;
  const [first = "", second = ""] = itemTypeLabels(item, locale);
  switch (item.section.family) {
    case "savings":
    case "cash_investments":
      return `${first} - ${format.numberWithTwoDecimals(record.interestRate)} %`;
    case "real_estate":
      return `${first} - ${second} - ${record.address || "-"}`;
    case "scpi":
      return `${first} - ${format.number(record.shareCount)} x ${format.currencyWithTwoDecimals(record.resaleValuePerShare)}`;
    case "securities":
      return `${record.symbol || "-"} - ${format.number(record.quantity)} x ${format.numberWithTwoDecimals(record.currentValue)}`;
    case "crypto":
      return `${record.symbol || record.code || "-"} - ${format.numberWithFourDecimals(record.quantity)} x ${format.numberWithFourDecimals(record.currentValue)}`;
    case "precious_metals":
      return `${first} - ${second} - ${format.number(record.weight)} g x${format.number(record.quantity)} - ${format.adaptivePurity(record.purity)}/1000`;
    case "other_assets":
      return `${first} - ${format.number(record.quantity)} x ${format.numberWithTwoDecimals(record.currentValue)}`;
    default: {
      const loan = item.record as Loan;
      return `${first} - ${rateKindLabel(locale, loan.rateKind)} - ${loan.valuationDate ? formatNumericDate(locale, loan.valuationDate) : "-"}`;
    }
  }
}

/**
 * The Operations button of a row: it opens the row's menu under itself. It
 * carries its name in view, with an icon no entry of the menu uses (the
 * transfer's arrows made it read as "Transfer").
 */
function OperationsButton({ locale, onOpen }: { readonly locale: Locale; readonly onOpen: (button: HTMLButtonElement) => void }) {
  const label = uiText(locale, "assetOperations.operations");
  return (
    <button type="button" className="portfolio-row-operations" aria-label={label} title={label} aria-haspopup="menu" onClick={(event) => onOpen(event.currentTarget)}>
      <ListChecks size={18} aria-hidden="true" />
      <span className="portfolio-row-operations-label">{label}</span>
    </button>
  );
}

interface ItemRowProps {
  readonly item: PortfolioItem;
  readonly rowProps: VirtualRowProps;
  readonly format: ValueFormatter;
  readonly locale: Locale;
  readonly highlighted: boolean;
  readonly onEdit: (item: PortfolioItem) => void;
  readonly onOperations: (item: PortfolioItem) => (button: HTMLButtonElement) => void;
}

/** Props alike, the row's virtualizer props compared by value: a list re-rendering its range (scrolled, measured) skips the rows it keeps. */
function sameItemRowProps(previous: ItemRowProps, next: ItemRowProps): boolean {
  return (
    previous.item === next.item &&
    previous.format === next.format &&
    previous.locale === next.locale &&
    previous.highlighted === next.highlighted &&
    previous.onEdit === next.onEdit &&
    previous.onOperations === next.onOperations &&
    previous.rowProps["data-index"] === next.rowProps["data-index"] &&
    previous.rowProps["aria-setsize"] === next.rowProps["aria-setsize"] &&
    previous.rowProps.ref === next.rowProps.ref
  );
}

const ItemRow = memo(function ItemRow({ item, format, locale, highlighted, onEdit, onOperations, rowProps }: ItemRowProps) {
  const liability = isLiabilityFamily(item.section.family);
  const performance = liability ? { text: uiText(locale, "sectionCard.remainingPrincipal"), className: "" } : performanceLine(item, format, locale);
  const picture = (item.record as { imageDataUrl?: string }).imageDataUrl;
  const Icon = familyIcons[item.section.family];
  const classes = ["asset-row", liability ? "liability-row" : "", highlighted ? "asset-row-highlight is-highlighted" : ""].filter(Boolean).join(" ");
  const editLabel = uiText(locale, `${familyKeyStems[item.section.family]}.edit`);
  return (
    <li id={`asset-row-${item.id}`} className={classes} {...rowProps}>
      <span className="asset-row-picture">
        {picture && isRenderableImageDataUrl(picture) ? <img src={picture} alt="" /> : item.section.family === "real_estate" ? <Icon size={22} /> : null}
      </span>
      <span className="asset-row-main">
        <strong className="asset-row-title">{item.name || "-"}</strong>
        <span className="asset-row-details">{detailsLine(item, format, locale)}</span>
      </span>
      <span className="asset-row-figures">
        <strong className="asset-row-value">{format.currencyWithTwoDecimals(item.value)}</strong>
        <span className={`asset-row-performance ${performance.className}`.trim()}>{performance.text}</span>
      </span>
      <OperationsButton locale={locale} onOpen={onOperations(item)} />
      <button type="button" className="asset-row-edit" aria-label={`${editLabel}: ${item.name}`} title={editLabel} onClick={() => onEdit(item)}>
        <Pencil size={18} />
      </button>
    </li>
  );
}, sameItemRowProps);

/** What the portfolio page shows of the document: its items, the search, and the cards of the chosen grouping. */
function usePortfolioView(document: VoreviDocument, locale: Locale, portfolioSearch: string) {
  const labels = useLabels(locale);
  const format = useMemo(
    () => createValueFormatter(locale, document.primaryCurrency, document.obfuscateValues, uiText(locale, "privacy.obfuscatedValue") || obfuscationMask),
    [locale, document.primaryCurrency, document.obfuscateValues],
  );
  const items = useMemo(() => portfolioItems(document), [document]);
  const search = useMemo(() => searchPortfolio(document, items, portfolioSearch, locale, labels), [document, items, portfolioSearch, locale, labels]);
  const net = useMemo(() => netVorevi(document), [document]);
  const groupBy = document.voreviView.groupBy;
  const cards = useMemo(
    () => (groupBy === "family" ? familyCards(document, items, search, locale, (section) => uiText(locale, `${familyKeyStems[section.family]}.title`), labels) : []),
    [groupBy, document, items, search, locale, labels],
  );
  const depositaries = useMemo(() => (groupBy === "depositary" ? depositaryCards(document, items, search, locale, labels) : []), [groupBy, document, items, search, locale, labels]);
  return { format, items, search, net, groupBy, cards, depositaries };
}

type OperationsMenu = { readonly target: UpdateTarget; readonly name: string; readonly anchor: HTMLElement; readonly automaticLoan: boolean };

/** What every row of the page may do, and how it is shown. */
interface RowActions {
  readonly locale: Locale;
  readonly format: ValueFormatter;
  readonly highlightedItemId: string | undefined;
  readonly isExpanded: (key: string) => boolean;
  readonly toggle: (key: string) => void;
  readonly addItem: (family: Family, supportId?: string) => void;
  readonly editItem: (item: PortfolioItem) => void;
  readonly editSupport: (id?: string, depositaryId?: string) => void;
  readonly editDepositary: (id: string) => void;
  readonly itemOperations: (item: PortfolioItem) => (anchor: HTMLButtonElement) => void;
  readonly supportOperations: (id: string, name: string) => (anchor: HTMLButtonElement) => void;
}

export function PortfolioPage({ document, locale }: PageProps) {
  const workspace = useWorkspace();
  const { view } = workspace;
  const { format, items, search, net, groupBy, cards, depositaries } = usePortfolioView(document, locale, view.portfolioSearch);

  const hasContent = items.length > 0 || (groupBy === "depositary" && (document.depositaries.length > 0 || document.supports.length > 0));
  const isExpanded = (key: string) => search.active || view.expandedKeys.has(key);
  const toggle = (key: string) => workspace.toggleExpanded(key);
  const [menu, setMenu] = useState<OperationsMenu | undefined>();
  const smartImport = useTargetSmartImport();
  const actions: RowActions = {
    locale,
    format,
    highlightedItemId: view.highlightedItemId,
    isExpanded,
    toggle,
    editItem: (item) =>
      workspace.openDialog(entitySlots.editor, { kind: isLiabilityFamily(item.section.family) ? "liability" : "asset", family: item.section.family, id: item.id }),
    addItem: (family, supportId) =>
      workspace.openDialog(entitySlots.editor, { kind: isLiabilityFamily(family) ? "liability" : "asset", family, ...(supportId ? { supportId } : {}) }),
    editSupport: (id, depositaryId) =>
      workspace.openDialog(entitySlots.editor, { kind: "support", ...(id ? { id } : {}), ...(depositaryId ? { depositaryId } : {}) }),
    editDepositary: (id) => workspace.openDialog(entitySlots.editor, { kind: "depositary", id }),
    itemOperations: (item) => (anchor) =>
      setMenu({
        target: { kind: isLiabilityFamily(item.section.family) ? "liability" : "asset", family: item.section.family, id: item.id },
        name: item.name,
        anchor,
        automaticLoan: isLiabilityFamily(item.section.family) && (item.record as Loan).trackingMode === "automatic",
      }),
    supportOperations: (id, name) => (anchor) => setMenu({ target: { kind: "support", id }, name, anchor, automaticLoan: false }),
  };
  const { addItem, editSupport, editDepositary } = actions;
  const text = (key: string) => uiText(locale, key);
  // The row holding a newly created item is brought on screen, so that the item can be scrolled to.
  const highlighted = view.highlightedItemId;
  const holds = (row: SupportRow) => highlighted !== undefined && row.items.some((item) => item.id === highlighted);
  const pinnedSupport = (rows: readonly SupportRow[]) => rows.find(holds)?.key;
  const pinnedLine = (dialogFamily: string, rows: readonly DepositaryRow[]) => {
    const owner = highlighted === undefined ? undefined : rows.find((row) => row.supports.some(holds));
    const support = owner?.supports.find(holds);
    return owner === undefined || support === undefined ? undefined : `s:${dialogFamily}:${owner.key}:${support.key}`;
  };

  if (!hasContent) return <PortfolioEmpty locale={locale} onAddAsset={() => workspace.openDialog(entitySlots.assetPicker, {})} onAddLiability={() => workspace.openDialog(entitySlots.liabilityPicker, {})} />;
  const noResult = search.active && (groupBy === "family" ? cards.length === 0 : depositaries.length === 0);
  if (noResult) {
    return (
      <div className="portfolio-page portfolio-no-results" role="status">
        <h1>{text("portfolio.searchNoResults")}</h1>
        <p>{text("portfolio.searchNoResultsHint")}</p>
      </div>
    );
  }

  const supportRow = (row: SupportRow, parentKey: string | undefined, wholeForAllocation: number, family: Family | undefined, rowProps: VirtualRowProps): ReactNode => {
    const key = parentKey === undefined ? row.key : `${parentKey}:${row.key}`;
    return <SupportRowView key={key} rowKey={key} row={row} wholeForAllocation={wholeForAllocation} family={family} rowProps={rowProps} actions={actions} />;
  };
  // A long run of support rows renders only the rows on screen.
  const supportRows = (rows: readonly SupportRow[], parentKey: string | undefined, wholeForAllocation: number, family?: Family): ReactNode => (
    <VirtualRows
      as="div"
      className="portfolio-support-rows"
      items={rows}
      keyOf={supportRowKey}
      gap={0}
      estimatedSize={(row) => lineHeight + (isExpanded(parentKey === undefined ? row.key : `${parentKey}:${row.key}`) ? positionListHeight(row.items.length) : 0)}
      pinnedKey={pinnedSupport(rows)}
      renderRow={(row, rowProps) => supportRow(row, parentKey, wholeForAllocation, family, rowProps)}
    />
  );

  const menuElement = menu ? (
    <PortfolioOperationsMenu
      locale={locale}
      menu={menu}
      onClose={() => setMenu(undefined)}
      openDialog={workspace.openDialog}
      onSmartImport={(target, returnFocus) => smartImport.start(target, returnFocus)}
    />
  ) : null;

  if (groupBy === "depositary") {
    return (
      <div className="portfolio-page portfolio-cards">
        {depositaries.map((card) => {
          const metrics = depositaryCardMetrics(card, text, format, document.primaryCurrency, net, locale);
          const sectionId = `depositary-${card.key}`;
          return (
            <SectionCard
              key={card.key}
              id={sectionId}
              title={card.name}
              icon={card.depositary?.imageDataUrl && isRenderableImageDataUrl(card.depositary.imageDataUrl) ? <img src={card.depositary.imageDataUrl} alt="" /> : <Building2 size={24} />}
              color={depositaryCardColor(card.key)}
              metrics={metrics}
              expanded={isExpanded(sectionId)}
              onToggle={() => toggle(sectionId)}
              actions={[
                { label: text("accounts.addTitle"), icon: <Plus size={16} />, run: () => editSupport(undefined, card.depositary ? card.key : undefined) },
                ...(card.depositary ? [{ label: text("institutions.edit"), icon: <Pencil size={16} />, run: () => editDepositary(card.key) }] : []),
              ]}
            >
              {card.supports.length === 0 ? <p className="portfolio-row-empty">{text("portfolio.organization.noSupports")}</p> : supportRows(card.supports, undefined, card.value)}
            </SectionCard>
          );
        })}
        {menuElement}
        {smartImport.element}
      </div>
    );
  }

  return (
    <div className="portfolio-page portfolio-cards">
      {cards.map((card) => {
        const family = card.section.family;
        const liability = isLiabilityFamily(family);
        const stem = familyKeyStems[family];
        const Icon = familyIcons[family];
        const metrics = familyCardMetrics(card, liability, text, format, document.primaryCurrency, net, locale);
        return (
          <SectionCard
            key={card.section.id}
            id={card.section.id}
            title={card.title}
            icon={<Icon size={24} />}
            color={card.section.color}
            className={liability ? "section-card-liability" : undefined}
            metrics={metrics}
            visualOrder={card.visualOrder}
            expanded={isExpanded(card.section.id)}
            onToggle={() => toggle(card.section.id)}
            actions={[{ label: text(`${stem}.add`), icon: <Plus size={16} />, run: () => addItem(family) }]}
          >
            {/* A closed card shows no rows: they are grouped only once it opens. */}
            {isExpanded(card.section.id) ? (
              <VirtualRows
                as="div"
                className="portfolio-card-rows"
                items={card.depositaries.flatMap((row): CardLine[] => {
                  const key = `${card.section.dialogFamily}:${row.key}`;
                  const header: CardLine = { kind: "depositary", key, row };
                  return isExpanded(key) ? [header, ...row.supports.map((support): CardLine => ({ kind: "support", key, row, support }))] : [header];
                })}
                keyOf={cardLineKey}
                gap={0}
                estimatedSize={(line) => lineHeight + (line.kind === "support" && isExpanded(`${line.key}:${line.support.key}`) ? positionListHeight(line.support.items.length) : 0)}
                pinnedKey={pinnedLine(card.section.dialogFamily, card.depositaries)}
                renderRow={(line, rowProps) => {
                const { row, key } = line;
                if (line.kind === "support") return supportRow(line.support, key, row.total, family, rowProps);
                return <DepositaryLineView key={key} rowKey={key} row={row} liability={liability} family={family} cardTotal={card.total} rowProps={rowProps} actions={actions} />;
              }}
            />
            ) : null}
          </SectionCard>
        );
      })}
      {menuElement}
        {smartImport.element}
    </div>
  );
}

function PortfolioEmpty({ locale, onAddAsset, onAddLiability }: { locale: Locale; onAddAsset: () => void; onAddLiability: () => void }) {
  const text = (key: string) => uiText(locale, key);
  return (
    <div className="portfolio-page portfolio-empty">
      <h1>{text("portfolio.emptyTitle")}</h1>
      <p>{text("portfolio.emptyHint")}</p>
      <div className="portfolio-empty-actions">
        <button type="button" className="primary-action" onClick={onAddAsset}>
          <Plus size={18} />
          {text("assets.addNew")}
        </button>
        <button type="button" onClick={onAddLiability}>
          <Plus size={18} />
          {text("liabilities.addNew")}
        </button>
      </div>
    </div>
  );
}

/** The operations of a position or support: a balance operation, a manual update or a smart import; each gives the focus back to its button. */
function PortfolioOperationsMenu({ locale, menu, onClose, openDialog, onSmartImport }: {
  locale: Locale;
  menu: OperationsMenu;
  onClose: () => void;
  openDialog: ReturnType<typeof useWorkspace>["openDialog"];
  onSmartImport: (target: UpdateTarget, returnFocus: () => void) => void;
}) {
  return (
  <PositionUpdateMenu
    target={menu.target}
    locale={locale}
    automaticLoan={menu.automaticLoan}
    anchor={menu.anchor}
    onClose={onClose}
    onBalanceOperation={(operation: BalanceOperation) => {
      const family = menu.target.family;
      if (family !== "savings" && family !== "cash_investments") return;
      openDialog(entitySlots.editor, { kind: "operation", operation, initialSelection: { family, assetId: menu.target.id } });
    }}
    onUpdate={() => {
      const anchor = menu.anchor;
      openDialog(entitySlots.manualUpdate, { target: menu.target, targetName: menu.name, returnFocus: () => requestAnimationFrame(() => anchor.focus()) });
    }}
    onSmartImport={() => {
      const anchor = menu.anchor;
      onSmartImport(menu.target, () => requestAnimationFrame(() => anchor.focus()));
    }}
  />
  );
}

type DepositaryCard = ReturnType<typeof depositaryCards>[number];
type FamilyCard = ReturnType<typeof familyCards>[number];

/** The figures of a depositary's card: its supports and positions and, when it holds any, their value, performance and share. */
function depositaryCardMetrics(card: DepositaryCard, text: (key: string) => string, format: ValueFormatter, currency: string, net: number, locale: Locale): SectionMetric[] {
  return [
    { label: text("sectionCard.supports"), value: String(card.supports.length), layout: "metric-count" },
    ...(card.assetCount > 0 ? [{ label: text("sectionCard.assets"), value: String(card.assetCount), layout: "metric-count" as const }] : []),
    ...(card.liabilityCount > 0 ? [{ label: text("sectionCard.liabilities"), value: String(card.liabilityCount), layout: "metric-count" as const }] : []),
    ...(card.assetCount + card.liabilityCount > 0
      ? [
          { label: text("sectionCard.currentValue"), value: format.number(card.value, { style: "currency", currency, maximumFractionDigits: 0 }), layout: "metric-amount" as const },
          { label: text("sectionCard.performance"), value: card.performance === undefined ? text("common.notAvailable") : signedRate(card.performance, locale), layout: "metric-rate" as const },
          { label: text("sectionCard.allocation"), value: allocationText(card.value, net, locale), layout: "metric-rate" as const },
        ]
      : []),
  ];
}

/** The figures of a family's card: the count and total, and for assets their performance and share. */
function familyCardMetrics(card: FamilyCard, liability: boolean, text: (key: string) => string, format: ValueFormatter, currency: string, net: number, locale: Locale): SectionMetric[] {
  return liability
    ? [
        { label: text("sectionCard.liabilities"), value: String(card.items.length), layout: "metric-count" },
        { label: text("sectionCard.remainingPrincipal"), value: format.number(card.total, { style: "currency", currency, maximumFractionDigits: 0 }), layout: "metric-amount" },
      ]
    : [
        { label: text("sectionCard.assets"), value: String(card.items.length), layout: "metric-count" },
        { label: text("sectionCard.currentValue"), value: format.number(card.total, { style: "currency", currency, maximumFractionDigits: 0 }), layout: "metric-amount" },
        {
          label: text("sectionCard.performance"),
          value: card.performance === undefined ? text("common.notAvailable") : signedRate(card.performance, locale),
          valueClass: performanceIndicatorClass(card.performance),
          layout: "metric-rate",
        },
        { label: text("sectionCard.allocation"), value: allocationText(card.total, net, locale), layout: "metric-rate" },
      ];
}

/** A support's row: its figures and actions, and its positions once it is open. */
function SupportRowView({ rowKey, row, wholeForAllocation, family, rowProps, actions }: { rowKey: string; row: SupportRow; wholeForAllocation: number; family: Family | undefined; rowProps: VirtualRowProps; actions: RowActions }) {
  const { locale, format, toggle, addItem, editSupport, supportOperations, editItem, itemOperations } = actions;
  const text = (key: string) => uiText(locale, key);
  const key = rowKey;
  const expanded = actions.isExpanded(key);
  const assets = row.items.filter((item) => !isLiabilityFamily(item.section.family)).length;
  const liabilities = row.items.length - assets;
  return (
    <div className="portfolio-support-row" {...rowProps}>
      <div className="portfolio-row-header">
        <button type="button" className="portfolio-row-toggle" aria-expanded={expanded} onClick={() => toggle(key)}>
          <strong>{row.name}</strong>
        </button>
        <span className="portfolio-row-metric">
          {countLabel("assets", assets, locale)}
        </span>
        {liabilities > 0 ? (
          <span className="portfolio-row-metric">
            {countLabel("liabilities", liabilities, locale)}
          </span>
        ) : null}
        <span className="portfolio-row-metric metric-amount">{format.currencyWithTwoDecimals(row.total)}</span>
        <span className="portfolio-row-metric metric-rate">{allocationText(row.total, wholeForAllocation, locale)}</span>
        {row.support && family && !isLiabilityFamily(family) ? (
          <button type="button" className="portfolio-row-action" onClick={() => addItem(family, row.support?.id)}>
            <Plus size={16} />
            {text("assets.addNew")}
          </button>
        ) : null}
        {row.support ? <OperationsButton locale={locale} onOpen={supportOperations(row.support.id, row.name)} /> : null}
        {row.support ? (
          <button type="button" className="portfolio-row-action portfolio-row-edit" onClick={() => editSupport(row.support?.id)}>
            <Pencil size={16} />
            {text("accounts.edit")}
          </button>
        ) : null}
      </div>
      {expanded ? (
        row.items.length === 0 ? (
          <p className="portfolio-row-empty">{text("portfolio.organization.noPositions")}</p>
        ) : (
          <VirtualRows
            className="asset-list"
            items={row.items}
            keyOf={itemKey}
            pinnedKey={actions.highlightedItemId}
            renderRow={(item, rowProps) => (
              <ItemRow
                key={item.id}
                item={item}
                format={format}
                locale={locale}
                highlighted={actions.highlightedItemId === item.id}
                onEdit={editItem}
                onOperations={itemOperations}
                rowProps={rowProps}
              />
            )}
          />
        )
      ) : null}
    </div>
  );
}

/** A depositary's line in a family's card: its counts and total, and its actions. */
function DepositaryLineView({ rowKey, row, liability, family, cardTotal, rowProps, actions }: { rowKey: string; row: DepositaryRow; liability: boolean; family: Family; cardTotal: number; rowProps: VirtualRowProps; actions: RowActions }) {
  const { locale, format, toggle, addItem, editDepositary } = actions;
  const text = (key: string) => uiText(locale, key);
  const key = rowKey;
  const expanded = actions.isExpanded(key);
  return (
    <div className="portfolio-depositary-row" {...rowProps}>
      <div className="portfolio-row-header">
        <button type="button" className="portfolio-row-toggle" aria-expanded={expanded} onClick={() => toggle(key)}>
          <Building2 size={20} />
          <strong>{row.name}</strong>
        </button>
        <span className="portfolio-row-metric">
          {countLabel("supports", row.supports.length, locale)}
        </span>
        <span className="portfolio-row-metric">
          {countLabel(liability ? "liabilities" : "assets", row.itemCount, locale)}
        </span>
        <span className="portfolio-row-metric metric-amount">{format.currencyWithTwoDecimals(row.total)}</span>
        <span className="portfolio-row-metric metric-rate">{allocationText(row.total, cardTotal, locale, "zero")}</span>
        {!liability ? (
          <button
            type="button"
            className="portfolio-row-action"
            onClick={() => addItem(family, row.supports.length === 1 ? row.supports[0]?.support?.id : undefined)}
          >
            <Plus size={16} />
            {text("assets.addNew")}
          </button>
      ) : null}
      {!liability && row.depositary ? (
        <button type="button" className="portfolio-row-action portfolio-row-edit" onClick={() => editDepositary(row.key)}>
          <Pencil size={16} />
          {text("institutions.edit")}
        </button>
      ) : null}
    </div>
  </div>
  );
}
