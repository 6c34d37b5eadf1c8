export declare const thresholdsRetrievedAt: string;
export declare const euroPerUsd2025: number;
export declare function parseCsv(text: string): Record<string, string>[];
export declare function sha256(bytes: Uint8Array | string): string;
export declare function fillCatalogue(catalogue: unknown, rows: Record<string, string>[], digests: { csv: string; notes: string }): unknown;
