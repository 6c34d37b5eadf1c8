// The records of the problem-report command.

/** One attached file: its name, media type (possibly empty) and bytes in padded standard Base64. */
export interface ProblemReportAttachmentPayload {
  readonly name: string;
  readonly mimeType: string;
  readonly contentBase64: string;
}

/** The one argument of `submit_problem_report`. */
export interface ProblemReportPayload {
  readonly title: string;
  readonly messageMarkdown: string;
  readonly category: string;
  readonly severity: string;
  readonly appVersion?: string | null;
  readonly os?: string | null;
  readonly language?: string | null;
  readonly contactEmail?: string | null;
  readonly notifyWhenResolved: boolean;
  /** Technical information as JSON text. */
  readonly metadata?: string | null;
  readonly attachments: readonly ProblemReportAttachmentPayload[];
}
