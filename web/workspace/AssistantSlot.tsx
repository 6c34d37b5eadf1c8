// The assistant tab's content: the assistant panel with the tool contract of
// the open document. Loaded on first use, with the tool catalogue behind it.

import { useMemo } from "react";
import { AssistantPanel, type AssistantPanelProps } from "../assistant/AssistantPanel";
import type { McpApplicationContext } from "../mcp/context";
import { createAssistantToolContract } from "../mcp/toolContract";

export interface AssistantSlotProps extends Omit<AssistantPanelProps, "contract" | "context"> {
  readonly getApplicationContext: () => McpApplicationContext;
}

export function AssistantSlot({ getApplicationContext, ...props }: AssistantSlotProps) {
  const contract = useMemo(() => createAssistantToolContract(getApplicationContext), [getApplicationContext]);
  return <AssistantPanel {...props} contract={contract} context={contract.getApplicationContext} />;
}
