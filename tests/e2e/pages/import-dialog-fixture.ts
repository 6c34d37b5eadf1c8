// A household for the import dialog's checks: the support s1 "Broker account"
// (EUR) holding Air Liquide (t1), a fund the statement names differently (t2)
// and a bond it no longer lists (t3), with a smart-import schedule due today.
import { createSecuritiesAsset, createSupport, createVoreviDocument } from "../../../web/document/factories";
import { normalizeVoreviDocument } from "../../../web/document/normalize";
import type { VoreviDocument } from "../../../web/document/types";

export function importDialogFixture(today: string): VoreviDocument {
  const security = (id: string, name: string, symbol: string, quantity: number, currentValue: number) => ({
    ...createSecuritiesAsset(),
    id,
    name,
    symbol,
    supportId: "s1",
    currency: "EUR",
    quantity,
    purchasePrice: 100,
    currentValue,
  });
  return normalizeVoreviDocument({
    ...createVoreviDocument("en"),
    name: "Household",
    primaryCurrency: "EUR",
    supports: [{ ...createSupport("EUR"), id: "s1", name: "Broker account" }],
    securitiesAssets: [
      security("t1", "Air Liquide", "AI", 30, 150),
      security("t2", "Global equity fund", "GEF", 10, 400),
      security("t3", "Old bond", "OBD", 5, 98),
    ],
    updateSchedules: [
      {
        id: "u1",
        target: { kind: "support", id: "s1" },
        targetName: "Broker account",
        anchorDate: today,
        nextOccurrence: today,
        frequency: "monthly",
        method: "local_ai",
        status: "active",
        lastConfirmedAt: null,
      },
    ],
  });
}
