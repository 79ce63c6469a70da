// The last good answer of each card, kept in the web view's local storage so
// the card can show it, with its age, when its source fails or the machine is
// offline. One small record per source and place; a source keeps a bounded
// number of places and every record has an age limit. Anything unreadable is
// dropped, never thrown.
import { DAY_MS, HOUR_MS, MINUTE_MS } from '../time';
import type { Language } from '../i18n/types';

export interface LastKnownPolicy {
  /** Older records are never shown. */
  readonly maxAgeMs: number;
  /** Safety information: shown only as "last known" with its time, never as current. */
  readonly safety: boolean;
}

/**
 * How long each source's last answer may stand in for a live one. Safety
 * sources get short limits: an old warning, road or avalanche state misleads
 * more than no state.
 */
export const LAST_KNOWN_POLICIES: Readonly<Record<string, LastKnownPolicy>> = {
  forecast: { maxAgeMs: 2 * DAY_MS, safety: false },
  'current-weather': { maxAgeMs: 12 * HOUR_MS, safety: false },
  'national-summary': { maxAgeMs: 6 * HOUR_MS, safety: false },
  'air-quality': { maxAgeMs: 6 * HOUR_MS, safety: false },
  aurora: { maxAgeMs: 6 * HOUR_MS, safety: false },
  earthquakes: { maxAgeMs: DAY_MS, safety: false },
  warnings: { maxAgeMs: 6 * HOUR_MS, safety: true },
  'road-weather': { maxAgeMs: 3 * HOUR_MS, safety: true },
  avalanche: { maxAgeMs: 12 * HOUR_MS, safety: true },
  volcano: { maxAgeMs: DAY_MS, safety: true },
};

/** A source without an entry above: a day, not safety. */
export const DEFAULT_LAST_KNOWN_POLICY: LastKnownPolicy = { maxAgeMs: DAY_MS, safety: false };

export function lastKnownPolicy(source: string): LastKnownPolicy {
  return LAST_KNOWN_POLICIES[source] ?? DEFAULT_LAST_KNOWN_POLICY;
}

export const LAST_KNOWN_KEY_PREFIX = 'frelka.lastKnown.v1.';
/** Places kept per source; the least recently saved go first. */
export const MAX_PLACES_PER_SOURCE = 8;
/** A larger answer is not kept (local storage holds a few megabytes in all). */
export const MAX_RECORD_CHARS = 256 * 1024;

export interface LastKnown<T> {
  readonly source: string;
  readonly place: string;
  readonly value: T;
  /** When the answer was received. */
  readonly savedAt: Date;
  readonly ageMs: number;
  readonly safety: boolean;
}

interface StoredRecord {
  v: 1;
  savedAt: number;
  value: unknown;
}

// Dates survive the round trip as tagged objects.
const DATE_TAG = '$frelkaDate';

function encode(value: unknown): string {
  return JSON.stringify(value, function replacer(this: Record<string, unknown>, key: string, current: unknown) {
    const raw = this[key];
    if (raw instanceof Date) return Number.isFinite(raw.getTime()) ? { [DATE_TAG]: raw.getTime() } : null;
    return current;
  });
}

function decode(text: string): unknown {
  return JSON.parse(text, (_key, value: unknown) => {
    if (value && typeof value === 'object' && !Array.isArray(value)) {
      const tagged = (value as Record<string, unknown>)[DATE_TAG];
      if (typeof tagged === 'number' && Object.keys(value).length === 1) return new Date(tagged);
    }
    return value;
  });
}

function defaultStorage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null; // storage refused by the engine
  }
}

function keyOf(source: string, place: string): string {
  return `${LAST_KNOWN_KEY_PREFIX}${encodeURIComponent(source)}.${encodeURIComponent(place)}`;
}

export class LastKnownStore {
  constructor(
    private readonly storage: Storage | null = defaultStorage(),
    private readonly now: () => number = Date.now,
  ) {}

  /** Keeps a good answer; a value that cannot be stored is simply not kept. */
  save(source: string, place: string, value: unknown): void {
    const storage = this.storage;
    if (!storage) return;
    let text: string;
    try {
      text = encode({ v: 1, savedAt: this.now(), value } satisfies StoredRecord);
    } catch {
      return; // not serialisable (a cycle, a BigInt)
    }
    const key = keyOf(source, place);
    if (text.length > MAX_RECORD_CHARS) {
      this.remove(key);
      return;
    }
    try {
      storage.setItem(key, text);
    } catch {
      // Full: make room from this source's oldest places once, then give up.
      this.evict(source, key, 1);
      try { storage.setItem(key, text); } catch { return; }
    }
    this.evict(source, key, MAX_PLACES_PER_SOURCE);
  }

  /** The last answer for the source and place within its age limit, or null. */
  load<T>(source: string, place: string): LastKnown<T> | null {
    const storage = this.storage;
    if (!storage) return null;
    const key = keyOf(source, place);
    const record = this.read(key);
    if (!record) return null;
    const policy = lastKnownPolicy(source);
    const ageMs = this.now() - record.savedAt;
    // A record from the future comes from a clock that was wrong: not trusted.
    if (ageMs < 0 || ageMs > policy.maxAgeMs) return null;
    return { source, place, value: record.value as T, savedAt: new Date(record.savedAt), ageMs, safety: policy.safety };
  }

  /** A record that cannot be read is removed and reads as none. */
  private read(key: string): StoredRecord | null {
    let text: string | null;
    try {
      text = this.storage!.getItem(key);
    } catch {
      return null;
    }
    if (text === null) return null;
    try {
      const parsed = decode(text) as Partial<StoredRecord> | null;
      if (parsed && parsed.v === 1 && typeof parsed.savedAt === 'number' && Number.isFinite(parsed.savedAt)
        && 'value' in parsed && parsed.value !== undefined) {
        return parsed as StoredRecord;
      }
    } catch {
      // fall through
    }
    this.remove(key);
    return null;
  }

  private remove(key: string): void {
    try { this.storage?.removeItem(key); } catch { /* nothing to do */ }
  }

  /** Keeps at most `keep` records of the source, the one just written among them. */
  private evict(source: string, keep: string, limit: number): void {
    const storage = this.storage!;
    const prefix = `${LAST_KNOWN_KEY_PREFIX}${encodeURIComponent(source)}.`;
    const others: { key: string; savedAt: number }[] = [];
    for (let i = 0; i < storage.length; i += 1) {
      const key = storage.key(i);
      if (!key || !key.startsWith(prefix) || key === keep) continue;
      others.push({ key, savedAt: this.read(key)?.savedAt ?? -Infinity });
    }
    others.sort((a, b) => a.savedAt - b.savedAt);
    const excess = others.length + 1 - limit;
    for (const { key } of others.slice(0, Math.max(0, excess))) this.remove(key);
  }
}

const TEXTS = {
  is: {
    justNow: 'Síðast uppfært rétt í þessu',
    minutes: (n: number) => `Síðast uppfært fyrir ${n} mín.`,
    hours: (n: number) => `Síðast uppfært fyrir ${n} klst.`,
    days: (n: number) => `Síðast uppfært fyrir ${n} ${n === 1 ? 'degi' : 'dögum'}`,
    notLive: 'Ekki í beinni',
    lastKnown: 'Síðast þekkt staða',
    offline: 'Ekkert netsamband',
  },
  en: {
    justNow: 'Last updated just now',
    minutes: (n: number) => `Last updated ${n} min ago`,
    hours: (n: number) => `Last updated ${n} h ago`,
    days: (n: number) => `Last updated ${n} ${n === 1 ? 'day' : 'days'} ago`,
    notLive: 'Not live',
    lastKnown: 'Last known state',
    offline: 'No network connection',
  },
} as const;

/** "Síðast uppfært fyrir 3 klst." / "Last updated 3 h ago". */
export function lastUpdatedText(ageMs: number, language: Language): string {
  const texts = TEXTS[language];
  if (ageMs < MINUTE_MS) return texts.justNow;
  if (ageMs < HOUR_MS) return texts.minutes(Math.floor(ageMs / MINUTE_MS));
  if (ageMs < 2 * DAY_MS) return texts.hours(Math.floor(ageMs / HOUR_MS));
  return texts.days(Math.floor(ageMs / DAY_MS));
}

export function lastKnownText(key: 'notLive' | 'lastKnown' | 'offline', language: Language): string {
  return TEXTS[language][key];
}
