// The documents of the scaling benchmark (scaling.tsx): n owners, assets or
// supports (and 10 of each other kind); each owner holds a share of a
// support, each support holds at least one savings account.

import { createDepositary, createOwner, createSavingsAccountAsset, createSupport, createVoreviDocument } from "../../web/document/factories";
import type { Owner, SavingsAccountAsset, Support, VoreviDocument } from "../../web/document/types";

export type ScaledKind = "owners" | "assets" | "supports";

const identity = (kind: string, index: number) => ({ id: `${kind}-${index}`, createdAt: "2026-01-01T00:00:00.000Z", updatedAt: "2026-01-01T00:00:00.000Z" });

/** A document with `count` records of `kind` (and 10 of each other kind). */
export function scaledDocument(kind: ScaledKind, count: number): VoreviDocument {
  const owners: Owner[] = Array.from({ length: kind === "owners" ? count : 10 }, (_, index) => ({ ...createOwner(`Owner ${index}`, identity("o", index)) }));
  const supportCount = kind === "supports" ? count : 10;
  const depositary = { ...createDepositary(identity("d", 0)), name: "Bank" };
  const supports: Support[] = Array.from({ length: supportCount }, (_, index) => ({
    ...createSupport("EUR", identity("s", index)),
    name: `Support ${index}`,
    depositaryId: depositary.id,
    ownershipMode: "custom" as const,
    // Each owner holds a share of one support, so the owners' figures touch them all.
    ownerships: owners.filter((_, ownerIndex) => ownerIndex % supportCount === index).map((owner, _, all) => ({ ownerId: owner.id, percentage: 100 / all.length })),
  }));
  const assetCount = kind === "assets" ? count : supportCount;
  const savingsAccountAssets: SavingsAccountAsset[] = Array.from({ length: assetCount }, (_, index) => ({
    ...createSavingsAccountAsset(identity("a", index)),
    name: `Account ${index}`,
    supportId: supports[index % supportCount].id,
    currency: "EUR",
    balance: 1000 + index,
  }));
  return {
    ...createVoreviDocument("en"),
    name: "Scaling",
    primaryCurrency: "EUR",
    owners,
    primaryOwnerId: owners[0].id,
    depositaries: [depositary],
    supports,
    savingsAccountAssets,
    showGettingStarted: false,
  };
}

