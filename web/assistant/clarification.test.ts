import { describe, expect, it } from "vitest";
import { businessMeaningOfPath, clarificationSchema, decodeClarification, quotedRequestLabels, repeatsRequest } from "./clarification";
import { validateJsonSchema } from "./jsonSchema";

const paths = ["values.name", "values.currency"];
const answer = (question: string, coverage: [string, string][]) =>
  JSON.stringify({ question, coverage: coverage.map(([inputPath, mention]) => ({ inputPath, mention })) });
const good = "What name and which currency should the new account use?";

describe("decodeClarification", () => {
  it("accepts a plain question that covers every path", () => {
    expect(decodeClarification(answer(good, [["values.name", "name"], ["values.currency", "which currency"]]), paths, [])).toEqual({
      question: good,
      coverage: [
        { inputPath: "values.name", mention: "name" },
        { inputPath: "values.currency", mention: "which currency" },
      ],
    });
  });

  it.each([
    ["a path covered twice", answer(good, [["values.name", "name"], ["values.name", "which currency"]])],
    ["a missing path", answer(good, [["values.name", "name"]])],
    ["two question marks", answer("Which name? And which currency?", [["values.name", "which name"], ["values.currency", "which currency"]])],
    ["a trailing space", answer(`${good} `, [["values.name", "name"], ["values.currency", "which currency"]])],
    ["a colon", answer("Tell me: which name and currency?", [["values.name", "which name"], ["values.currency", "currency"]])],
    ["a Markdown asterisk", answer("Which *name* and currency?", [["values.name", "name"], ["values.currency", "currency"]])],
    ["a mention outside the question", answer(good, [["values.name", "label"], ["values.currency", "which currency"]])],
    ["another member", JSON.stringify({ question: good, coverage: [], note: 1 })],
    ["no JSON", "Which name?"],
  ])("refuses %s", (_name, text) => {
    expect(() => decodeClarification(text, paths, [])).toThrow("AI_RESPONSE_INVALID");
  });

  const one = ["values.currency"];
  it.each([
    ["the entity name", "Livret A", false],
    ["the entity name with its kind", "Livret A support", false],
    ["a generic kind alone", "support", false],
    ["words present but apart", "currency support", false],
    ["a word only inside a longer word", "curr", false],
    ["consecutive words with a stop word added", "the currency should", true],
  ])("a mention of %s", (_name, mention, accepted) => {
    const question = "Which currency should the Livret A support use?";
    const decode = () => decodeClarification(answer(question, [["values.currency", mention]]), one, ["Livret A"]);
    if (accepted) expect(decode().coverage[0].mention).toBe(mention);
    else expect(decode).toThrow("AI_RESPONSE_INVALID");
  });
});

describe("clarificationSchema", () => {
  it("describes the paths and agrees with the check on plain questions", () => {
    const schema = clarificationSchema(paths, ["Livret A"]);
    const coverage = (schema.properties as Record<string, Record<string, unknown>>).coverage;
    expect(coverage.description).toBe(
      'Cover every missing path exactly once. Each mention must name the attribute described for its inputPath, never a different attribute or value: {"values.name":"one actual entity display name","values.currency":"one currency"}.',
    );
    expect(coverage).toMatchObject({ minItems: 2, maxItems: 2, uniqueItems: true });
    const mention = ((coverage.items as Record<string, Record<string, Record<string, string>>>).properties.mention).description;
    expect(mention).toContain(' A mention cannot consist only of one of these existing entity labels or its generic entity kind: ["Livret A"]; copy only the words that name the missing attribute. Never use an article, preposition or pronoun.');
    const valid = { question: good, coverage: [{ inputPath: "values.name", mention: "name" }, { inputPath: "values.currency", mention: "which currency" }] };
    expect(validateJsonSchema(valid, schema)).toBeUndefined();
    expect(validateJsonSchema({ ...valid, question: "Which (name)?" }, schema)?.reason).toBe("pattern");
    expect(validateJsonSchema({ ...valid, question: "Which? name?" }, schema)?.reason).toBe("pattern");
  });
});

describe("path meanings, labels and echoes", () => {
  it.each([
    ["values.purchaseDate", "the required purchase date business value"],
    ["values.owner_share", "the required owner share business value"],
    ["values.currency", "one currency"],
    ["values.", "the required value business value"],
  ])("%s", (path, meaning) => {
    expect(businessMeaningOfPath(path)).toBe(meaning);
  });

  it("collects quoted labels of 2 to 160 characters", () => {
    expect(quotedRequestLabels(`Rename «Livret A» to “x” and "${"y".repeat(161)}", then « PEA » and "Livret A"`)).toEqual(["Livret A", "PEA"]);
  });

  it("recognises a question that repeats the request", () => {
    expect(repeatsRequest("What is my net wealth?", "what is my NET wealth")).toBe(true);
    expect(repeatsRequest("Which account?", "What is my net wealth?")).toBe(false);
    expect(repeatsRequest("?", "!")).toBe(false);
  });
});
