// Texts of the interface in English: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Stocks and funds",
  "securities.add": "Add holding",
  "securities.edit": "Edit holding",
  "securities.delete": "Delete holding",
  "securities.empty": "No stocks or funds yet.",
  "securities.emptyAction": "Add a stock or fund",
  "securities.symbol": "Ticker / symbol",
  "securities.importTicker": "Import ticker",
  "securities.name": "Name",
  "securities.quantity": "Quantity",
  "securities.purchasePrice": "Purchase price",
  "securities.currentValue": "Current value",
  "securities.netDividendsReceived": "Total net dividends received",
  "securities.yieldRate": "Annual yield (%)",
  "securities.currency": "Currency",
  "securities.refresh": "Refresh",
  "securities.refreshNotFound": "The ticker was not found or the current value is unavailable.",
  "securities.riskIndicator": "Summary Risk Indicator",
  "securities.lookupIdle": "Enter a ticker to search for the asset.",
  "securities.lookupSearching": "Searching asset...",
  "securities.lookupReady": "Choose a match to fill the name and current value.",
  "securities.lookupEmpty": "No match found. You can enter the information manually.",
  "securities.lookupUnavailable": "Lookup unavailable offline or service unreachable.",
  "securities.missingFields": "Some fields are not filled in:",
  "securities.missingQuantity": "The quantity is not filled in",
  "securities.missingCurrentValue": "The current value is not filled in",
  "securities.confirmIncomplete": "Do you want to continue anyway?",
  "securities.continueIncomplete": "Continue",
};
