// @vitest-environment jsdom
import { cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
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
