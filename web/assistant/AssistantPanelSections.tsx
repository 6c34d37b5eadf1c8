// The sections of the assistant panel: its header, the welcome, one message
// of the conversation, the activity timeline, the confirmation of a proposed
// write, and the composer with its pasted pictures.

import { Suspense, lazy, type ClipboardEvent, type KeyboardEvent, type RefObject } from "react";
import { Bot, CheckMark, Copy, CrossMark, FileText, Image as ImageIcon, MessageSquarePlus, RefreshCw, Send } from "../dialogs/icons";
import type { Locale } from "../i18n/locales";
import { localAiText } from "../local-ai/messages";
import type { PanelText } from "./assistantPanelHooks";
import { redactProposalArguments } from "./assistantPanelModel";
import type { PendingProposal } from "./assistantPanelTypes";
import type { AssistantImage, AssistantMessage } from "./requestRun";

const AssistantMarkdown = lazy(() => import("./AssistantMarkdown").then((module) => ({ default: module.AssistantMarkdown })));

export function AssistantHeader({ text, reportSaving, onReport, onNewConversation }: { text: PanelText; reportSaving: boolean; onReport: () => void; onNewConversation: () => void }) {
  return (
    <header className="assistant-header">
      <Bot size={22} />
      <div className="assistant-heading">
        <strong>{text("title")}</strong>
        <small>{text("local")}</small>
      </div>
      <button type="button" className="assistant-report" disabled={reportSaving} onClick={onReport} title={text("diagnosticReport")}>
        <FileText size={18} />
        <span>{text("diagnosticReport")}</span>
      </button>
      <button type="button" className="assistant-new" onClick={onNewConversation} title={text("newConversation")}>
        <MessageSquarePlus size={18} />
        <span>{text("newConversation")}</span>
      </button>
    </header>
  );
}

export function AssistantWelcome(props: { text: PanelText; modelName: string | undefined; examples: readonly string[]; running: boolean; onExample: (example: string) => void }) {
  const { text, modelName, examples, running } = props;
  return (
    <div className="assistant-welcome">
      <p>{text("local")}</p>
      {modelName ? <p className="assistant-model-name">{modelName}</p> : null}
      <p>{text("warning")}</p>
      <div className="assistant-examples">
        {examples.map((example) => (
          <button key={example} type="button" disabled={running} onClick={() => props.onExample(example)}>
            {example}
          </button>
        ))}
      </div>
    </div>
  );
}

export function ConversationMessage(props: { locale: Locale; text: PanelText; message: AssistantMessage; copied: boolean; onCopy: () => void }) {
  const { locale, text, message } = props;
  return (
    <article className={`assistant-message ${message.role}`}>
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
          className={`assistant-message-copy${props.copied ? " is-copied" : ""}`}
          onClick={props.onCopy}
        >
          {props.copied ? <CheckMark size={16} /> : <Copy size={16} />}
          {props.copied ? text("copied") : message.role === "user" ? text("copyQuestion") : text("copy")}
        </button>
      ) : null}
    </article>
  );
}

/** The steps of the request in flight, the last one active with its elapsed seconds unless a proposal waits. */
export function ActivityTimeline({ text, timeline, waiting, elapsed }: { text: PanelText; timeline: readonly string[]; waiting: boolean; elapsed: number }) {
  return (
    <ol className="assistant-activity-timeline" aria-label={text("activityTimeline")}>
      {timeline.map((entry, index) =>
        index < timeline.length - 1 ? (
          <li key={index} className="completed">
            <CheckMark size={14} />
            {entry}
          </li>
        ) : (
          <li key={index} className="active">
            <RefreshCw size={14} className={!waiting ? "local-ai-spinning" : undefined} />
            {!waiting ? `${entry} · ${text("elapsedSeconds", { seconds: elapsed })}` : entry}
          </li>
        ),
      )}
    </ol>
  );
}

/** The proposed write, confirmed or declined by the user; Escape declines. */
export function WriteConfirmation({ text, proposal, sectionRef, onDecide }: { text: PanelText; proposal: PendingProposal; sectionRef: RefObject<HTMLElement | null>; onDecide: (accepted: boolean) => void }) {
  return (
    <section
      ref={sectionRef}
      className="assistant-confirmation"
      aria-labelledby="assistant-confirmation-title"
      onKeyDown={(event) => {
        if (event.key === "Escape") {
          event.preventDefault();
          event.stopPropagation();
          onDecide(false);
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
        <button type="button" onClick={() => onDecide(false)}>
          {text("decline")}
        </button>
        <button type="button" className="primary-action" onClick={() => onDecide(true)}>
          {text("confirm")}
        </button>
      </div>
    </section>
  );
}

export function AssistantComposer(props: {
  text: PanelText;
  input: string;
  pendingImages: readonly AssistantImage[];
  imageError: string;
  textareaRef: RefObject<HTMLTextAreaElement | null>;
  unavailable: boolean;
  running: boolean;
  canSend: boolean;
  onInput: (value: string) => void;
  onKeyDown: (event: KeyboardEvent<HTMLTextAreaElement>) => void;
  onPaste: (event: ClipboardEvent<HTMLTextAreaElement>) => void;
  onRemoveImage: (id: string | undefined) => void;
  onStop: () => void;
  onSend: () => void;
}) {
  const { text, input, pendingImages, imageError, textareaRef, unavailable, running, canSend } = props;
  return (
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
                onClick={() => props.onRemoveImage(image.id)}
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
        onChange={(event) => props.onInput(event.target.value)}
        onKeyDown={props.onKeyDown}
        onPaste={props.onPaste}
      />
      <p className="assistant-hint">{text("imagePaste")}</p>
      {running ? (
        <button type="button" className="assistant-stop" onClick={props.onStop}>
          <CrossMark size={16} />
          {text("stop")}
        </button>
      ) : (
        <button type="button" className="primary-action assistant-send" disabled={!canSend} onClick={props.onSend}>
          <Send size={16} />
          {text("send")}
        </button>
      )}
    </footer>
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
