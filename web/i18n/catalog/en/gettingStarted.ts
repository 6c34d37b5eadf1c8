// Texts of the interface in English: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Getting started",
  "gettingStarted.welcome": "Welcome to “{name}”",
  "gettingStarted.introduction": "Start by adding the main elements of your portfolio. You can complete it at any time.",
  "gettingStarted.question": "Where would you like to start?",
  "gettingStarted.hide": "Hide",
  "gettingStarted.show": "Show getting started",
  "gettingStarted.savings": "Accounts and savings",
  "gettingStarted.savingsDescription": "Current accounts, savings accounts…",
  "gettingStarted.realEstate": "Real estate",
  "gettingStarted.realEstateDescription": "Main residence, rental property…",
  "gettingStarted.investments": "Investments",
  "gettingStarted.investmentsDescription": "Stocks, funds, REITs, crypto…",
  "gettingStarted.otherAssets": "Other assets",
  "gettingStarted.otherAssetsDescription": "Precious metals, valuables…",
};
