import { describe, expect, it } from "vitest";
import { eurDocument } from "../document/testHelpers";
import { getMcpTool } from "./catalogue";
import { describeInputObjects, describeReadOutputFields } from "./promptHelpers";
import { createAssistantToolContract } from "./toolContract";

describe("prompt helpers", () => {
  it("lists read data fields to depth two, leaves first, and nothing for other permissions", () => {
    const text = describeReadOutputFields([getMcpTool("get_depositary")!, getMcpTool("update_owner")!]);
    expect(text).toBe(
      "\nPublic read output data fields, to depth two; parentheses group child fields, this is not a complete schema:\n" +
        "get_depositary: persisted(id,name,description,address,countryCode,notes,createdAt,updatedAt,image,relationshipStartDate), " +
        "relations(items,total,hasMore,nextCursor,limit), relationCounts(supports), " +
        "derived(supportCount,assetCount,grossValue,grossValueCurrency,currencyConversionState,unavailableCurrencyPairs)",
    );
    expect(describeReadOutputFields([getMcpTool("update_owner")!])).toBe("");
  });

  it("collects described input objects once per path and description, with their tools", () => {
    const notes = describeInputObjects([getMcpTool("create_owner")!, getMcpTool("update_owner")!]);
    expect(notes).toEqual([
      { path: "values", description: "Supply only what the user stated; never invent, derive or default a value.", tools: ["create_owner", "update_owner"] },
    ]);
  });

  it("the assistant's contract runs tools as the local agent", async () => {
    const document = { ...eurDocument(), localAiPermissions: { allowRead: true, allowWrite: false }, mcpPermissions: { allowRead: false, allowWrite: false } };
    const base = { globalEnabled: false, serverAvailable: true, document, documentSessionId: "s", documentRevision: 0 };
    const contract = createAssistantToolContract(() => base);
    const { result } = await contract.executeTool("list_owners", {}, { ...base, accessMode: "local-agent", localWriteConfirmed: false });
    expect(result.documentSessionId).toBe("s");
    expect(contract.getTool("list_owners")?.name).toBe("list_owners");
  });
});
