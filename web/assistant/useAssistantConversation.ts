// The conversation of the assistant panel: the messages, the request in
// flight with its progress, the proposed write waiting for the user, and the
// resets (New conversation, another model, another document).
//
// Each send gets a number; only the current one may change the panel, so a
// request aborted by New conversation or a reset that is still winding down
// (the engine start takes no abort signal) never writes over the next one.

import { useCallback, useEffect, useRef, useState, type Dispatch, type MutableRefObject, type SetStateAction } from "react";
import { backendConfigForModel, gpuLayersForModel, modelSettingsFor } from "../app/settings";
import type { Locale } from "../i18n/locales";
import type { AiStatus } from "../local-ai/client";
import { localAiText } from "../local-ai/messages";
import type { AgentState } from "./agentTypes";
import { assistantErrorText } from "./assistantErrors";
import { useLatest, type PanelText, type PendingImages, type ScrollFollow } from "./assistantPanelHooks";
import { appendActivity, elapsedTickMs, isCancellation, progressText, typeOutIntervalMs, typeOutLengths, type AssistantActivity, type ProposalRecord } from "./assistantPanelModel";
import type { AssistantAgent, AssistantPanelProps, AssistantPanelServices, PendingProposal } from "./assistantPanelTypes";
import type { AssistantImage, AssistantMessage } from "./requestRun";

const abortError = () => Object.assign(new Error("AI_GENERATION_CANCELLED"), { name: "AbortError" });
const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Types the answer out in growing pieces; an answer to a request already
 * stopped (`live` false) is not shown at all, not even as an empty message.
 */
async function typeOut(answer: AssistantMessage, live: () => boolean, setConversation: Dispatch<SetStateAction<AssistantMessage[]>>): Promise<void> {
  const full = answer.content;
  if (!live()) throw abortError();
  setConversation((before) => [...before, { ...answer, content: "" }]);
  for (const length of typeOutLengths(full.length)) {
    if (!live()) throw abortError();
    setConversation((before) => before.map((message) => (message.id === answer.id ? { ...message, content: full.slice(0, length) } : message)));
    await wait(typeOutIntervalMs);
  }
  if (!live()) throw abortError();
  setConversation((before) => before.map((message) => (message.id === answer.id ? { ...message, content: full } : message)));
}

/** The proposed write waiting for the user, and the history of the answered ones for the report. */
function useWriteProposals() {
  const [proposal, setProposal] = useState<PendingProposal | undefined>(undefined);
  const proposalRef = useLatest(proposal);
  const [history, setHistory] = useState<ProposalRecord[]>([]);
  /** Ends the waiting proposal with `accepted` and records it in the history. */
  const answerPending = useCallback((accepted: boolean) => {
    const pending = proposalRef.current;
    if (pending === undefined) return;
    proposalRef.current = undefined;
    setProposal(undefined);
    setHistory((before) => [...before, { status: accepted ? "accepted" : "declined", summary: pending.request.summary, target: pending.request.target }]);
    pending.resolve(accepted);
  }, []); // eslint-disable-line react-hooks/exhaustive-deps
  const declinePending = useCallback(() => answerPending(false), [answerPending]);
  return { proposal, proposalRef, setProposal, history, setHistory, answerPending, declinePending };
}

/** The seconds a request has run, counted while it runs and no proposal waits. */
function useElapsedSeconds(running: boolean, proposal: PendingProposal | undefined) {
  const [elapsed, setElapsed] = useState(0);
  const timerRef = useRef<{ accumulated: number; activeSince: number | undefined }>({ accumulated: 0, activeSince: undefined });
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
  const reset = () => {
    timerRef.current = { accumulated: 0, activeSince: undefined };
    setElapsed(0);
  };
  return { elapsed, reset };
}

export interface ConversationInput {
  readonly locale: Locale;
  readonly text: PanelText;
  readonly servicesRef: MutableRefObject<AssistantPanelServices>;
  readonly propsRef: MutableRefObject<AssistantPanelProps>;
  readonly visibleRef: MutableRefObject<boolean>;
  readonly selectedKey: string;
  readonly documentSessionId: string;
  readonly report: (activity: AssistantActivity) => void;
  readonly setStatus: (status: AiStatus) => void;
  readonly scroll: ScrollFollow;
  readonly images: PendingImages;
}

export function useAssistantConversation(input: ConversationInput) {
  const { locale, text, servicesRef, propsRef, visibleRef, selectedKey, report, setStatus, scroll, images } = input;
  const unavailable = selectedKey === "";
  const [conversation, setConversation] = useState<AssistantMessage[]>([]);
  const conversationRef = useLatest(conversation);
  const [draft, setDraft] = useState("");
  const [stateText, setStateText] = useState("");
  const [timeline, setTimeline] = useState<string[]>([]);
  const [running, setRunning] = useState(false);
  const busyRef = useRef(false);
  const controllerRef = useRef<AbortController | undefined>(undefined);
  /** The number of the current send; a request whose number differs changes nothing. */
  const sendNumber = useRef(0);
  const { proposal, proposalRef, setProposal, history, setHistory, answerPending, declinePending } = useWriteProposals();
  const timer = useElapsedSeconds(running, proposal);

  const clearConversation = useCallback(
    (state: string) => {
      sendNumber.current += 1;
      controllerRef.current?.abort();
      controllerRef.current = undefined;
      declinePending();
      busyRef.current = false;
      setRunning(false);
      scroll.followBottom.current = true;
      scroll.setJumpShown(false);
      setConversation([]);
      images.clear();
      setHistory([]);
      setDraft("");
      setStateText(state);
      setTimeline([]);
      timer.reset();
      report("idle");
    },
    [declinePending, report], // eslint-disable-line react-hooks/exhaustive-deps
  );

  useConversationResets(input, clearConversation, () => {
    sendNumber.current += 1;
    controllerRef.current?.abort();
    const pending = proposalRef.current;
    proposalRef.current = undefined;
    pending?.resolve(false);
  });

  const showProgress = (number: number, state: AgentState | "loading") => {
    if (sendNumber.current !== number) return;
    const shown = progressText(locale, state);
    if (shown === undefined) return;
    setStateText(shown);
    setTimeline((before) => appendActivity(before, shown));
  };

  /** Starts the engine for the request and creates its agent, whose proposed writes wait for the user. */
  const startAgent = async (number: number, controller: AbortController): Promise<AssistantAgent> => {
    const current = () => sendNumber.current === number;
    const service = servicesRef.current;
    const current_ = propsRef.current;
    const model = modelSettingsFor(current_.settings, selectedKey);
    // The engine starts at once; the status read beside it only tells whether the model still loads.
    let startDone = false;
    const starting = service
      .startEngine(current_.settings.idleUnloadMinutes, selectedKey, model.gpuLayersMode, gpuLayersForModel(current_.settings, selectedKey), backendConfigForModel(model))
      .finally(() => {
        startDone = true;
      });
    void service.getStatus().then(
      (before) => {
        if (startDone || !current()) return;
        setStatus(before);
        if (!before.engineRunning || before.phase !== "ready") showProgress(number, "loading");
      },
      () => undefined,
    );
    const started = await starting;
    if (controller.signal.aborted || !current()) throw abortError();
    setStatus(started);
    return service.createAgent({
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
  };

  const send = async (question: string, attached: AssistantImage[]) => {
    if ((question === "" && attached.length === 0) || busyRef.current || unavailable) return;
    const number = ++sendNumber.current;
    const current = () => sendNumber.current === number;
    busyRef.current = true;
    report("running");
    const message: AssistantMessage = { id: crypto.randomUUID(), role: "user", content: question, images: attached };
    const messages = [...conversationRef.current, message];
    setConversation(messages);
    scroll.followBottom.current = true;
    scroll.smoothNext.current = true;
    scroll.setJumpShown(false);
    timer.reset();
    setDraft("");
    images.clear();
    setStateText("");
    setTimeline([]);
    setRunning(true);
    const controller = new AbortController();
    controllerRef.current = controller;
    try {
      const agent = await startAgent(number, controller);
      const answer = await agent.send(messages, controller.signal);
      if (!current()) return;
      await typeOut(answer, () => !controller.signal.aborted && current(), setConversation);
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

  const stop = () => {
    controllerRef.current?.abort();
    declinePending();
    void servicesRef.current.cancelGeneration().catch(() => undefined);
  };

  return {
    conversation,
    conversationRef,
    draft,
    setDraft,
    stateText,
    timeline,
    proposal,
    proposalRef,
    history,
    running,
    busyRef,
    elapsed: timer.elapsed,
    unavailable,
    send,
    decide: answerPending,
    stop,
    clearConversation,
  };
}

/**
 * The resets: another model clears the conversation; another document session
 * clears it with a notice and stops the engine; a panel that goes away ends
 * its request (`onUnmount`).
 */
function useConversationResets(input: ConversationInput, clearConversation: (state: string) => void, onUnmount: () => void) {
  const { selectedKey, documentSessionId, text, servicesRef } = input;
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
  const unmount = useLatest(onUnmount);
  useEffect(() => () => unmount.current(), []); // eslint-disable-line react-hooks/exhaustive-deps
}
