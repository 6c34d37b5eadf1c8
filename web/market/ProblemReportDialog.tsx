// The problem-report dialog: title, category, severity, a formatted
// description sent as Markdown, attachments (chosen, dropped, pasted), the
// technical information and the e-mail for a notification. Sends through
// `submitProblemReport` and shows the reference the service gives.

import { useCallback, useEffect, useRef, useState, type ClipboardEvent, type DragEvent, type ReactNode, type RefObject } from "react";
import { DialogFrame } from "../dialogs/DialogFrame";
import { DialogPortal } from "../dialogs/DialogPortal";
import { useDialogKeyboardShortcuts } from "../dialogs/dialogKeyboard";
import {
  Bug,
  CheckMark,
  Copy,
  CrossMark,
  FileText,
  Image as ImageIcon,
  Paperclip,
  Redo2,
  Send,
  Trash2,
  Undo2,
} from "../dialogs/icons";
import { InputModalityHint } from "../dialogs/InputModalityHint";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import {
  buildTechnicalInfo,
  editorContentToMarkdown,
  emailConditionHolds,
  escapeHtml,
  fileBatchError,
  fileChooserAccept,
  fileExtension,
  formatAttachmentSize,
  imageChooserAccept,
  pastedImageName,
  problemCategories,
  problemReportFailure,
  problemReportLimits,
  problemSeverities,
  submitProblemReport,
  type ProblemReport,
  type ProblemReportPreferences,
} from "./problemReport";
import "./problemReport.css";

export interface ProblemReportDialogProps {
  readonly locale: Locale;
  readonly appVersion: string;
  readonly preferences?: ProblemReportPreferences;
  readonly onSavePreferences: (preferences: ProblemReportPreferences) => Promise<void>;
  readonly onClose: () => void;
  /** The sending step; tests replace it. */
  readonly submit?: (report: ProblemReport) => Promise<{ reference: string }>;
}

interface Attachment {
  readonly id: string;
  readonly file: File;
  readonly previewUrl?: string;
}

type ToolbarAction = { readonly key: string; readonly icon?: ReactNode; readonly run: () => void };

type Translate = (key: string) => string;

/**
 * The attachments: chosen, dropped or pasted files within the batch limits,
 * with a preview URL for pictures (revoked when removed or when the dialog
 * closes); pasted and chosen pictures are also placed in the description.
 */
function useReportAttachments(t: Translate, setError: (error: string) => void, editorRef: RefObject<HTMLDivElement | null>, bumpRevision: () => void) {
  const [attachments, setAttachments] = useState<readonly Attachment[]>([]);
  const attachmentsRef = useRef(attachments);
  attachmentsRef.current = attachments;
  useEffect(
    () => () => {
      for (const a of attachmentsRef.current) if (a.previewUrl) URL.revokeObjectURL(a.previewUrl);
    },
    [],
  );
  const totalBytes = attachments.reduce((sum, a) => sum + a.file.size, 0);

  const insertImages = (batch: readonly Attachment[]) => {
    const editor = editorRef.current;
    if (!editor) return;
    editor.focus();
    const html = batch
      .filter((a) => a.previewUrl)
      .map((a) => `<img src="${escapeHtml(a.previewUrl ?? "")}" alt="${escapeHtml(a.file.name)}" data-attachment-id="${escapeHtml(a.id)}">`)
      .join("");
    if (html === "") return;
    const inserted = typeof document.execCommand === "function" && document.execCommand("insertHTML", false, html);
    if (!inserted) editor.insertAdjacentHTML("beforeend", html);
    bumpRevision();
  };
  const addFiles = (files: readonly File[], insert: boolean) => {
    if (files.length === 0) return;
    const fault = fileBatchError(totalBytes, files);
    if (fault) {
      setError(t(fault));
      return;
    }
    const batch = files.map((file) => ({
      id: crypto.randomUUID(),
      file,
      ...(file.type.startsWith("image/") ? { previewUrl: URL.createObjectURL(file) } : {}),
    }));
    setError("");
    setAttachments((current) => [...current, ...batch]);
    if (insert) insertImages(batch);
  };
  const removeAttachment = (id: string) => {
    const attachment = attachments.find((a) => a.id === id);
    if (attachment?.previewUrl) URL.revokeObjectURL(attachment.previewUrl);
    setAttachments((current) => current.filter((a) => a.id !== id));
    editorRef.current?.querySelectorAll("img[data-attachment-id]").forEach((img) => {
      if (img.getAttribute("data-attachment-id") === id) img.remove();
    });
    bumpRevision();
  };
  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    const items = [...event.clipboardData.items].filter((item) => item.type.startsWith("image/"));
    if (items.length === 0) return;
    event.preventDefault();
    const now = Date.now();
    const files = items
      .map((item, index) => {
        const blob = item.getAsFile();
        return blob ? new File([blob], pastedImageName(now, index + 1, item.type), { type: blob.type || item.type }) : undefined;
      })
      .filter((f): f is File => f !== undefined);
    addFiles(files, true);
  };
  const onDrop = (event: DragEvent<HTMLElement>) => {
    event.preventDefault();
    addFiles([...event.dataTransfer.files], false);
  };
  const onDragOver = (event: DragEvent<HTMLElement>) => event.preventDefault();
  return { attachments, totalBytes, addFiles, removeAttachment, onPaste, onDrop, onDragOver };
}

type ReportAttachments = ReturnType<typeof useReportAttachments>;

/** The contact choices, from the stored preferences; preferences that arrive after the dialog opened fill them once. */
function useContactPreferences(preferences: ProblemReportPreferences | undefined) {
  const [email, setEmail] = useState(preferences?.contactEmail?.trim() ?? "");
  const [notify, setNotify] = useState(preferences?.notifyWhenResolved ?? false);
  const [includeInfo, setIncludeInfo] = useState(preferences?.includeTechnicalInfo ?? true);
  const preferencesApplied = useRef(preferences !== undefined);
  useEffect(() => {
    if (preferencesApplied.current || preferences === undefined) return;
    preferencesApplied.current = true;
    setEmail(preferences.contactEmail?.trim() ?? "");
    setNotify(preferences.notifyWhenResolved);
    setIncludeInfo(preferences.includeTechnicalInfo);
  }, [preferences]);
  return { email, setEmail, notify, setNotify, includeInfo, setIncludeInfo };
}

type ContactPreferences = ReturnType<typeof useContactPreferences>;

/** The description editor's formatting commands. */
function editorToolbar(t: Translate, runEdit: (command: string, value?: string) => void, chooseImage: () => void): readonly ToolbarAction[] {
  return [
    { key: "problemReport.bold", icon: <b>B</b>, run: () => runEdit("bold") },
    { key: "problemReport.italic", icon: <i>I</i>, run: () => runEdit("italic") },
    { key: "problemReport.underline", icon: <u>U</u>, run: () => runEdit("underline") },
    { key: "problemReport.strike", icon: <s>S</s>, run: () => runEdit("strikeThrough") },
    { key: "problemReport.bulletList", icon: <span aria-hidden="true">•≡</span>, run: () => runEdit("insertUnorderedList") },
    { key: "problemReport.numberedList", icon: <span aria-hidden="true">1≡</span>, run: () => runEdit("insertOrderedList") },
    { key: "problemReport.quote", icon: <span aria-hidden="true">❝</span>, run: () => runEdit("formatBlock", "blockquote") },
    { key: "problemReport.code", icon: <span aria-hidden="true">{"</>"}</span>, run: () => runEdit("formatBlock", "pre") },
    {
      key: "problemReport.link",
      icon: (
        <svg width="16" height="16" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="2" aria-hidden="true">
          <path d="M10 13a5 5 0 0 0 7.07 0l3-3a5 5 0 0 0-7.07-7.07l-1.5 1.5" />
          <path d="M14 11a5 5 0 0 0-7.07 0l-3 3a5 5 0 0 0 7.07 7.07l1.5-1.5" />
        </svg>
      ),
      run: () => {
        const answer = window.prompt(t("problemReport.linkPrompt"))?.trim();
        if (answer) runEdit("createLink", answer);
      },
    },
    { key: "problemReport.image", icon: <ImageIcon size={16} />, run: chooseImage },
    {
      key: "problemReport.table",
      icon: <span aria-hidden="true">▦</span>,
      run: () => runEdit("insertHTML", "<table><tbody><tr><td><br></td><td><br></td></tr><tr><td><br></td><td><br></td></tr></tbody></table>"),
    },
    { key: "problemReport.undo", icon: <Undo2 size={16} />, run: () => runEdit("undo") },
    { key: "problemReport.redo", icon: <Redo2 size={16} />, run: () => runEdit("redo") },
  ];
}

interface ReportForm {
  readonly title: string;
  readonly category: string;
  readonly severity: string;
  readonly contact: ContactPreferences;
  readonly attachments: readonly Attachment[];
}

/**
 * Sends the report after the checks the service would refuse (the e-mail, the
 * description's and the technical information's lengths), then stores the
 * contact preferences; answers the reference, or sets the error text.
 */
function useReportSending(props: ProblemReportDialogProps, t: Translate, setError: (error: string) => void) {
  const { locale, appVersion, onSavePreferences, submit = submitProblemReport } = props;
  const [sending, setSending] = useState(false);
  const [reference, setReference] = useState("");
  const send = async (form: ReportForm, description: string) => {
    const { email, notify, includeInfo } = form.contact;
    const emailOk = emailConditionHolds(notify, email);
    const info = includeInfo ? buildTechnicalInfo(appVersion, locale) : undefined;
    if (!(form.title.trim() !== "" && description !== "" && emailOk) || sending) {
      if (!emailOk) setError(t(email.trim() !== "" ? "problemReport.errorEmailInvalid" : "problemReport.errorEmailRequired"));
      return;
    }
    if (description.length > problemReportLimits.descriptionLength) {
      setError(t("problemReport.errorDescriptionTooLong"));
      return;
    }
    if (info && JSON.stringify(info).length > problemReportLimits.technicalInfoLength) {
      setError(t("problemReport.errorMetadataTooLong"));
      return;
    }
    const basics = buildTechnicalInfo(appVersion, locale);
    setSending(true);
    setError("");
    try {
      const answer = await submit({
        title: form.title.trim(),
        messageMarkdown: description,
        category: form.category,
        severity: form.severity,
        appVersion: basics.appVersion,
        os: basics.os,
        language: basics.language,
        ...(notify ? { contactEmail: email.trim() } : {}),
        notifyWhenResolved: notify,
        ...(info ? { metadata: { ...info } } : {}),
        attachments: form.attachments.map((a) => a.file),
      });
      const trimmedEmail = email.trim();
      try {
        await onSavePreferences({
          includeTechnicalInfo: includeInfo,
          notifyWhenResolved: notify,
          ...(trimmedEmail !== "" ? { contactEmail: trimmedEmail } : {}),
        });
      } catch (saveError) {
        // The service has the report: its reference is shown all the same.
        console.error("problem-report preferences were not saved", saveError);
      }
      setReference(answer.reference);
    } catch (failure) {
      const { key, detail } = problemReportFailure(failure);
      setError(detail ? `${t(key)} ${detail}` : t(key));
    } finally {
      setSending(false);
    }
  };
  return { sending, reference, send };
}

export function ProblemReportDialog(props: ProblemReportDialogProps) {
  const { locale, onClose } = props;
  const t = (key: string) => uiText(locale, key);
  const [title, setTitle] = useState("");
  const [category, setCategory] = useState("Bug");
  const [severity, setSeverity] = useState("Annoying");
  const contact = useContactPreferences(props.preferences);
  const [error, setError] = useState("");
  const [, setRevision] = useState(0);
  const bumpRevision = () => setRevision((r) => r + 1);
  const editorRef = useRef<HTMLDivElement>(null);
  const files = useReportAttachments(t, setError, editorRef, bumpRevision);
  const { sending, reference, send } = useReportSending(props, t, setError);

  const markdown = editorRef.current ? editorContentToMarkdown(editorRef.current) : "";
  const canSend = title.trim() !== "" && markdown !== "" && emailConditionHolds(contact.notify, contact.email) && !sending;
  const sendNow = () => void send({ title, category, severity, contact, attachments: files.attachments }, editorRef.current ? editorContentToMarkdown(editorRef.current) : "");

  const close = useCallback(() => {
    if (!sending) onClose();
  }, [sending, onClose]);

  useDialogKeyboardShortcuts({
    onCancel: close,
    onConfirm: reference ? onClose : sendNow,
    confirmDisabled: reference ? false : !canSend,
    cancelDisabled: sending,
  });

  if (reference) return <ReportSentView locale={locale} reference={reference} onClose={onClose} />;

  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="problem-report-title"
        title={t("problemReport.title")}
        titleIcon={<Bug size={22} />}
        className="problem-report-dialog"
        onClose={close}
        closeDisabled={sending}
        describedBy="problem-report-subtitle"
        footer={
          <>
            <button type="button" onClick={close} disabled={sending}>
              <CrossMark size={18} />
              {t("common.cancel")}
            </button>
            <button type="button" className="primary-action" disabled={!canSend} onClick={sendNow}>
              <Send size={18} />
              {t(sending ? "problemReport.sending" : "problemReport.send")}
            </button>
          </>
        }
      >
        <p id="problem-report-subtitle" className="problem-report-subtitle">
          {t("problemReport.subtitle")}
        </p>
        <label className="problem-report-field">
          <span>
            {t("problemReport.fieldTitle")} *
          </span>
          <input
            type="text"
            value={title}
            maxLength={problemReportLimits.titleLength}
            placeholder={t("problemReport.titlePlaceholder")}
            autoFocus
            onChange={(e) => setTitle(e.target.value)}
          />
        </label>
        <div className="problem-report-row">
          <ChoiceField label={t("problemReport.category")} value={category} choices={problemCategories} t={t} onChange={setCategory} />
          <ChoiceField label={t("problemReport.severity")} value={severity} choices={problemSeverities} t={t} onChange={setSeverity} />
        </div>
        <DescriptionEditor t={t} locale={locale} editorRef={editorRef} markdown={markdown} sending={sending} files={files} bumpRevision={bumpRevision} />
        <AttachmentsField t={t} locale={locale} files={files} />
        <ContactFields t={t} contact={contact} />
        {error ? (
          <p className="problem-report-error" role="alert">
            {error}
          </p>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}

function ReportSentView({ locale, reference, onClose }: { readonly locale: Locale; readonly reference: string; readonly onClose: () => void }) {
  const t = (key: string) => uiText(locale, key);
  const [copied, setCopied] = useState(false);
  const copyReference = async () => {
    try {
      await navigator.clipboard.writeText(reference);
      setCopied(true);
    } catch {
      setCopied(false);
    }
  };
  return (
    <DialogPortal layer="top">
      <DialogFrame
        locale={locale}
        titleId="problem-report-title"
        title={t("problemReport.successTitle")}
        titleIcon={<CheckMark size={22} />}
        className="problem-report-dialog compact-dialog"
        onClose={onClose}
        footer={
          <button type="button" className="primary-action" onClick={onClose}>
            {t("common.close")}
          </button>
        }
      >
        <p>{t("problemReport.successMessage")}</p>
        <p className="problem-report-reference">
          <strong>{reference}</strong>
          <button type="button" onClick={() => void copyReference()}>
            <Copy size={16} />
            {t(copied ? "problemReport.copied" : "problemReport.copyReference")}
          </button>
        </p>
      </DialogFrame>
    </DialogPortal>
  );
}

function ChoiceField({ label, value, choices, t, onChange }: {
  readonly label: string;
  readonly value: string;
  readonly choices: readonly (readonly [string, string])[];
  readonly t: Translate;
  readonly onChange: (value: string) => void;
}) {
  return (
    <label className="problem-report-field">
      <span>{label}</span>
      <select value={value} onChange={(e) => onChange(e.target.value)}>
        {choices.map(([choice, key]) => (
          <option key={choice} value={choice}>
            {t(key)}
          </option>
        ))}
      </select>
    </label>
  );
}

/** The description: the formatting toolbar and the editable area whose content is sent as Markdown. */
function DescriptionEditor({ t, locale, editorRef, markdown, sending, files, bumpRevision }: {
  readonly t: Translate;
  readonly locale: Locale;
  readonly editorRef: RefObject<HTMLDivElement | null>;
  readonly markdown: string;
  readonly sending: boolean;
  readonly files: ReportAttachments;
  readonly bumpRevision: () => void;
}) {
  const imageInputRef = useRef<HTMLInputElement>(null);
  const runEdit = (command: string, value?: string) => {
    editorRef.current?.focus();
    document.execCommand(command, false, value);
    bumpRevision();
  };
  const toolbar = editorToolbar(t, runEdit, () => imageInputRef.current?.click());
  return (
    <div className="problem-report-field">
      <span id="problem-report-description-label">{t("problemReport.description")} *</span>
      <div className="problem-report-toolbar" role="toolbar" aria-label={t("problemReport.toolbar")}>
        <select
          aria-label={t("problemReport.paragraph")}
          defaultValue="p"
          onChange={(e) => {
            runEdit("formatBlock", e.target.value);
            e.target.value = "p";
          }}
        >
          <option value="p">{t("problemReport.paragraph")}</option>
          <option value="h2">H2</option>
          <option value="h3">H3</option>
        </select>
        {toolbar.map((action) => (
          <button key={action.key} type="button" aria-label={t(action.key)} title={t(action.key)} onMouseDown={(e) => e.preventDefault()} onClick={action.run}>
            {action.icon}
          </button>
        ))}
      </div>
      <div
        ref={editorRef}
        className="problem-report-editor"
        contentEditable={!sending}
        suppressContentEditableWarning
        role="textbox"
        aria-multiline="true"
        aria-labelledby="problem-report-description-label"
        data-placeholder={t("problemReport.descriptionPlaceholder")}
        data-empty={markdown === "" && !editorRef.current?.querySelector("img") ? "true" : "false"}
        onInput={bumpRevision}
        onPaste={files.onPaste}
        onDrop={files.onDrop}
        onDragOver={files.onDragOver}
      />
      <span className="problem-report-total">{formatAttachmentSize(files.totalBytes, locale)} / 20 Mo</span>
      <FileChooser testId="problem-report-image" inputRef={imageInputRef} accept={imageChooserAccept} multiple={false} onChosen={(list) => files.addFiles(list, true)} />
    </div>
  );
}

/** A hidden file input; the same file can be chosen again. */
function FileChooser({ testId, inputRef, accept, multiple, onChosen }: {
  readonly testId: string;
  readonly inputRef: RefObject<HTMLInputElement | null>;
  readonly accept: string;
  readonly multiple: boolean;
  readonly onChosen: (files: readonly File[]) => void;
}) {
  return (
    <input
      ref={inputRef}
      type="file"
      multiple={multiple}
      accept={accept}
      hidden
      data-testid={testId}
      onChange={(e) => {
        const input = e.currentTarget;
        onChosen([...(input.files ?? [])]);
        input.value = "";
      }}
    />
  );
}

function AttachmentsField({ t, locale, files }: { readonly t: Translate; readonly locale: Locale; readonly files: ReportAttachments }) {
  const fileInputRef = useRef<HTMLInputElement>(null);
  return (
    <div className="problem-report-field">
      <span>{t("problemReport.attachments")}</span>
      <button type="button" className="problem-report-dropzone" onClick={() => fileInputRef.current?.click()} onDrop={files.onDrop} onDragOver={files.onDragOver}>
        <Paperclip size={18} />
        <InputModalityHint finePointer={t("problemReport.dropFiles")} touch={t("problemReport.selectFiles")} />
      </button>
      <FileChooser testId="problem-report-files" inputRef={fileInputRef} accept={fileChooserAccept} multiple onChosen={(list) => files.addFiles(list, false)} />
      {files.attachments.length > 0 ? (
        <ul className="problem-report-attachments">
          {files.attachments.map((a) => (
            <li key={a.id}>
              {a.previewUrl ? <img src={a.previewUrl} alt="" /> : <FileText size={24} />}
              <span className="problem-report-attachment-name">{a.file.name}</span>
              <span className="problem-report-attachment-meta">
                {fileExtension(a.file.name).toUpperCase()} - {formatAttachmentSize(a.file.size, locale)}
              </span>
              <button type="button" aria-label={t("problemReport.removeAttachment")} title={t("problemReport.removeAttachment")} onClick={() => files.removeAttachment(a.id)}>
                <Trash2 size={16} />
              </button>
            </li>
          ))}
        </ul>
      ) : null}
      <small>{t("problemReport.attachmentLimits")}</small>
    </div>
  );
}

function ContactFields({ t, contact }: { readonly t: Translate; readonly contact: ContactPreferences }) {
  const { email, setEmail, notify, setNotify, includeInfo, setIncludeInfo } = contact;
  return (
    <>
      <label className="problem-report-check">
        <input type="checkbox" checked={includeInfo} onChange={(e) => setIncludeInfo(e.target.checked)} />
        <span>
          {t("problemReport.includeTechnicalInfo")}
          <small>{t("problemReport.technicalInfoHint")}</small>
        </span>
      </label>
      <label className="problem-report-check">
        <input type="checkbox" checked={notify} onChange={(e) => setNotify(e.target.checked)} />
        <span>
          {t("problemReport.notify")}
          <small>{t("problemReport.notifyHint")}</small>
        </span>
      </label>
      <label className="problem-report-field">
        <span>
          {t("problemReport.email")}
          {notify ? " *" : ""}
        </span>
        <input
          type="email"
          value={email}
          maxLength={problemReportLimits.emailLength}
          placeholder={t("problemReport.emailPlaceholder")}
          required={notify}
          disabled={!notify}
          onChange={(e) => setEmail(e.target.value)}
        />
      </label>
    </>
  );
}
