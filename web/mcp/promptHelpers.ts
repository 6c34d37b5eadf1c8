// Two descriptions of the contract for the local assistant's prompt: the
// data fields of the read tools' outputs to depth two, and the described
// object inputs of the tools.

import { isRecord } from "../shared/objects";
import type { ToolDescriptor } from "./contract";

type Node = { readonly [key: string]: unknown };
const isNode = (value: unknown): value is Node => isRecord(value);

/** The nodes a schema stands for: itself, or the members of its anyOf / oneOf; nothing behind a $ref. */
function alternatives(schema: unknown): Node[] {
  if (!isNode(schema) || typeof schema.$ref === "string") return [];
  const list = (Array.isArray(schema.anyOf) ? schema.anyOf : Array.isArray(schema.oneOf) ? schema.oneOf : undefined) as unknown[] | undefined;
  return list ? list.flatMap(alternatives) : [schema];
}

function members(schema: unknown): Map<string, unknown> {
  const out = new Map<string, unknown>();
  for (const node of alternatives(schema)) {
    const properties = isNode(node.properties) ? node.properties : undefined;
    if (properties) for (const [name, child] of Object.entries(properties)) if (!out.has(name)) out.set(name, child);
    if (node.type === "array" && node.items !== undefined) for (const [name, child] of members(node.items)) if (!out.has(name)) out.set(name, child);
  }
  return out;
}

function dataFields(tool: ToolDescriptor): string[] {
  const envelope = tool.outputSchema as Node;
  const data = isNode(envelope.properties) ? (envelope.properties as Node).data : undefined;
  const first = members(data);
  const leaves: string[] = [];
  const groups: string[] = [];
  for (const [name, child] of first) {
    const children = [...members(child).keys()];
    if (children.length === 0) leaves.push(name);
    else groups.push(`${name}(${children.join(",")})`);
  }
  return [...leaves, ...groups];
}

export function describeReadOutputFields(tools: readonly ToolDescriptor[]): string {
  const lines = tools
    .filter((tool) => tool.permission === "read")
    .map((tool) => `${tool.name}: ${dataFields(tool).join(", ")}`);
  if (lines.length === 0) return "";
  return `\nPublic read output data fields, to depth two; parentheses group child fields, this is not a complete schema:\n${lines.join("\n")}`;
}

export interface InputObjectNote {
  tools: string[];
  path: string;
  description: string;
}

export function describeInputObjects(tools: readonly ToolDescriptor[]): InputObjectNote[] {
  const notes = new Map<string, InputObjectNote>();
  const visit = (schema: unknown, path: string[], tool: string) => {
    for (const node of alternatives(schema)) {
      const typed = node.type === "object" || (Array.isArray(node.type) && node.type.includes("object"));
      if (typed && typeof node.description === "string") {
        const key = `${path.join(".")}\u0000${node.description}`;
        const note = notes.get(key) ?? { tools: [], path: path.join("."), description: node.description };
        if (!note.tools.includes(tool)) note.tools.push(tool);
        notes.set(key, note);
      }
      if (isNode(node.properties)) for (const [name, child] of Object.entries(node.properties)) visit(child, [...path, name], tool);
      if (node.items !== undefined) visit(node.items, path, tool);
    }
  };
  for (const tool of tools) visit(tool.inputSchema, [], tool.name);
  return [...notes.values()];
}
