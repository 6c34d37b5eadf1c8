// The page and dialog table of the workspace. One row per page (in
// navigation order) and per dialog slot; pages and dialogs of large modules
// are loaded on first use through `onDemand(() => import(...))`.
//
// Pages still to come, in their navigation order: situation, passiveIncome,
// analysis (before portfolio); updates, budget, objectives (after it).

import { entitySlots } from "./entitySlots";
import { AssetPickerSlot, LiabilityPickerSlot } from "./entityWiring";
import { PortfolioPage, portfolioPageSections } from "./portfolio/PortfolioPage";
import { onDemand, type DialogRow, type PageRow } from "./wiring";

export const pageRows: readonly PageRow[] = [
  {
    id: "portfolio",
    labelKey: "mainTabs.content",
    icon: "Wallet",
    component: PortfolioPage,
    sections: ({ document, locale, query }) => portfolioPageSections(document, locale, query),
  },
];

export const dialogRows: readonly DialogRow[] = [
  { slot: entitySlots.editor, component: onDemand(() => import("./EntityEditorSlot").then((module) => module.EntityEditorSlot)), blocksUndo: true },
  { slot: entitySlots.assetPicker, component: AssetPickerSlot },
  { slot: entitySlots.liabilityPicker, component: LiabilityPickerSlot },
  // Asset, loan, support, depositary, delete, balance-operation and properties dialogs.
  { slot: "entity-dialog", blocksUndo: true, component: onDemand(() => import("./EntityDialogSlot").then((m) => m.EntityDialogSlot)) },
];
