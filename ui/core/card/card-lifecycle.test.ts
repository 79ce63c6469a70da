import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { UNITS_CHANGE_EVENT } from '../units/unit-types';
import { CardLifecycle, type CardLifecycleOptions } from './card-lifecycle';
import { dataModeOf } from './developer-mode';
import { LastKnownStore } from '../cache';

/** A request the test settles by hand, recording the signal it was given. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  let signal!: AbortSignal;
  const promise = new Promise<T>((res, rej) => { resolve = res; reject = rej; });
  const run = (given: AbortSignal): Promise<T> => { signal = given; return promise; };
  return { run, resolve, reject, get signal() { return signal; } };
}

const flush = async (): Promise<void> => { for (let i = 0; i < 4; i += 1) await Promise.resolve(); };
const PERIOD = 600_000;

let scene: HTMLElement;
let card: CardLifecycle;

function started(options: CardLifecycleOptions = {}): CardLifecycle {
  card = new CardLifecycle(options);
  card.start(scene);
  return card;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  document.body.innerHTML = '<section id="scene" data-developer-mode="live"></section>';
  scene = document.getElementById('scene') as HTMLElement;
});

afterEach(() => {
  card?.stop();
  vi.useRealTimers();
});

describe('CardLifecycle requests', () => {
  it('answers the newest request only and aborts the one before', async () => {
    started();
    const first = deferred<string>();
    const second = deferred<string>();
    const firstAnswer = card.request(first.run);
    const secondAnswer = card.request(second.run);
    expect(first.signal.aborted).toBe(true);
    expect(second.signal.aborted).toBe(false);
    second.resolve('new');
    first.resolve('old');
    expect(await firstAnswer).toBeNull();
    expect(await secondAnswer).toEqual({ ok: true, value: 'new' });
  });

  it('hands back a failure, but never an abort, and nothing after stop', async () => {
    started();
    expect(await card.request(() => Promise.reject(new Error('HTTP 503')))).toEqual({ ok: false, error: new Error('HTTP 503') });
    expect(await card.request(() => Promise.reject(new DOMException('Aborted', 'AbortError')))).toBeNull();
    const pending = deferred<string>();
    const answer = card.request(pending.run);
    card.stop();
    expect(pending.signal.aborted).toBe(true);
    pending.resolve('late');
    expect(await answer).toBeNull();
  });

  it('cancel drops the answer in flight', async () => {
    started();
    const pending = deferred<number>();
    const answer = card.request(pending.run);
    card.cancel();
    pending.resolve(1);
    expect(pending.signal.aborted).toBe(true);
    expect(await answer).toBeNull();
  });
});

describe('CardLifecycle timer and watchers', () => {
  it('ticks every period from start, and each answer starts the period again', async () => {
    const onRefresh = vi.fn();
    started({ refreshIntervalMs: PERIOD, onRefresh });
    vi.advanceTimersByTime(PERIOD);
    expect(onRefresh).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(PERIOD / 2);
    await card.request(async () => 'answer');
    vi.advanceTimersByTime(PERIOD / 2);
    expect(onRefresh).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(PERIOD / 2);
    expect(onRefresh).toHaveBeenCalledTimes(2);
    card.stop();
    vi.advanceTimersByTime(PERIOD * 3);
    expect(onRefresh).toHaveBeenCalledTimes(2);
  });

  it('watches the data mode (or the attributes it is given) until stopped', async () => {
    const onSceneChange = vi.fn();
    started({ onSceneChange });
    scene.setAttribute('data-developer-mode', 'mock');
    scene.setAttribute('data-other', 'x');
    await flush();
    expect(onSceneChange).toHaveBeenCalledTimes(1);
    card.stop();
    scene.setAttribute('data-developer-mode', 'live');
    await flush();
    expect(onSceneChange).toHaveBeenCalledTimes(1);

    const onLocation = vi.fn();
    started({ onSceneChange: onLocation, sceneAttributes: ['data-requested-location-id'] });
    scene.setAttribute('data-requested-location-id', 'akureyri');
    scene.setAttribute('data-developer-mode', 'mock');
    await flush();
    expect(onLocation).toHaveBeenCalledTimes(1);
  });

  it('follows language and unit changes, and its own listeners, until stopped', () => {
    const onTextsChange = vi.fn();
    const own = vi.fn();
    started({ onTextsChange });
    card.listen(window, 'frelka:test', own);
    window.dispatchEvent(new CustomEvent(LANGUAGE_CHANGE_EVENT));
    window.dispatchEvent(new CustomEvent(UNITS_CHANGE_EVENT));
    window.dispatchEvent(new CustomEvent('frelka:test'));
    card.stop();
    window.dispatchEvent(new CustomEvent(LANGUAGE_CHANGE_EVENT));
    window.dispatchEvent(new CustomEvent('frelka:test'));
    expect(onTextsChange).toHaveBeenCalledTimes(2);
    expect(own).toHaveBeenCalledTimes(1);
  });

  it('ignores a second start, and starts again after stop', () => {
    const other = document.createElement('section');
    started();
    expect(card.start(other)).toBe(false);
    expect(card.scene).toBe(scene);
    card.stop();
    expect(card.running).toBe(false);
    expect(card.start(other)).toBe(true);
    expect(card.scene).toBe(other);
  });
});

describe('dataModeOf', () => {
  it.each([['live', 'live'], ['mock', 'mock'], ['simulation', 'simulation'], ['LIVE', null], [null, null]])(
    '%s reads as %s', (written, expected) => {
      if (written === null) scene.removeAttribute('data-developer-mode');
      else scene.setAttribute('data-developer-mode', written);
      expect(dataModeOf(scene)).toBe(expected);
    });
});

describe('CardLifecycle last known answers and the network', () => {
  function storeAt(now: { t: number }): LastKnownStore {
    return new LastKnownStore(localStorage, () => now.t);
  }

  beforeEach(() => localStorage.clear());

  it('keeps good answers per place and hands the last one to a failed or unwanted answer', async () => {
    const clock = { t: Date.UTC(2026, 11, 20, 12) };
    let place: string | null = 'akureyri';
    const element = document.createElement('section');
    started({
      lastKnown: { source: 'forecast', place: () => place, isGood: (value) => (value as { live: boolean }).live },
      element: () => element,
      store: storeAt(clock),
    });
    expect(card.lastKnown()).toBeNull();
    expect(await card.request(async () => ({ live: true, n: 1 }))).toEqual({ ok: true, value: { live: true, n: 1 } });

    clock.t += 2 * 3_600_000;
    // A built-in fallback is not kept, and comes with the last good answer.
    const fallback = await card.request(async () => ({ live: false, n: 2 }));
    expect(fallback).toMatchObject({ ok: true, value: { live: false, n: 2 }, lastKnown: { value: { live: true, n: 1 }, ageMs: 7_200_000 } });
    const failed = await card.request(async () => { throw new Error('IMO request failed: timeout'); });
    expect(failed).toMatchObject({ ok: false, lastKnown: { value: { live: true, n: 1 }, place: 'akureyri' } });

    card.showLastKnown(failed!.lastKnown!);
    expect(element.dataset.live).toBe('false');
    expect(element.querySelector('.card-last-known')?.textContent).toContain('2 klst.');
    card.showLive();
    expect(element.dataset.live).toBe('true');
    expect(element.querySelector('.card-last-known')).toBeNull();

    place = 'reykjavik';
    expect((await card.request(async () => { throw new Error('x'); }))?.lastKnown).toBeNull();
    place = null;
    await card.request(async () => ({ live: true, n: 3 }));
    expect(Object.keys(localStorage)).toHaveLength(1);
  });

  it('follows the shell\'s network reports too, refreshing once when both sources say the network is back', () => {
    const onRefresh = vi.fn();
    const element = document.createElement('section');
    started({ refreshIntervalMs: PERIOD, onRefresh, element: () => element });
    const shell = (online: unknown) => window.dispatchEvent(new CustomEvent('frelka-network', { detail: { online } }));
    shell(false);
    expect(element.querySelector('.card-last-known')?.textContent).toBe('Ekkert netsamband · Ekki í beinni');
    // The engine's own event for the same change comes later and changes nothing.
    const online = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    window.dispatchEvent(new Event('offline'));
    shell('no');
    expect(element.dataset.live).toBe('false');
    shell(true);
    expect(onRefresh).toHaveBeenCalledTimes(1);
    expect(element.dataset.live).toBe('true');
    online.mockReturnValue(true);
    window.dispatchEvent(new Event('online'));
    expect(onRefresh).toHaveBeenCalledTimes(1);
    online.mockRestore();
  });

  it('says so at once when the machine goes offline, and refreshes when it is back', () => {
    const onRefresh = vi.fn();
    const element = document.createElement('section');
    started({ refreshIntervalMs: PERIOD, onRefresh, element: () => element });
    const online = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    window.dispatchEvent(new Event('offline'));
    expect(element.dataset.live).toBe('false');
    expect(element.querySelector('.card-last-known')?.textContent).toBe('Ekkert netsamband · Ekki í beinni');
    expect(onRefresh).not.toHaveBeenCalled();

    online.mockReturnValue(true);
    window.dispatchEvent(new Event('online'));
    expect(onRefresh).toHaveBeenCalledTimes(1);
    expect(element.dataset.live).toBe('true');
    // The timer starts over from the refresh, not from before.
    vi.advanceTimersByTime(PERIOD - 1);
    expect(onRefresh).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1);
    expect(onRefresh).toHaveBeenCalledTimes(2);

    card.stop();
    window.dispatchEvent(new Event('online'));
    expect(onRefresh).toHaveBeenCalledTimes(2);
  });
});
