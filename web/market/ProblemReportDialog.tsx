// The problem-report dialog: title, category, severity, a formatted
// description sent as Markdown, attachments (chosen, dropped, pasted), the
// technical information and the e-mail for a notification. Sends through
// `submitProblemReport` and shows the reference the service gives.

import { useCallback, useEffect, useRef, useState, type ClipboardEvent, type DragEvent, type ReactNode } from "react";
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

export function ProblemReportDialog({
  locale,
  appVersion,
  preferences,
  onSavePreferences,
  onClose,
  submit = submitProblemReport,
}: ProblemReportDialogProps) {
  const t = (key: string) => uiText(locale, key);
  const [title, setTitle] = useState("");
  const [category, setCategory] = useState("Bug");
  const [severity, setSeverity] = useState("Annoying");
  const [email, setEmail] = useState(preferences?.contactEmail?.trim() ?? "");
  const [notify, setNotify] = useState(preferences?.notifyWhenResolved ?? false);
  const [includeInfo, setIncludeInfo] = useState(preferences?.includeTechnicalInfo ?? true);
  const [attachments, setAttachments] = useState<readonly Attachment[]>([]);
  const [error, setError] = useState("");
  const [sending, setSending] = useState(false);
  const [reference, setReference] = useState("");
  const [copied, setCopied] = useState(false);
  const [, setRevision] = useState(0);
  const bumpRevision = () => setRevision((r) => r + 1);
  const editorRef = useRef<HTMLDivElement>(null);
  const fileInputRef = useRef<HTMLInputElement>(null);
  const imageInputRef = useRef<HTMLInputElement>(null);
  const attachmentsRef = useRef(attachments);
  attachmentsRef.current = attachments;
  const preferencesApplied = useRef(preferences !== undefined);

  // Preferences that arrive after the dialog opened fill the form once.
  useEffect(() => {
    if (preferencesApplied.current || preferences === undefined) return;
    preferencesApplied.current = true;
    setEmail(preferences.contactEmail?.trim() ?? "");
    setNotify(preferences.notifyWhenResolved);
    setIncludeInfo(preferences.includeTechnicalInfo);
  }, [preferences]);

  // Every preview URL is revoked when the dialog closes.
  useEffect(
    () => () => {
      for (const a of attachmentsRef.current) if (a.previewUrl) URL.revokeObjectURL(a.previewUrl);
    },
    [],
  );

  const markdown = editorRef.current ? editorContentToMarkdown(editorRef.current) : "";
  const emailOk = emailConditionHolds(notify, email);
  const canSend = title.trim() !== "" && markdown !== "" && emailOk && !sending;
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

  const runEdit = (command: string, value?: string) => {
    editorRef.current?.focus();
    document.execCommand(command, false, value);
    bumpRevision();
  };

  const toolbar: readonly ToolbarAction[] = [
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
    { key: "problemReport.image", icon: <ImageIcon size={16} />, run: () => imageInputRef.current?.click() },
    {
      key: "problemReport.table",
      icon: <span aria-hidden="true">▦</span>,
      run: () => runEdit("insertHTML", "<table><tbody><tr><td><br></td><td><br></td></tr><tr><td><br></td><td><br></td></tr></tbody></table>"),
    },
    { key: "problemReport.undo", icon: <Undo2 size={16} />, run: () => runEdit("undo") },
    { key: "problemReport.redo", icon: <Redo2 size={16} />, run: () => runEdit("redo") },
  ];

  const close = useCallback(() => {
    if (!sending) onClose();
  }, [sending, onClose]);

  const send = async () => {
    const description = editorRef.current ? editorContentToMarkdown(editorRef.current) : "";
    const info = includeInfo ? buildTechnicalInfo(appVersion, locale) : undefined;
    if (!(title.trim() !== "" && description !== "" && emailOk) || sending) {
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
        title: title.trim(),
        messageMarkdown: description,
        category,
        severity,
        appVersion: basics.appVersion,
        os: basics.os,
        language: basics.language,
        ...(notify ? { contactEmail: email.trim() } : {}),
        notifyWhenResolved: notify,
        ...(info ? { metadata: { ...info } } : {}),
        attachments: attachments.map((a) => a.file),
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

  useDialogKeyboardShortcuts({
    onCancel: close,
    onConfirm: reference ? onClose : () => void send(),
    confirmDisabled: reference ? false : !canSend,
    cancelDisabled: sending,
  });

  const copyReference = async () => {
    try {
      await navigator.clipboard.writeText(reference);
      setCopied(true);
    } catch {
      setCopied(false);
    }
  };

  if (reference) {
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

  const chosen = (input: HTMLInputElement | null, insert: boolean) => {
    if (!input) return;
    addFiles([...(input.files ?? [])], insert);
    input.value = ""; // the same file can be chosen again
  };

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
            <button type="button" className="primary-action" disabled={!canSend} onClick={() => void send()}>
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
          <label className="problem-report-field">
            <span>{t("problemReport.category")}</span>
            <select value={category} onChange={(e) => setCategory(e.target.value)}>
              {problemCategories.map(([value, key]) => (
                <option key={value} value={value}>
                  {t(key)}
                </option>
              ))}
            </select>
          </label>
          <label className="problem-report-field">
            <span>{t("problemReport.severity")}</span>
            <select value={severity} onChange={(e) => setSeverity(e.target.value)}>
              {problemSeverities.map(([value, key]) => (
                <option key={value} value={value}>
                  {t(key)}
                </option>
              ))}
            </select>
          </label>
        </div>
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
              <button
                key={action.key}
                type="button"
                aria-label={t(action.key)}
                title={t(action.key)}
                onMouseDown={(e) => e.preventDefault()}
                onClick={action.run}
              >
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
            onPaste={onPaste}
            onDrop={onDrop}
            onDragOver={onDragOver}
          />
          <span className="problem-report-total">{formatAttachmentSize(totalBytes, locale)} / 20 Mo</span>
        </div>
        <div className="problem-report-field">
          <span>{t("problemReport.attachments")}</span>
          <button
            type="button"
            className="problem-report-dropzone"
            onClick={() => fileInputRef.current?.click()}
            onDrop={onDrop}
            onDragOver={onDragOver}
          >
            <Paperclip size={18} />
            <InputModalityHint finePointer={t("problemReport.dropFiles")} touch={t("problemReport.selectFiles")} />
          </button>
          <input
            ref={fileInputRef}
            type="file"
            multiple
            accept={fileChooserAccept}
            hidden
            data-testid="problem-report-files"
            onChange={(e) => chosen(e.currentTarget, false)}
          />
          <input
            ref={imageInputRef}
            type="file"
            accept={imageChooserAccept}
            hidden
            data-testid="problem-report-image"
            onChange={(e) => chosen(e.currentTarget, true)}
          />
          {attachments.length > 0 ? (
            <ul className="problem-report-attachments">
              {attachments.map((a) => (
                <li key={a.id}>
                  {a.previewUrl ? <img src={a.previewUrl} alt="" /> : <FileText size={24} />}
                  <span className="problem-report-attachment-name">{a.file.name}</span>
                  <span className="problem-report-attachment-meta">
                    {fileExtension(a.file.name).toUpperCase()} - {formatAttachmentSize(a.file.size, locale)}
                  </span>
                  <button
                    type="button"
                    aria-label={t("problemReport.removeAttachment")}
                    title={t("problemReport.removeAttachment")}
                    onClick={() => removeAttachment(a.id)}
                  >
                    <Trash2 size={16} />
                  </button>
                </li>
              ))}
            </ul>
          ) : null}
          <small>{t("problemReport.attachmentLimits")}</small>
        </div>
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
        {error ? (
          <p className="problem-report-error" role="alert">
            {error}
          </p>
        ) : null}
      </DialogFrame>
    </DialogPortal>
  );
}
