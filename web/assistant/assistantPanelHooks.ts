// The assistant panel's state and effects apart from the conversation itself:
// the runtime status, following the latest message, the pasted pictures, the
// copy feedback, the focus hand-offs, the generation announcement and the
// diagnostic report.

import { useEffect, useRef, useState, type ClipboardEvent, type MutableRefObject } from "react";
import { absentStatus, localAiRuntimeStatusEvent, type AiStatus } from "../local-ai/client";
import type { LocalAiTextKey } from "../local-ai/messages";
import {
  announceAssistantGeneration,
  buildDiagnosticReport,
  copyFeedbackMs,
  installedModelDisplayName,
  isNearBottom,
  maximumPendingImages,
  reportFileName,
  type ProposalRecord,
} from "./assistantPanelModel";
import type { AssistantPanelProps, AssistantPanelServices, PendingProposal, ReportStatus } from "./assistantPanelTypes";
import type { Locale } from "../i18n/locales";
import type { AssistantImage, AssistantMessage } from "./requestRun";

export type PanelText = (key: LocalAiTextKey, values?: Readonly<Record<string, string | number>>) => string;

/** A ref that holds the latest value, for callbacks that outlive the render that made them. */
export function useLatest<T>(value: T): MutableRefObject<T> {
  const ref = useRef(value);
  ref.current = value;
  return ref;
}

export const prefersReducedMotion = () => typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;

/** The runtime status: the event, and a refresh whenever the locale, the switch or the model changes. */
export function useAssistantStatus(servicesRef: MutableRefObject<AssistantPanelServices>, locale: Locale, enabled: boolean, selectedKey: string) {
  const [status, setStatus] = useState<AiStatus>({ ...absentStatus });
  const statusRef = useLatest(status);
  const [modelName, setModelName] = useState<string | undefined>(undefined);
  useEffect(() => {
    let current = true;
    const onStatus = (event: Event) => {
      const detail = (event as CustomEvent<AiStatus>).detail;
      if (detail === undefined || detail === null) return;
      setStatus(detail);
      if (typeof detail.modelName === "string" && detail.modelName !== "") setModelName(detail.modelName);
    };
    window.addEventListener(localAiRuntimeStatusEvent, onStatus);
    Promise.all([servicesRef.current.getStatus(), servicesRef.current.listModels()])
      .then(([next, models]) => {
        if (!current) return;
        setStatus(next);
        setModelName(typeof next.modelName === "string" && next.modelName !== "" ? next.modelName : installedModelDisplayName(models, selectedKey, locale));
      })
      .catch(() => {
        if (current) setStatus({ phase: "error", engineRunning: false });
      });
    return () => {
      current = false;
      window.removeEventListener(localAiRuntimeStatusEvent, onStatus);
    };
  }, [locale, enabled, selectedKey]); // eslint-disable-line react-hooks/exhaustive-deps
  return { status, statusRef, setStatus, modelName };
}

/** Whether the message list follows its latest message, and the button that jumps back to it. */
export function useScrollFollow() {
  const messagesRef = useRef<HTMLDivElement>(null);
  const followBottom = useRef(true);
  const smoothNext = useRef(false);
  const [jumpShown, setJumpShown] = useState(false);
  const onScroll = () => {
    const list = messagesRef.current;
    if (list === null) return;
    const near = isNearBottom(list);
    followBottom.current = near;
    if (near) setJumpShown(false);
  };
  const jump = () => {
    followBottom.current = true;
    setJumpShown(false);
    messagesRef.current?.scrollTo?.({ top: messagesRef.current.scrollHeight, behavior: prefersReducedMotion() ? "auto" : "smooth" });
  };
  return { messagesRef, followBottom, smoothNext, jumpShown, setJumpShown, onScroll, jump };
}

export type ScrollFollow = ReturnType<typeof useScrollFollow>;

/** Scrolls to the latest message while following it; otherwise offers the jump when an answer or a proposal arrives. */
export function useScrollToLatest(scroll: ScrollFollow, visible: boolean, conversation: readonly AssistantMessage[], proposal: PendingProposal | undefined, stateText: string) {
  const { messagesRef, followBottom, smoothNext, setJumpShown } = scroll;
  useEffect(() => {
    if (!visible) return;
    const list = messagesRef.current;
    if (list === null) return;
    if (followBottom.current) {
      const smooth = smoothNext.current && !prefersReducedMotion();
      smoothNext.current = false;
      if (typeof list.scrollTo === "function") list.scrollTo({ top: list.scrollHeight, behavior: smooth ? "smooth" : "auto" });
      else list.scrollTop = list.scrollHeight;
      setJumpShown(false);
    } else {
      const last = conversation[conversation.length - 1];
      if (last?.role === "assistant" || proposal !== undefined) setJumpShown(true);
    }
  }, [conversation, proposal, stateText, visible]); // eslint-disable-line react-hooks/exhaustive-deps
}

/** The pictures pasted for the next question (at most `maximumPendingImages`) and the last reading error. */
export function usePendingImages(servicesRef: MutableRefObject<AssistantPanelServices>, text: PanelText) {
  const [pendingImages, setPendingImages] = useState<AssistantImage[]>([]);
  const pendingImagesRef = useLatest(pendingImages);
  const [imageError, setImageError] = useState("");
  const clear = () => {
    setPendingImages([]);
    setImageError("");
  };
  const remove = (id: string | undefined) => {
    pendingImagesRef.current = pendingImagesRef.current.filter((entry) => entry.id !== id);
    setPendingImages(pendingImagesRef.current);
  };
  const onPaste = (event: ClipboardEvent<HTMLTextAreaElement>) => {
    const files = [...(event.clipboardData?.files ?? [])].filter((file) => file.type.startsWith("image/"));
    if (files.length === 0) return;
    event.preventDefault();
    const room = maximumPendingImages - pendingImagesRef.current.length;
    void (async () => {
      for (const file of files.slice(0, Math.max(0, room))) {
        try {
          const image = await servicesRef.current.readImage(file);
          if (pendingImagesRef.current.length >= maximumPendingImages) continue;
          pendingImagesRef.current = [...pendingImagesRef.current, image];
          setPendingImages(pendingImagesRef.current);
          setImageError("");
        } catch {
          setImageError(text("imageInvalid"));
        }
      }
    })();
  };
  return { pendingImages, pendingImagesRef, imageError, clear, remove, onPaste };
}

export type PendingImages = ReturnType<typeof usePendingImages>;

/** Copies a message's text; the message shows "Copied" for a moment. */
export function useMessageCopy(servicesRef: MutableRefObject<AssistantPanelServices>) {
  const [copiedId, setCopiedId] = useState<string | undefined>(undefined);
  const copyTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(
    () => () => {
      if (copyTimer.current !== undefined) clearTimeout(copyTimer.current);
    },
    [],
  );
  const copy = (message: AssistantMessage) => {
    void servicesRef.current
      .writeClipboard(message.content)
      .then(() => {
        setCopiedId(message.id);
        if (copyTimer.current !== undefined) clearTimeout(copyTimer.current);
        copyTimer.current = setTimeout(() => setCopiedId(undefined), copyFeedbackMs);
      })
      .catch(() => undefined);
  };
  return { copiedId, copy };
}

/** The focus returns to the text area once a request ends; the confirmation takes it when it opens. */
export function useFocusHandoff(running: boolean, proposal: PendingProposal | undefined, visibleRef: MutableRefObject<boolean>) {
  const textareaRef = useRef<HTMLTextAreaElement>(null);
  const confirmationRef = useRef<HTMLElement>(null);
  const wasRunning = useRef(false);
  useEffect(() => {
    if (wasRunning.current && !running && visibleRef.current) textareaRef.current?.focus();
    wasRunning.current = running;
  }, [running]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => {
    if (proposal !== undefined) confirmationRef.current?.querySelector<HTMLButtonElement>(".primary-action")?.focus();
  }, [proposal]);
  return { textareaRef, confirmationRef };
}

/** A smart import waits while the assistant generates; a panel that goes away generates nothing. */
export function useGenerationAnnouncement(running: boolean) {
  useEffect(() => {
    announceAssistantGeneration(running);
  }, [running]);
  useEffect(() => () => announceAssistantGeneration(false), []);
}

export interface DiagnosticReportInput {
  readonly servicesRef: MutableRefObject<AssistantPanelServices>;
  readonly propsRef: MutableRefObject<AssistantPanelProps>;
  readonly statusRef: MutableRefObject<AiStatus>;
  readonly conversationRef: MutableRefObject<AssistantMessage[]>;
  readonly proposalRef: MutableRefObject<PendingProposal | undefined>;
  readonly history: readonly ProposalRecord[];
  readonly stateText: string;
  readonly text: PanelText;
}

/** The conversation report: the warning first unless the user asked not to see it, then the save and its outcome. */
export function useDiagnosticReport(input: DiagnosticReportInput) {
  const { servicesRef, propsRef, text } = input;
  const [reportStatus, setReportStatus] = useState<ReportStatus>("idle");
  const [warningOpen, setWarningOpen] = useState(false);
  const [doNotShowAgain, setDoNotShowAgain] = useState(false);
  const saveReport = async () => {
    setReportStatus("saving");
    try {
      const now = servicesRef.current.now();
      const pending = input.proposalRef.current;
      const built = await buildDiagnosticReport({
        applicationVersion: propsRef.current.applicationVersion,
        platform: propsRef.current.platform,
        status: input.statusRef.current,
        conversation: input.conversationRef.current,
        proposalHistory: input.history,
        pendingProposal: pending === undefined ? undefined : { summary: pending.request.summary, target: pending.request.target },
        state: input.stateText,
        now,
      });
      const saved = await servicesRef.current.saveReport(built, reportFileName(now), text("diagnosticReportTitle"));
      setReportStatus(saved === true ? "saved" : "idle");
    } catch {
      setReportStatus("error");
    }
  };
  const onReport = () => {
    setReportStatus("idle");
    if (propsRef.current.settings.hideDiagnosticReportWarning === true) void saveReport();
    else setWarningOpen(true);
  };
  const confirmReport = async () => {
    setWarningOpen(false);
    try {
      if (doNotShowAgain) await propsRef.current.onHideDiagnosticReportWarning();
    } catch {
      setReportStatus("error");
      return;
    }
    await saveReport();
  };
  return { reportStatus, warningOpen, closeWarning: () => setWarningOpen(false), doNotShowAgain, setDoNotShowAgain, onReport, confirmReport };
}
