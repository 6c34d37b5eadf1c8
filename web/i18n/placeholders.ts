// Filling the "{name}" placeholders of a text.

/** Values for the "{name}" placeholders of a text, already formatted for the locale. */
export type PlaceholderValues = { readonly [name: string]: string | number | undefined };

const placeholderPattern = /\{([a-z][A-Za-z0-9]*)\}/g;

/**
 * Replaces each "{name}" of `text` by its value, in one pass over the text as
 * written: a value is inserted literally (a "$&" or a brace in it means
 * nothing), inserted values are never scanned again, and a placeholder with
 * no value stays as written.
 */
export function fillPlaceholders(text: string, values: PlaceholderValues): string {
  return text.replace(placeholderPattern, (whole: string, name: string) => {
    const value = Object.prototype.hasOwnProperty.call(values, name) ? values[name] : undefined;
    return value === undefined ? whole : String(value);
  });
}

