// The most text the assistant accepts from one model reply. The engine may
// answer far beyond the output limit it was given (a broken or hostile
// server); past this bound the request ends at once with a clear error instead
// of running its checks, the conversation and the Markdown view on megabytes.

import type { AiChatResult } from "../local-ai/chatTypes";

/** Characters of one reply: its text, its reasoning and its tool calls' arguments together (as an import answer's bound). */
export const maximumReplyCharacters = 100_000;

/** The code a request ends with when a reply passes the bound. */
export const replyTooLargeCode = "AI_RESPONSE_TOO_LARGE";

/** The reply itself; fails with "AI_RESPONSE_TOO_LARGE" when it holds more than `maximumReplyCharacters` characters. */
export function boundedReply(reply: AiChatResult): AiChatResult {
  let size = reply.content.length + (reply.reasoningContent?.length ?? 0);
  for (const call of reply.toolCalls) size += call.arguments.length + call.name.length;
  if (size > maximumReplyCharacters) throw new Error(replyTooLargeCode);
  return reply;
}
