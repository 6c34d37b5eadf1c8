// The documents and the screen texts the number-entry checks need, in the
// catalogues: a budget, the update centre's household, and the labels of
// every field they type into, in German and English.
import { numberHint } from "../../../web/dialogs/numberTexts";
import { assetOperationsTexts as deOperations } from "../../../web/i18n/catalog/de/assetOperations";
import { commonTexts as deCommon } from "../../../web/i18n/catalog/de/common";
import { dialogSectionTexts as deSections } from "../../../web/i18n/catalog/de/dialogSection";
import { fileTexts as deFile } from "../../../web/i18n/catalog/de/file";
import { mainTabsTexts as deTabs } from "../../../web/i18n/catalog/de/mainTabs";
import { savingsTexts as deSavings } from "../../../web/i18n/catalog/de/savings";
import { securitiesTexts as deSecurities } from "../../../web/i18n/catalog/de/securities";
import { assetOperationsTexts as enOperations } from "../../../web/i18n/catalog/en/assetOperations";
import { commonTexts as enCommon } from "../../../web/i18n/catalog/en/common";
import { dialogSectionTexts as enSections } from "../../../web/i18n/catalog/en/dialogSection";
import { fileTexts as enFile } from "../../../web/i18n/catalog/en/file";
import { mainTabsTexts as enTabs } from "../../../web/i18n/catalog/en/mainTabs";
import { savingsTexts as enSavings } from "../../../web/i18n/catalog/en/savings";
import { securitiesTexts as enSecurities } from "../../../web/i18n/catalog/en/securities";
import { updateCentreTexts } from "../../../web/workspace/updates/updateCentreTexts";
import { updateCentreTitles } from "../../../web/workspace/updates/updateCentreTitles";
import { updateTexts } from "../../../web/workspace/updates/updateTexts";
import { budgetPageTexts } from "../../../web/workspace/budget/budgetTexts";
import { ratePromptTexts } from "../../../web/workspace/referencePromptTexts";

export { budgetFixture } from "./budget-fixture";
export { updatesFixture } from "./updates-fixture";

const catalogues = {
  de: { ...deOperations, ...deCommon, ...deSections, ...deFile, ...deTabs, ...deSavings, ...deSecurities },
  en: { ...enOperations, ...enCommon, ...enSections, ...enFile, ...enTabs, ...enSavings, ...enSecurities },
};

export function labels(locale: "de" | "en") {
  const uiText = (key: string) => catalogues[locale][key] ?? "";
  const budget = budgetPageTexts[locale];
  return {
    hint: numberHint[locale],
    budgetTab: budget.tabTitle,
    updateCentre: updateCentreTitles[locale],
    manualUpdate: `${updateCentreTexts[locale].update} · ${updateCentreTexts[locale].methods.manual}`,
    gridTitle: `${updateTexts[locale].update} · Broker account`,
    gridQuantity: `Bond fund · ${uiText("securities.quantity")}`,
    gridSave: uiText("file.save"),
    rateTitle: ratePromptTexts[locale].requiredTitle,
    rate: ratePromptTexts[locale].rate,
    saveRate: ratePromptTexts[locale].saveRate,
    amountDeposited: uiText("assetOperations.amountDeposited"),
    deposit: uiText("assetOperations.deposit"),
    portfolioTab: uiText("mainTabs.content"),
    apply: uiText("common.save"),
    savingsBalance: uiText("savings.balance"),
    valuation: uiText("dialogSection.valuation"),
  };
}
