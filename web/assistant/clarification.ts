// The clarification question: when a request lacks business values, the
// answer must be one plain question that asks for exactly those values. The
// model declares, for every missing path, the phrase of its question that
// asks for it; the check makes sure each phrase stands in the question and
// names an attribute rather than an entity the user already named.

import { isRecord, type JsonObject } from "./jsonValues";
import { parseLenientJson } from "./outputScreening";

const fixedMeanings: Readonly<Record<string, string>> = Object.freeze({
  "choice.performanceMetric": "whether performance means a percentage rate or an absolute monetary gain",
  values: "the field to modify and its requested new value",
  "values.name": "one actual entity display name",
  "values.family": "one asset or liability family classification",
  "values.nature": "one support nature or support type",
  "values.currency": "one currency",
  "values.assetCreationData": "the indispensable business data for creating this asset",
});

/** The plain meaning of a missing input path. */
export function businessMeaningOfPath(path: string): string {
  if (Object.hasOwn(fixedMeanings, path)) return fixedMeanings[path];
  const segment = path.split(".").pop() ?? "";
  const words = segment
    .replace(/([a-z0-9])([A-Z])/g, "$1 $2")
    .replace(/[_-]+/g, " ")
    .toLowerCase();
  return `the required ${words === "" ? "value" : words} business value`;
}

const genericKinds = ["owner", "depositary", "support", "asset", "liability", "goal", "budget"];
const stopWords = new Set(["a", "an", "en", "l", "la", "le", "les", "the", "un", "une"]);

/** The distinct contents of the quoted spans of a request (2 to 160 characters), in order. */
export function quotedRequestLabels(request: string): string[] {
  const labels: string[] = [];
  for (const match of request.matchAll(/«([^»]*)»|“([^”]*)”|"([^"\n\r]*)"/g)) {
    const label = (match[1] ?? match[2] ?? match[3] ?? "").trim();
    if (label.length >= 2 && label.length <= 160 && !labels.includes(label)) labels.push(label);
  }
  return labels;
}

const questionPattern = '^[^\\u0000-\\u001F"\\\\()\\[\\]{}:;!*_#`?]{1,499}\\?$';

/** The response schema of the clarification answer. */
export function clarificationSchema(missingPaths: readonly string[], labels: readonly string[]): JsonObject {
  const meanings = Object.fromEntries(missingPaths.map((path) => [path, businessMeaningOfPath(path)]));
  const meaningsText = JSON.stringify(meanings);
  let mentionDescription = `Exact shortest meaningful phrase copied from question that explicitly asks the user to provide the business meaning paired with inputPath in ${meaningsText}. Do not substitute a different attribute, amount or value. Repeating an entity label already present in the request or only a generic entity kind does not cover another missing value.`;
  if (labels.length > 0) {
    mentionDescription += ` A mention cannot consist only of one of these existing entity labels or its generic entity kind: ${JSON.stringify(labels)}; copy only the words that name the missing attribute.`;
  }
  mentionDescription += " Never use an article, preposition or pronoun.";
  const inputPath = missingPaths.length > 0 ? { type: "string", enum: [...missingPaths] } : { type: "string" };
  return {
    type: "object",
    required: ["question", "coverage"],
    additionalProperties: false,
    properties: {
      question: {
        type: "string",
        minLength: 2,
        maxLength: 500,
        pattern: questionPattern,
        description: "One plain direct question ending in a single question mark. No Markdown, lists, examples or explanation.",
      },
      coverage: {
        type: "array",
        description: `Cover every missing path exactly once. Each mention must name the attribute described for its inputPath, never a different attribute or value: ${meaningsText}.`,
        minItems: missingPaths.length,
        maxItems: missingPaths.length,
        uniqueItems: true,
        items: {
          type: "object",
          required: ["inputPath", "mention"],
          additionalProperties: false,
          properties: {
            inputPath,
            mention: { type: "string", minLength: 2, maxLength: 160, description: mentionDescription },
          },
        },
      },
    },
  };
}

function invalid(): never {
  throw new Error("AI_RESPONSE_INVALID");
}

const isWordCharacter = (character: string | undefined) => character !== undefined && /[\p{L}\p{N}]/u.test(character);

function containsWholePhrase(text: string, phrase: string): boolean {
  if (phrase === "") return false;
  for (let index = text.indexOf(phrase); index >= 0; index = text.indexOf(phrase, index + 1)) {
    const end = index + phrase.length;
    const startOk = index === 0 || !isWordCharacter(text[index - 1]) || !isWordCharacter(phrase[0]);
    const endOk = end === text.length || !isWordCharacter(text[end]) || !isWordCharacter(phrase[phrase.length - 1]);
    if (startOk && endOk) return true;
  }
  return false;
}

function contentWords(text: string): string[] {
  return (text.match(/[\p{L}\p{N}]+/gu) ?? []).filter((word) => !stopWords.has(word));
}

function questionContainsMention(question: string, mention: string): boolean {
  if (containsWholePhrase(question, mention)) return true;
  const mentionWords = contentWords(mention);
  const questionWords = contentWords(question);
  if (mentionWords.length < 2 || mentionWords.length > questionWords.length) return false;
  for (let start = 0; start + mentionWords.length <= questionWords.length; start += 1) {
    if (mentionWords.every((word, offset) => questionWords[start + offset] === word)) return true;
  }
  return false;
}

function isLabelOnlyMention(mention: string, labels: readonly string[]): boolean {
  if (labels.includes(mention)) return true;
  return labels.some((label) => {
    const at = label === "" ? -1 : mention.indexOf(label);
    if (at < 0) return false;
    const rest = (mention.slice(0, at) + mention.slice(at + label.length)).replace(/[^\p{L}\p{N}]+/gu, " ").trim();
    return genericKinds.includes(rest);
  });
}

export interface Clarification {
  question: string;
  coverage: { inputPath: string; mention: string }[];
}

/** Checks the model's clarification; every failure is "AI_RESPONSE_INVALID". */
export function decodeClarification(answer: string, missingPaths: readonly string[], labels: readonly string[]): Clarification {
  let parsed: unknown;
  try {
    parsed = parseLenientJson(answer);
  } catch {
    invalid();
  }
  if (!isRecord(parsed)) invalid();
  if (Object.keys(parsed).some((key) => key !== "question" && key !== "coverage")) invalid();
  const { question, coverage } = parsed;
  if (typeof question !== "string" || !Array.isArray(coverage)) invalid();
  const entries = coverage.map((entry) => {
    if (!isRecord(entry) || Object.keys(entry).some((key) => key !== "inputPath" && key !== "mention")) invalid();
    if (typeof entry.inputPath !== "string" || typeof entry.mention !== "string") invalid();
    return { inputPath: entry.inputPath, mention: entry.mention };
  });

  const covered = entries.map((entry) => entry.inputPath);
  if (new Set(covered).size !== covered.length) invalid();
  const expected = [...new Set(missingPaths)].sort();
  const given = [...new Set(covered)].sort();
  if (expected.length !== given.length || expected.some((path, index) => path !== given[index])) invalid();

  if (question !== question.trim() || question.length < 2 || question.length > 500) invalid();
  if (question.indexOf("?") !== question.length - 1) invalid();
  if (/[\n\r()[\]{}:;!*_#`]/.test(question)) invalid();

  const lowerQuestion = question.toLowerCase();
  const lowerLabels = labels.map((label) => label.trim().toLowerCase());
  for (const { mention } of entries) {
    const lower = mention.toLowerCase();
    if (lower !== lower.trim() || mention.length < 2 || mention.length > 160) invalid();
    if (isLabelOnlyMention(lower, lowerLabels) || genericKinds.includes(lower)) invalid();
    if (!questionContainsMention(lowerQuestion, lower)) invalid();
  }
  return { question: question.trim(), coverage: entries };
}

function foldWords(text: string): string {
  return (text.normalize("NFKC").toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? []).join(" ");
}

/** True when the question only repeats the request. */
export function repeatsRequest(question: string, request: string): boolean {
  const folded = foldWords(question);
  return folded !== "" && folded === foldWords(request);
}
