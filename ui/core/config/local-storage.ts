// Local storage may be missing or throw (private modes, quota, sandboxed
// documents); preferences then live for the page only.

export function readStored(key: string): string | null {
  try {
    return globalThis.localStorage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string): void {
  try {
    globalThis.localStorage?.setItem(key, value);
  } catch {
    // Ignored on purpose: the change still applies to this page.
  }
}
