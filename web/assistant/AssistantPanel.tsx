// The chat column of the local assistant: sends each question (with up to
// three pasted pictures) to the agent, starts the engine before each request,
// shows the progress, asks to confirm each proposed write, types the answer
// out, and saves a conversation report. Nothing of the conversation is stored.
// The conversation and its request live in `useAssistantConversation`.

import { useCallback, useEffect, useMemo, type KeyboardEvent } from "react";
import { ArrowDownToLine } from "../dialogs/icons";
import {
  cancelLocalAiGeneration,
  getLocalAiStatus,
  listInstalledLocalModels,
  saveLocalAiDiagnosticReport,
  startLocalAiEngine,
  stopLocalAiEngine,
} from "../local-ai/client";
import { localAiText, type LocalAiTextKey } from "../local-ai/messages";
import {
  useAssistantStatus,
  useDiagnosticReport,
  useFocusHandoff,
  useGenerationAnnouncement,
  useLatest,
  useMessageCopy,
  usePendingImages,
  useScrollFollow,
  useScrollToLatest,
} from "./assistantPanelHooks";
import { readPastedImage, type AssistantActivity } from "./assistantPanelModel";
import { ActivityTimeline, AssistantComposer, AssistantHeader, AssistantWelcome, ConversationMessage, WriteConfirmation } from "./AssistantPanelSections";
import type { AssistantPanelProps, AssistantPanelServices } from "./assistantPanelTypes";
import { DiagnosticReportWarningDialog } from "./DiagnosticReportWarningDialog";
import { LocalAiAgent } from "./localAiAgent";
import { useAssistantConversation } from "./useAssistantConversation";
import "./assistant.css";

export type { AssistantAgent, AssistantAgentOptions, AssistantPanelProps, AssistantPanelServices } from "./assistantPanelTypes";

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

export function AssistantPanel(props: AssistantPanelProps) {
  const { locale, settings, documentSessionId, visible, embedded = true } = props;
  const text = (key: LocalAiTextKey, values?: Readonly<Record<string, string | number>>) => localAiText(locale, key, values);
  const propsRef = useLatest(props);
  const servicesRef = useLatest(props.services ?? defaultAssistantPanelServices);
  const visibleRef = useLatest(visible);
  const selectedKey = settings.selectedModelKey ?? "";
  const report = useCallback((activity: AssistantActivity) => propsRef.current.onActivityChange(activity), []); // eslint-disable-line react-hooks/exhaustive-deps

  const { statusRef, setStatus, modelName } = useAssistantStatus(servicesRef, locale, settings.enabled, selectedKey);
  const scroll = useScrollFollow();
  const images = usePendingImages(servicesRef, text);
  const chat = useAssistantConversation({ locale, text, servicesRef, propsRef, visibleRef, selectedKey, documentSessionId, report, setStatus, scroll, images });
  const { conversation, proposal, running, stateText, timeline, unavailable } = chat;
  useGenerationAnnouncement(running);
  // Activity: becoming visible with nothing in flight clears an unread mark.
  useVisibleIdle(visible, chat.busyRef, report);
  useScrollToLatest(scroll, visible, conversation, proposal, stateText);
  const { textareaRef, confirmationRef } = useFocusHandoff(running, proposal, visibleRef);
  const { copiedId, copy } = useMessageCopy(servicesRef);
  const reportFlow = useDiagnosticReport({ servicesRef, propsRef, statusRef, conversationRef: chat.conversationRef, proposalRef: chat.proposalRef, history: chat.history, stateText, text });

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== "Enter" || event.shiftKey) return;
    if (event.nativeEvent.isComposing || event.keyCode === 229) return;
    event.preventDefault();
    void chat.send(chat.draft.trim(), images.pendingImagesRef.current);
  };

  const examples = useMemo(() => (["example1", "example2", "example3", "example4"] as const).map((key) => localAiText(locale, key)), [locale]);
  const canSend = !unavailable && (chat.draft.trim() !== "" || images.pendingImages.length > 0);
  const { reportStatus } = reportFlow;

  return (
    <aside
      className={`assistant-panel${embedded ? " is-docked" : ""}${visible ? "" : " is-hidden"}`}
      aria-label={text("title")}
      aria-hidden={visible ? undefined : true}
    >
      <AssistantHeader text={text} reportSaving={reportStatus === "saving"} onReport={reportFlow.onReport} onNewConversation={() => chat.clearConversation("")} />
      <div className="assistant-conversation">
        <div ref={scroll.messagesRef} className="assistant-messages" aria-live="polite" onScroll={scroll.onScroll}>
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
            <AssistantWelcome text={text} modelName={modelName} examples={examples} running={running} onExample={(example) => void chat.send(example, [])} />
          ) : (
            conversation.map((message) => (
              <ConversationMessage key={message.id} locale={locale} text={text} message={message} copied={copiedId === message.id} onCopy={() => copy(message)} />
            ))
          )}
          {running && timeline.length > 0 ? (
            <ActivityTimeline text={text} timeline={timeline} waiting={proposal !== undefined} elapsed={chat.elapsed} />
          ) : stateText !== "" ? (
            <p className="assistant-state" role="status">
              {stateText}
            </p>
          ) : null}
          {proposal !== undefined ? <WriteConfirmation text={text} proposal={proposal} sectionRef={confirmationRef} onDecide={chat.decide} /> : null}
        </div>
        {scroll.jumpShown ? (
          <button type="button" className="assistant-jump-to-response" onClick={scroll.jump}>
            <ArrowDownToLine size={16} />
            {text("jumpToResponse")}
          </button>
        ) : null}
      </div>
      <AssistantComposer
        text={text}
        input={chat.draft}
        pendingImages={images.pendingImages}
        imageError={images.imageError}
        textareaRef={textareaRef}
        unavailable={unavailable}
        running={running}
        canSend={canSend}
        onInput={chat.setDraft}
        onKeyDown={onKeyDown}
        onPaste={images.onPaste}
        onRemoveImage={images.remove}
        onStop={chat.stop}
        onSend={() => void chat.send(chat.draft.trim(), images.pendingImagesRef.current)}
      />
      {reportFlow.warningOpen ? (
        <DiagnosticReportWarningDialog
          title={text("diagnosticReportTitle")}
          warning={text("diagnosticReportWarning")}
          checkboxLabel={text("doNotShowAgain")}
          cancelLabel={text("cancelReport")}
          createLabel={text("createReport")}
          checked={reportFlow.doNotShowAgain}
          onCheckedChange={reportFlow.setDoNotShowAgain}
          onCancel={reportFlow.closeWarning}
          onConfirm={() => void reportFlow.confirmReport()}
        />
      ) : null}
    </aside>
  );
}

function useVisibleIdle(visible: boolean, busyRef: { readonly current: boolean }, report: (activity: AssistantActivity) => void) {
  useEffect(() => {
    if (visible && !busyRef.current) report("idle");
  }, [visible, report]); // eslint-disable-line react-hooks/exhaustive-deps
}
