import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import indexHtml from '../../index.html?raw';
import { TELEMETRY_REFRESH_MS, type TelemetrySection } from './telemetry-section';
import { createTelemetry, TELEMETRY_TABLES, type TelemetryName } from './telemetry-sections';

const BODY = /<body>([\s\S]*)<\/body>/.exec(indexHtml)?.[1] ?? '';
const text = (id: string): string | null => document.getElementById(id)?.textContent ?? null;
let sections: TelemetrySection[] = [];
let scene: HTMLElement;

function start(...names: TelemetryName[]): void {
  for (const name of names) {
    const section = createTelemetry(name);
    section.start();
    sections.push(section);
  }
}

function pick(id: string, value: string): void {
  const select = document.getElementById(id) as HTMLSelectElement;
  select.value = value;
  select.dispatchEvent(new Event('change'));
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  document.body.innerHTML = BODY;
  scene = document.getElementById('scene')!;
  sections = [];
});

afterEach(() => {
  for (const section of sections) section.stop();
  vi.useRealTimers();
});

describe('telemetry sections', () => {
  it('stand above the simulation controls in start order, labelled by their headings', () => {
    const names = Object.keys(TELEMETRY_TABLES) as TelemetryName[];
    start(...names);
    const found = [...document.querySelectorAll('#developer-panel-weather > .developer-quality-section')];
    expect(found.map((section) => section.getAttribute('aria-labelledby'))).toEqual([
      'developer-parallax-heading', 'developer-atmosphere-heading', 'developer-cloud-heading', 'developer-lighting-heading',
      'developer-aurora-visual-heading', 'developer-fog-heading', 'developer-rain-heading', 'developer-snow-heading', 'developer-scene-heading',
    ]);
    expect(found.at(-1)!.nextElementSibling?.classList.contains('developer-controls')).toBe(true);
    expect(document.querySelector('[aria-label="Parallax telemetry"]')).not.toBeNull();
  });

  it('copy the layers\' attributes every 500 ms, "—" for what is missing', () => {
    start('rain', 'scene', 'parallax');
    expect(text('rain-hud-state')).toBe('—');
    expect(text('parallax-hud-reason')).toBe('Parallax bíður eftir virkri camera motion.');
    const rain = document.createElement('div');
    rain.className = 'rain-layer';
    Object.assign(rain.dataset, { rainState: 'visible', rainRate: '2.00', rainLegacyOverride: 'inactive', rainWind: '4.0 m/s · 90°' });
    const master = document.createElement('div');
    master.className = 'master-scene';
    Object.assign(master.dataset, { parallaxState: 'active', parallaxDepthSky: '1.00', parallaxLegacyOverride: 'inactive' });
    scene.append(rain, master);
    Object.assign(scene.dataset, { sceneEngine: 'v1-orchestrate', sceneWindDirection: '270', sceneTemperature: '-3.5' });
    vi.advanceTimersByTime(TELEMETRY_REFRESH_MS);
    expect([text('rain-hud-state'), text('rain-hud-rate'), text('rain-hud-legacy'), text('rain-hud-wind'), text('rain-hud-source')])
      .toEqual(['visible', '2.00 mm/klst.', 'inactive', '4.0 m/s · 90°', '—']);
    expect([text('scene-hud-engine'), text('scene-hud-wind-direction'), text('scene-hud-temperature'), text('scene-hud-humidity')])
      .toEqual(['v1-orchestrate', '270°', '-3.5 °C', '—']);
    expect([text('parallax-hud-sky'), text('parallax-hud-ui')]).toEqual(['1.00×', '—']);
    expect(text('parallax-hud-reason')).toBe('Camera state er dreift yfir lögin samkvæmt skráðum dýptargildum.');
  });

  it('force previews on the scene, "Off" fog included, and take them back when stopped', () => {
    start('fog', 'rain', 'snow', 'aurora', 'lighting');
    const events: Event[] = [];
    scene.addEventListener('frelka:scene-weather-change', (event) => events.push(event));
    pick('fog-preview-level', 'none');
    expect(scene.getAttribute('data-fog-preview')).toBe('none');
    pick('rain-preview-select', '5');
    pick('snow-preview-select', 'heavy');
    expect(events).toHaveLength(2);
    expect({ ...scene.dataset }).toMatchObject({ rainPreviewRate: '5', snowPreview: 'heavy' });
    pick('rain-preview-select', 'auto');
    expect(scene.hasAttribute('data-rain-preview-rate')).toBe(false);
    const aurora = document.getElementById('aurora-visual-preview') as HTMLInputElement;
    aurora.checked = true;
    aurora.dispatchEvent(new Event('change'));
    expect(scene.dataset.auroraPreview).toBe('active');
    expect(text('aurora-visual-hud-preview')).toBe('active');
    pick('lighting-phase-preview', 'night');
    expect(scene.dataset.lightingPhaseOverride).toBe('night');

    for (const section of sections) section.stop();
    sections = [];
    for (const name of ['data-fog-preview', 'data-snow-preview', 'data-aurora-preview', 'data-lighting-phase-override']) {
      expect(scene.hasAttribute(name)).toBe(false);
    }
    expect(document.querySelector('.developer-quality-section')).toBeNull();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('leave a lighting override they did not set (a simulation\'s) in place', () => {
    start('lighting');
    scene.setAttribute('data-lighting-phase-override', 'day');
    sections[0]!.stop();
    sections = [];
    expect(scene.getAttribute('data-lighting-phase-override')).toBe('day');
  });
});
