// The assistant's answer as GitHub-flavoured Markdown. Raw HTML is shown as
// text; only absolute http(s) links become links, opened in the desktop's
// browser; images never load (an answer cannot make the page fetch a remote
// address), their alternative text stands in their place.

import type { ReactNode } from "react";
import Markdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import { openExternalUrl } from "../bridge/externalUrl";

/** True only for an absolute URL (parsed without a base) with scheme http or https. */
export function isSafeAssistantMarkdownUrl(url: string | undefined | null): url is string {
  if (typeof url !== "string" || url === "") return false;
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    return false;
  }
  return parsed.protocol === "http:" || parsed.protocol === "https:";
}

export interface AssistantMarkdownProps {
  source: string;
  /** Opens a safe link; the desktop opener by default. */
  openUrl?: (url: string) => Promise<unknown>;
}

function markdownComponents(openUrl: (url: string) => Promise<unknown>): Components {
  return {
    a({ href, children }) {
      if (!isSafeAssistantMarkdownUrl(href)) return <>{children}</>;
      return (
        <a
          href={href}
          target="_blank"
          rel="noopener noreferrer"
          onClick={(event) => {
            event.preventDefault();
            openUrl(href).catch(() => undefined);
          }}
        >
          {children}
        </a>
      );
    },
    img({ alt }) {
      return alt ? <span className="assistant-markdown-image-text">{alt}</span> : null;
    },
    table({ children }) {
      return (
        <div className="assistant-markdown-table" tabIndex={0}>
          <table>{children}</table>
        </div>
      );
    },
    pre({ children }) {
      return (
        <pre className="assistant-markdown-code-block" tabIndex={0}>
          {children}
        </pre>
      );
    },
  };
}

export function AssistantMarkdown({ source, openUrl = openExternalUrl }: AssistantMarkdownProps): ReactNode {
  return (
    <div className="assistant-markdown">
      <Markdown remarkPlugins={[remarkGfm]} skipHtml={false} components={markdownComponents(openUrl)}>
        {source}
      </Markdown>
    </div>
  );
}
