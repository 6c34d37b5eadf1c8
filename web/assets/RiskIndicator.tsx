// The summary risk indicator: seven squares for the levels 1..7.

import type { Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import { t } from "./texts";

const riskKeys: readonly MessageKey[] = ["risk.unknown", "risk.veryLow", "risk.low", "risk.moderate", "risk.medium", "risk.high", "risk.veryHigh", "risk.maximum"];
const riskColours = ["#2f7d4a", "#5c9a3c", "#93b236", "#d0b12c", "#e08a2a", "#d35a2b", "#b3261e"];

function level(value: number): number {
  const truncated = Math.trunc(Number(value));
  return Number.isFinite(truncated) ? Math.min(7, Math.max(0, truncated)) : 0;
}

/** The message key of a level (truncated, kept within 0..7). */
export function riskLabelKey(value: number): MessageKey {
  return riskKeys[level(value)];
}

export interface RiskIndicatorProps {
  readonly locale: Locale;
  readonly value: number;
  readonly interactive: boolean;
  readonly onChange?: (value: number) => void;
  readonly labelledBy?: string;
}

export function RiskIndicator({ locale, value, interactive, onChange, labelledBy }: RiskIndicatorProps) {
  const current = level(value);
  return (
    <div className="risk-indicator" role="group" aria-labelledby={labelledBy} style={{ display: "flex", gap: 4 }}>
      {riskColours.map((colour, index) => {
        const square = index + 1;
        const label = `${square}/7 - ${t(locale, riskKeys[square])}`;
        const selected = square === current;
        const style = {
          width: 28,
          height: 28,
          padding: 0,
          borderRadius: 4,
          border: selected ? "2px solid #1b1b1b" : "1px solid #b9c4bd",
          background: square <= current ? colour : "#fff",
          color: square <= current ? "#fff" : "#1b1b1b",
          fontWeight: 700,
        };
        return interactive ? (
          <button key={square} type="button" aria-label={label} title={label} aria-pressed={selected} style={style} onClick={() => onChange?.(selected ? 0 : square)}>
            {square}
          </button>
        ) : (
          <span key={square} role="img" aria-label={label} title={label} style={{ ...style, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>
            {square}
          </span>
        );
      })}
    </div>
  );
}
