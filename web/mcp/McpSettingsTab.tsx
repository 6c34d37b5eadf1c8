// The "External AI (MCP)" tab of the application settings dialog: switch the
// local MCP server on or off, its port and logging, its state and address,
// the connected assistants, and the client configuration, token renewal and
// disconnection. The dialog that hosts it supplies the handlers.

import { useState } from "react";
import type { McpNativeConfig } from "../app/settings";
import type { McpServerStatus } from "../bridge/mcpTypes";
import { ConfirmActionDialog } from "../dialogs/ConfirmActionDialog";
import { CheckMark, Copy, KeyRound, Unplug } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import { VirtualRows } from "../shared/VirtualRows";
import { mcpMessage, mcpRequestCount } from "./messages";
import "./mcpSettingsTab.css";

export interface McpSettingsTabProps {
  readonly locale: Locale;
  readonly settings: McpNativeConfig;
  readonly status: McpServerStatus;
  /** Stores the settings with this MCP block and configures the server from what was stored. */
  readonly onApply: (settings: McpNativeConfig) => Promise<{ settings: McpNativeConfig; status: McpServerStatus }>;
  /** Configures the server with the stored block switched off, storing nothing. */
  readonly onStop: () => Promise<unknown>;
  readonly onCopy: () => Promise<unknown>;
  readonly onRenew: () => Promise<unknown>;
  readonly onRevoke: () => Promise<unknown>;
  /** The draft, for the dialog's own save. */
  readonly onDraftChange?: (draft: McpNativeConfig) => void;
}

/** A connected client's line before it is measured. */
const clientRowHeight = 24;

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

export function McpSettingsTab(props: McpSettingsTabProps) {
  const { locale, status } = props;
  const t = (key: Parameters<typeof mcpMessage>[1], values?: Record<string, string>) => mcpMessage(locale, key, values);
  const [draft, setDraftState] = useState<McpNativeConfig>(props.settings);
  const [applied, setApplied] = useState<McpNativeConfig>(props.settings);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");
  const [confirming, setConfirming] = useState<"renew" | "revoke" | null>(null);

  const setDraft = (next: McpNativeConfig) => {
    setDraftState(next);
    props.onDraftChange?.(next);
  };
  const dirty = JSON.stringify(draft) !== JSON.stringify(applied);
  const running = status.running;
  const address =
    status.endpoint ?? (draft.portMode === "fixed" ? `http://127.0.0.1:${draft.fixedPort}/mcp` : "http://127.0.0.1:<port>/mcp");
  const stateText = status.errorCode ? t("error") : running ? t("running") : t("stopped");
  const startLabel = busy ? t("applying") : running ? t("stopServer") : dirty ? t("applyAndStart") : t("startServer");

  const startOrStop = async () => {
    setBusy(true);
    setMessage("");
    try {
      if (running) {
        await props.onStop();
      } else if (draft.enabled) {
        const result = await props.onApply(draft);
        setDraft(result.settings);
        setApplied(result.settings);
        if (!result.status.running) setMessage(t("startError"));
      }
    } catch {
      setMessage(t("actionError"));
    } finally {
      setBusy(false);
    }
  };

  const run = async (operation: () => Promise<unknown>, done: string) => {
    setMessage("");
    try {
      await operation();
      setMessage(done);
    } catch {
      setMessage(t("actionError"));
    }
  };

  const clients = status.activeClients;
  const dateFormat = new Intl.DateTimeFormat(locale, { dateStyle: "short", timeStyle: "short" });
  const numberFormat = new Intl.NumberFormat(locale);
  const copied = message === t("copied");

  return (
    <section className="settings-tab mcp-settings-tab" aria-labelledby="mcp-settings-title">
      <h3 id="mcp-settings-title">{t("panelTitle")}</h3>
      <p className="info-box">{t("warning")}</p>
      <label className="checkbox-field">
        <input type="checkbox" checked={draft.enabled} onChange={(event) => setDraft({ ...draft, enabled: event.target.checked })} />
        <span>{t("enabled")}</span>
      </label>

      <div className="mcp-server-card">
        <dl>
          <dt>{t("status")}</dt>
          <dd data-testid="mcp-server-state">{stateText}</dd>
          <dt>{t("address")}</dt>
          <dd>
            <code>{address}</code>
          </dd>
        </dl>
        <div className="mcp-server-actions">
        <button type="button" className="primary-action" onClick={() => void startOrStop()} disabled={busy || (!running && !draft.enabled)}>
          {startLabel}
        </button>
        <button
          type="button"
          aria-label={t("copyAccessible")}
          disabled={!running || busy}
          onClick={() => void run(props.onCopy, t("copied"))}
        >
          {copied ? <CheckMark size={18} /> : <Copy size={18} />}
          {copied ? t("copied") : t("copy")}
        </button>
        </div>
      </div>
      {message && !copied ? <p role="alert">{message}</p> : null}
      <p className="visually-hidden" aria-live="polite">
        {copied ? message : ""}
      </p>

      <fieldset className="mcp-advanced">
        <legend>{t("advanced")}</legend>
        <label className="field">
          <span className="field-label">{t("portMode")}</span>
          <select value={draft.portMode} onChange={(event) => setDraft({ ...draft, portMode: event.target.value as McpNativeConfig["portMode"] })}>
            <option value="automatic">{t("automatic")}</option>
            <option value="fixed">{t("fixed")}</option>
          </select>
        </label>
        {draft.portMode === "fixed" ? (
          <label className="field">
            <span className="field-label">{t("port")}</span>
            <input
              type="number"
              min={1024}
              max={65535}
              value={draft.fixedPort}
              onChange={(event) => {
                const value = Number(event.target.value);
                if (Number.isInteger(value)) setDraft({ ...draft, fixedPort: clamp(value, 1024, 65535) });
              }}
            />
          </label>
        ) : null}
        <label className="field">
          <span className="field-label">{t("logging")}</span>
          <select value={draft.logging} onChange={(event) => setDraft({ ...draft, logging: event.target.value as McpNativeConfig["logging"] })}>
            <option value="disabled">{t("loggingOff")}</option>
            <option value="metadata">{t("loggingMetadata")}</option>
            <option value="detailed">{t("loggingDetailed")}</option>
          </select>
        </label>
        {draft.logging !== "disabled" ? (
          <label className="field mcp-retention">
            <span className="field-label">{t("retention")}</span>
            <input
              type="number"
              min={1}
              max={7}
              value={draft.logRetentionDays}
              onChange={(event) => {
                const value = Math.round(Number(event.target.value));
                if (Number.isFinite(value)) setDraft({ ...draft, logRetentionDays: clamp(value, 1, 7) });
              }}
            />
            <span className="mcp-unit">{t("days")}</span>
          </label>
        ) : null}
      </fieldset>

      <section aria-labelledby="mcp-connections-title">
        <h4 id="mcp-connections-title">
          {t("connections")}
          {clients.length > 0 ? ` (${numberFormat.format(clients.length)})` : ""}
        </h4>
        {clients.length === 0 ? (
          <p>{t("none")}</p>
        ) : (
          <VirtualRows
            className="mcp-client-list"
            items={clients}
            keyOf={(client) => client.id}
            gap={0}
            estimatedSize={clientRowHeight}
            renderRow={(client, rowProps) => (
              <li key={client.id} {...rowProps}>
                <strong>{client.name}</strong>
                {client.version ? ` ${client.version}` : ""} · {dateFormat.format(new Date(client.lastSeenAtMs))} ·{" "}
                {mcpRequestCount(locale, client.requestCount)}
              </li>
            )}
          />
        )}
      </section>

      <section aria-labelledby="mcp-security-title">
        <h4 id="mcp-security-title">{t("securityTitle")}</h4>
        <p>{t("security")}</p>
        <div className="mcp-server-actions">
        <button type="button" onClick={() => setConfirming("renew")}>
          <KeyRound size={18} />
          {t("renew")}
        </button>
        <button type="button" className="goal-delete-action" disabled={clients.length === 0} onClick={() => setConfirming("revoke")}>
          <Unplug size={18} />
          {t("revoke")}
        </button>
        </div>
      </section>

      {confirming ? (
        <ConfirmActionDialog
          locale={locale}
          title={t(confirming)}
          confirmLabel={t(confirming)}
          message={t(confirming === "renew" ? "renewed" : "revoked")}
          dangerous={confirming === "revoke"}
          onCancel={() => setConfirming(null)}
          onConfirm={() => {
            const which = confirming;
            setConfirming(null);
            void run(which === "renew" ? props.onRenew : props.onRevoke, t(which === "renew" ? "renewed" : "revoked"));
          }}
        />
      ) : null}
    </section>
  );
}
