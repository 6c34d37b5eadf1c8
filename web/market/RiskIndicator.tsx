// The risk level of an instrument, 0 (unknown) to 7, as seven squares with
// the level's square marked; interactive, each square is a button that sets
// its level (pressing the current level clears it to 0).

import type { CSSProperties } from "react";
import "./market.css";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";

const riskKeys = [
  "risk.unknown",
  "risk.veryLow",
  "risk.low",
  "risk.moderate",
  "risk.medium",
  "risk.high",
  "risk.veryHigh",
  "risk.maximum",
] as const;

const riskColors = ["#a0a8a2", "#2E7D32", "#4CAF50", "#8BC34A", "#FBC02D", "#FB8C00", "#F4511E", "#D32F2F"] as const;

/** The value truncated to an integer and clamped to 0..7 (not a number: 0). */
export function riskLevel(value: number): number {
  const n = Math.trunc(value);
  return Number.isFinite(n) ? Math.min(7, Math.max(0, n)) : n === Infinity ? 7 : 0;
}

/** The catalogue key of a level's name ("risk.unknown" … "risk.maximum"). */
export function riskLabelKey(level: number): (typeof riskKeys)[number] {
  return riskKeys[riskLevel(level)];
}

/** The colour of a level. */
export function riskColor(level: number): string {
  return riskColors[riskLevel(level)];
}

export interface RiskIndicatorProps {
  readonly locale: Locale;
  readonly value: number;
  readonly interactive?: boolean;
  readonly onChange?: (level: number) => void;
}

export function RiskIndicator({ locale, value, interactive = false, onChange }: RiskIndicatorProps) {
  const level = riskLevel(value);
  const style = { "--risk-color": riskColor(level) } as CSSProperties;
  const squares = [1, 2, 3, 4, 5, 6, 7];
  return (
    <div
      className={interactive ? "risk-stars interactive" : "risk-stars"}
      style={style}
      role={interactive ? "group" : "img"}
      aria-label={uiText(locale, riskLabelKey(level))}
    >
      {squares.map((n) => {
        const className = n === level ? "risk-square selected" : "risk-square";
        return interactive ? (
          <button
            key={n}
            type="button"
            className={className}
            aria-label={`${n}/7 - ${uiText(locale, riskLabelKey(n))}`}
            aria-pressed={n === level}
            onClick={() => onChange?.(n === level ? 0 : n)}
          />
        ) : (
          <span key={n} className={className} aria-hidden="true" />
        );
      })}
    </div>
  );
}
