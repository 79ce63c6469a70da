import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mergeFragments } from '../../core/i18n/dictionaries';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { coreMessages } from '../../core/i18n/core.i18n';
import { EarthquakeController } from './earthquake-controller';
import type { EarthquakeMapView } from './earthquake-map-types';
import { EarthquakePanel } from './earthquake-panel';
import { parseEarthquakes } from './earthquake-parser';
import { collection, feature, NOW } from './earthquake-test-data';
import type { EarthquakeSnapshot } from './earthquake-types';
import { earthquakeMessages } from './earthquakes.i18n';

const HALF_HOUR = 1_800_000;
let scene: HTMLElement;
let localization: LocalizationStore;

interface Pending {
  resolve: (snapshot: EarthquakeSnapshot) => void;
  reject: (error: Error) => void;
  signal: AbortSignal | undefined;
}

function scripted() {
  const pending: Pending[] = [];
  return {
    pending,
    getEarthquakes: (_now: Date, signal?: AbortSignal) =>
      new Promise<EarthquakeSnapshot>((resolve, reject) => pending.push({ resolve, reject, signal })),
  };
}

const snapshotOf = (magnitude: number) => parseEarthquakes(collection([feature({ magnitude, region: 'Askja' })]), NOW, 0);
const data = () => Object.fromEntries([...scene.attributes].map((a) => [a.name.replace(/^data-/, '').replace(/-(\w)/g, (_, c: string) => c.toUpperCase()), a.value]));

function controllerWith(provider: ReturnType<typeof scripted>, loadMap?: () => Promise<{ createEarthquakeMapPreview: () => EarthquakeMapView }>) {
  const panel = new EarthquakePanel(document, { localization });
  return new EarthquakeController(scene, { provider, panel, now: () => NOW, ...(loadMap ? { loadMap } : {}) });
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  localization = new LocalizationStore(mergeFragments([coreMessages, earthquakeMessages]));
  document.body.innerHTML = '<section id="scene" data-developer-mode="live"><div class="scene-content"></div></section>';
  scene = document.getElementById('scene')!;
});

afterEach(() => {
  vi.useRealTimers();
});

describe('EarthquakeController', () => {
  it('loads in live mode, writes the card and the scene, and asks again 30 minutes after each answer, also after an error', async () => {
    const provider = scripted();
    const controller = controllerWith(provider);
    controller.start();
    expect(scene.querySelector('.scene-content #earth-panel')).not.toBeNull();
    expect(data().earthquakesStatus).toBe('loading');
    provider.pending[0]!.resolve(snapshotOf(3.2));
    await vi.advanceTimersByTimeAsync(0);
    expect(data()).toMatchObject({
      earthquakesStatus: 'ready', earthquakesProvider: 'imo-earthquakes', earthquakesCount: '1', earthquakesLevel: 'caution', earthquakesLargest: '3.2',
    });

    await vi.advanceTimersByTimeAsync(HALF_HOUR - 1);
    expect(provider.pending).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(provider.pending).toHaveLength(2);
    provider.pending[1]!.reject(new Error('IMO hazard request failed with HTTP 500.'));
    await vi.advanceTimersByTimeAsync(0);
    // The answer kept from the first request stands in, with its age and not live.
    expect(data()).toMatchObject({ earthquakesStatus: 'last-known', earthquakesCount: '1', earthquakesLargest: '3.2' });
    expect(controller.panel.element.dataset.live).toBe('false');
    expect(controller.panel.element.querySelector('.card-last-known')?.textContent).toBe('Síðast uppfært fyrir 30 mín. · Ekki í beinni');
    await vi.advanceTimersByTimeAsync(HALF_HOUR);
    expect(provider.pending).toHaveLength(3);
    // Past its day the kept answer is gone: the card says it could not load.
    await vi.advanceTimersByTimeAsync(24 * 2 * HALF_HOUR);
    provider.pending.at(-1)!.reject(new Error('IMO hazard request failed with HTTP 500.'));
    await vi.advanceTimersByTimeAsync(0);
    expect(data()).toMatchObject({ earthquakesStatus: 'error', earthquakesProvider: 'imo-earthquakes', earthquakesLevel: 'unknown', earthquakesCount: '' });
    expect(controller.panel.element.dataset.status).toBe('error');
    controller.stop();
  });

  it('drops a superseded answer and aborts its request', async () => {
    const provider = scripted();
    const controller = controllerWith(provider);
    controller.start();
    scene.dataset.developerMode = 'mock';
    await vi.advanceTimersByTimeAsync(0);
    scene.dataset.developerMode = 'live';
    await vi.advanceTimersByTimeAsync(0);
    expect(provider.pending).toHaveLength(2);
    expect(provider.pending[0]!.signal?.aborted).toBe(true);
    provider.pending[1]!.resolve(snapshotOf(1.5));
    provider.pending[0]!.resolve(snapshotOf(4.5));
    await vi.advanceTimersByTimeAsync(0);
    expect(data().earthquakesLargest).toBe('1.5');
    // Rewriting "live" is no change of mode.
    scene.dataset.developerMode = 'live';
    await vi.advanceTimersByTimeAsync(0);
    expect(provider.pending).toHaveLength(2);
    controller.stop();
  });

  it('waits for the live mode, and after stop neither requests nor keeps its card', async () => {
    scene.dataset.developerMode = 'mock';
    const provider = scripted();
    const controller = controllerWith(provider);
    controller.start();
    await vi.advanceTimersByTimeAsync(HALF_HOUR);
    expect(provider.pending).toHaveLength(0);
    expect(controller.panel.element.hidden).toBe(true);
    scene.dataset.developerMode = 'live';
    await vi.advanceTimersByTimeAsync(0);
    expect(provider.pending).toHaveLength(1);
    controller.stop();
    expect(provider.pending[0]!.signal?.aborted).toBe(true);
    provider.pending[0]!.resolve(snapshotOf(2));
    scene.dataset.developerMode = 'mock';
    scene.dataset.developerMode = 'live';
    await vi.advanceTimersByTimeAsync(2 * HALF_HOUR);
    expect(provider.pending).toHaveLength(1);
    expect(scene.querySelector('#earth-panel')).toBeNull();
    expect(data().earthquakesStatus).toBe('loading');
  });

  it('loads the map once, ignores a second press while loading, shows the same map again and destroys it on stop', async () => {
    const provider = scripted();
    const views: Array<EarthquakeMapView & { shown: number; destroyed: boolean }> = [];
    let release: () => void = () => {};
    const loaded = new Promise<void>((resolve) => (release = resolve));
    const loadMap = vi.fn(async () => {
      await loaded;
      return {
        createEarthquakeMapPreview: () => {
          const view = { shown: 0, destroyed: false, isOpen: false, show() { view.shown += 1; view.isOpen = true; }, hide() { view.isOpen = false; }, destroy() { view.destroyed = true; } };
          views.push(view);
          return view;
        },
      };
    });
    const controller = controllerWith(provider, loadMap);
    controller.start();
    provider.pending[0]!.resolve(snapshotOf(2));
    await vi.advanceTimersByTimeAsync(0);
    controller.panel.mapButton.click();
    controller.panel.mapButton.click();
    release();
    await vi.advanceTimersByTimeAsync(0);
    expect(loadMap).toHaveBeenCalledTimes(1);
    expect(views).toHaveLength(1);
    expect(views[0]!.shown).toBe(1);
    views[0]!.hide();
    controller.panel.mapButton.click();
    await vi.advanceTimersByTimeAsync(0);
    expect(views[0]!.shown).toBe(2);
    expect(provider.pending).toHaveLength(1);
    controller.stop();
    expect(views[0]!.destroyed).toBe(true);
  });
});
