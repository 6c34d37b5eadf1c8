// @vitest-environment jsdom
// The rules of the problem report: Markdown of the editor, sizes, file
// batches, the e-mail condition, and the client's payload and failures.
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  editorContentToMarkdown,
  emailConditionHolds,
  fileBatchError,
  formatAttachmentSize,
  pastedImageName,
  problemReportErrorMessage,
  problemReportFailure,
  ProblemReportError,
  submitProblemReport,
  type ProblemReport,
} from "./problemReport";
import { installHost } from "./testHost";

afterEach(() => vi.unstubAllGlobals());

function editor(html: string): HTMLDivElement {
  const div = document.createElement("div");
  div.innerHTML = html;
  return div;
}

const MiB = 1024 * 1024;

describe("editorContentToMarkdown", () => {
  it.each([
    ["<b>crash</b><ol><li>first</li><li>second</li></ol>", "**crash**\n\n1. first\n2. second"],
    ["<p>a <strong>b</strong> <i>c</i> <em>d</em> <u>e</u> <s>f</s> <strike>g</strike></p>", "a **b** _c_ _d_ <u>e</u> ~~f~~ ~~g~~"],
    ['<p><a href="https://x.org">site</a> <a>bare</a></p>', "[site](https://x.org) [bare]()"],
    ['<img alt="shot.png" src="blob:x">', "![shot.png](attachment:shot.png)"],
    ['<img src="blob:x">', "![image](attachment:image)"],
    ["<blockquote>one<br>two</blockquote>", "> one\n> two"],
    ["<pre>let x = <b>1</b>;</pre>", "```\nlet x = 1;\n```"],
    ["<h2>Title</h2><h3>Sub</h3>", "## Title\n\n### Sub"],
    ["<ul><li>a</li><li><b>b</b></li></ul>", "- a\n- **b**"],
    [
      "<table><tr><th>A</th><th></th></tr><tr><td> 1 </td><td>2</td></tr></table>",
      "| A |   |\n| --- | --- |\n| 1 | 2 |",
    ],
    ["<table></table>", ""],
    ["  text  <div></div>", "text"],
  ])("%s", (html, expected) => {
    expect(editorContentToMarkdown(editor(html))).toBe(expected);
  });
});

describe("limits", () => {
  it.each([
    [0, "0 Ko"],
    [1, "1 Ko"],
    [1025, "2 Ko"],
    [MiB, "1 Mo"],
    [1.25 * MiB, "1.3 Mo"],
    [4 * MiB, "4 Mo"],
  ])("size %s is %s", (bytes, text) => {
    expect(formatAttachmentSize(bytes, "en")).toBe(text);
  });

  it("uses the locale's decimal separator", () => {
    expect(formatAttachmentSize(1.5 * MiB, "fr")).toBe("1,5 Mo");
  });

  const file = (name: string, size: number) => ({ name, size });
  it.each([
    ["five files of 4 MiB fill 20 MiB exactly", 0, Array.from({ length: 5 }, (_, i) => file(`f${i}.pdf`, 4 * MiB)), undefined],
    ["six are too many", 0, Array.from({ length: 6 }, (_, i) => file(`f${i}.pdf`, 4 * MiB)), "problemReport.errorTotalSize"],
    ["an accepted file and an .exe", 0, [file("a.png", 10), file("b.exe", 10)], "problemReport.errorFileType"],
    ["exactly 5 MiB", 0, [file("a.PNG", 5 * MiB)], undefined],
    ["5 MiB and one byte", 0, [file("a.png", 5 * MiB + 1)], "problemReport.errorFileSize"],
    ["over the total with what is attached", 18 * MiB, [file("a.csv", 3 * MiB)], "problemReport.errorTotalSize"],
    ["no extension", 0, [file("README", 1)], "problemReport.errorFileType"],
  ])("%s", (_label, current, files, expected) => {
    expect(fileBatchError(current, files)).toBe(expected);
  });

  it.each([
    [false, "", true],
    [false, "not an address", true],
    [true, "", false],
    [true, "me@example", false],
    [true, "me @example.org", false],
    [true, " me@example.org ", true],
    [true, "a@b.c", true],
  ])("notify %s with e-mail %j: %s", (notify, email, holds) => {
    expect(emailConditionHolds(notify, email)).toBe(holds);
  });

  it("names pasted images by time and position", () => {
    expect(pastedImageName(1700000000000, 1, "image/png")).toBe("pasted-image-1700000000000-1.png");
    expect(pastedImageName(1700000000000, 2, "image/jpeg")).toBe("pasted-image-1700000000000-2.jpg");
    expect(pastedImageName(1, 3, "image/webp")).toBe("pasted-image-1-3.webp");
    expect(pastedImageName(1, 4, "image/bmp")).toBe("pasted-image-1-4.png");
  });
});

const report: ProblemReport = {
  title: "t",
  messageMarkdown: "m",
  category: "Bug",
  severity: "Minor",
  appVersion: "1.7.6",
  os: "Linux",
  language: "en-US",
  notifyWhenResolved: false,
  attachments: [new File(["hi"], "a.txt"), new File([new Uint8Array([1, 2, 3])], "b.png", { type: "image/png" })],
};

describe("submitProblemReport in the desktop application", () => {
  it("sends the payload with Base64 attachments and reads the reference", async () => {
    const calls = installHost(() => '{"reference":"PR-1","extra":true}');
    expect(await submitProblemReport({ ...report, metadata: {} })).toEqual({ reference: "PR-1", extra: true });
    expect(calls[0]).toEqual([
      "submit_problem_report",
      {
        payload: {
          title: "t",
          messageMarkdown: "m",
          category: "Bug",
          severity: "Minor",
          appVersion: "1.7.6",
          os: "Linux",
          language: "en-US",
          notifyWhenResolved: false,
          attachments: [
            { name: "a.txt", mimeType: "application/octet-stream", contentBase64: "aGk=" },
            { name: "b.png", mimeType: "image/png", contentBase64: "AQID" },
          ],
        },
      },
    ]);
  });

  it.each([
    ['{"ref":"x"}', "Problem report API returned an invalid response"],
    ["not json", "Problem report API returned an invalid response"],
    [new Error("OSTREL_SERVICE_UNAVAILABLE"), "OSTREL_SERVICE_UNAVAILABLE"],
    [new Error(""), "Problem report API unavailable"],
  ])("answer %s fails as unavailable", async (answer, message) => {
    installHost(() => {
      if (answer instanceof Error) throw answer.message;
      return answer;
    });
    await expect(submitProblemReport(report)).rejects.toMatchObject({ name: "ProblemReportError", kind: "unavailable", message });
  });
});

describe("failures shown", () => {
  it.each([
    [new ProblemReportError("validation", " title too long "), "problemReport.errorValidation", "title too long"],
    [new ProblemReportError("validation", "  "), "problemReport.errorValidation", undefined],
    [new ProblemReportError("unauthorized", "x", 401), "problemReport.errorUnauthorized", undefined],
    [new ProblemReportError("rateLimited", "x", 429), "problemReport.errorRateLimited", undefined],
    [new ProblemReportError("unavailable", "x"), "problemReport.errorUnavailable", undefined],
    ["OSTREL_SERVICE_UNAVAILABLE", "problemReport.errorUnavailable", undefined],
  ])("%s", (error, key, detail) => {
    expect(problemReportFailure(error)).toEqual(detail === undefined ? { key } : { key, detail });
  });

  it.each([
    ["", "Unprocessable", "Unprocessable"],
    ["", "", "Problem report API error"],
    ['{"message":"Invalid","errors":{"title":["Too long","Too long"],"email":["Bad"]}}', "", "Invalid Too long Bad"],
    ['{"errors":{"a":["x"]}}', "", '{"errors":{"a":["x"]}} x'],
    ["plain text", "", "plain text"],
  ])("message of body %j", (body, statusText, expected) => {
    expect(problemReportErrorMessage(body, statusText)).toBe(expected);
  });
});
