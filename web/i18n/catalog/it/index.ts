// All Italian texts of the message catalogue, by source table.
import type { MessageTable } from "../types";
import { aboutTexts } from "./about";
import { accountsTexts } from "./accounts";
import { addressTexts } from "./address";
import { analysisTexts } from "./analysis";
import { appTexts } from "./app";
import { assetDialogTexts } from "./assetDialog";
import { assetFamilyDescriptionTexts } from "./assetFamilyDescription";
import { assetOperationsTexts } from "./assetOperations";
import { assetsTexts } from "./assets";
import { cashInvestmentsTexts } from "./cashInvestments";
import { commonTexts } from "./common";
import { countryTexts } from "./country";
import { cryptoTexts } from "./crypto";
import { currencyTexts } from "./currency";
import { dialogSectionTexts } from "./dialogSection";
import { editTexts } from "./edit";
import { externalLinksTexts } from "./externalLinks";
import { fileTexts } from "./file";
import { fileInteractionTexts } from "./fileInteraction";
import { gettingStartedTexts } from "./gettingStarted";
import { historyTexts } from "./history";
import { incomeTexts } from "./income";
import { institutionsTexts } from "./institutions";
import { liabilitiesTexts } from "./liabilities";
import { liabilityDialogTexts } from "./liabilityDialog";
import { mainTabsTexts } from "./mainTabs";
import { mobileTexts } from "./mobile";
import { navigationTexts } from "./navigation";
import { otherAssetsTexts } from "./otherAssets";
import { ownersTexts } from "./owners";
import { passiveIncomeTexts } from "./passiveIncome";
import { personalLoansTexts } from "./personalLoans";
import { portfolioTexts } from "./portfolio";
import { preciousMetalsTexts } from "./preciousMetals";
import { privacyTexts } from "./privacy";
import { problemReportTexts } from "./problemReport";
import { realEstateTexts } from "./realEstate";
import { realEstateLoansTexts } from "./realEstateLoans";
import { ribbonTexts } from "./ribbon";
import { riskTexts } from "./risk";
import { savingsTexts } from "./savings";
import { scpiTexts } from "./scpi";
import { sectionCardTexts } from "./sectionCard";
import { securitiesTexts } from "./securities";
import { settingsTexts } from "./settings";
import { updateTexts } from "./update";
import { viewTexts } from "./view";
import { welcomeTexts } from "./welcome";
import { debtAnalysisMessages } from "./debtAnalysis";
import { fileEncryptionMessages } from "./fileEncryption";
import { investmentGoalMessages } from "./investmentGoals";

/** Own texts of every group that is not kept in a table of its own. */
export const mainMessages: MessageTable = {
  ...aboutTexts,
  ...accountsTexts,
  ...addressTexts,
  ...analysisTexts,
  ...appTexts,
  ...assetDialogTexts,
  ...assetFamilyDescriptionTexts,
  ...assetOperationsTexts,
  ...assetsTexts,
  ...cashInvestmentsTexts,
  ...commonTexts,
  ...countryTexts,
  ...cryptoTexts,
  ...currencyTexts,
  ...dialogSectionTexts,
  ...editTexts,
  ...externalLinksTexts,
  ...fileTexts,
  ...fileInteractionTexts,
  ...gettingStartedTexts,
  ...historyTexts,
  ...incomeTexts,
  ...institutionsTexts,
  ...liabilitiesTexts,
  ...liabilityDialogTexts,
  ...mainTabsTexts,
  ...mobileTexts,
  ...navigationTexts,
  ...otherAssetsTexts,
  ...ownersTexts,
  ...passiveIncomeTexts,
  ...personalLoansTexts,
  ...portfolioTexts,
  ...preciousMetalsTexts,
  ...privacyTexts,
  ...problemReportTexts,
  ...realEstateTexts,
  ...realEstateLoansTexts,
  ...ribbonTexts,
  ...riskTexts,
  ...savingsTexts,
  ...scpiTexts,
  ...sectionCardTexts,
  ...securitiesTexts,
  ...settingsTexts,
  ...updateTexts,
  ...viewTexts,
  ...welcomeTexts,
};

export { debtAnalysisMessages };
export { fileEncryptionMessages };
export { investmentGoalMessages };
