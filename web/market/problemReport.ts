// Problem reports: the rules of the dialog (limits, e-mail condition, sizes,
// file batches, pasted images), the description's Markdown, the technical
// information, and `submitProblemReport` (desktop command or direct post).

import { invoke, isDesktopHost } from "../bridge";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import { problemReportEndpoint, serviceRequestHeaders } from "./serviceEndpoints";

export const problemReportLimits = Object.freeze({
  titleLength: 200,
  descriptionLength: 200_000,
  technicalInfoLength: 65_536,
  fileBytes: 5_242_880,
  totalBytes: 20_971_520,
  emailLength: 255,
});

export const acceptedExtensions: readonly string[] = ["png", "jpg", "jpeg", "webp", "txt", "pdf", "csv", "xls", "xlsx"];
export const fileChooserAccept = ".png,.jpg,.jpeg,.webp,.txt,.pdf,.csv,.xls,.xlsx";
export const imageChooserAccept = ".png,.jpg,.jpeg,.webp";

export const problemCategories = [
  ["Bug", "problemReport.categoryBug"],
  ["Incorrect data", "problemReport.categoryIncorrectData"],
  ["Suggestion", "problemReport.categorySuggestion"],
  ["Other", "problemReport.categoryOther"],
] as const;
export const problemSeverities = [
  ["Blocking", "problemReport.severityBlocking"],
  ["Annoying", "problemReport.severityAnnoying"],
  ["Minor", "problemReport.severityMinor"],
] as const;

export interface ProblemReportPreferences {
  readonly includeTechnicalInfo: boolean;
  readonly notifyWhenResolved: boolean;
  readonly contactEmail?: string;
}

export interface TechnicalInfo {
  readonly appVersion: string;
  readonly os: string;
  readonly language: string;
  readonly userAgent: string;
}

export interface ProblemReport {
  readonly title: string;
  readonly messageMarkdown: string;
  readonly category: string;
  readonly severity: string;
  readonly appVersion: string;
  readonly os: string;
  readonly language: string;
  readonly contactEmail?: string;
  readonly notifyWhenResolved: boolean;
  readonly metadata?: Readonly<Record<string, unknown>>;
  readonly attachments: readonly File[];
}

export type ProblemReportErrorKind = "unauthorized" | "validation" | "rateLimited" | "unavailable";

export class ProblemReportError extends Error {
  readonly kind: ProblemReportErrorKind;
  readonly status?: number;
  constructor(kind: ProblemReportErrorKind, message: string, status?: number) {
    super(message);
    this.name = "ProblemReportError";
    this.kind = kind;
    if (status !== undefined) this.status = status;
  }
}

/** One or more characters other than white space and "@", "@", the same, ".", the same. */
export function isEmailFormValid(email: string): boolean {
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email.trim());
}

/** The e-mail condition of the send button. */
export function emailConditionHolds(notify: boolean, email: string): boolean {
  return !notify || (email.trim() !== "" && isEmailFormValid(email));
}

/** "1.5 Mo" from 1 MiB up (at most one decimal, locale formatting), else KiB rounded up: "12 Ko". */
export function formatAttachmentSize(bytes: number, locale: Locale): string {
  const mib = 1024 * 1024;
  if (bytes >= mib) {
    const text = new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 1 }).format(bytes / mib);
    return `${text} Mo`;
  }
  return `${Math.ceil(bytes / 1024)} Ko`;
}

export function fileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
}

export type FileBatchError = "problemReport.errorFileType" | "problemReport.errorFileSize" | "problemReport.errorTotalSize";

/** The first fault of a batch added to files totalling `currentTotal` bytes, or undefined when the whole batch passes. */
export function fileBatchError(currentTotal: number, files: readonly Pick<File, "name" | "size">[]): FileBatchError | undefined {
  let total = currentTotal;
  for (const file of files) {
    if (!acceptedExtensions.includes(fileExtension(file.name))) return "problemReport.errorFileType";
    if (file.size > problemReportLimits.fileBytes) return "problemReport.errorFileSize";
    total += file.size;
    if (total > problemReportLimits.totalBytes) return "problemReport.errorTotalSize";
  }
  return undefined;
}

/** "pasted-image-{ms}-{position}.{ext}". */
export function pastedImageName(milliseconds: number, position: number, type: string): string {
  const ext = type === "image/jpeg" ? "jpg" : type === "image/webp" ? "webp" : "png";
  return `pasted-image-${milliseconds}-${position}.${ext}`;
}

/** The five HTML special characters as character references. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" })[c] ?? c);
}

// --- Markdown of the editor -------------------------------------------------

function convertChildren(node: Node): string {
  return [...node.childNodes].map(convertNode).join("");
}

function tableToMarkdown(table: Element): string {
  const rows = [...table.querySelectorAll("tr")].map((row) =>
    [...row.children].filter((c) => c.tagName === "TD" || c.tagName === "TH").map((c) => (c.textContent ?? "").trim() || " "),
  );
  if (rows.length === 0) return "";
  const line = (cells: readonly string[]) => `| ${cells.join(" | ")} |`;
  const [first, ...rest] = rows;
  return [line(first), line(first.map(() => "---")), ...rest.map(line)].join("\n");
}

function listToMarkdown(list: Element, ordered: boolean): string {
  return [...list.children]
    .map((item, index) => `${ordered ? `${index + 1}. ` : "- "}${convertChildren(item)}`)
    .join("\n");
}

function convertNode(node: Node): string {
  if (node.nodeType === Node.TEXT_NODE) return node.textContent ?? "";
  if (node.nodeType !== Node.ELEMENT_NODE) return "";
  const element = node as Element;
  const tag = element.tagName.toLowerCase();
  switch (tag) {
    case "ul":
      return listToMarkdown(element, false);
    case "ol":
      return listToMarkdown(element, true);
    case "table":
      return tableToMarkdown(element);
    case "pre":
      return "```\n" + (element.textContent ?? "") + "\n```";
    case "br":
      return "\n";
    case "img": {
      const alt = element.getAttribute("alt") || "image";
      return `![${alt}](attachment:${alt})`;
    }
  }
  const c = convertChildren(element);
  switch (tag) {
    case "b":
    case "strong":
      return `**${c}**`;
    case "i":
    case "em":
      return `_${c}_`;
    case "u":
      return `<u>${c}</u>`;
    case "s":
    case "strike":
      return `~~${c}~~`;
    case "a":
      return `[${c}](${element.getAttribute("href") ?? ""})`;
    case "blockquote":
      return c
        .split("\n")
        .map((line) => `> ${line}`)
        .join("\n");
    case "h2":
      return `## ${c}`;
    case "h3":
      return `### ${c}`;
    case "li":
      return `- ${c}`;
    default:
      return c !== "" ? c : (element.textContent ?? "");
  }
}

/** The description's Markdown: each child of the editor converted, joined by a blank line, trimmed. */
export function editorContentToMarkdown(editor: Element): string {
  return [...editor.childNodes].map(convertNode).join("\n\n").trim();
}

// --- Technical information and sending ---------------------------------------

/** The web view's platform hint. */
export function platformHint(nav: Navigator = navigator): string {
  const data = (nav as Navigator & { userAgentData?: { platform?: string } }).userAgentData;
  return data?.platform || nav.platform || nav.userAgent;
}

export function buildTechnicalInfo(appVersion: string, locale: Locale, nav: Navigator = navigator): TechnicalInfo {
  return { appVersion, os: platformHint(nav), language: toBcp47Locale(locale), userAgent: nav.userAgent };
}

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("file could not be read"));
    reader.readAsDataURL(file);
  });
}

function hasMembers(metadata: Readonly<Record<string, unknown>> | undefined): metadata is Readonly<Record<string, unknown>> {
  return metadata !== undefined && Object.keys(metadata).length > 0;
}

function readReference(text: string): { reference: string } & Record<string, unknown> {
  let answer: unknown;
  try {
    answer = JSON.parse(text);
  } catch {
    answer = undefined;
  }
  if (typeof answer !== "object" || answer === null || Array.isArray(answer) || typeof (answer as { reference?: unknown }).reference !== "string") {
    throw new ProblemReportError("unavailable", "Problem report API returned an invalid response");
  }
  return answer as { reference: string } & Record<string, unknown>;
}

async function submitThroughDesktop(report: ProblemReport): Promise<{ reference: string }> {
  const attachments = await Promise.all(
    report.attachments.map(async (file) => {
      const url = await readAsDataUrl(file);
      const comma = url.indexOf(",");
      return { name: file.name, mimeType: file.type || "application/octet-stream", contentBase64: comma < 0 ? url : url.slice(comma + 1) };
    }),
  );
  const payload = {
    title: report.title,
    messageMarkdown: report.messageMarkdown,
    category: report.category,
    severity: report.severity,
    appVersion: report.appVersion,
    os: report.os,
    language: report.language,
    ...(report.contactEmail !== undefined ? { contactEmail: report.contactEmail } : {}),
    notifyWhenResolved: report.notifyWhenResolved,
    ...(hasMembers(report.metadata) ? { metadata: JSON.stringify(report.metadata) } : {}),
    attachments,
  };
  let text: string;
  try {
    text = await invoke("submit_problem_report", { payload });
  } catch (error) {
    const message = typeof error === "string" ? error : error instanceof Error ? error.message : "";
    throw new ProblemReportError("unavailable", message || "Problem report API unavailable");
  }
  return readReference(text);
}

/** The message of a failed answer: its `message` (and the texts of its `errors`), its text, or the status text. */
export function problemReportErrorMessage(body: string, statusText: string): string {
  if (body === "") return statusText || "Problem report API error";
  let value: unknown;
  try {
    value = JSON.parse(body);
  } catch {
    return body;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return body;
  const record = value as { message?: unknown; errors?: unknown };
  let message = typeof record.message === "string" ? record.message : body;
  if (typeof record.errors === "object" && record.errors !== null && !Array.isArray(record.errors)) {
    const texts = new Set<string>();
    for (const list of Object.values(record.errors)) {
      if (Array.isArray(list)) for (const t of list) if (typeof t === "string") texts.add(t);
    }
    if (texts.size > 0) message = [message, ...texts].join(" ");
  }
  return message;
}

async function submitDirectly(report: ProblemReport): Promise<{ reference: string }> {
  const form = new FormData();
  form.append("program", "Nestkeep");
  form.append("title", report.title);
  form.append("messageMarkdown", report.messageMarkdown);
  form.append("category", report.category);
  form.append("severity", report.severity);
  form.append("notifyWhenResolved", report.notifyWhenResolved ? "1" : "0");
  for (const [name, value] of [
    ["appVersion", report.appVersion],
    ["os", report.os],
    ["language", report.language],
    ["contactEmail", report.contactEmail],
  ] as const) {
    if (value !== undefined && value.trim() !== "") form.append(name, value.trim());
  }
  if (hasMembers(report.metadata)) form.append("metadata", JSON.stringify(report.metadata));
  for (const file of report.attachments) form.append("attachments[]", file, file.name);
  let response: Response;
  try {
    response = await fetch(problemReportEndpoint, { method: "POST", headers: serviceRequestHeaders("application/json"), body: form });
  } catch {
    throw new ProblemReportError("unavailable", "Problem report API unavailable");
  }
  let body = "";
  try {
    body = await response.text();
  } catch {
    body = "";
  }
  if (!response.ok) {
    const kind: ProblemReportErrorKind =
      response.status === 401 ? "unauthorized" : response.status === 422 ? "validation" : response.status === 429 ? "rateLimited" : "unavailable";
    throw new ProblemReportError(kind, problemReportErrorMessage(body, response.statusText), response.status);
  }
  return readReference(body);
}

/** Sends a report; answers the service's object with its `reference`, or fails with a ProblemReportError. */
export function submitProblemReport(report: ProblemReport): Promise<{ reference: string }> {
  return isDesktopHost() ? submitThroughDesktop(report) : submitDirectly(report);
}

/** The catalogue key (and extra detail) of the text shown for a failed send. */
export function problemReportFailure(error: unknown): { key: string; detail?: string } {
  if (error instanceof ProblemReportError) {
    if (error.kind === "validation" && error.message.trim() !== "") return { key: "problemReport.errorValidation", detail: error.message.trim() };
    if (error.kind === "unauthorized") return { key: "problemReport.errorUnauthorized" };
    if (error.kind === "validation") return { key: "problemReport.errorValidation" };
    if (error.kind === "rateLimited") return { key: "problemReport.errorRateLimited" };
  }
  return { key: "problemReport.errorUnavailable" };
}
