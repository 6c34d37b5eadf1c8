// The chat records are shared with the command interface: see web/bridge/localAiTypes.ts.
export type {
  AiChatMessage,
  AiChatOptions,
  AiChatResult,
  AiFunctionDefinition,
  AiImage,
  AiToolCallInput,
  AiToolDefinition,
} from "../bridge";
