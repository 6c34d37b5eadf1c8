// The result envelope and the images that travel beside it.

export interface McpImage {
  readonly type: "image";
  readonly mimeType: string;
  readonly data: string;
}

/** Images travel beside a result without being part of its JSON. */
export const hiddenMedia = Symbol("mcpMedia");

export interface Envelope {
  readonly documentSessionId: string | null;
  readonly documentRevision: number;
  readonly primaryCurrency: string | null;
  readonly referenceDate: string;
  readonly data: unknown;
  [hiddenMedia]?: readonly McpImage[];
}
