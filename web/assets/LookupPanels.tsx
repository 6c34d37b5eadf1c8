// The suggestion panels of the listed-asset dialogs: a status line and one
// button per suggestion.

import type { ReactNode } from "react";
import { Bitcoin, Coins, ImageOff, SearchMark, TrendingUp, WifiOff } from "../dialogs/icons";
import { isRenderableImageDataUrl } from "../dialogs/pictures";
import { preciousMetalFormatLabels, preciousMetalLabels } from "../i18n/labels";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import type { LookupStatus } from "./addressSearch";
import type { CryptoEntry, MarketInstrument, PreciousMetalEntry, ScpiEntry } from "./services";
import { formatMoney, formatNumber, labelOf, t } from "./texts";

type StatusTexts = Readonly<Record<LookupStatus, MessageKey>>;

export const lookupTexts = {
  securities: {
    idle: "securities.lookupIdle",
    searching: "securities.lookupSearching",
    ready: "securities.lookupReady",
    empty: "securities.lookupEmpty",
    unavailable: "securities.lookupUnavailable",
  },
  scpi: {
    idle: "scpi.lookupEmpty",
    searching: "scpi.lookupSearching",
    ready: "scpi.lookupReady",
    empty: "scpi.lookupEmpty",
    unavailable: "scpi.lookupUnavailable",
  },
  crypto: {
    idle: "crypto.lookupIdle",
    searching: "crypto.lookupSearching",
    ready: "crypto.lookupReady",
    empty: "crypto.lookupEmpty",
    unavailable: "crypto.lookupUnavailable",
  },
  preciousMetals: {
    idle: "preciousMetals.lookupEmpty",
    searching: "preciousMetals.lookupSearching",
    ready: "preciousMetals.lookupReady",
    empty: "preciousMetals.lookupEmpty",
    unavailable: "preciousMetals.lookupUnavailable",
  },
} as const satisfies Record<string, StatusTexts>;

interface PanelFrameProps {
  readonly locale: Locale;
  readonly status: LookupStatus;
  readonly texts: StatusTexts;
  readonly restingIcon: ReactNode;
  readonly searchingIcon?: boolean;
  readonly children?: ReactNode;
}

function PanelFrame({ locale, status, texts, restingIcon, children }: PanelFrameProps) {
  const icon = status === "searching" ? <SearchMark size={16} /> : status === "unavailable" ? <WifiOff size={16} /> : restingIcon;
  return (
    <div className="lookup-panel wide" data-testid="lookup-panel">
      <p className="lookup-status" role="status" data-status={status}>
        {icon}
        <span>{t(locale, texts[status])}</span>
      </p>
      {children}
    </div>
  );
}

function Thumbnail({ image, fallback }: { image: string | undefined; fallback: ReactNode }) {
  return <span className="lookup-thumbnail">{isRenderableImageDataUrl(image) ? <img src={image} alt="" loading="lazy" /> : fallback}</span>;
}

export interface LookupPanelProps<T> {
  readonly locale: Locale;
  readonly status: LookupStatus;
  readonly suggestions: readonly T[];
  readonly suggestionImages?: Readonly<Record<string, string>>;
  readonly onSelect: (entry: T) => void;
}

export function SecurityLookupPanel({ locale, status, suggestions, onSelect }: LookupPanelProps<MarketInstrument>) {
  return (
    <PanelFrame locale={locale} status={status} texts={lookupTexts.securities} restingIcon={<TrendingUp size={16} />}>
      <ul className="lookup-suggestions">
        {suggestions.map((entry) => (
          <li key={entry.symbol}>
            <button type="button" className="lookup-suggestion" onClick={() => onSelect(entry)}>
              <span className="lookup-suggestion-text">
                <strong>{entry.name}</strong>
                <small>
                  {entry.symbol} · {formatNumber(locale, entry.price, 0, 4)} {entry.currency ?? ""}
                </small>
              </span>
            </button>
          </li>
        ))}
      </ul>
    </PanelFrame>
  );
}

export function ScpiLookupPanel({ locale, status, suggestions, suggestionImages = {}, onSelect }: LookupPanelProps<ScpiEntry>) {
  return (
    <PanelFrame locale={locale} status={status} texts={lookupTexts.scpi} restingIcon={<SearchMark size={16} />}>
      <ul className="lookup-suggestions">
        {suggestions.map((entry) => (
          <li key={entry.id}>
            <button type="button" className="lookup-suggestion" onClick={() => onSelect(entry)}>
              <Thumbnail image={suggestionImages[entry.id]} fallback={<ImageOff size={20} />} />
              <span className="lookup-suggestion-text">
                <strong>{entry.name}</strong>
                <small>
                  {entry.id} - {entry.managementCompany}
                </small>
                {entry.sharePrice !== null ? (
                  <small>{entry.currency ? formatMoney(locale, entry.sharePrice, entry.currency, true) : formatNumber(locale, entry.sharePrice, 2, 2)}</small>
                ) : null}
              </span>
            </button>
          </li>
        ))}
      </ul>
    </PanelFrame>
  );
}

export function CryptoLookupPanel({ locale, status, suggestions, suggestionImages = {}, onSelect }: LookupPanelProps<CryptoEntry>) {
  const compact = new Intl.NumberFormat(toBcp47Locale(locale), { notation: "compact", maximumFractionDigits: 1 });
  return (
    <PanelFrame locale={locale} status={status} texts={lookupTexts.crypto} restingIcon={<Bitcoin size={16} />}>
      <ul className="lookup-suggestions">
        {suggestions.map((entry) => (
          <li key={entry.id}>
            <button type="button" className="lookup-suggestion" onClick={() => onSelect(entry)}>
              <Thumbnail image={suggestionImages[entry.id]} fallback={<Bitcoin size={20} />} />
              <span className="lookup-suggestion-text">
                <strong>{entry.name}</strong>
                <small>
                  {entry.id} · {entry.symbol.toUpperCase()}
                  {entry.marketCap !== undefined ? ` · ${compact.format(entry.marketCap)}` : ""}
                </small>
              </span>
            </button>
          </li>
        ))}
      </ul>
    </PanelFrame>
  );
}

export interface PreciousMetalLookupPanelProps extends LookupPanelProps<PreciousMetalEntry> {
  readonly nameOf: (entry: PreciousMetalEntry) => string;
}

export function PreciousMetalLookupPanel({ locale, status, suggestions, suggestionImages = {}, onSelect, nameOf }: PreciousMetalLookupPanelProps) {
  return (
    <PanelFrame locale={locale} status={status} texts={lookupTexts.preciousMetals} restingIcon={<Coins size={16} />}>
      <ul className="lookup-suggestions">
        {suggestions.map((entry, index) => (
          <li key={`${entry.name}-${index}`}>
            <button type="button" className="lookup-suggestion" onClick={() => onSelect(entry)}>
              <Thumbnail image={suggestionImages[entry.name]} fallback={<Coins size={20} />} />
              <span className="lookup-suggestion-text">
                <strong>{nameOf(entry)}</strong>
                <small>
                  {labelOf(preciousMetalLabels, locale, entry.metal)} · {labelOf(preciousMetalFormatLabels, locale, entry.format)} ·{" "}
                  {formatNumber(locale, entry.weight, 0, 4)} g · {formatNumber(locale, entry.purity, 0, 2)}
                </small>
              </span>
            </button>
          </li>
        ))}
      </ul>
    </PanelFrame>
  );
}
