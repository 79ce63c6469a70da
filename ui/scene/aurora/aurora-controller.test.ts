import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuroraController, AURORA_REFRESH_INTERVAL_MS } from './aurora-controller';
import type { AuroraLocation, AuroraProvider, AuroraSnapshot } from './aurora-types';

interface Call {
  location: AuroraLocation | null;
  signal: AbortSignal | undefined;
  resolve(snapshot: AuroraSnapshot): void;
  reject(error: unknown): void;
}

/** A live provider whose answers the test hands out one by one. */
class ScriptedProvider implements AuroraProvider {
  readonly calls: Call[] = [];
  getAurora(location: AuroraLocation | null, signal?: AbortSignal): Promise<AuroraSnapshot> {
    return new Promise((resolve, reject) => this.calls.push({ location, signal, resolve, reject }));
  }
  get last(): Call {
    return this.calls.at(-1)!;
  }
}

const snapshot = (score: number): AuroraSnapshot => ({
  providerId: 'aurora-live',
  generatedAt: new Date('2026-10-15T22:00:00Z'),
  kpIndex: 4.33,
  score,
  outlook: score >= 60 ? 'good' : 'weak',
  bestWindow: '22:00–01:00',
  cloudCover: 20,
  darkness: 1,
  timeline: [],
});

let scene: HTMLElement;
let live: ScriptedProvider;
let controller: AuroraController;
const flush = async (): Promise<void> => {
  for (let i = 0; i < 6; i += 1) await Promise.resolve();
};
const data = (): Record<string, string | undefined> => ({ ...scene.dataset });
const card = (): HTMLElement => document.getElementById('aurora-panel')!;

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] });
  document.body.innerHTML =
    '<section id="scene" data-developer-mode="live" data-requested-location-id="reykjavik"><div class="scene-content"></div></section>';
  scene = document.getElementById('scene')!;
  live = new ScriptedProvider();
  controller = new AuroraController({ live });
});

afterEach(() => {
  controller.stop();
  vi.useRealTimers();
});

describe('AuroraController', () => {
  it('asks for the requested place at start, then publishes the score for the ribbons', async () => {
    controller.start(scene);
    expect(card().dataset.status).toBe('loading');
    expect(live.calls).toHaveLength(1);
    expect(live.last.location).toMatchObject({ locationId: 'reykjavik', locationName: 'Reykjavík' });
    expect(data()).toMatchObject({ auroraTransport: 'proxy', auroraLastError: 'none' });
    live.last.resolve(snapshot(66));
    await flush();
    expect(data()).toMatchObject({
      auroraStatus: 'ready', auroraProvider: 'aurora-live', auroraFallback: 'false', auroraScore: '66', auroraLocationId: 'reykjavik',
    });
    expect(card().dataset.status).toBe('ready');

    // The same place again is not fetched again; a forced refresh every ten minutes is.
    scene.setAttribute('data-provider-mode', 'auto');
    await flush();
    expect(live.calls).toHaveLength(1);
    vi.advanceTimersByTime(AURORA_REFRESH_INTERVAL_MS);
    expect(live.calls).toHaveLength(2);
  });

  it('shows the outlook as unavailable when the live sources fail, and takes the score off the scene', async () => {
    scene.setAttribute('data-aurora-score', '80');
    controller.start(scene);
    live.last.reject(new Error('Aurora kp: HTTP 503.'));
    await flush();
    expect(data()).toMatchObject({ auroraStatus: 'ready', auroraProvider: 'aurora-deterministic', auroraFallback: 'true', auroraLastError: 'Aurora kp: HTTP 503.' });
    expect(scene.hasAttribute('data-aurora-score')).toBe(false);
    expect(card().querySelector('.aurora-provider-primary')!.textContent).toBe('Varagögn');
    expect(card().querySelector('.aurora-score-value')!.textContent).toBe('—');

    // A live source that never answers is given up after the native command's own limit.
    vi.advanceTimersByTime(AURORA_REFRESH_INTERVAL_MS);
    await flush();
    expect(data()).toMatchObject({ auroraLastError: 'none' });
    vi.advanceTimersByTime(12_000);
    await flush();
    expect(data()).toMatchObject({ auroraFallback: 'true', auroraLastError: 'Aurora request timed out after 12 seconds.' });
  });

  it('drops an answer overtaken by a newer place and aborts it', async () => {
    controller.start(scene);
    const first = live.last;
    scene.setAttribute('data-requested-location-id', 'akureyri');
    await flush();
    expect(first.signal?.aborted).toBe(true);
    first.resolve(snapshot(90));
    live.last.resolve(snapshot(30));
    await flush();
    expect(data()).toMatchObject({ auroraScore: '30', auroraLocationId: 'akureyri' });
  });

  it('leaves the card alone outside live data, for an unknown place, and after stop', async () => {
    scene.setAttribute('data-developer-mode', 'mock');
    controller.start(scene);
    expect(live.calls).toHaveLength(0);
    expect(card().hidden).toBe(true);
    scene.setAttribute('data-developer-mode', 'live');
    scene.setAttribute('data-requested-location-id', 'atlantis');
    await flush();
    expect(live.calls).toHaveLength(0);

    scene.setAttribute('data-requested-location-id', 'reykjavik');
    await flush();
    expect(live.calls).toHaveLength(1);
    const pending = live.last;
    controller.stop();
    expect(pending.signal?.aborted).toBe(true);
    expect(document.getElementById('aurora-panel')).toBeNull();
    pending.resolve(snapshot(90));
    vi.advanceTimersByTime(AURORA_REFRESH_INTERVAL_MS * 2);
    await flush();
    expect(scene.hasAttribute('data-aurora-score')).toBe(false);
    expect(live.calls).toHaveLength(1);
  });
});
