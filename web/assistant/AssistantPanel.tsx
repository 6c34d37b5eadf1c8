// The chat column of the local assistant: sends each question (with up to
// three pasted pictures) to the agent, starts the engine before each request,
// shows the progress, asks to confirm each proposed write, types the answer
// out, and saves a conversation report. Nothing of the conversation is stored.
//
// Each send gets a number; only the current one may change the panel, so a
// request aborted by New conversation or a reset that is still winding down
// (the engine start takes no abort signal) never writes over the next one.

import { Suspense, lazy, useCallback, useEffect, useMemo, useRef, useState, type ClipboardEvent, type KeyboardEvent } from "react";
import { backendConfigForModel, gpuLayersForModel, modelSettingsFor, type LocalAiSettings } from "../app/settings";
import { ArrowDownToLine, Bot, CheckMark, Copy, FileText, Image as ImageIcon, MessageSquarePlus, RefreshCw, Send, CrossMark } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import {
  absentStatus,
  cancelLocalAiGeneration,
  getLocalAiStatus,
  listInstalledLocalModels,
  localAiRuntimeStatusEvent,
  saveLocalAiDiagnosticReport,
  startLocalAiEngine,
  stopLocalAiEngine,
  type AiStatus,
  type InstalledLocalModel,
} from "../local-ai/client";
import { localAiText, type LocalAiTextKey } from "../local-ai/messages";
import type { AgentCallbacks, AgentState, WriteConfirmationRequest } from "./agentOrchestrator";
import { assistantErrorText } from "./assistantErrors";
import {
  announceAssistantGeneration,
  appendActivity,
  buildDiagnosticReport,
  copyFeedbackMs,
  elapsedTickMs,
  installedModelDisplayName,
  isCancellation,
  isNearBottom,
  maximumPendingImages,
  progressText,
  readPastedImage,
  redactProposalArguments,
  reportFileName,
  typeOutIntervalMs,
  typeOutLengths,
  type AssistantActivity,
  type ProposalRecord,
} from "./assistantPanelModel";
import { DiagnosticReportWarningDialog } from "./DiagnosticReportWarningDialog";
import { LocalAiAgent } from "./localAiAgent";
import type { AssistantImage, AssistantMessage } from "./requestRun";
import type { McpApplicationContext, ToolContract } from "./toolContract";
import "./assistant.css";

const AssistantMarkdown = lazy(() => import("./AssistantMarkdown").then((module) => ({ default: module.AssistantMarkdown })));

export interface AssistantAgent {
  send(messages: readonly AssistantMessage[], signal: AbortSignal): Promise<AssistantMessage>;
}

export interface AssistantAgentOptions {
  readonly locale: Locale;
  readonly contract: ToolContract;
  readonly context: () => McpApplicationContext;
  readonly modelIdentity: unknown;
  readonly callbacks: AgentCallbacks;
}

/** What the panel reaches outside itself; tests replace it. */
export interface AssistantPanelServices {
  readonly getStatus: () => Promise<AiStatus>;
  readonly listModels: () => Promise<InstalledLocalModel[]>;
  readonly startEngine: typeof startLocalAiEngine;
  readonly cancelGeneration: () => Promise<void>;
  readonly stopEngine: () => Promise<unknown>;
  readonly saveReport: (report: unknown, suggestedName: string, dialogTitle: string) => Promise<unknown>;
  readonly createAgent: (options: AssistantAgentOptions) => AssistantAgent;
  readonly writeClipboard: (text: string) => Promise<void>;
  readonly readImage: (file: File) => Promise<AssistantImage>;
  readonly now: () => Date;
}

export const defaultAssistantPanelServices: AssistantPanelServices = {
  getStatus: getLocalAiStatus,
  listModels: listInstalledLocalModels,
  startEngine: startLocalAiEngine,
  cancelGeneration: cancelLocalAiGeneration,
  stopEngine: stopLocalAiEngine,
  saveReport: saveLocalAiDiagnosticReport,
  createAgent: (options) =>
    new LocalAiAgent({
      locale: options.locale,
      contract: options.contract,
      context: options.context,
      modelIdentity: (options.modelIdentity ?? null) as never,
      callbacks: options.callbacks,
    }),
  writeClipboard: (text) => navigator.clipboard.writeText(text),
  readImage: (file) => readPastedImage(file),
  now: () => new Date(),
};

export interface AssistantPanelProps {
  readonly locale: Locale;
  readonly settings: LocalAiSettings;
  readonly documentSessionId: string;
  readonly visible: boolean;
  readonly applicationVersion: string;
  readonly platform: string;
  readonly context: () => McpApplicationContext;
  /** The tool contract of the open document (the MCP bridge's). */
  readonly contract: ToolContract;
  readonly onOpenSettings: () => void;
  readonly onActivityChange: (activity: AssistantActivity) => void;
  readonly onHideDiagnosticReportWarning: () => Promise<void>;
  readonly embedded?: boolean;
  readonly services?: AssistantPanelServices;
}

interface PendingProposal {
  readonly request: WriteConfirmationRequest;
  readonly resolve: (accepted: boolean) => void;
}

type ReportStatus = "idle" | "saving" | "saved" | "error";

const abortError = () => Object.assign(new Error("AI_GENERATION_CANCELLED"), { name: "AbortError" });
const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
const prefersReducedMotion = () => typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;

export function AssistantPanel(props: AssistantPanelProps) {
  const { locale, settings, documentSessionId, visible, embedded = true } = props;
  const services = props.services ?? defaultAssistantPanelServices;
  const text = (key: LocalAiTextKey, values?: Readonly<Record<string, string | number>>) => localAiText(locale, key, values);
  const propsRef = useRef(props);
  propsRef.current = props;
  const servicesRef = useRef(services);
  servicesRef.current = services;
  const selectedKey = settings.selectedModelKey ?? "";
  const unavailable = selectedKey === "";

  const [status, setStatus] = useState<AiStatus>({ ...absentStatus });
  const statusRef = useRef(status);
  statusRef.current = status;
  const [modelName, setModelName] = useState<string | undefined>(undefined);
  const [conversation, setConversation] = useState<AssistantMessage[]>([]);
  const conversationRef = useRef(conversation);
  conversationRef.current = conversation;
  const [input, setInput] = useState("");
  const [pendingImages, setPendingImages] = useState<AssistantImage[]>([]);
  const pendingImagesRef = useRef(pendingImages);
  pendingImagesRef.current = pendingImages;
  const [imageError, setImageError] = useState("");
  const [stateText, setStateText] = useState("");
  const [timeline, setTimeline] = useState<string[]>([]);
  const [proposal, setProposal] = useState<PendingProposal | undefined>(undefined);
  const proposalRef = useRef(proposal);
  proposalRef.current = proposal;
  const [history, setHistory] = useState<ProposalRecord[]>([]);
  const [running, setRunning] = useState(false);
  // A smart import waits while the assistant generates; a panel that goes away generates nothing.
  useEffect(() => {
    announceAssistantGeneration(running);
  }, [running]);
  useEffect(() => () => announceAssistantGeneration(false), []);
  const busyRef = useRef(false);
  const [elapsed, setElapsed] = useState(0);
  const timerRef = useRef<{ accumulated: number; activeSince: number | undefined }>({ accumulated: 0, activeSince: undefined });
  const [copiedId, setCopiedId] = useState<string | undefined>(undefined);
  const copyTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const followBottom = useRef(true);
  const smoothNext = useRef(false);
  const [jumpShown, setJumpShown] = useState(false);
  const [reportStatus, setReportStatus] = useState<ReportStatus>("idle");
  const [warningOpen, setWarningOpen] = useState(false);
  const [doNotShowAgain, setDoNotShowAgain] = useState(false);
  const controllerRef = useRef<AbortController | undefined>(undefined);
  /** The number of the current send; a request whose number differs changes nothing. */
  const sendNumber = useRef(0);
  const messagesRef = useRef<HTMLDivElement>(null);
  const textareaRef = useRef<HTMLTextAreaElement>(null);
  const confirmationRef = useRef<HTMLElement>(null);
  const visibleRef = useRef(visible);
  visibleRef.current = visible;

  const report = useCallback((activity: AssistantActivity) => propsRef.current.onActivityChange(activity), []);

  // Runtime status: the event, and a refresh whenever the locale, the switch or the model changes.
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
  }, [locale, settings.enabled, selectedKey]);

  const declinePending = useCallback(() => {
    const pending = proposalRef.current;
    if (pending === undefined) return;
    proposalRef.current = undefined;
    setProposal(undefined);
    setHistory((before) => [...before, { status: "declined", summary: pending.request.summary, target: pending.request.target }]);
    pending.resolve(false);
  }, []);

  const clearConversation = useCallback(
    (state: string) => {
      sendNumber.current += 1;
      controllerRef.current?.abort();
      controllerRef.current = undefined;
      declinePending();
      busyRef.current = false;
      setRunning(false);
      followBottom.current = true;
      setJumpShown(false);
      setConversation([]);
      setPendingImages([]);
      setImageError("");
      setHistory([]);
      setInput("");
      setStateText(state);
      setTimeline([]);
      timerRef.current = { accumulated: 0, activeSince: undefined };
      setElapsed(0);
      report("idle");
    },
    [declinePending, report],
  );

  // Resets: a new model, a new document session, the panel removed.
  const firstModel = useRef(true);
  useEffect(() => {
    if (firstModel.current) {
      firstModel.current = false;
      return;
    }
    clearConversation("");
  }, [selectedKey]); // eslint-disable-line react-hooks/exhaustive-deps
  const previousSession = useRef(documentSessionId);
  useEffect(() => {
    const before = previousSession.current;
    previousSession.current = documentSessionId;
    if (before === documentSessionId) return;
    clearConversation(text("documentChanged"));
    if (before !== "") {
      void servicesRef.current.cancelGeneration().catch(() => undefined);
      void Promise.resolve()
        .then(() => servicesRef.current.stopEngine())
        .catch(() => undefined);
    }
  }, [documentSessionId]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(
    () => () => {
      sendNumber.current += 1;
      controllerRef.current?.abort();
      const pending = proposalRef.current;
      proposalRef.current = undefined;
      pending?.resolve(false);
      if (copyTimer.current !== undefined) clearTimeout(copyTimer.current);
    },
    [],
  );

  // Elapsed time: counts while running and no proposal waits.
  useEffect(() => {
    const timer = timerRef.current;
    const counting = running && proposal === undefined;
    if (counting && timer.activeSince === undefined) timer.activeSince = Date.now();
    if (!counting && timer.activeSince !== undefined) {
      timer.accumulated += Date.now() - timer.activeSince;
      timer.activeSince = undefined;
    }
    if (!counting) return;
    const tick = () => setElapsed(Math.floor((timer.accumulated + (timer.activeSince === undefined ? 0 : Date.now() - timer.activeSince)) / 1000));
    const id = setInterval(tick, elapsedTickMs);
    return () => clearInterval(id);
  }, [running, proposal]);

  // Activity: becoming visible with nothing in flight clears an unread mark.
  useEffect(() => {
    if (visible && !busyRef.current) report("idle");
  }, [visible, report]);

  // Scrolling.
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
  }, [conversation, proposal, stateText, visible]);

  // The focus returns to the text area once a request ends.
  const wasRunning = useRef(false);
  useEffect(() => {
    if (wasRunning.current && !running && visibleRef.current) textareaRef.current?.focus();
    wasRunning.current = running;
  }, [running]);

  // The confirmation takes the focus when it opens.
  useEffect(() => {
    if (proposal !== undefined) confirmationRef.current?.querySelector<HTMLButtonElement>(".primary-action")?.focus();
  }, [proposal]);

  const showProgress = (number: number, state: AgentState | "loading") => {
    if (sendNumber.current !== number) return;
    const shown = progressText(locale, state);
    if (shown === undefined) return;
    setStateText(shown);
    setTimeline((before) => appendActivity(before, shown));
  };

  const typeOut = async (number: number, answer: AssistantMessage, signal: AbortSignal) => {
    const full = answer.content;
    // An answer to a request already stopped is not shown at all (no empty message).
    if (signal.aborted || sendNumber.current !== number) throw abortError();
    setConversation((before) => [...before, { ...answer, content: "" }]);
    for (const length of typeOutLengths(full.length)) {
      if (signal.aborted || sendNumber.current !== number) throw abortError();
      setConversation((before) => before.map((message) => (message.id === answer.id ? { ...message, content: full.slice(0, length) } : message)));
      await wait(typeOutIntervalMs);
    }
    if (signal.aborted || sendNumber.current !== number) throw abortError();
    setConversation((before) => before.map((message) => (message.id === answer.id ? { ...message, content: full } : message)));
  };

  const send = async (question: string, images: AssistantImage[]) => {
    if ((question === "" && images.length === 0) || busyRef.current || unavailable) return;
    const number = ++sendNumber.current;
    const current = () => sendNumber.current === number;
    busyRef.current = true;
    report("running");
    const message: AssistantMessage = { id: crypto.randomUUID(), role: "user", content: question, images };
    const messages = [...conversationRef.current, message];
    setConversation(messages);
    followBottom.current = true;
    smoothNext.current = true;
    setJumpShown(false);
    timerRef.current = { accumulated: 0, activeSince: undefined };
    setElapsed(0);
    setInput("");
    setPendingImages([]);
    setImageError("");
    setStateText("");
    setTimeline([]);
    setRunning(true);
    const controller = new AbortController();
    controllerRef.current = controller;
    const service = servicesRef.current;
    const current_ = propsRef.current;
    try {
      const before = await service.getStatus();
      if (current()) setStatus(before);
      if (!before.engineRunning || before.phase !== "ready") showProgress(number, "loading");
      const model = modelSettingsFor(current_.settings, selectedKey);
      const started = await service.startEngine(
        current_.settings.idleUnloadMinutes,
        selectedKey,
        model.gpuLayersMode,
        gpuLayersForModel(current_.settings, selectedKey),
        backendConfigForModel(model),
      );
      if (controller.signal.aborted || !current()) throw abortError();
      setStatus(started);
      const agent = service.createAgent({
        locale,
        contract: current_.contract,
        context: current_.context,
        modelIdentity: started.modelIdentity ?? null,
        callbacks: {
          onState: (state) => showProgress(number, state),
          confirmWrite: (request) =>
            new Promise<boolean>((resolve) => {
              if (!current() || controller.signal.aborted) {
                resolve(false);
                return;
              }
              const waiting = text("stateAwaitingConfirmation");
              setStateText(waiting);
              setTimeline((before) => appendActivity(before, waiting));
              const pending: PendingProposal = {
                request,
                resolve: (accepted) => resolve(accepted),
              };
              proposalRef.current = pending;
              setProposal(pending);
            }),
        },
      });
      const answer = await agent.send(messages, controller.signal);
      if (!current()) return;
      await typeOut(number, answer, controller.signal);
      if (!current()) return;
      setStateText("");
      report(visibleRef.current ? "idle" : "ready-unread");
    } catch (error) {
      if (!current()) return;
      setStateText(isCancellation(error, controller.signal.aborted) ? text("cancelled") : assistantErrorText(error, (key) => localAiText(locale, key)));
      report(visibleRef.current ? "idle" : "error-unread");
    } finally {
      if (current()) {
        controllerRef.current = undefined;
        busyRef.current = false;
        setRunning(false);
        setTimeline([]);
      }
    }
  };

  const decide = (accepted: boolean) => {
    const pending = proposalRef.current;
    if (pending === undefined) return;
    proposalRef.current = undefined;
    setProposal(undefined);
    setHistory((before) => [...before, { status: accepted ? "accepted" : "declined", summary: pending.request.summary, target: pending.request.target }]);
    pending.resolve(accepted);
  };

  const stop = () => {
    controllerRef.current?.abort();
    declinePending();
    void servicesRef.current.cancelGeneration().catch(() => undefined);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== "Enter" || event.shiftKey) return;
    if (event.nativeEvent.isComposing || event.keyCode === 229) return;
    event.preventDefault();
    void send(input.trim(), pendingImagesRef.current);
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

  const saveReport = async () => {
    setReportStatus("saving");
    try {
      const now = servicesRef.current.now();
      const pending = proposalRef.current;
      const built = await buildDiagnosticReport({
        applicationVersion: propsRef.current.applicationVersion,
        platform: propsRef.current.platform,
        status: statusRef.current,
        conversation: conversationRef.current,
        proposalHistory: history,
        pendingProposal: pending === undefined ? undefined : { summary: pending.request.summary, target: pending.request.target },
        state: stateText,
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

  const examples = useMemo(() => (["example1", "example2", "example3", "example4"] as const).map((key) => localAiText(locale, key)), [locale]);
  const canSend = !unavailable && (input.trim() !== "" || pendingImages.length > 0);

  return (
    <aside
      className={`assistant-panel${embedded ? " is-docked" : ""}${visible ? "" : " is-hidden"}`}
      aria-label={text("title")}
      aria-hidden={visible ? undefined : true}
    >
      <header className="assistant-header">
        <Bot size={22} />
        <div className="assistant-heading">
          <strong>{text("title")}</strong>
          <small>{text("local")}</small>
        </div>
        <button type="button" className="assistant-report" disabled={reportStatus === "saving"} onClick={onReport} title={text("diagnosticReport")}>
          <FileText size={18} />
          <span>{text("diagnosticReport")}</span>
        </button>
        <button type="button" className="assistant-new" onClick={() => clearConversation("")} title={text("newConversation")}>
          <MessageSquarePlus size={18} />
          <span>{text("newConversation")}</span>
        </button>
      </header>
      <div className="assistant-conversation">
        <div ref={messagesRef} className="assistant-messages" aria-live="polite" onScroll={onScroll}>
          {reportStatus === "saved" ? (
            <p className="assistant-state" role="status">
              {text("reportSaved")}
            </p>
          ) : reportStatus === "error" ? (
            <p className="assistant-error" role="alert">
              {text("reportFailed")}
            </p>
          ) : null}
          {unavailable ? (
            <div className="assistant-unavailable">
              <p>{text("activationHint")}</p>
              <button type="button" onClick={() => propsRef.current.onOpenSettings()}>
                {text("openSettings")}
              </button>
            </div>
          ) : conversation.length === 0 ? (
            <div className="assistant-welcome">
              <p>{text("local")}</p>
              {modelName ? <p className="assistant-model-name">{modelName}</p> : null}
              <p>{text("warning")}</p>
              <div className="assistant-examples">
                {examples.map((example) => (
                  <button key={example} type="button" disabled={running} onClick={() => void send(example, [])}>
                    {example}
                  </button>
                ))}
              </div>
            </div>
          ) : (
            conversation.map((message) => (
              <article key={message.id} className={`assistant-message ${message.role}`}>
                <span className="assistant-message-label">{message.role === "user" ? text("userLabel") : text("title")}</span>
                {message.role === "assistant"
                  ? (message.images ?? []).map((image, index) => (
                      <img key={image.id ?? index} className="assistant-result-image" src={`data:${image.mimeType};base64,${image.dataBase64}`} alt="" />
                    ))
                  : (message.images ?? []).map((image) => (
                      <span key={image.id} className="assistant-image-reference">
                        <ImageIcon size={16} />
                        {`${image.mimeType} - ${Math.round(image.size / 1024)} KB`}
                      </span>
                    ))}
                {message.role === "assistant" ? (
                  <Suspense fallback={<div className="assistant-markdown-loading">{message.content}</div>}>
                    <AssistantMarkdown source={message.content} />
                  </Suspense>
                ) : (
                  <p className="assistant-question">{message.content}</p>
                )}
                {message.role === "assistant" ? <RefusedWritesNote locale={locale} refused={message.refusedWrites} /> : null}
                {message.toolSummaries !== undefined && message.toolSummaries.length > 0 ? (
                  <details className="assistant-tools">
                    <summary>{text("toolsUsed")}</summary>
                    <ul>
                      {message.toolSummaries.map((summary, index) => (
                        <li key={index}>{summary}</li>
                      ))}
                    </ul>
                  </details>
                ) : null}
                {message.content.trim() !== "" ? (
                  <button
                    type="button"
                    className={`assistant-message-copy${copiedId === message.id ? " is-copied" : ""}`}
                    onClick={() => copy(message)}
                  >
                    {copiedId === message.id ? <CheckMark size={16} /> : <Copy size={16} />}
                    {copiedId === message.id ? text("copied") : message.role === "user" ? text("copyQuestion") : text("copy")}
                  </button>
                ) : null}
              </article>
            ))
          )}
          {running && timeline.length > 0 ? (
            <ol className="assistant-activity-timeline" aria-label={text("activityTimeline")}>
              {timeline.map((entry, index) =>
                index < timeline.length - 1 ? (
                  <li key={index} className="completed">
                    <CheckMark size={14} />
                    {entry}
                  </li>
                ) : (
                  <li key={index} className="active">
                    <RefreshCw size={14} className={proposal === undefined ? "local-ai-spinning" : undefined} />
                    {proposal === undefined ? `${entry} · ${text("elapsedSeconds", { seconds: elapsed })}` : entry}
                  </li>
                ),
              )}
            </ol>
          ) : stateText !== "" ? (
            <p className="assistant-state" role="status">
              {stateText}
            </p>
          ) : null}
          {proposal !== undefined ? (
            <section
              ref={confirmationRef}
              className="assistant-confirmation"
              aria-labelledby="assistant-confirmation-title"
              onKeyDown={(event) => {
                if (event.key === "Escape") {
                  event.preventDefault();
                  event.stopPropagation();
                  decide(false);
                }
              }}
            >
              <h3 id="assistant-confirmation-title">{text("confirmTitle")}</h3>
              <dl>
                <dt>{text("action")}</dt>
                <dd>{proposal.request.summary}</dd>
                <dt>{text("target")}</dt>
                <dd>{proposal.request.target}</dd>
              </dl>
              <details>
                <summary>{text("changes")}</summary>
                <pre>{JSON.stringify(redactProposalArguments(proposal.request.arguments), null, 2)}</pre>
              </details>
              <div className="assistant-confirmation-actions">
                <button type="button" onClick={() => decide(false)}>
                  {text("decline")}
                </button>
                <button type="button" className="primary-action" onClick={() => decide(true)}>
                  {text("confirm")}
                </button>
              </div>
            </section>
          ) : null}
        </div>
        {jumpShown ? (
          <button type="button" className="assistant-jump-to-response" onClick={jump}>
            <ArrowDownToLine size={16} />
            {text("jumpToResponse")}
          </button>
        ) : null}
      </div>
      <footer className="assistant-footer">
        {pendingImages.length > 0 ? (
          <ul className="assistant-image-list">
            {pendingImages.map((image) => (
              <li key={image.id}>
                <img src={`data:${image.mimeType};base64,${image.dataBase64}`} alt="" />
                <span>{`${image.mimeType} · ${Math.round(image.size / 1024)} KB`}</span>
                <button
                  type="button"
                  aria-label={text("imageRemove")}
                  onClick={() => {
                    pendingImagesRef.current = pendingImagesRef.current.filter((entry) => entry.id !== image.id);
                    setPendingImages(pendingImagesRef.current);
                  }}
                >
                  <CrossMark size={14} />
                </button>
              </li>
            ))}
          </ul>
        ) : null}
        {imageError !== "" ? <p className="assistant-error">{imageError}</p> : null}
        <label className="visually-hidden" htmlFor="assistant-input">
          {text("placeholder")}
        </label>
        <textarea
          id="assistant-input"
          ref={textareaRef}
          rows={3}
          placeholder={text("placeholder")}
          value={input}
          disabled={unavailable || running}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={onKeyDown}
          onPaste={onPaste}
        />
        <p className="assistant-hint">{text("imagePaste")}</p>
        {running ? (
          <button type="button" className="assistant-stop" onClick={stop}>
            <CrossMark size={16} />
            {text("stop")}
          </button>
        ) : (
          <button type="button" className="primary-action assistant-send" disabled={!canSend} onClick={() => void send(input.trim(), pendingImagesRef.current)}>
            <Send size={16} />
            {text("send")}
          </button>
        )}
      </footer>
      {warningOpen ? (
        <DiagnosticReportWarningDialog
          title={text("diagnosticReportTitle")}
          warning={text("diagnosticReportWarning")}
          checkboxLabel={text("doNotShowAgain")}
          cancelLabel={text("cancelReport")}
          createLabel={text("createReport")}
          checked={doNotShowAgain}
          onCheckedChange={setDoNotShowAgain}
          onCancel={() => setWarningOpen(false)}
          onConfirm={() => void confirmReport()}
        />
      ) : null}
    </aside>
  );
}

/** Under an answer: the confirmed writes that were not made, so that no text of the model can pass them off as done. */
function RefusedWritesNote({ locale, refused }: { readonly locale: Locale; readonly refused: readonly string[] | undefined }) {
  if (refused === undefined || refused.length === 0) return null;
  return (
    <p className="assistant-refused-writes" role="alert" data-refused-writes>
      <CrossMark size={16} aria-hidden="true" />
      <span>{localAiText(locale, "changeNotMade", { tools: refused.join(", ") })}</span>
    </p>
  );
}
