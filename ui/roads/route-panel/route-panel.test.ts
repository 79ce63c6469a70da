import { afterEach, describe, expect, it } from 'vitest';
import { localization } from '../../core/i18n';
import { units } from '../../core/units';
import type { TransportResponse } from '../../core/transport';
import type { EngineResult } from '../../weather/providers';
import { RoadStatusProvider } from '../road-weather';
import { FixedRoutePanel } from './fixed-route-panel';
import type { CurrentWeatherSource } from './route-conditions';

type Colours = Readonly<Record<string, string>>;
const NAMES: Colours = { '#00DF30': 'Greiðfært', '#FF8000': 'Lokað', '#00B7FF': 'Hálka', '#FFFFFF': 'Snjóþekja' };

/** The road-status layer answering each section's query; sections not listed answer no rows. */
function roadLayer(colours: Colours, fail = false): RoadStatusProvider {
  return new RoadStatusProvider({
    async getJson(_resource, query): Promise<TransportResponse> {
      if (fail) throw new Error('Vegagerdin road status request failed with HTTP 503.');
      const section = /NRKAFLI='([^']*)'/.exec(query?.get('where') ?? '')?.[1] ?? '';
      const colour = colours[section] ?? colours['*'];
      const features = colour ? [{ attributes: { IDBUTUR: `s-${section}`, NRVEGUR: '1', NRKAFLI: section, NAFN_LEIDAR: 'Hringvegur', AST1_LITUR: colour, AST1_NAFN: NAMES[colour] } }] : [];
      return { status: 200, contentType: 'application/json', body: JSON.stringify({ features }) };
    },
  });
}

interface Reading { wind?: number; visibility?: number; fail?: boolean; providerId?: string }

function weatherAt(readings: Readonly<Record<string, Reading>> = {}): CurrentWeatherSource {
  return {
    async fetchCurrentWeather({ locationId, name }): Promise<EngineResult> {
      const reading = readings[locationId] ?? {};
      if (reading.fail) throw new Error('All weather providers failed.');
      const providerId = reading.providerId ?? 'imo-auto';
      return {
        providerId,
        usedFallback: providerId !== 'imo-auto',
        weather: {} as EngineResult['weather'],
        snapshot: {
          providerId, observedAt: new Date(), location: { id: locationId, name, latitude: 0, longitude: 0 } as never, condition: 'cloudy',
          temperatureCelsius: 3.4, dewPointCelsius: null, humidity: 0.8, cloudCover: 0.9, precipitationIntensity: 0,
          windSpeedMetersPerSecond: reading.wind ?? 6, windDirectionDegrees: 180, visibilityMeters: reading.visibility ?? 20_000,
        },
      };
    },
  };
}

const OPEN = { '*': '#00DF30' };
let panel: FixedRoutePanel | null = null;

async function load(roads: RoadStatusProvider, weather = weatherAt()): Promise<(selector: string) => HTMLElement> {
  document.body.innerHTML = '<div class="scene-content"></div>';
  panel = new FixedRoutePanel({ developerTools: true, query: new URLSearchParams('developer=1&route=1'), roads, weather });
  panel.start();
  await panel.runtime.start();
  return (selector) => document.querySelector<HTMLElement>(`#route-panel ${selector}`)!;
}

const stretch = (id: string, part: 'road' | 'warnings' | 'weather') => document.querySelector<HTMLElement>(`[data-route-segment="${id}"] .route-panel__status--${part}`)!;
const assessment = () => {
  const block = document.querySelector<HTMLElement>('[data-route-assessment]')!;
  return { level: block.dataset.routeAssessmentLevel, title: block.children[0]!.textContent, summary: block.children[1]!.textContent, warning: block.dataset.routeAssessmentWarning };
};
const GOOD_SUMMARY = 'Færð greið á leiðinni. Engar alvarlegar viðvaranir.';

afterEach(() => {
  panel?.stop();
  panel = null;
  localization.setLanguage('is');
  units.setTemperatureUnit('celsius');
  units.setWindSpeedUnit('meters-per-second');
});

describe('fixed route panel', () => {
  it('shows the route, its header line and a good judgement only when everything was checked', async () => {
    const $ = await load(roadLayer(OPEN));
    expect($('.route-panel__summary').textContent).toBe('388 km · áætlaður aksturstími 4 klst. 45 mín.');
    expect(document.getElementById('route-panel')!.hidden).toBe(false);
    expect(document.querySelectorAll('[data-route-segment]')).toHaveLength(8);
    expect(document.querySelector('[data-route-segment="kjalarnes-hafnarfjall"] .route-panel__stretch-title')!.textContent).toBe('Kjalarnes → ⚠️ Hafnarfjall');
    expect(assessment()).toEqual({ level: 'good', title: '🟢 Góð skilyrði', summary: GOOD_SUMMARY, warning: undefined });
    expect(stretch('reykjavik-kjalarnes', 'road').textContent).toBe('Færð: Greiðfært');
    expect(stretch('hafnarfjall-borgarnes', 'weather').textContent).toBe('Veður · Borgarnes: 3 °C · 6,0 m/s');
    expect(stretch('hafnarfjall-borgarnes', 'warnings').textContent).toBe('Viðvaranir: engar');
  });

  it('reads a closure of "k3" beside open sections as a closed stretch and a difficult route', async () => {
    await load(roadLayer({ ...OPEN, k3: '#FF8000' }));
    expect(stretch('holtavorduheidi-blonduos', 'road').textContent).toBe('Færð: Lokað');
    expect(stretch('holtavorduheidi-blonduos', 'road').dataset.routeRoadLevel).toBe('closed');
    expect(stretch('holtavorduheidi-blonduos', 'warnings').textContent).toBe('Viðvörun: Vegur lokaður');
    expect(stretch('holtavorduheidi-blonduos', 'warnings').dataset.routeWarningStatus).toBe('critical');
    expect(assessment()).toEqual({ level: 'difficult', title: '🔴 Erfið skilyrði', summary: 'Vegur lokaður á Blönduós.', warning: 'road:holtavorduheidi-blonduos:closed' });
  });

  it('warns of 15.0 m/s at Borgarnes on the stretch that ends there, naming the place', async () => {
    await load(roadLayer(OPEN), weatherAt({ borgarnes: { wind: 15.0 } }));
    expect(stretch('hafnarfjall-borgarnes', 'warnings').textContent).toBe('Viðvörun: Hvass vindur');
    expect(assessment()).toEqual({ level: 'caution', title: '🟡 Varúð', summary: 'Hvass vindur við Borgarnes.', warning: 'weather:borgarnes:strong-wind' });

    localization.setLanguage('en');
    units.setTemperatureUnit('fahrenheit');
    units.setWindSpeedUnit('kilometers-per-hour');
    expect(assessment().summary).toBe('Strong wind at Borgarnes.');
    expect(stretch('hafnarfjall-borgarnes', 'weather').textContent).toBe('Weather · Borgarnes: 38 °F · 54.0 km/h');
  });

  it.each([
    ['no section reported', roadLayer({}), weatherAt(), 'Ekki tókst að kanna færð á 8 af 8 leiðarköflum.', 'Færð: Óþekkt færð'],
    ['one section unreported on an open stretch', roadLayer({ ...OPEN, g6: '' }), weatherAt(), 'Ekki tókst að kanna færð á 1 af 8 leiðarköflum.', 'Færð: Óþekkt færð'],
    ['the road layer failing', roadLayer(OPEN, true), weatherAt(), 'Ekki tókst að kanna færð á 8 af 8 leiðarköflum.', 'Færð: villa'],
    ['the weather failing at Borgarnes', roadLayer(OPEN), weatherAt({ borgarnes: { fail: true } }), 'Ekki tókst að kanna veður á 1 af 9 stöðum.', 'Færð: Greiðfært'],
    ['the built-in record answering everywhere', roadLayer(OPEN), weatherAt(Object.fromEntries(['reykjavik', 'kjalarnes', 'hafnarfjall', 'borgarnes', 'bifrost', 'holtavorduheidi', 'blonduos', 'oxnadalsheidi', 'akureyri'].map((id) => [id, { providerId: 'mock', wind: 25 }]))), 'Ekki tókst að kanna veður á 9 af 9 stöðum.', 'Færð: Greiðfært'],
  ])('never judges the route good with %s, and says what could not be checked', async (_case, roads, weather, summary, road) => {
    await load(roads, weather);
    const seen = assessment();
    expect(seen.level).toBe('unknown');
    expect(seen.summary).toBe(summary);
    expect(document.getElementById('route-panel')!.textContent).not.toContain(GOOD_SUMMARY);
    expect(document.getElementById('route-panel')!.textContent).not.toContain('🟢');
    expect(stretch('hafnarfjall-borgarnes', 'road').textContent).toBe(road);
  });

  it('shows no invented numbers from the built-in record, and they warn of nothing', async () => {
    await load(roadLayer(OPEN), weatherAt({ borgarnes: { providerId: 'mock', wind: 25 } }));
    const weather = stretch('hafnarfjall-borgarnes', 'weather');
    expect(weather.textContent).toBe('Veður · Borgarnes: ekki tiltækt · varagögn');
    expect(weather.dataset).toMatchObject({ routeWeatherStatus: 'fallback', routeWeatherFallback: 'true' });
    expect(stretch('hafnarfjall-borgarnes', 'warnings').textContent).toBe('Viðvaranir: engar');
  });

  it.each([['HALKA', '#00B7FF'], ['SNJOTHEKJA', '#FFFFFF']])('reads %s as difficult, never "Greiðfært"', async (_code, colour) => {
    await load(roadLayer({ ...OPEN, h3: colour }));
    expect(stretch('bifrost-holtavorduheidi', 'road').textContent).toBe('Færð: Erfið færð');
    expect(assessment()).toMatchObject({ level: 'caution', summary: 'Erfið færð á Holtavörðuheiði.' });
  });

  it('writes wind and visibility details with the place, never the word "checkpoint"', async () => {
    await load(roadLayer(OPEN), weatherAt({ kjalarnes: { wind: 21.04, visibility: 420 }, blonduos: { visibility: 900 } }));
    const block = document.querySelector<HTMLElement>('[data-route-assessment]')!;
    expect(block.dataset.routeAssessmentWarning).toBe('weather:kjalarnes:severe-wind');
    expect(stretch('reykjavik-kjalarnes', 'warnings').textContent).toBe('Viðvaranir: 2 · Mjög hvass vindur');
    expect(document.body.textContent).not.toMatch(/checkpoint/i);
  });
});

describe('fixed route panel: when it loads', () => {
  it.each([
    [true, 'developer=1&route=1', true],
    [true, 'route=1', false],
    [true, 'developer=1', false],
    [false, 'developer=1&route=1', false],
  ])('developer tools %s with "%s": loads %s', (developerTools, query, wanted) => {
    document.body.innerHTML = '<div class="scene-content"></div>';
    const candidate = new FixedRoutePanel({ developerTools, query: new URLSearchParams(query), roads: roadLayer(OPEN), weather: weatherAt() });
    candidate.start();
    expect(candidate.shouldLoadData()).toBe(wanted);
    expect(document.getElementById('route-panel')!.hidden).toBe(!wanted);
    candidate.stop();
    expect(document.getElementById('route-panel')).toBeNull();
  });

  it('drops the answer of a refresh stopped on its way', async () => {
    document.body.innerHTML = '<div class="scene-content"></div>';
    panel = new FixedRoutePanel({ developerTools: true, query: new URLSearchParams('developer=1&route=1'), roads: roadLayer(OPEN), weather: weatherAt() });
    panel.start();
    const done = panel.runtime.start();
    panel.runtime.stop();
    await done;
    expect(document.getElementById('route-panel')!.dataset.routeState).toBe('loading');
  });
});
