// Market-data clients of the user interface: one function per service
// operation. Dialogs, the refresh, imports and the MCP tools use only these.

export * from "./crypto";
export * from "./exchangeRates";
export * from "./preciousMetals";
export { isDesktopBridgeAvailable, isAbortError } from "./request";
export * from "./RiskIndicator";
export * from "./scpi";
export * from "./securities";
export { marketDataServiceBase, problemReportEndpoint, serviceRequestHeaders } from "./serviceEndpoints";
