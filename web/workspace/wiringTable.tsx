// The page and dialog table of the workspace. One row per page (in
// navigation order) and per dialog slot; pages and dialogs of large modules
// are loaded on first use through `onDemand(() => import(...))`.

import { entitySlots } from "./entitySlots";
import { AssetPickerSlot, LiabilityPickerSlot } from "./entityWiring";
import { portfolioPageSections } from "./portfolio/portfolioSections";
import { budgetPageSections, budgetTabTitle } from "./budget/sections";
import { situationPageSections } from "./situation/situationTexts";
import { analysisPageSections } from "./analysisPage/sections";
import { passiveIncomePageSections } from "./passiveIncome/sections";
import { onDemand, type DialogRow, type PageRow } from "./wiring";
import { goalsPageSections } from "./goals/goalsPageSections";
import { goalSlots } from "./goals/goalNavigation";
import { LinkErrorSlot } from "./LinkErrorSlot";
// The update centre's styles stay in the start's stylesheet: the portfolio's smart import shows its
// applied status with them, and the cascade keeps its order.
import "./updates/updateCentre.css";
import { updateCentreTitles } from "./updates/updateCentreTitles";
import { importSetupSlot } from "./updates/updateSlots";
import { dueUpdateCount } from "../imports/scheduleState";

export const pageRows: readonly PageRow[] = [
  {
    id: "situation",
    labelKey: "mainTabs.situation",
    icon: "ChartNoAxesCombined",
    component: onDemand(() => import("./situation/SituationPage").then((m) => m.SituationPage)),
    sections: ({ document, locale }) => situationPageSections(document, locale),
    prepare: (context) => import("./situation/SituationPage").then((m) => m.prepareSituationPage(context)),
  },
  { id: "passiveIncome", labelKey: "mainTabs.passiveIncome", shortLabelKey: "mobile.passiveIncomeShort", icon: "HandCoins", component: onDemand(() => import("./passiveIncome/PassiveIncomePage").then((m) => m.PassiveIncomePage)), sections: ({ locale }) => passiveIncomePageSections(locale) },
  { id: "analysis", labelKey: "mainTabs.analysis", icon: "ChartPie", component: onDemand(() => import("./analysisPage/VoreviAnalysisPage").then((m) => m.VoreviAnalysisPage)), sections: ({ locale }) => analysisPageSections(locale) },
  {
    id: "portfolio",
    labelKey: "mainTabs.content",
    icon: "Wallet",
    component: onDemand(() => import("./portfolio/PortfolioPage").then((m) => m.PortfolioPage)),
    sections: ({ document, locale, query }) => portfolioPageSections(document, locale, query),
  },
  // The update centre; its badge counts the schedules due today or earlier.
  {
    id: "updates",
    labelKey: "",
    label: (locale) => updateCentreTitles[locale],
    icon: "CalendarClock",
    component: onDemand(() => import("./updates/UpdateCenter").then((m) => m.UpdateCenterPage)),
    sections: () => [],
    badge: ({ document, today }) => dueUpdateCount(document, today),
    available: (capabilities) => capabilities.canUseUpdateCenter,
  },
  { id: "budget", labelKey: "", label: budgetTabTitle, icon: "Calculator", component: onDemand(() => import("./budget/BudgetWorkspacePage").then((m) => m.BudgetWorkspacePage)), sections: ({ document, locale }) => budgetPageSections(document, locale) },
  { id: "objectives", labelKey: "mainTabs.objectives", icon: "Goal", component: onDemand(() => import("./goals/GoalsPage").then((m) => m.GoalsPage)), sections: goalsPageSections },
];

export const dialogRows: readonly DialogRow[] = [
  { slot: entitySlots.editor, component: onDemand(() => import("./EntityEditorSlot").then((module) => module.EntityEditorSlot)), blocksUndo: true },
  { slot: entitySlots.assetPicker, component: AssetPickerSlot },
  { slot: entitySlots.liabilityPicker, component: LiabilityPickerSlot },
  // Asset, loan, support, depositary, delete, balance-operation and properties dialogs.
  { slot: "entity-dialog", blocksUndo: true, component: onDemand(() => import("./EntityDialogSlot").then((m) => m.EntityDialogSlot)) },
  { slot: "budget-current-account", blocksUndo: true, component: onDemand(() => import("./budget/BudgetCurrentAccountSlot").then((m) => m.BudgetCurrentAccountSlot)) },
  // The goal dialog, the goal delete confirmation and the add-to-budget prompt (each closes on undo).
  { slot: goalSlots.dialog, component: onDemand(() => import("./goals/GoalSlots").then((m) => m.GoalDialogSlot)) },
  { slot: goalSlots.deleteConfirmation, component: onDemand(() => import("./goals/GoalSlots").then((m) => m.GoalDeleteSlot)) },
  { slot: goalSlots.budgetPrompt, component: onDemand(() => import("./goals/GoalSlots").then((m) => m.GoalBudgetPromptSlot)) },
  // The manual update grid of a row's Operations menu.
  { slot: entitySlots.manualUpdate, blocksUndo: true, component: onDemand(() => import("./updates/ManualUpdateSlot").then((m) => m.ManualUpdateSlot)) },
  // The smart import's set-up prompt (no local model ready).
  { slot: importSetupSlot, component: onDemand(() => import("./updates/ImportSetupDialog").then((m) => m.ImportSetupSlot)) },
  { slot: "vorevi-goal", component: onDemand(() => import("./situation/VoreviGoalDialog").then((m) => m.VoreviGoalDialogSlot)) },
  { slot: "link-error", component: LinkErrorSlot },
  { slot: "about", component: onDemand(() => import("./AboutSlot").then((m) => m.AboutSlot)) },
  { slot: "application-settings", component: onDemand(() => import("./ApplicationSettingsSlot").then((m) => m.ApplicationSettingsSlot)) },
];
