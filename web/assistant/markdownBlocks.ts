// An answer cut into pieces that the Markdown view renders one by one, so
// that a long answer never holds the page in one long task and a growing
// answer re-renders only its last piece. A piece ends only at a blank line
// followed by a line that starts at the margin outside a fenced code block,
// so each piece renders as it would inside the whole; short answers stay one piece.

/** Characters a piece reaches before it may end at the next safe blank line. */
export const markdownBlockCharacters = 2_000;
/** Characters of pieces the view renders in one step. */
export const markdownStepCharacters = 8_000;

const fenceOpening = /^ {0,3}(`{3,}|~{3,})/;
const blank = /^[ \t]*$/;

export function splitMarkdownBlocks(source: string): string[] {
  if (source.length <= markdownBlockCharacters) return [source];
  const lines = source.split("\n");
  const blocks: string[] = [];
  let current: string[] = [];
  let size = 0;
  let fence: string | undefined;
  for (let index = 0; index < lines.length; index += 1) {
    const line = lines[index];
    const marker = fenceOpening.exec(line)?.[1];
    if (marker !== undefined) {
      if (fence === undefined) fence = marker;
      else if (marker[0] === fence[0] && marker.length >= fence.length && line.trim() === marker) fence = undefined;
    }
    current.push(line);
    size += line.length + 1;
    const next = lines[index + 1];
    const safeEnd = fence === undefined && blank.test(line) && next !== undefined && next !== "" && !/^[ \t]/.test(next);
    if (safeEnd && size >= markdownBlockCharacters) {
      blocks.push(current.join("\n"));
      current = [];
      size = 0;
    }
  }
  if (current.length > 0) blocks.push(current.join("\n"));
  return blocks;
}

/** How many of the pieces the first step renders: at least one, then as many as fit in a step. */
export function piecesInStep(blocks: readonly string[], from: number): number {
  let count = from;
  let size = 0;
  while (count < blocks.length && (count === from || size + blocks[count].length <= markdownStepCharacters)) {
    size += blocks[count].length;
    count += 1;
  }
  return count;
}
