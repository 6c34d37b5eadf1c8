// The support picker of the entity dialogs, with "Create a new support" and a
// quick create from the typed name.

import { useMemo, type ReactNode } from "react";
import type { Depositary, Support } from "../document/types";
import type { Locale } from "../i18n/locales";
import { SearchableEntitySelect } from "./SearchableEntitySelect";
import { quickCreateSupportLabel, supportOptions } from "./supportOptions";
import { uiText } from "./texts";

export interface SupportSelectProps {
  readonly label: string;
  readonly hint?: ReactNode;
  readonly className?: string;
  readonly value: string;
  readonly supports: readonly Support[];
  readonly depositaries: readonly Depositary[];
  readonly locale: Locale;
  readonly autoFocus?: boolean;
  readonly id?: string;
  readonly onCreate?: () => void;
  readonly onQuickCreate?: (name: string) => void;
  readonly onChange: (id: string) => void;
}

export function SupportSelect({
  label,
  hint,
  className,
  value,
  supports,
  depositaries,
  locale,
  autoFocus = false,
  id,
  onCreate,
  onQuickCreate,
  onChange,
}: SupportSelectProps) {
  const options = useMemo(() => supportOptions(supports, depositaries, locale), [supports, depositaries, locale]);
  const createLabel = uiText(locale, "accounts.createNewSupport");
  const quickTemplate = uiText(locale, "accounts.quickCreateSupport");
  return (
    <SearchableEntitySelect
      label={label}
      hint={hint}
      triggerId={id}
      className={className}
      value={value}
      options={options}
      noneLabel={uiText(locale, "accounts.none")}
      searchPlaceholder={uiText(locale, "accounts.searchSupport")}
      noResultsLabel={uiText(locale, "accounts.noSupportResults")}
      cancelLabel={uiText(locale, "common.cancel")}
      autoFocus={autoFocus}
      getActionLabel={onCreate ? () => createLabel : undefined}
      onAction={onCreate ? () => onCreate() : undefined}
      getSecondaryActionLabel={onQuickCreate ? (query) => quickCreateSupportLabel(query, supports, quickTemplate) : undefined}
      onSecondaryAction={onQuickCreate ? (query) => onQuickCreate(query.trim()) : undefined}
      onChange={onChange}
    />
  );
}
