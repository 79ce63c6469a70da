// Whether the machine is offline, from the latest report of either source:
// the page's online/offline events, and in the program window the shell's
// "frelka-network" event (GLib's network monitor, which the shell passes on
// sooner than the engine does). One change event per real change, so a card
// refreshes once when both report the same return.
import { isRecord } from '../helpers';

export const NETWORK_CHANGE_EVENT = 'frelka:network-change';
/** Sent by the shell's injected script with `{ online: boolean }`. */
export const SHELL_NETWORK_EVENT = 'frelka-network';

/** The latest report; null until the watch is installed. */
let offline: boolean | null = null;

function navigatorOffline(): boolean {
  return typeof navigator !== 'undefined' && navigator.onLine === false;
}

// A page event comes after `navigator.onLine` has changed: compare with the
// last report, not with the navigator.
function report(nowOffline: boolean): void {
  if (nowOffline === offline) return;
  offline = nowOffline;
  window.dispatchEvent(new Event(NETWORK_CHANGE_EVENT));
}

/** Follows both sources for the page's lifetime; the first call installs it. */
export function watchNetwork(): void {
  if (offline !== null || typeof window === 'undefined') return;
  // The shell's first answer may have come before any card started.
  const shell = document.documentElement.dataset.shellNetwork;
  offline = shell === 'online' || shell === 'offline' ? shell === 'offline' : navigatorOffline();
  window.addEventListener('offline', () => report(true));
  window.addEventListener('online', () => report(false));
  window.addEventListener(SHELL_NETWORK_EVENT, (event) => {
    const detail = (event as CustomEvent<unknown>).detail;
    if (isRecord(detail) && typeof detail.online === 'boolean') report(!detail.online);
  });
}

export function isOffline(): boolean {
  return offline ?? navigatorOffline();
}
