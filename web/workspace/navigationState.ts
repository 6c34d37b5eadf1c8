// The desktop navigation's collapsed state, kept in the web view's local
// storage under one key. "true" means collapsed; a missing key, any other
// value and a storage that throws mean expanded. Storage failures are
// ignored: the navigation works the same without storage.

export const navigationCollapsedKey = "nestkeep.desktop-navigation.collapsed";

type StorageLike = Pick<Storage, "getItem" | "setItem">;

function defaultStorage(): StorageLike | undefined {
  try {
    return typeof window === "undefined" ? undefined : window.localStorage;
  } catch {
    return undefined;
  }
}

export function readNavigationCollapsed(storage: StorageLike | undefined = defaultStorage()): boolean {
  try {
    return storage?.getItem(navigationCollapsedKey) === "true";
  } catch {
    return false;
  }
}

export function writeNavigationCollapsed(collapsed: boolean, storage: StorageLike | undefined = defaultStorage()): void {
  try {
    storage?.setItem(navigationCollapsedKey, collapsed ? "true" : "false");
  } catch {
    // The state then lives only as long as the page.
  }
}
