// The "Artificial intelligence" tab of the portfolio properties dialog: the
// document's permissions for the local assistant and for outside MCP
// clients. Writing always requires reading.

import type { DocumentPermissions } from "../document/types";
import type { Locale } from "../i18n/locales";
import { mcpMessage } from "./messages";

export interface AiPermissions {
  readonly localAiPermissions: DocumentPermissions;
  readonly mcpPermissions: DocumentPermissions;
}

export interface AiPermissionsFieldsProps {
  readonly locale: Locale;
  readonly value: AiPermissions;
  readonly onChange: (next: AiPermissions) => void;
}

/** Switching viewing off also switches modification off. */
export function withRead(permissions: DocumentPermissions, allowRead: boolean): DocumentPermissions {
  return { allowRead, allowWrite: allowRead ? permissions.allowWrite : false };
}

export function AiPermissionsFields({ locale, value, onChange }: AiPermissionsFieldsProps) {
  const t = (key: Parameters<typeof mcpMessage>[1]) => mcpMessage(locale, key);
  const group = (key: keyof AiPermissions, title: string, readLabel: string, writeLabel: string) => {
    const permissions = value[key];
    return (
      <fieldset>
        <legend>{title}</legend>
        <label className="checkbox-row">
          <input
            type="checkbox"
            checked={permissions.allowRead}
            onChange={(event) => onChange({ ...value, [key]: withRead(permissions, event.target.checked) })}
          />
          {readLabel}
        </label>
        <label className="checkbox-row">
          <input
            type="checkbox"
            checked={permissions.allowWrite}
            disabled={!permissions.allowRead}
            onChange={(event) => onChange({ ...value, [key]: { allowRead: true, allowWrite: event.target.checked } })}
          />
          {writeLabel}
        </label>
      </fieldset>
    );
  };
  return (
    <div className="ai-permissions">
      {group("localAiPermissions", t("localGroup"), t("allowLocalRead"), t("allowLocalWrite"))}
      {group("mcpPermissions", t("mcpGroup"), t("allowRead"), t("allowWrite"))}
      <p className="field-hint">{t("permissionsHint")}</p>
    </div>
  );
}
