import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mergeFragments } from '../../core/i18n/dictionaries';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { coreMessages } from '../../core/i18n/core.i18n';
import { VolcanoController } from './volcano-controller';
import { VolcanoPanel } from './volcano-panel';
import { parseVolcanoStatus } from './volcano-parser';
import type { VolcanoSnapshot } from './volcano-types';
import { volcanoMessages } from './volcanoes.i18n';

const NOW = new Date('2026-11-20T14:00:00Z');
let scene: HTMLElement;

function scripted() {
  const pending: Array<{ resolve: (s: VolcanoSnapshot) => void; reject: (e: Error) => void; signal?: AbortSignal | undefined }> = [];
  return {
    pending,
    getVolcanoStatus: (_now: Date, signal?: AbortSignal) =>
      new Promise<VolcanoSnapshot>((resolve, reject) => pending.push({ resolve, reject, signal })),
  };
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  document.body.innerHTML = '<section id="scene" data-developer-mode="live"><div class="scene-content"></div></section>';
  scene = document.getElementById('scene')!;
});

afterEach(() => {
  vi.useRealTimers();
});

describe('VolcanoController', () => {
  it('asks 3.5 s after live is seen, restarts that wait on a new live, and refreshes 30 minutes after each answer', async () => {
    const provider = scripted();
    const localization = new LocalizationStore(mergeFragments([coreMessages, volcanoMessages]));
    const controller = new VolcanoController(scene, { provider, panel: new VolcanoPanel(document, { localization }), now: () => NOW });
    controller.start();
    await vi.advanceTimersByTimeAsync(3_000);
    scene.dataset.developerMode = 'simulation';
    await vi.advanceTimersByTimeAsync(0);
    scene.dataset.developerMode = 'live';
    await vi.advanceTimersByTimeAsync(3_499);
    expect(provider.pending).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(provider.pending).toHaveLength(1);
    expect(scene.dataset.volcanoStatus).toBe('loading');
    provider.pending[0]!.resolve(parseVolcanoStatus([{ name: 'Askja', vals_level: 1 }, { name: 'Hekla', vals_level: 0 }], NOW));
    await vi.advanceTimersByTimeAsync(0);
    expect({ ...scene.dataset }).toMatchObject({
      volcanoStatus: 'ready', volcanoProvider: 'imo-epos-volcano', volcanoLevel: 'yellow', volcanoActiveCount: '1', volcanoName: 'Askja',
    });
    await vi.advanceTimersByTimeAsync(1_800_000);
    expect(provider.pending).toHaveLength(2);
    localStorage.clear(); // no kept state to fall back on
    provider.pending[1]!.reject(new Error('Eldvirkniþjónusta svaraði ekki innan 20 sekúndna.'));
    await vi.advanceTimersByTimeAsync(0);
    expect(['status', 'provider', 'level', 'name'].map((name) => scene.getAttribute(`data-volcano-${name}`))).toEqual(['error', 'imo-epos-volcano', 'unknown', '']);
    expect(controller.panel.element.querySelector('.volcano-provider-detail')?.textContent).toBe('Eldvirkniþjónusta svaraði ekki innan 20 sekúndna.');
    await vi.advanceTimersByTimeAsync(1_800_000);
    expect(provider.pending).toHaveLength(3);

    controller.stop();
    expect(provider.pending[2]!.signal?.aborted).toBe(true);
    scene.dataset.developerMode = 'mock';
    scene.dataset.developerMode = 'live';
    await vi.advanceTimersByTimeAsync(2 * 1_800_000);
    expect(provider.pending).toHaveLength(3);
    expect(scene.querySelector('#volcano-panel')).toBeNull();
  });

  it('shows a kept state only as the last known one with its time, never as current, and not past a day', async () => {
    const localization = new LocalizationStore(mergeFragments([coreMessages, volcanoMessages]));
    const run = () => {
      const provider = scripted();
      const controller = new VolcanoController(scene, { provider, panel: new VolcanoPanel(document, { localization }), now: () => NOW });
      controller.start();
      return { provider, controller, note: () => controller.panel.element.querySelector('.card-last-known')?.textContent ?? null };
    };
    vi.setSystemTime(Date.UTC(2026, 11, 20, 9, 5));
    const first = run();
    await vi.advanceTimersByTimeAsync(3_500);
    first.provider.pending[0]!.resolve(parseVolcanoStatus([{ name: 'Askja', vals_level: 1 }], NOW));
    await vi.advanceTimersByTimeAsync(0);
    first.controller.stop();

    vi.setSystemTime(Date.UTC(2026, 11, 20, 12, 20));
    const later = run();
    // At once, before the delayed request: the kept state, marked, and no level for the scene.
    expect(later.note()).toBe('Síðast þekkt staða 09:05 · Síðast uppfært fyrir 3 klst. · Ekki í beinni');
    expect(later.controller.panel.element.dataset.live).toBe('false');
    expect(later.controller.panel.element.querySelector('.volcano-active')?.textContent).toContain('Askja');
    expect([scene.dataset.volcanoStatus, scene.dataset.volcanoLevel]).toEqual(['last-known', 'unknown']);
    await vi.advanceTimersByTimeAsync(3_500);
    later.provider.pending[0]!.reject(new Error('IMO hazard request failed with HTTP 503.'));
    await vi.advanceTimersByTimeAsync(0);
    expect(later.note()).toMatch(/^Síðast þekkt staða 09:05 · .* · Ekki í beinni$/);
    expect(scene.dataset.volcanoLevel).toBe('unknown');
    later.controller.stop();

    vi.setSystemTime(Date.UTC(2026, 11, 21, 9, 6));
    const stale = run();
    expect(stale.note()).toBeNull();
    await vi.advanceTimersByTimeAsync(3_500);
    stale.provider.pending[0]!.reject(new Error('IMO hazard request failed with HTTP 503.'));
    await vi.advanceTimersByTimeAsync(0);
    expect(scene.dataset.volcanoStatus).toBe('error');
    expect(stale.controller.panel.element.dataset.status).toBe('error');
    stale.controller.stop();
  });

  it('cancels a pending first request on stop', async () => {
    const provider = scripted();
    const controller = new VolcanoController(scene, { provider });
    controller.start();
    controller.stop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(provider.pending).toHaveLength(0);
  });
});
