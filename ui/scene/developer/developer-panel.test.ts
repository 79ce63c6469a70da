import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import indexHtml from '../../index.html?raw';
import { DEFAULT_SCENE_WEATHER, type SceneWeather } from '../scene-weather';
import { DeveloperDataModeWatcher } from './data-mode-watcher';
import { DeveloperPanel, type DeveloperPanelCallbacks } from './developer-panel';
import { deriveCondition } from './simulation-sliders';

const BODY = /<body>([\s\S]*)<\/body>/.exec(indexHtml)?.[1] ?? '';
const $ = <T extends HTMLElement = HTMLElement>(selector: string): T => document.querySelector<T>(selector)!;

let weather: SceneWeather;
let callbacks: DeveloperPanelCallbacks & { modes: string[]; weathers: SceneWeather[]; places: string[] };
let panel: DeveloperPanel;

function slide(id: string, value: number): void {
  const input = $<HTMLInputElement>(`#${id}`);
  input.value = String(value);
  input.dispatchEvent(new Event('input'));
}

function key(name: string): void {
  $('#developer-location-search').dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true }));
}

beforeEach(() => {
  document.body.innerHTML = BODY;
  weather = { ...DEFAULT_SCENE_WEATHER };
  const modes: string[] = [];
  const weathers: SceneWeather[] = [];
  const places: string[] = [];
  callbacks = {
    modes, weathers, places,
    getWeather: () => weather,
    onModeChange: (mode) => modes.push(mode),
    onWeatherChange: (next) => { weathers.push(next); weather = next; },
    onLocationChange: (location) => places.push(location.locationId),
  };
  panel = new DeveloperPanel(callbacks);
});

afterEach(() => panel.stop());

describe('developer panel', () => {
  it('names the missing element of a broken document', () => {
    $('#developer-dew-point').remove();
    expect(() => new DeveloperPanel(callbacks)).toThrow('Required developer element not found: #developer-dew-point');
  });

  it('shows the button, opens the panel, offers live, and lets each mode drive only its own controls', () => {
    panel.start();
    const toggle = $<HTMLButtonElement>('#toggle-developer-panel');
    expect(toggle.hidden).toBe(false);
    toggle.click();
    expect($('#developer-panel').hidden).toBe(false);
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    const live = $<HTMLInputElement>('input[name="developer-data-mode"][value="live"]');
    expect(live.disabled).toBe(false);
    expect(live.closest('label')!.classList.contains('is-disabled')).toBe(false);
    expect($('#developer-panel').dataset.mode).toBe('mock');
    expect($<HTMLInputElement>('#developer-temperature').disabled).toBe(true);
    expect($<HTMLInputElement>('#developer-location-search').disabled).toBe(true);

    live.checked = true;
    live.dispatchEvent(new Event('change', { bubbles: true }));
    expect(callbacks.modes).toEqual(['live']);
    expect($<HTMLInputElement>('#developer-location-search').disabled).toBe(false);
    panel.setMode('simulation');
    expect($<HTMLInputElement>('#developer-temperature').disabled).toBe(false);
    expect($<HTMLInputElement>('#developer-location-search').disabled).toBe(true);
    expect($<HTMLInputElement>('input[value="simulation"]').checked).toBe(true);
  });

  it('turns slider moves into weather, the dew point held at the temperature', () => {
    panel.start();
    panel.setMode('simulation');
    slide('developer-temperature', 4);
    slide('developer-dew-point', 9);
    const last = callbacks.weathers.at(-1)!;
    expect(last.dewPointCelsius).toBe(4);
    expect($('#developer-dew-point-value').textContent).toBe('4.0 °C');
    expect($<HTMLInputElement>('#developer-dew-point').value).toBe('4');
    slide('developer-visibility', 15);
    expect($('#developer-visibility-value').textContent).toBe('1.5 km');
    expect(callbacks.weathers.at(-1)!.visibilityMeters).toBe(1500);
  });

  it('derives fog from the sliders at dew point 3.0 °C, not at 2.9 °C', () => {
    panel.start();
    panel.setMode('simulation');
    slide('developer-precipitation', 0);
    slide('developer-cloud-cover', 50);
    slide('developer-visibility', 15);
    slide('developer-humidity', 92);
    slide('developer-temperature', 5);
    slide('developer-dew-point', 3);
    expect(callbacks.weathers.at(-1)!.condition).toBe('fog');
    slide('developer-dew-point', 2.9);
    expect(callbacks.weathers.at(-1)!.condition).toBe('partly-cloudy');
  });

  it.each([
    [{ precipitationIntensity: 0.5, temperatureCelsius: 1 }, 'snow'],
    [{ precipitationIntensity: 0.5, temperatureCelsius: 1.1 }, 'rain'],
    [{ cloudCover: 0.8 }, 'cloudy'],
    [{ cloudCover: 0.25 }, 'partly-cloudy'],
    [{ cloudCover: 0.24 }, 'clear'],
    [{ visibilityMeters: 1501, humidity: 0.95, dewPointCelsius: 5 }, 'clear'],
    // 5.4 − 3.4 is 2.0000000000000004 in floating point: still a spread of 2.0.
    [{ visibilityMeters: 1500, humidity: 0.92, temperatureCelsius: 5.4, dewPointCelsius: 3.4 }, 'fog'],
  ])('condition of %o is %s', (change, expected) => {
    const base = { ...DEFAULT_SCENE_WEATHER, cloudCover: 0, precipitationIntensity: 0, temperatureCelsius: 5 };
    expect(deriveCondition({ ...base, ...change })).toBe(expected);
  });

  it('searches places as a combobox: arrows wrap, Enter chooses, Escape restores', () => {
    panel.start();
    panel.setMode('live');
    const input = $<HTMLInputElement>('#developer-location-search');
    input.value = 'Akureyri';
    input.dispatchEvent(new Event('input'));
    const options = [...document.querySelectorAll('#developer-location-results [role="option"]')];
    expect(options.length).toBeGreaterThan(0);
    expect(options.length).toBeLessThanOrEqual(8);
    expect(options[0]!.textContent).toMatch(/^Akureyri, 65\.\d{3}, -18\.\d{3}$/);
    expect(input.getAttribute('aria-expanded')).toBe('true');
    expect(input.getAttribute('aria-activedescendant')).toBe('developer-location-option-0');
    key('ArrowUp');
    expect(input.getAttribute('aria-activedescendant')).toBe(`developer-location-option-${options.length - 1}`);
    key('ArrowDown');
    key('Enter');
    expect(callbacks.places).toEqual(['akureyri']);
    expect($('#developer-panel').dataset).toMatchObject({ selectedLocationId: 'akureyri', selectedLocationName: 'Akureyri' });
    expect(input.getAttribute('aria-expanded')).toBe('false');

    input.value = 'vík';
    input.dispatchEvent(new Event('input'));
    key('Escape');
    expect(input.value).toBe('Akureyri');
    expect($('#developer-location-results').hidden).toBe(true);
  });

  it('publishes the frame rate twice a second with the engine fields', () => {
    const frames: ((now: number) => void)[] = [];
    vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => frames.push(callback));
    panel.start();
    for (let now = 0; now <= 520; now += 20) frames.at(-1)!(now);
    expect($('#developer-panel').dataset).toMatchObject({ diagnosticsReady: 'true', diagnosticsFps: '50', diagnosticsFrameTime: '20.0' });
    expect($('#diagnostic-fps').textContent).toBe('50');
    expect($('#diagnostic-fog-engine').textContent).toBe('inactive');
    expect($('#diagnostic-cloud-masses').textContent).toBe('0');
  });
});

describe('data-mode watcher', () => {
  it('clears every preview and resets the preview controls on a mode change, and nothing else', () => {
    const scene = $('#scene');
    const controls = `<select id="rain-preview-select"><option>auto</option><option selected>5</option></select>
      <select id="snow-preview-select"><option>auto</option><option selected>heavy</option></select>
      <select id="fog-preview-level"><option>none</option><option selected>dense</option></select>
      <input id="aurora-visual-preview" type="checkbox" checked />`;
    scene.insertAdjacentHTML('beforeend', controls);
    const previews = { rainPreview: '5.00', rainPreviewRate: '5', snowPreview: 'heavy', fogPreview: 'dense', auroraPreview: 'active' };
    Object.assign(scene.dataset, previews);
    const watcher = new DeveloperDataModeWatcher(scene);
    watcher.start();
    const events: Event[] = [];
    scene.addEventListener('frelka:scene-weather-change', (event) => events.push(event));

    const other = document.createElement('input');
    other.type = 'radio';
    other.name = 'something-else';
    other.value = 'live';
    other.checked = true;
    document.body.append(other);
    other.dispatchEvent(new Event('change', { bubbles: true }));
    expect(scene.dataset).toMatchObject(previews);

    const simulation = $<HTMLInputElement>('input[name="developer-data-mode"][value="simulation"]');
    simulation.checked = true;
    simulation.dispatchEvent(new Event('change', { bubbles: true }));
    watcher.stop();
    for (const name of Object.keys(previews)) expect(scene.dataset[name]).toBeUndefined();
    expect(scene.dataset.weatherPreviewLifecycle).toBe('cleared-for-simulation');
    expect([$<HTMLSelectElement>('#rain-preview-select').value, $<HTMLSelectElement>('#snow-preview-select').value,
      $<HTMLSelectElement>('#fog-preview-level').value, $<HTMLInputElement>('#aurora-visual-preview').checked]).toEqual(['auto', 'auto', 'none', false]);
    expect(events).toHaveLength(1);
    expect((events[0] as CustomEvent).detail).toBeNull();
  });
});
