// Owner shares of a support: totals, initials, and the equal split.

import { equalOwnershipShares } from "../document/factories";
import type { OwnershipShare } from "../document/types";

/** The sum of the shares rounded to two decimals. */
export function ownershipTotal(shares: readonly OwnershipShare[]): number {
  return Math.round(shares.reduce((sum, share) => sum + share.percentage, 0) * 100) / 100;
}

/** True when the total is exactly 100 or there are no shares. */
export function isOwnershipValid(shares: readonly OwnershipShare[]): boolean {
  return shares.length === 0 || ownershipTotal(shares) === 100;
}

/** The first letters of the first two words of the trimmed name, upper-cased. */
export function ownerInitials(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .filter((word) => word !== "")
    .slice(0, 2)
    .map((word) => word[0].toUpperCase())
    .join("");
}

export function resplit(ownerIds: readonly string[]): OwnershipShare[] {
  return equalOwnershipShares(ownerIds);
}
