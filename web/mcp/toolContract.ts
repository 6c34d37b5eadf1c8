// The tool contract as the local assistant is handed it: the catalogue, the
// prompt helpers and the executor in access mode "local-agent".

import type { McpApplicationContext as AssistantContext, ToolContract, ToolResultEnvelope } from "../assistant/toolContract";
import { getMcpTool, mcpToolCatalog } from "./catalogue";
import type { ToolDescriptor } from "./contract";
import { executeMcpTool, hiddenMedia } from "./executor";
import { describeInputObjects, describeReadOutputFields } from "./promptHelpers";
import type { McpApplicationContext } from "./context";

/** The contract for the assistant; `getApplicationContext` is the page's current context. */
export function createAssistantToolContract(getApplicationContext: () => McpApplicationContext): ToolContract {
  return {
    catalog: mcpToolCatalog,
    getTool: (name) => getMcpTool(name),
    inputObjectNotes: (descriptors) => describeInputObjects(descriptors as readonly ToolDescriptor[]),
    readOutputFieldSummary: (descriptors) => describeReadOutputFields(descriptors as readonly ToolDescriptor[]),
    getApplicationContext: () => getApplicationContext() as AssistantContext,
    async executeTool(name, args, context) {
      const envelope = await executeMcpTool(name, args, context as McpApplicationContext);
      const media = (envelope[hiddenMedia] ?? []).map((item) => ({ mimeType: item.mimeType, data: item.data }));
      return { result: envelope as unknown as ToolResultEnvelope, media };
    },
  };
}
