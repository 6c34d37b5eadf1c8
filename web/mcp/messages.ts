// Texts of the MCP settings tab and of the document's AI permissions. English
// and French are written in full; the other locales are completed from the
// translation dictionary, falling back to English.

import { completeLocaleRecord } from "../i18n/completeLocaleRecord";
import type { Locale } from "../i18n/locales";
import { fillMessage } from "../i18n/plural";

const english = {
  ai: "Artificial intelligence",
  warning:
    "MCP access allows an external AI to access your wealth data. Depending on the service you use, this confidential data may be transmitted and processed over the Internet.",
  enabled: "Enable external MCP access",
  status: "Server status",
  running: "Running",
  stopped: "Stopped",
  error: "Error",
  address: "MCP server address",
  portMode: "Port assignment",
  automatic: "Automatic port",
  fixed: "Fixed port",
  port: "Port",
  copy: "Copy configuration",
  copyAccessible: "Copy the complete secret MCP configuration",
  copied: "Configuration copied",
  startServer: "Start server",
  applyAndStart: "Apply and start",
  stopServer: "Stop server",
  applying: "Applying…",
  startError: "The settings were saved, but the MCP server could not be started. Check the configuration and try again.",
  renew: "Replace access token",
  renewed:
    "A new access token will invalidate the previous configuration and disconnect existing assistants. They must be configured again.",
  revoke: "Disconnect all assistants",
  revoked: "Current connections will be closed. Assistants can reconnect with their existing configuration.",
  connections: "Active connections",
  none: "No external assistant is currently connected.",
  requests: "{count, plural, one {# request} other {# requests}}",
  requestExpired: "The assistant's request expired before its answer was ready.",
  advanced: "Advanced settings",
  logging: "Logging",
  loggingOff: "Disabled",
  loggingMetadata: "Minimal metadata only",
  loggingDetailed: "Detailed log",
  retention: "Log retention",
  days: "days",
  securityTitle: "Connection security",
  security: "The configuration contains a secret access token. Share it only with an assistant you trust.",
  actionError: "The MCP action could not be completed.",
  allowRead: "Allow viewing via MCP",
  allowWrite: "Allow modifications via MCP",
  tabLabel: "External AI (MCP)",
  panelTitle: "External MCP access",
  localGroup: "Local AI",
  mcpGroup: "External AI (MCP)",
  allowLocalRead: "Allow viewing by the local AI",
  allowLocalWrite: "Allow modifications by the local AI",
  permissionsSummary: "Viewing and modification permissions",
  permissionsHint:
    "These permissions are stored in this wealth portfolio and follow it between devices. AI tools cannot change these permissions.",
  cancel: "Cancel",
} as const;

export type McpMessageKey = keyof typeof english;

const french: Record<McpMessageKey, string> = {
  ai: "Intelligence artificielle",
  warning:
    "L’accès MCP permet à une IA externe d’accéder à vos données patrimoniales. Selon le service utilisé, ces données confidentielles peuvent être transmises et traitées sur Internet.",
  enabled: "Activer l’accès MCP externe",
  status: "État du serveur",
  running: "En marche",
  stopped: "Arrêté",
  error: "Erreur",
  address: "Adresse du serveur MCP",
  portMode: "Attribution du port",
  automatic: "Port automatique",
  fixed: "Port fixe",
  port: "Port",
  copy: "Copier la configuration",
  copyAccessible: "Copier la configuration MCP complète et secrète",
  copied: "Configuration copiée",
  startServer: "Démarrer le serveur",
  applyAndStart: "Appliquer et démarrer",
  stopServer: "Arrêter le serveur",
  applying: "Application en cours…",
  startError:
    "Les réglages ont été enregistrés, mais le serveur MCP n’a pas pu démarrer. Vérifiez la configuration et réessayez.",
  renew: "Remplacer le jeton d’accès",
  renewed:
    "Un nouveau jeton d’accès invalidera la configuration précédente et déconnectera les assistants existants. Ils devront être configurés à nouveau.",
  revoke: "Déconnecter tous les assistants",
  revoked: "Les connexions en cours seront fermées. Les assistants peuvent se reconnecter avec leur configuration actuelle.",
  connections: "Connexions actives",
  none: "Aucun assistant externe n’est connecté.",
  requests: "{count, plural, one {# requête} other {# requêtes}}",
  requestExpired: "La requête de l’assistant a expiré avant que sa réponse ne soit prête.",
  advanced: "Réglages avancés",
  logging: "Journalisation",
  loggingOff: "Désactivée",
  loggingMetadata: "Métadonnées minimales uniquement",
  loggingDetailed: "Journal détaillé",
  retention: "Conservation des journaux",
  days: "jours",
  securityTitle: "Sécurité de la connexion",
  security: "La configuration contient un jeton d’accès secret. Ne la partagez qu’avec un assistant de confiance.",
  actionError: "L’action MCP n’a pas pu aboutir.",
  allowRead: "Autoriser la consultation via MCP",
  allowWrite: "Autoriser les modifications via MCP",
  tabLabel: "IA externe (MCP)",
  panelTitle: "Accès MCP externe",
  localGroup: "IA locale",
  mcpGroup: "IA externe (MCP)",
  allowLocalRead: "Autoriser la consultation par l’IA locale",
  allowLocalWrite: "Autoriser les modifications par l’IA locale",
  permissionsSummary: "Autorisations de consultation et de modification",
  permissionsHint:
    "Ces autorisations sont enregistrées dans ce portefeuille et le suivent d’un appareil à l’autre. Les outils d’IA ne peuvent pas les modifier.",
  cancel: "Annuler",
};

/** Every locale's texts, completed. */
export const mcpMessages = completeLocaleRecord<Record<McpMessageKey, string>>({ en: english, fr: french });
const catalogue = mcpMessages;

/** "1 request", "2 requests": the form the locale's plural rules choose for `count`. */
export function mcpRequestCount(locale: Locale, count: number): string {
  return mcpMessage(locale, "requests", { count });
}

/** The text of `key` in `locale`, with `{name}` placeholders filled from `values`. */
export function mcpMessage(locale: Locale, key: McpMessageKey, values: Readonly<Record<string, string | number>> = {}): string {
  return fillMessage(locale, catalogue[locale]?.[key] ?? english[key], values);
}
