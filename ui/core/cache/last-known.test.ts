import { beforeEach, describe, expect, it } from 'vitest';
import { DAY_MS, HOUR_MS, MINUTE_MS } from '../time';
import {
  LAST_KNOWN_KEY_PREFIX, LAST_KNOWN_POLICIES, LastKnownStore, lastUpdatedText, MAX_PLACES_PER_SOURCE, MAX_RECORD_CHARS,
} from './last-known';
import { clearLastKnownNote, showLastKnownNote } from './last-known-note';

let now = Date.UTC(2026, 11, 20, 12, 0, 0);
const clock = () => now;

function keys(): string[] {
  return Object.keys(localStorage).filter((key) => key.startsWith(LAST_KNOWN_KEY_PREFIX)).sort();
}

beforeEach(() => {
  localStorage.clear();
  now = Date.UTC(2026, 11, 20, 12, 0, 0);
});

describe('LastKnownStore', () => {
  it('gives back a saved answer with its dates and age, per source and place', () => {
    const store = new LastKnownStore(localStorage, clock);
    const value = { name: 'Akureyri', generatedAt: new Date(Date.UTC(2026, 11, 20, 11)), hours: [{ time: new Date(0), t: -3.5 }] };
    store.save('forecast', 'akureyri', value);
    now += 3 * HOUR_MS;
    const known = store.load<typeof value>('forecast', 'akureyri');
    expect(known?.value).toEqual(value);
    expect(known?.value.generatedAt).toBeInstanceOf(Date);
    expect(known?.ageMs).toBe(3 * HOUR_MS);
    expect(known?.savedAt.getTime()).toBe(now - 3 * HOUR_MS);
    expect(known?.safety).toBe(false);
    expect(store.load('forecast', 'reykjavik')).toBeNull();
    expect(store.load('earthquakes', 'akureyri')).toBeNull();
  });

  it('never gives an answer older than its source allows, nor one from the future', () => {
    const store = new LastKnownStore(localStorage, clock);
    for (const [source, policy] of Object.entries(LAST_KNOWN_POLICIES)) {
      store.save(source, 'iceland', { source });
      now += policy.maxAgeMs;
      expect(store.load(source, 'iceland'), source).not.toBeNull();
      now += 1;
      expect(store.load(source, 'iceland'), source).toBeNull();
      now -= policy.maxAgeMs + 1;
    }
    // Safety sources are the four the cards must never show as current.
    expect(Object.entries(LAST_KNOWN_POLICIES).filter(([, p]) => p.safety).map(([s]) => s).sort())
      .toEqual(['avalanche', 'road-weather', 'volcano', 'warnings']);
    store.save('warnings', 'iceland', []);
    now -= MINUTE_MS;
    expect(store.load('warnings', 'iceland')).toBeNull();
  });

  it('ignores and replaces records it cannot read, and never throws', () => {
    const store = new LastKnownStore(localStorage, clock);
    const key = `${LAST_KNOWN_KEY_PREFIX}forecast.reykjavik`;
    for (const text of ['{not json', 'null', '[]', '{"v":2,"savedAt":1,"value":{}}', '{"v":1,"savedAt":"x","value":{}}', '{"v":1,"savedAt":1}']) {
      localStorage.setItem(key, text);
      expect(store.load('forecast', 'reykjavik'), text).toBeNull();
      expect(localStorage.getItem(key), text).toBeNull();
    }
    store.save('forecast', 'reykjavik', { ok: true });
    expect(store.load('forecast', 'reykjavik')?.value).toEqual({ ok: true });

    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    expect(() => store.save('forecast', 'x', cyclic)).not.toThrow();
    const refusing = { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('full'); },
      removeItem: () => { throw new Error('denied'); }, key: () => null, length: 0, clear: () => undefined } as Storage;
    const broken = new LastKnownStore(refusing, clock);
    expect(() => broken.save('forecast', 'x', { a: 1 })).not.toThrow();
    expect(broken.load('forecast', 'x')).toBeNull();
    expect(new LastKnownStore(null, clock).load('forecast', 'x')).toBeNull();
  });

  it('keeps one record per source and place and a bounded number of places', () => {
    const store = new LastKnownStore(localStorage, clock);
    // A day of refreshes every ten minutes at one place stays one record.
    for (let i = 0; i < 144; i += 1) {
      store.save('forecast', 'reykjavik', { i });
      now += 10 * MINUTE_MS;
    }
    expect(keys()).toEqual([`${LAST_KNOWN_KEY_PREFIX}forecast.reykjavik`]);
    for (let i = 0; i < MAX_PLACES_PER_SOURCE + 3; i += 1) {
      store.save('forecast', `place-${i}`, { i });
      now += MINUTE_MS;
    }
    const forecastKeys = keys().filter((key) => key.includes('forecast.'));
    expect(forecastKeys).toHaveLength(MAX_PLACES_PER_SOURCE);
    // The oldest go first; the newest stay.
    expect(store.load('forecast', 'reykjavik')).toBeNull();
    expect(store.load('forecast', `place-${MAX_PLACES_PER_SOURCE + 2}`)).not.toBeNull();
    // Another source has its own places.
    store.save('earthquakes', 'iceland', { quakes: [] });
    expect(keys().filter((key) => key.includes('forecast.'))).toHaveLength(MAX_PLACES_PER_SOURCE);
    // A huge answer is not kept, and drops the place's older record.
    store.save('earthquakes', 'iceland', { text: 'x'.repeat(MAX_RECORD_CHARS) });
    expect(store.load('earthquakes', 'iceland')).toBeNull();
  });
});

describe('the last-known texts', () => {
  it.each([
    [30_000, 'Síðast uppfært rétt í þessu', 'Last updated just now'],
    [5 * MINUTE_MS, 'Síðast uppfært fyrir 5 mín.', 'Last updated 5 min ago'],
    [3 * HOUR_MS + 59 * MINUTE_MS, 'Síðast uppfært fyrir 3 klst.', 'Last updated 3 h ago'],
    [47 * HOUR_MS, 'Síðast uppfært fyrir 47 klst.', 'Last updated 47 h ago'],
    [2 * DAY_MS, 'Síðast uppfært fyrir 2 dögum', 'Last updated 2 days ago'],
  ])('%i ms', (age, is, en) => {
    expect(lastUpdatedText(age, 'is')).toBe(is);
    expect(lastUpdatedText(age, 'en')).toBe(en);
  });

  it('marks a card not live, a safety answer as the last known state with its time', () => {
    const card = document.createElement('section');
    card.innerHTML = '<header><h2>Viðvaranir</h2></header><div class="body"></div>';
    const savedAt = new Date(Date.UTC(2026, 11, 20, 9, 5));
    showLastKnownNote(card, { source: 'warnings', place: 'iceland', value: [], savedAt, ageMs: 3 * HOUR_MS, safety: true }, 'is', false);
    const note = card.querySelector('header + .card-last-known');
    expect(note?.textContent).toBe('Síðast þekkt staða 09:05 · Síðast uppfært fyrir 3 klst. · Ekki í beinni');
    expect(card.dataset.live).toBe('false');
    expect(card.dataset.lastKnownAt).toBe(savedAt.toISOString());
    showLastKnownNote(card, { source: 'forecast', place: 'x', value: {}, savedAt, ageMs: 5 * MINUTE_MS, safety: false }, 'en', true);
    expect(card.querySelectorAll('.card-last-known')).toHaveLength(1);
    expect(card.querySelector('.card-last-known')?.textContent).toBe('No network connection · Last updated 5 min ago · Not live');
    clearLastKnownNote(card);
    expect(card.querySelector('.card-last-known')).toBeNull();
    expect(card.dataset.live).toBe('true');
  });
});
