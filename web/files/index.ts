// Public surface of the document files: the container, the file service and
// the recent-files list.
export * from "./base64";
export * from "./containerErrors";
export * from "./container";
export * from "./fileErrors";
export * from "./fileService";
export * from "./recentFiles";
