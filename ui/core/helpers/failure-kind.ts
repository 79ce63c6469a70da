// What kind of failure a thrown value stands for, so a card can say it in the
// user's words instead of showing an engine's text ("Load failed", "Failed to
// fetch", "The string did not match the expected pattern.").

export type FailureKind =
  | { kind: 'offline' }
  | { kind: 'http'; status: number }
  | { kind: 'timeout' }
  | { kind: 'unreadable' }
  /** Not a fault: no station is near enough to speak for the place. */
  | { kind: 'far-station'; distanceKm: number };

const HTTP_STATUS = /\bHTTP (\d{3})\b/;
const FAR_STATION = /^Nearest IMO station is (\d+) km away\.$/;

export function failureKind(error: unknown, online: boolean = globalOnline()): FailureKind {
  const message = error instanceof Error ? error.message : String(error);
  const far = FAR_STATION.exec(message);
  if (far) return { kind: 'far-station', distanceKm: Number(far[1]) };
  const status = HTTP_STATUS.exec(message);
  if (status) return { kind: 'http', status: Number(status[1]) };
  if (/timed out|time-?out|no answer in time/i.test(message)) return { kind: 'timeout' };
  // fetch rejects with a TypeError when no connection could be made.
  if (!online || (error instanceof TypeError && /fetch|load failed|network/i.test(message))) return { kind: 'offline' };
  if (/request failed|could not connect|couldn't connect|resolve host|connection/i.test(message)) return { kind: 'offline' };
  return { kind: 'unreadable' };
}

function globalOnline(): boolean {
  return typeof navigator === 'undefined' || navigator.onLine !== false;
}
