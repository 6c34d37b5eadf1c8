// The status line, the suggestions and, once one is chosen, the embedded map
// of an address field.

import { MapPin, SearchMark, WifiOff } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import type { MessageKey } from "../i18n/messages";
import { addressMapUrl, type AddressSuggestion, type LookupStatus } from "./addressSearch";
import { useEntityServices } from "./services";
import { t } from "./texts";

export interface AddressLookupPanelProps {
  readonly locale: Locale;
  readonly status: LookupStatus;
  readonly suggestions: readonly AddressSuggestion[];
  readonly selectedAddress: AddressSuggestion | null;
  readonly onSelect: (suggestion: AddressSuggestion) => void;
}

const statusKeys: Readonly<Record<LookupStatus, MessageKey>> = {
  idle: "address.idle",
  searching: "address.searching",
  ready: "address.ready",
  empty: "address.empty",
  unavailable: "address.unavailable",
};

export function AddressLookupPanel({ locale, status, suggestions, selectedAddress, onSelect }: AddressLookupPanelProps) {
  const { mapBaseUrl } = useEntityServices();
  const icon = status === "searching" ? <SearchMark size={16} /> : status === "unavailable" ? <WifiOff size={16} /> : <MapPin size={16} />;
  return (
    <div className="lookup-panel wide" data-testid="address-lookup">
      <p className="lookup-status" role="status" data-status={status}>
        {icon}
        <span>{t(locale, statusKeys[status])}</span>
      </p>
      {selectedAddress === null ? (
        suggestions.length > 0 ? (
          <ul className="lookup-suggestions">
            {suggestions.map((suggestion, index) => (
              <li key={`${suggestion.displayName}-${index}`}>
                <button type="button" className="lookup-suggestion" onClick={() => onSelect(suggestion)}>
                  {suggestion.displayName}
                </button>
              </li>
            ))}
          </ul>
        ) : null
      ) : (
        <div>
          <iframe
            className="address-map"
            title={t(locale, "address.mapTitle")}
            loading="lazy"
            referrerPolicy="no-referrer-when-downgrade"
            sandbox="allow-scripts allow-same-origin"
            src={addressMapUrl(selectedAddress, mapBaseUrl)}
          />
          <p>{selectedAddress.displayName}</p>
        </div>
      )}
    </div>
  );
}
