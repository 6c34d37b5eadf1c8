// The assistant's answer as GitHub-flavoured Markdown. Raw HTML is shown as
// text; only absolute http(s) links become links, opened in the desktop's
// browser; images never load (an answer cannot make the page fetch a remote
// address), their alternative text stands in their place.

import { memo, useEffect, useMemo, useState, type ReactNode } from "react";
import Markdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import { openExternalUrl } from "../bridge/externalUrl";
import { piecesInStep, splitMarkdownBlocks } from "./markdownBlocks";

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

/** One piece of an answer; rendered again only when its own text changes. */
const MarkdownPiece = memo(function MarkdownPiece({ source, openUrl }: { source: string; openUrl: (url: string) => Promise<unknown> }) {
  const components = useMemo(() => markdownComponents(openUrl), [openUrl]);
  return (
    <Markdown remarkPlugins={[remarkGfm]} skipHtml={false} components={components}>
      {source}
    </Markdown>
  );
});

/** How many pieces are rendered: the first step at once, each further step after the page had a turn. */
function useRenderedPieces(pieces: readonly string[]): number {
  const [rendered, setRendered] = useState(() => piecesInStep(pieces, 0));
  const shown = Math.min(Math.max(rendered, piecesInStep(pieces, 0)), pieces.length);
  useEffect(() => {
    if (shown >= pieces.length) return;
    const timer = setTimeout(() => setRendered(piecesInStep(pieces, shown)), 0);
    return () => clearTimeout(timer);
  }, [pieces, shown]);
  return shown;
}

export function AssistantMarkdown({ source, openUrl = openExternalUrl }: AssistantMarkdownProps): ReactNode {
  const pieces = useMemo(() => splitMarkdownBlocks(source), [source]);
  const shown = useRenderedPieces(pieces);
  return (
    <div className="assistant-markdown">
      {pieces.slice(0, shown).map((piece, index) => (
        <MarkdownPiece key={index} source={piece} openUrl={openUrl} />
      ))}
    </div>
  );
}
