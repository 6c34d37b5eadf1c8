// The commands of the ribbon and the compact menu, identified by the compact
// navigation's ids. A command whose dialog or flow is not wired in this
// build is not offered.

import type { ComponentType } from "react";
import type { ArtworkIconProps } from "../dialogs/AppIcon";
import {
  ArrowDownAZ,
  ArrowDownWideNarrow,
  ArrowUpAZ,
  ArrowUpNarrowWide,
  EyeOff,
  Footprints,
  FilePlus2,
  FolderOpen,
  LogOut,
  Save,
  SaveAll,
  TrendingUp,
  Undo2,
  BadgePlus,
  BadgeMinus,
  Wallet,
  RefreshCw,
  MessageSquareWarning,
  ListChecks,
  Building2,
  CreditCard,
  ArrowLeftRight,
  BanknoteArrowUp,
  BanknoteArrowDown,
  SlidersHorizontal,
  Settings,
  Download,
  Info,
  Bot,
} from "../dialogs/icons";
import { checksCompactLabel, checksStateLabel, checksSummary, checksTexts, type ChecksState } from "./checksTexts";
import { Goal } from "../dialogs/icons";
import { createInvestmentGoal } from "../analysis/goals";
import { goalSlots } from "./goals/goalNavigation";
import { uiText } from "../dialogs/texts";
import type { AssetFamily, LiabilityFamily, VoreviDocument, VoreviSortOrder } from "../document/types";
import type { Locale } from "../i18n/locales";
import type { WorkspaceView } from "./documentStore";
import { entitySlots } from "./entitySlots";
import { allAssetFamilies, allLiabilityFamilies, familyChoices } from "./FamilyPickers";
import { familyArtworkNames, familyIcons } from "./portfolio/familyArtwork";
import type { FileCommands } from "./workspaceContext";

export interface CommandChoice {
  readonly id: string;
  readonly label: string;
  readonly icon: ComponentType<ArtworkIconProps>;
  readonly iconName: string;
  readonly run: () => void;
  readonly disabled?: boolean;
}

export interface WorkspaceCommand {
  readonly id: string;
  readonly label: string;
  /** The ribbon's shorter label, when it differs. */
  readonly ribbonLabel?: string;
  readonly tooltip?: string;
  /** The accessible label, when it differs from the label (the checks summary). */
  readonly ariaLabel?: string;
  /** A second line shown under the ribbon label (the checks state while there are issues). */
  readonly detail?: string;
  /** A count shown as a badge on the ribbon button (0: none). */
  readonly badge?: number;
  /** An extra class of the ribbon button (the checks' `severity-` class). */
  readonly className?: string;
  readonly icon: ComponentType<ArtworkIconProps>;
  /** The ribbon icon registry name (`data-ribbon-icon`). */
  readonly iconName: string;
  readonly run?: () => void;
  readonly choices?: readonly CommandChoice[];
  readonly disabled?: boolean;
  readonly pressed?: boolean;
  /** The side-panel tab the command opens (focus returns to it when that tab closes). */
  readonly panel?: "checks" | "assistant";
}

export interface CommandContext {
  readonly locale: Locale;
  readonly view: WorkspaceView;
  readonly commands: FileCommands;
  readonly updateDocument: (updater: (document: VoreviDocument) => VoreviDocument, options?: { readonly undoable?: boolean }) => void;
  readonly openDialog: (slot: string, params?: unknown) => void;
  /** Whether a dialog slot is wired in this build. */
  readonly hasDialog: (slot: string) => boolean;
  /** "Refresh prices"; absent where market values cannot be refreshed. */
  readonly onRefreshPrices?: () => void;
  /** "Report a problem"; absent where problem reports are not offered. */
  readonly onReportProblem?: () => void;
  /** "Show getting started" (while the card is hidden); absent where the situation page is not wired. */
  readonly onShowGettingStarted?: () => void;
  /** "Check for updates" and whether a check is showing; absent where updates cannot be checked. */
  readonly updates?: { readonly check: () => void; readonly checking: boolean };
  /** The checks panel: open state, unread count and the toggle. */
  readonly checks?: { readonly open: boolean; readonly unread: number; readonly count: number; readonly state: ChecksState; readonly toggle: () => void };
  /** The assistant command, while the local AI is enabled: its activity label, whether the panel shows, and the toggle. */
  readonly assistant?: { readonly label: string; readonly visible: boolean; readonly toggle: () => void };
  /** Clears the expanded rows and scrolls the portfolio page to its top (a grouping change). */
  readonly onGroupingChanged: () => void;
}

export const sortOrders: readonly { readonly order: VoreviSortOrder; readonly id: string; readonly key: string; readonly icon: ComponentType<ArtworkIconProps>; readonly iconName: string }[] = [
  { order: "alpha_asc", id: "sort-alpha-asc", key: "view.sortAlphaAsc", icon: ArrowDownAZ, iconName: "ArrowDownAZ" },
  { order: "alpha_desc", id: "sort-alpha-desc", key: "view.sortAlphaDesc", icon: ArrowUpAZ, iconName: "ArrowUpAZ" },
  { order: "value_desc", id: "sort-value-desc", key: "view.sortValueDesc", icon: ArrowDownWideNarrow, iconName: "ArrowDownWideNarrow" },
  { order: "value_asc", id: "sort-value-asc", key: "view.sortValueAsc", icon: ArrowUpNarrowWide, iconName: "ArrowUpNarrowWide" },
  { order: "performance_desc", id: "sort-performance-desc", key: "view.sortPerformanceDesc", icon: TrendingUp, iconName: "TrendingUp" },
  { order: "performance_asc", id: "sort-performance-asc", key: "view.sortPerformanceAsc", icon: TrendingUp, iconName: "TrendingUp" },
];


/** Every command offered now, by id. */
export function workspaceCommands(context: CommandContext): ReadonlyMap<string, WorkspaceCommand> {
  const { locale, view, commands } = context;
  const text = (key: string) => uiText(locale, key);
  const document = view.document;
  const list: WorkspaceCommand[] = [
    { id: "new-document", label: text("file.new"), icon: FilePlus2, iconName: "FilePlus2", run: () => void commands.newDocument() },
    { id: "open-document", label: text("file.open"), icon: FolderOpen, iconName: "FolderOpen", run: () => void commands.openDocument() },
    { id: "save", label: text("file.save"), icon: Save, iconName: "Save", run: () => void commands.saveDocument(), disabled: !view.isDirty },
    { id: "save-as", label: text("file.saveAs"), icon: SaveAll, iconName: "SaveAll", run: () => void commands.saveDocumentAs() },
    { id: "close", label: text("common.close"), icon: LogOut, iconName: "LogOut", run: () => void commands.close() },
    { id: "undo", label: text("edit.undo"), icon: Undo2, iconName: "Undo2", run: commands.undo, disabled: view.undoDepth === 0 || view.refreshRunning },
  ];
  if (context.checks) {
    const { unread, count, state } = context.checks;
    const summary = checksSummary(locale, count, unread, state);
    const detail = checksStateLabel(locale, state);
    list.push({
      id: "portfolio-checks",
      label: checksCompactLabel(locale, unread, state),
      ribbonLabel: checksTexts[locale].title,
      tooltip: summary,
      ariaLabel: summary,
      ...(detail !== undefined ? { detail } : {}),
      badge: unread,
      className: `severity-${state}`,
      icon: ListChecks,
      iconName: "ClipboardCheck",
      pressed: context.checks.open,
      panel: "checks",
      run: context.checks.toggle,
    });
  }
  if (context.assistant) {
    list.push({
      id: "assistant-panel",
      label: context.assistant.label,
      tooltip: context.assistant.label,
      icon: Bot,
      iconName: "Bot",
      pressed: context.assistant.visible,
      panel: "assistant",
      run: context.assistant.toggle,
    });
  }
  if (context.onRefreshPrices) {
    list.push({
      id: "refresh",
      label: text("assets.refresh"),
      ribbonLabel: text("ribbon.refreshPrices"),
      icon: RefreshCw,
      iconName: "RefreshCw",
      disabled: view.refreshRunning,
      run: context.onRefreshPrices,
    });
  }
  if (context.onShowGettingStarted && !document.showGettingStarted) {
    list.push({ id: "show-getting-started", label: text("gettingStarted.show"), icon: Footprints, iconName: "Footprints", run: context.onShowGettingStarted });
  }
  if (context.hasDialog("application-settings")) list.push({ id: "settings", label: text("settings.action"), icon: Settings, iconName: "Settings", run: () => context.openDialog("application-settings") });
  if (context.updates) list.push({ id: "check-updates", label: text("update.check"), icon: Download, iconName: "Download", run: context.updates.check, disabled: context.updates.checking });
  if (context.hasDialog("about")) list.push({ id: "about", label: text("about.action"), icon: Info, iconName: "Info", run: () => context.openDialog("about") });
  if (context.onReportProblem) {
    list.push({ id: "problem-report", label: text("problemReport.action"), icon: MessageSquareWarning, iconName: "MessageSquareWarning", run: context.onReportProblem });
  }
  if (context.hasDialog(entitySlots.editor)) {
    const hasBalanceAssets = document.savingsAccountAssets.length > 0 || document.cashInvestmentAssets.length > 0;
    list.push(
      {
        id: "organization",
        label: text("portfolio.organization"),
        ribbonLabel: text("ribbon.organize"),
        icon: Building2,
        iconName: "Building2",
        choices: [
          { id: "new-depositary", label: text("portfolio.organization.newDepositary"), icon: Building2, iconName: "Building2", run: () => context.openDialog(entitySlots.editor, { kind: "depositary" }) },
          { id: "new-support", label: text("portfolio.organization.newSupport"), icon: CreditCard, iconName: "CreditCard", run: () => context.openDialog(entitySlots.editor, { kind: "support" }) },
        ],
      },
      {
        id: "operations",
        label: text("ribbon.operations"),
        icon: ArrowLeftRight,
        iconName: "ArrowLeftRight",
        choices: (
          [
            ["deposit", BanknoteArrowUp, "BanknoteArrowUp"],
            ["withdrawal", BanknoteArrowDown, "BanknoteArrowDown"],
            ["transfer", ArrowLeftRight, "ArrowLeftRight"],
          ] as const
        ).map(([operation, icon, iconName]) => ({
          id: operation,
          label: text(`assetOperations.${operation}`),
          icon,
          iconName,
          disabled: !hasBalanceAssets,
          run: () => context.openDialog(entitySlots.editor, { kind: "operation", operation }),
        })),
      },
    );
    const assetChoices = familyChoices<AssetFamily>(allAssetFamilies, locale).map((choice) => ({
      id: choice.key,
      label: choice.label,
      icon: familyIcons[choice.family],
      iconName: familyArtworkNames[choice.family],
      run: () => context.openDialog(entitySlots.editor, { kind: "asset", family: choice.family }),
    }));
    const liabilityChoices = familyChoices<LiabilityFamily>(allLiabilityFamilies, locale).map((choice) => ({
      id: choice.key,
      label: choice.label,
      icon: familyIcons[choice.family],
      iconName: familyArtworkNames[choice.family],
      run: () => context.openDialog(entitySlots.editor, { kind: "liability", family: choice.family }),
    }));
    if (context.hasDialog("entity-dialog")) {
      list.push({
        id: "properties",
        label: text("ribbon.properties"),
        icon: SlidersHorizontal,
        iconName: "SlidersHorizontal",
        run: () => context.openDialog("entity-dialog", { kind: "properties" }),
      });
    }
    list.push(
      { id: "new-asset", label: text("assets.new"), ribbonLabel: text("ribbon.asset"), icon: BadgePlus, iconName: "BadgePlus", choices: assetChoices },
      { id: "new-liability", label: text("liabilities.new"), ribbonLabel: text("ribbon.liability"), icon: BadgeMinus, iconName: "BadgeMinus", choices: liabilityChoices },
    );
  }
  if (context.hasDialog(goalSlots.dialog)) list.push({ id: "new-investment-goal", label: text("investmentGoals.new"), ribbonLabel: text("ribbon.goal"), tooltip: text("investmentGoals.new"), icon: Goal, iconName: "Goal", run: () => context.openDialog(goalSlots.dialog, { goal: createInvestmentGoal(document), mode: "default" }) });
  list.push({
    id: "obfuscate",
    label: text("privacy.obfuscateValues"),
    icon: EyeOff,
    iconName: "EyeOff",
    pressed: document.obfuscateValues,
    run: () => context.updateDocument((latest) => ({ ...latest, obfuscateValues: !latest.obfuscateValues }), { undoable: false }),
  });
  if (view.activePage === "portfolio") {
    for (const [id, groupBy, key] of [
      ["group-family", "family", "view.groupByFamily"],
      ["group-depositary", "depositary", "view.groupByDepositary"],
    ] as const) {
      list.push({
        id,
        label: text(key),
        icon: groupBy === "family" ? Wallet : familyIcons.real_estate,
        iconName: groupBy === "family" ? "Wallet" : "Building2",
        pressed: document.voreviView.groupBy === groupBy,
        run: () => {
          let changed = false;
          context.updateDocument(
            (latest) => {
              if (latest.voreviView.groupBy === groupBy) return latest;
              changed = true;
              return { ...latest, voreviView: { ...latest.voreviView, groupBy } };
            },
            { undoable: false },
          );
          if (changed) context.onGroupingChanged();
        },
      });
    }
    for (const sort of sortOrders) {
      list.push({
        id: sort.id,
        label: text(sort.key),
        tooltip: text(`${sort.key}Tooltip`),
        icon: sort.icon,
        iconName: sort.iconName,
        pressed: document.voreviView.sortOrder === sort.order,
        run: () =>
          context.updateDocument(
            (latest) => (latest.voreviView.sortOrder === sort.order ? latest : { ...latest, voreviView: { ...latest.voreviView, sortOrder: sort.order } }),
            { undoable: false },
          ),
      });
    }
  }
  return new Map(list.map((command) => [command.id, command]));
}
