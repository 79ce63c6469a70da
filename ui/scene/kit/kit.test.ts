import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SceneOrchestrator } from '../orchestrator/scene-orchestrator';
import { SCENE_WEATHER_CHANGE_EVENT } from '../scene-weather';
import { readScenePlan, SceneLayerBase, STACKING, type LayerConditions, type PublishedScenePlan } from '.';

describe('stacking tokens', () => {
  it('the style sheet declares the same levels as the code, and no rule uses a bare number', () => {
    const styles = resolve(dirname(fileURLToPath(import.meta.url)), '../../styles');
    const read = (name: string) => readFileSync(resolve(styles, name), 'utf8');
    const declared = Object.fromEntries(
      [...read('stacking.css').matchAll(/--z-([a-z-]+):\s*(\d+);/g)].map((match) => [match[1], Number(match[2])]),
    );
    expect(declared).toEqual(STACKING);
    const sheets = read('index.css').match(/'\.\/[a-z-]+\.css'/g)!.map((entry) => entry.slice(3, -1));
    for (const sheet of sheets.filter((name) => name !== 'stacking.css')) {
      expect(read(sheet).match(/z-index:\s*-?\d+/g), sheet).toBeNull();
    }
  });
});

describe('readScenePlan', () => {
  let scene: HTMLElement;
  beforeEach(() => {
    scene = document.createElement('section');
  });

  it('is null before the orchestrator published, and reads back what it published', () => {
    expect(readScenePlan(scene)).toBeNull();
    const orchestrator = new SceneOrchestrator();
    orchestrator.start(scene);
    scene.dispatchEvent(new CustomEvent(SCENE_WEATHER_CHANGE_EVENT, {
      detail: { temperatureCelsius: 0.4, precipitationRate: 1.2, condition: 'snow', visibilityMeters: 800, humidity: 0.97, dewPointCelsius: 0, cloudCover: 0.9 },
    }));
    orchestrator.stop();
    expect(readScenePlan(scene)).toMatchObject({
      weather: { temperatureCelsius: 0.4, precipitationRate: 1.2, condition: 'snow', visibilityMeters: 800, cloudCover: 0.9 },
      plan: { precipitationMode: 'snow', snow: 'active', rain: 'inactive', fogLevel: 'moderate', cloudVisibility: 'reduced' },
      transition: { kind: 'fade-in', state: 'planned', fromPrecipitation: 'none', toPrecipitation: 'snow', snow: 'fade-in' },
    });
  });

  it('reads an unknown value as the off value and a malformed number as 0', () => {
    scene.setAttribute('data-scene-plan', 'v1');
    scene.setAttribute('data-scene-plan-rain', 'maybe');
    scene.setAttribute('data-scene-temperature', 'warm');
    const plan = readScenePlan(scene)!;
    expect(plan.plan.rain).toBe('inactive');
    expect(plan.plan.precipitationMode).toBe('none');
    expect(plan.weather.temperatureCelsius).toBe(0);
    expect(plan.weather.condition).toBe('unknown');
  });
});

class ProbeLayer extends SceneLayerBase {
  readonly renders: { plan: PublishedScenePlan | null; conditions: LayerConditions }[] = [];
  ticks = 0;
  settled = false;
  protected mount(): HTMLElement {
    const element = document.createElement('div');
    element.className = 'probe-layer';
    this.every(1000, () => { this.ticks += 1; });
    this.afterFrames(2, () => { this.settled = true; });
    return element;
  }
  protected render(plan: PublishedScenePlan | null, conditions: LayerConditions): void {
    this.renders.push({ plan, conditions });
  }
}

describe('SceneLayerBase', () => {
  let scene: HTMLElement;
  let reduced: boolean;
  let layer: ProbeLayer;
  const flush = () => vi.advanceTimersByTimeAsync(0);

  beforeEach(() => {
    vi.useFakeTimers();
    document.body.innerHTML = '<section id="scene"><div class="master-scene"></div></section>';
    scene = document.getElementById('scene')!;
    reduced = false;
    layer = new ProbeLayer({ prefersReducedMotion: () => reduced });
  });
  afterEach(() => {
    layer.stop();
    vi.useRealTimers();
  });

  it('does nothing without a master scene', () => {
    scene.innerHTML = '';
    layer.start(scene);
    expect(layer.renders).toHaveLength(0);
    expect(document.querySelector('.probe-layer')).toBeNull();
  });

  it('mounts into the master scene and renders on plan and profile changes under the current conditions', async () => {
    layer.start(scene);
    expect(document.querySelector('.master-scene > .probe-layer')).not.toBeNull();
    expect(layer.renders[0]).toEqual({ plan: null, conditions: { legacy: false, reducedMotion: false, motion: 'smooth' } });
    scene.setAttribute('data-scene-plan', 'v1');
    await flush();
    expect(layer.renders[1]?.plan?.plan.precipitationMode).toBe('none');
    reduced = true;
    scene.setAttribute('data-graphics-profile', 'legacy');
    await flush();
    expect(layer.renders[2]?.conditions).toEqual({ legacy: true, reducedMotion: true, motion: 'static' });
  });

  it('stop removes the element and ends observing, timers and frames', async () => {
    layer.start(scene);
    await vi.advanceTimersByTimeAsync(1000);
    expect([layer.ticks, layer.settled]).toEqual([1, true]);
    layer.stop();
    scene.setAttribute('data-scene-plan', 'v1');
    await vi.advanceTimersByTimeAsync(5000);
    expect(layer.ticks).toBe(1);
    expect(layer.renders).toHaveLength(1);
    expect(document.querySelector('.probe-layer')).toBeNull();

    const early = new ProbeLayer();
    early.start(scene);
    early.stop();
    await vi.advanceTimersByTimeAsync(1000);
    expect([early.ticks, early.settled]).toEqual([0, false]);
  });
});
