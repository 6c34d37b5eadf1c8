// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import Markdown from "react-markdown";
import remarkGfm from "remark-gfm";
import { AssistantMarkdown, isSafeAssistantMarkdownUrl } from "./AssistantMarkdown";

afterEach(cleanup);

describe("isSafeAssistantMarkdownUrl", () => {
  it.each([
    ["https://example.org/a", true],
    ["HTTPS://EXAMPLE.ORG", true],
    ["http://example.org", true],
    ["/relative/path", false],
    ["relative", false],
    ["mailto:someone@example.org", false],
    ["javascript:alert(1)", false],
    ["", false],
    ["https://", false],
  ])("%s", (url, safe) => {
    expect(isSafeAssistantMarkdownUrl(url)).toBe(safe);
  });
});

describe("AssistantMarkdown", () => {
  it("renders a relative link as plain text and opens a safe link in the browser", () => {
    const openUrl = vi.fn(async () => undefined);
    const view = render(
      <AssistantMarkdown source={"See [the file](/etc/passwd), [mail](mailto:a@b.c) and https://example.org/x."} openUrl={openUrl} />,
    );
    const links = view.container.querySelectorAll("a");
    expect(links).toHaveLength(1);
    expect(links[0].getAttribute("href")).toBe("https://example.org/x");
    expect(links[0].getAttribute("target")).toBe("_blank");
    expect(links[0].getAttribute("rel")).toBe("noopener noreferrer");
    expect(view.container.textContent).toContain("See the file, mail and https://example.org/x.");
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    links[0].dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
    expect(openUrl).toHaveBeenCalledWith("https://example.org/x");
  });

  it("ignores a failing opener", async () => {
    const openUrl = vi.fn(async () => {
      throw new Error("External URL must use HTTPS");
    });
    const view = render(<AssistantMarkdown source="[x](http://example.org)" openUrl={openUrl} />);
    fireEvent.click(view.getByText("x"));
    await Promise.resolve();
    expect(openUrl).toHaveBeenCalledTimes(1);
  });

  it("shows raw HTML as text and never loads a remote image", () => {
    const view = render(
      <AssistantMarkdown source={'Hello <script>alert(1)</script> <img src="https://evil.example/p.png"> ![chart](https://evil.example/c.png)'} />,
    );
    expect(view.container.querySelector("script")).toBeNull();
    expect(view.container.querySelector("img")).toBeNull();
    expect(view.container.textContent).toContain("<script>alert(1)</script>");
    expect(view.container.textContent).toContain("chart");
  });

  it("wraps tables and code blocks in focusable containers and renders GFM", () => {
    const view = render(
      <AssistantMarkdown source={"| a | b |\n|---|---|\n| 1 | 2 |\n\n```\ncode\n```\n\n- [x] done\n\n~~old~~"} />,
    );
    const root = view.container.querySelector(".assistant-markdown");
    expect(root).not.toBeNull();
    const table = root?.querySelector(".assistant-markdown-table");
    expect(table?.getAttribute("tabindex")).toBe("0");
    expect(table?.querySelector("table td")?.textContent).toBe("1");
    const code = root?.querySelector("pre.assistant-markdown-code-block");
    expect(code?.getAttribute("tabindex")).toBe("0");
    expect(code?.textContent).toBe("code\n");
    expect(root?.querySelector('input[type="checkbox"]')).not.toBeNull();
    expect(root?.querySelector("del")?.textContent).toBe("old");
  });
});

describe("AssistantMarkdown of a long answer", () => {
  // About 60,000 characters: sections with a list whose items continue after a
  // blank line, a fenced block holding a blank line and a Markdown-looking
  // line, a table and an ordered list that runs on.
  const section = (n: number) =>
    [
      `## Section ${n}`,
      "",
      `Paragraph ${n} with **bold** text and a [link](https://example.org/${n}). ${"Filler words. ".repeat(60)}`,
      "",
      `1. First item of ${n}`,
      "",
      "   its continuation, still inside the item",
      `2. Second item of ${n}`,
      "",
      "```",
      `code line of ${n}`,
      "",
      "# not a heading",
      "```",
      "",
      "| Asset | Value |",
      "| --- | --- |",
      `| Fund ${n} | ${n * 100} EUR |`,
      "",
    ].join("\n");
  const source = Array.from({ length: 55 }, (_, index) => section(index + 1)).join("\n");
  const html = (element: Element) => element.innerHTML.replace(/>\s+</g, "><");

  it("renders in steps, and the pieces together render exactly as the whole", async () => {
    vi.useFakeTimers();
    try {
      const view = render(<AssistantMarkdown source={source} openUrl={async () => undefined} />);
      const headingsAtFirst = view.container.querySelectorAll("h2").length;
      expect(headingsAtFirst).toBeGreaterThan(0);
      expect(headingsAtFirst).toBeLessThan(55);
      for (let step = 0; step < 60 && view.container.querySelectorAll("h2").length < 55; step += 1) {
        await act(async () => {
          await vi.advanceTimersByTimeAsync(1);
        });
      }
      expect(view.container.querySelectorAll("h2")).toHaveLength(55);
      expect(view.container.querySelectorAll("pre")).toHaveLength(55);
      expect(view.container.querySelectorAll("table")).toHaveLength(55);
      const stepped = html(view.container);
      view.unmount();
      const whole = render(
        <div className="assistant-markdown">
          <Markdown remarkPlugins={[remarkGfm]}>{source}</Markdown>
        </div>,
      );
      // The reference renders links and tables without the view's own wrappers.
      const reference = html(whole.container)
        .replace(/<a href="(https:[^"]+)">/g, '<a href="$1" target="_blank" rel="noopener noreferrer">')
        .replace(/<table>(.*?)<\/table>/g, '<div class="assistant-markdown-table" tabindex="0"><table>$1</table></div>')
        .replace(/<pre>/g, '<pre class="assistant-markdown-code-block" tabindex="0">');
      expect(stepped).toBe(reference);
    } finally {
      vi.useRealTimers();
    }
  });
});
