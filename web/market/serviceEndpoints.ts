// The maker's online service as the page reaches it when it runs without the
// desktop bridge (inside the desktop application every request goes through
// the back end's commands). The host and the client key are configuration;
// the back end carries the same values (src/config/service_endpoints.cpp).

const serviceApiBase = "https://api.corvane.software/api";
const serviceClientKey = "NkDesk176Corvane0Svc";

/** The market-data service base: the service API base followed by "/nestkeep". */
export const marketDataServiceBase = `${serviceApiBase}/nestkeep`;
/** Where problem reports are posted. */
export const problemReportEndpoint = `${serviceApiBase}/problem-reports`;

/** The headers of a direct request to the maker's service. */
export function serviceRequestHeaders(accept: string): Record<string, string> {
  return { Accept: accept, "X-Nestkeep": serviceClientKey };
}
