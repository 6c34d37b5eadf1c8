/** A flat table of whole message keys to texts, for one locale. */
export type MessageTable = { readonly [key: string]: string };
