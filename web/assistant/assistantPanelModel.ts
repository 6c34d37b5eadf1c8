// The pure pieces of the assistant panel: the panel width, the typed-out
// steps, the progress texts, the proposal display, the pasted-picture checks
// and encoding, and the conversation report.

import { clampAssistantPanelWidth, minimumAssistantPanelWidth } from "../app/settings";
import type { Locale } from "../i18n/locales";
import { localAiText, type LocalAiTextKey } from "../local-ai/messages";
import { modelDisplayName } from "../local-ai/packs";
import type { AiStatus, InstalledLocalModel } from "../local-ai/client";
import type { AgentState } from "./agentTypes";
import type { AssistantImage, AssistantMessage } from "./requestRun";
import { isRecord } from "./jsonValues";

export type AssistantActivity = "idle" | "running" | "ready-unread" | "error-unread";

/**
 * The window event by which the assistant says whether it is generating an
 * answer (detail {generating: boolean}); a smart import counts the engine as
 * busy meanwhile.
 */
export const assistantGenerationEvent = "nestkeep:assistant-generation";

let generating = false;

/** Whether the assistant is generating an answer now. */
export const assistantGenerating = (): boolean => generating;

/** Records whether the assistant is generating and tells the window when that changes. */
export function announceAssistantGeneration(next: boolean): void {
  if (generating === next) return;
  generating = next;
  globalThis.dispatchEvent?.(new CustomEvent(assistantGenerationEvent, { detail: { generating: next } }));
}

export const maximumPendingImages = 3;
export const acceptedImageTypes: readonly string[] = ["image/png", "image/jpeg", "image/webp"];
export const maximumImageBytes = 5_242_880;
export const maximumImageSide = 4096;
export const nearBottomPixels = 64;
export const typeOutIntervalMs = 16;
export const copyFeedbackMs = 1400;
export const elapsedTickMs = 250;

/** The width the side panel applies: the clamped width, at most half the window (never under 320). */
export function fitAssistantPanelWidth(width: unknown, viewportWidth: number): number {
  return Math.min(clampAssistantPanelWidth(width), Math.max(minimumAssistantPanelWidth, Math.floor(viewportWidth / 2)));
}

/** The lengths shown while an answer is typed out: multiples of the step below the full length. */
export function typeOutLengths(length: number): number[] {
  const step = Math.max(12, Math.ceil(length / 80));
  const out: number[] = [];
  for (let shown = step; shown < length; shown += step) out.push(shown);
  return out;
}

const stateKeys: { readonly [S in AgentState | "loading"]: LocalAiTextKey | undefined } = {
  loading: "loading",
  analyzing: "stateAnalyzing",
  consulting: "stateConsulting",
  "preparing-action": "statePreparing",
  executing: "stateExecuting",
  generating: "stateGenerating",
  done: undefined,
};

/** The progress text of an agent state, or undefined for "done". */
export function progressText(locale: Locale, state: AgentState | "loading"): string | undefined {
  const key = stateKeys[state];
  return key === undefined ? undefined : localAiText(locale, key);
}

/** The timeline with the text appended unless it repeats the last entry. */
export function appendActivity(timeline: readonly string[], text: string): string[] {
  return timeline[timeline.length - 1] === text ? [...timeline] : [...timeline, text];
}

/** The arguments as the confirmation shows them: top-level members naming a token, secret or path left out. */
export function redactProposalArguments(args: unknown): unknown {
  if (!isRecord(args)) return args;
  return Object.fromEntries(Object.entries(args).filter(([name]) => !/token|secret|path/i.test(name)));
}

export function isNearBottom(element: { scrollHeight: number; scrollTop: number; clientHeight: number }): boolean {
  return element.scrollHeight - element.scrollTop - element.clientHeight <= nearBottomPixels;
}

/** The display name of the selected installed model: "<Type> – <name>". */
export function installedModelDisplayName(models: readonly InstalledLocalModel[], selectedKey: string, locale: Locale): string | undefined {
  const model = models.find((entry) => entry.key === selectedKey);
  if (model === undefined) return undefined;
  const type = typeof model.modelType === "string" ? model.modelType : "";
  const name = typeof model.name === "string" ? modelDisplayName(model.name) : "";
  const capital = type.charAt(0).toLocaleUpperCase(locale) + type.slice(1);
  return name ? `${capital} – ${name}` : capital;
}

/** Standard Base64 of the whole bytes, encoded once (no padding inside). */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 32_768;
  for (let offset = 0; offset < bytes.length; offset += chunk) {
    binary += String.fromCharCode(...bytes.subarray(offset, offset + chunk));
  }
  return btoa(binary);
}

export function base64ToBytes(text: string): Uint8Array {
  const binary = atob(text);
  const out = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) out[index] = binary.charCodeAt(index);
  return out;
}

export async function sha256Hex(bytes: Uint8Array): Promise<string> {
  const digest = await crypto.subtle.digest("SHA-256", bytes as BufferSource);
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}

export class ImageRefusedError extends Error {
  constructor() {
    super("AI_IMAGE_INVALID");
    this.name = "ImageRefusedError";
  }
}

/** The natural size of a picture; fails when it cannot be decoded. */
export type ImageMeasurer = (file: Blob) => Promise<{ width: number; height: number }>;

export const measureImage: ImageMeasurer = async (file) => {
  if (typeof createImageBitmap === "function") {
    const bitmap = await createImageBitmap(file);
    const size = { width: bitmap.width, height: bitmap.height };
    bitmap.close?.();
    return size;
  }
  const url = URL.createObjectURL(file);
  try {
    return await new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve({ width: image.naturalWidth, height: image.naturalHeight });
      image.onerror = () => reject(new ImageRefusedError());
      image.src = url;
    });
  } finally {
    URL.revokeObjectURL(url);
  }
};

/** A pasted picture checked (type, size, dimensions) and encoded; fails with `ImageRefusedError`. */
export async function readPastedImage(file: File, measure: ImageMeasurer = measureImage): Promise<AssistantImage> {
  if (!acceptedImageTypes.includes(file.type) || file.size < 1 || file.size > maximumImageBytes) throw new ImageRefusedError();
  let size: { width: number; height: number };
  try {
    size = await measure(file);
  } catch {
    throw new ImageRefusedError();
  }
  const inRange = (value: number) => Number.isInteger(value) && value >= 1 && value <= maximumImageSide;
  if (!inRange(size.width) || !inRange(size.height)) throw new ImageRefusedError();
  const bytes = new Uint8Array(await file.arrayBuffer());
  return { id: crypto.randomUUID(), mimeType: file.type, dataBase64: bytesToBase64(bytes), size: bytes.length, width: size.width, height: size.height };
}

export interface ProposalRecord {
  readonly status: "accepted" | "declined";
  readonly summary: string;
  readonly target: string;
}

export interface ReportInput {
  readonly applicationVersion: string;
  readonly platform: string;
  readonly status: AiStatus;
  readonly conversation: readonly AssistantMessage[];
  readonly proposalHistory: readonly ProposalRecord[];
  readonly pendingProposal: { readonly summary: string; readonly target: string } | undefined;
  readonly state: string;
  readonly now: Date;
}

/** The conversation report, members in their order; every picture with its digest. */
export async function buildDiagnosticReport(input: ReportInput): Promise<Record<string, unknown>> {
  const { status } = input;
  const conversation = await Promise.all(
    input.conversation.map(async (message) => ({
      id: message.id,
      role: message.role,
      content: message.content,
      images: await Promise.all(
        (message.images ?? []).map(async (image) => ({
          id: image.id,
          mimeType: image.mimeType,
          dataBase64: image.dataBase64,
          size: image.size,
          width: image.width,
          height: image.height,
          sha256: await sha256Hex(base64ToBytes(image.dataBase64)),
        })),
      ),
      ...(message.role === "assistant" && message.toolSummaries !== undefined && message.toolSummaries.length > 0 ? { toolSummaries: [...message.toolSummaries] } : {}),
    })),
  );
  const identity = isRecord(status.modelIdentity) ? status.modelIdentity : undefined;
  const model =
    identity === undefined
      ? null
      : {
          packVersion: identity.packVersion,
          modelId: identity.modelId,
          modelVersion: identity.modelVersion,
          quantization: identity.quantization,
          llamaCppVersion: identity.llamaCppVersion,
          ...(typeof status.modelName === "string" && status.modelName !== "" ? { displayName: status.modelName } : {}),
        };
  const runtime: Record<string, unknown> = { phase: status.phase };
  if (status.backend !== undefined && status.backend !== null) runtime.backend = status.backend;
  if (status.contextSize !== undefined && status.contextSize !== null) runtime.contextSize = status.contextSize;
  runtime.engineRunning = status.engineRunning;
  return {
    schemaVersion: "1.0",
    createdAt: input.now.toISOString(),
    application: { name: "Nestkeep", version: input.applicationVersion, platform: input.platform },
    model,
    runtime,
    conversation,
    proposalHistory: input.proposalHistory.map((entry) => ({ status: entry.status, summary: entry.summary, target: entry.target })),
    pendingProposal: input.pendingProposal === undefined ? null : { status: "pending", summary: input.pendingProposal.summary, target: input.pendingProposal.target },
    state: input.state === "" ? null : input.state,
  };
}

/** "YYYY-MM-DD-HHMMSS" in local time. */
export function reportTimestamp(date: Date): string {
  const two = (value: number) => String(value).padStart(2, "0");
  return `${String(date.getFullYear()).padStart(4, "0")}-${two(date.getMonth() + 1)}-${two(date.getDate())}-${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
}

export const reportFileName = (date: Date) => `nestkeep-localai-report-${reportTimestamp(date)}.json`;

/** An error counts as a cancellation when its request was aborted or its text says so. */
export function isCancellation(error: unknown, aborted: boolean): boolean {
  if (aborted) return true;
  const text = error instanceof Error ? `${error.name} ${error.message}` : String(error);
  return text.includes("CANCELLED");
}
