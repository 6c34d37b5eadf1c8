// All Spanish texts of the message catalogue, by source table.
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
import { fileInteractionTexts } from "./fileInteraction";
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
import { personalLoansTexts } from "./personalLoans";
import { preciousMetalsTexts } from "./preciousMetals";
import { privacyTexts } from "./privacy";
import { realEstateTexts } from "./realEstate";
import { realEstateLoansTexts } from "./realEstateLoans";
import { riskTexts } from "./risk";
import { savingsTexts } from "./savings";
import { scpiTexts } from "./scpi";
import { sectionCardTexts } from "./sectionCard";
import { securitiesTexts } from "./securities";
import { settingsTexts } from "./settings";
import { viewTexts } from "./view";
import { debtAnalysisMessages } from "./debtAnalysis";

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
  ...fileInteractionTexts,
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
  ...personalLoansTexts,
  ...preciousMetalsTexts,
  ...privacyTexts,
  ...realEstateTexts,
  ...realEstateLoansTexts,
  ...riskTexts,
  ...savingsTexts,
  ...scpiTexts,
  ...sectionCardTexts,
  ...securitiesTexts,
  ...settingsTexts,
  ...viewTexts,
};

export { debtAnalysisMessages };
export const fileEncryptionMessages: MessageTable = {};
export const investmentGoalMessages: MessageTable = {};
