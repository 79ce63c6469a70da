import { beforeEach, describe, expect, it } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { coreMessages } from '../../core/i18n';
import { UnitPreferences } from '../../core/units/unit-preferences';
import { ForecastPanel } from './forecast-panel';
import { forecastQuality, providerLines, type ProviderLineInput } from './forecast-provider-lines';
import { dailyPoints, engineResult, forecastRecord, hourlyPoints } from './forecast-test-data';
import { forecastPanelMessages } from './forecast.i18n';

let localization: LocalizationStore;
let units: UnitPreferences;
let panel: ForecastPanel;

function render(overrides: Parameters<typeof engineResult>[0] = {}): void {
  const r = engineResult(overrides);
  panel.render(r.forecast, r.hourlyProviderId, r.dailyProviderId, r.usedFallback, r.imoHealth,
    r.imoResponseTimeMilliseconds, r.fallbackReason);
}

const text = (selector: string): string => panel.element.querySelector(selector)?.textContent ?? '';
const all = (selector: string): Element[] => [...panel.element.querySelectorAll(selector)];

beforeEach(() => {
  localStorage.clear();
  localization = new LocalizationStore();
  localization.start();
  units = new UnitPreferences();
  units.start();
  panel = new ForecastPanel(document, { localization, units });
  document.body.replaceChildren(panel.element);
});

describe('ForecastPanel', () => {
  it('starts hidden and shows the loading line for the location', () => {
    expect(panel.element.hidden).toBe(true);
    expect(panel.element.getAttribute('aria-labelledby')).toBe('forecast-title');
    panel.setLoading('Akureyri');
    expect(panel.element.hidden).toBe(false);
    expect(panel.element.dataset.status).toBe('loading');
    expect(text('.forecast-location')).toBe('Akureyri');
    expect(text('.forecast-provider-primary')).toBe('Sæki nýjustu spá…');
    expect(text('.forecast-provider-detail')).toBe('');
  });

  it('renders 12 hour cards and 7 day cards with their texts and spoken labels', () => {
    render();
    expect(all('.forecast-hour-card')).toHaveLength(12);
    expect(all('.forecast-day-card')).toHaveLength(7);
    const hour = all('.forecast-hour-card')[0] as HTMLElement;
    // Iceland's clock (UTC) under every machine zone the suite runs in.
    const clock = '12:00';
    expect(hour.querySelector('time')?.textContent).toBe(clock);
    expect(hour.querySelector('time')?.getAttribute('datetime')).toBe('2026-02-15T12:00:00.000Z');
    expect(hour.querySelector('.forecast-icon svg')?.getAttribute('aria-label')).toBe('Skýjað');
    expect(hour.querySelector('.forecast-temperature')?.textContent).toBe('5°');
    // Where the wind comes from in the language's letters, its arrow, then the hour's precipitation.
    expect(hour.querySelector('.forecast-wind-text')?.textContent).toBe('ASA 4,2 m/s');
    expect(hour.querySelector<HTMLElement>('.forecast-wind-arrow')?.style.transform).toMatch(/^rotate\(\d+deg\)$/);
    expect(hour.querySelector('.forecast-hour-precipitation')?.textContent).toMatch(/ mm · 30%$|^— · 30%$/);
    expect(hour.getAttribute('aria-label')).toBe(`${clock}, 5 gráður, vindur 4,2 metrar á sekúndu`);

    // 2026-02-15 is a Sunday on the Icelandic clock, whatever the machine's zone.
    const day = all('.forecast-day-card')[0] as HTMLElement;
    expect(day.dataset.condition).toBe('rain');
    expect(day.querySelector('time')?.textContent).toBe('Sun');
    expect(day.querySelector('time')?.getAttribute('datetime')).toBe('2026-02-15');
    expect(all('.forecast-day-card time').map((t) => t.textContent)).toEqual(['Sun', 'Mán', 'Þri', 'Mið', 'Fim', 'Fös', 'Lau']);
    expect(day.querySelector('.forecast-maximum')?.textContent).toBe('7°');
    expect(day.querySelector('.forecast-maximum')?.getAttribute('title')).toBe('Hæsti hiti');
    expect(day.querySelector('.forecast-minimum')?.textContent).toBe('2°');
    expect(day.querySelector('.forecast-temperature-separator')?.getAttribute('aria-hidden')).toBe('true');
    expect(day.querySelector('.forecast-precipitation')?.textContent).toBe('💧 3,3 mm · 80%');
    expect(day.getAttribute('aria-label')).toBe('Sun, hæst 7 gráður, lægst 2 gráður, úrkoma 3,3 millimetrar');
  });

  it('writes the panel attributes and the updated line', () => {
    render();
    expect({ ...panel.element.dataset }).toMatchObject({
      status: 'ready',
      hourlyProvider: 'imo-auto-forecast',
      dailyProvider: 'open-meteo-forecast',
      fallback: 'false',
      providerQuality: 'mixed',
      providerHealthy: 'true',
      imoHealth: 'healthy',
      imoStationId: '1477',
      imoStationName: 'Reykjavíkurflugvöllur',
      locationName: 'Reykjavík',
    });
    expect(text('.forecast-provider-primary')).toBe('Veðurstofa Íslands');
    // The response time is diagnostics: the line's tooltip, not its text.
    expect(text('.forecast-provider-detail')).toBe('Stöð Reykjavíkurflugvöllur (1477)');
    expect(panel.element.querySelector<HTMLElement>('.forecast-provider-detail')?.title).toBe('IMO svaraði á 412 ms');
    const updated = panel.element.querySelector('time.forecast-provider-updated');
    expect(updated?.getAttribute('datetime')).toBe('2026-02-15T11:05:00.000Z');
    // The place's clock, labelled when the machine's clock reads otherwise.
    const zone = new Date('2026-02-15T11:05:00Z').getTimezoneOffset() === 0 ? '' : ' · íslenskur tími';
    expect(updated?.textContent).toBe(`Uppfært 11:05${zone}`);
  });

  it('reads "Open-Meteo · varaleið" with the IMO failure after a fallback', () => {
    render({
      forecast: forecastRecord({ providerId: 'open-meteo-forecast', sourceStation: undefined }),
      hourlyProviderId: 'open-meteo-forecast',
      dailyProviderId: 'open-meteo-forecast',
      usedFallback: true,
      imoHealth: 'fallback',
      imoResponseTimeMilliseconds: null,
      fallbackReason: 'IMO forecast request timed out after 8 seconds.',
    });
    expect(panel.element.dataset.providerQuality).toBe('fallback');
    expect(panel.element.dataset.imoStationId).toBe('');
    expect(text('.forecast-provider-primary')).toBe('Open-Meteo · varaleið');
    // In our own words, never the provider's English message.
    expect(text('.forecast-provider-detail')).toBe('IMO svaraði ekki · Þjónustan svaraði ekki í tæka tíð');
  });

  it('names a day by the Icelandic calendar, not the machine\'s', () => {
    // Late Sunday evening in Iceland is already Monday east of it (the suite also runs in Tokyo).
    render({ forecast: forecastRecord({ daily: dailyPoints('2026-02-15', 1).map((d) => ({ ...d, date: new Date('2026-02-15T23:30:00Z') })) }) });
    expect(text('.forecast-day-card time')).toBe('Sun');
    expect(panel.element.querySelector('.forecast-day-card time')?.getAttribute('datetime')).toBe('2026-02-15');
  });

  it('leaves out the percentage where the source has no probabilities', () => {
    const forecast = forecastRecord({
      hourly: hourlyPoints(new Date('2026-02-15T12:00:00Z'), 3, { precipitationProbability: null }),
      daily: dailyPoints('2026-02-15', 2, { precipitationProbability: null }),
    });
    render({ forecast });
    expect(text('.forecast-hour-card .forecast-wind-text')).toBe('ASA 4,2 m/s');
    expect(text('.forecast-hour-card .forecast-hour-precipitation')).not.toContain('%');
    expect(text('.forecast-day-card .forecast-precipitation')).toBe('💧 3,3 mm');
  });

  it('shows the error prefix and empties both lists', () => {
    render();
    panel.setError('Open-Meteo forecast request failed with HTTP 503.');
    expect(panel.element.dataset.status).toBe('error');
    expect(text('.forecast-provider-primary')).toBe('Ekki tókst að sækja veðurspá: Þjónustan svaraði með villu (HTTP 503)');
    expect(all('.forecast-hour-card, .forecast-day-card')).toHaveLength(0);
    expect(text('.forecast-provider-updated')).toBe('');
  });

  it('renders again in English and in the display temperature unit on refresh', () => {
    render();
    localization.setLanguage('en');
    units.setTemperatureUnit('fahrenheit');
    panel.refresh();
    expect(text('h2')).toBe('Weather forecast');
    expect(text('h3[data-i18n="forecast.hourly.title"]')).toBe('Next 12 hours');
    expect(panel.element.querySelector('.forecast-daily-grid')?.getAttribute('aria-label')).toBe('Seven-day weather forecast');
    expect(text('.forecast-hour-card .forecast-temperature')).toBe('41°');
    expect(text('.forecast-hour-card .forecast-wind-text')).toBe('ESE 4.2 m/s');
    expect(text('.forecast-day-card time')).toBe('Sun');
    expect(text('.forecast-provider-detail')).toBe('Station Reykjavíkurflugvöllur (1477)');

    // An engine's own text never reaches the screen.
    panel.setError('The string did not match the expected pattern.');
    panel.refresh();
    expect(text('.forecast-provider-primary')).toBe('Could not fetch weather forecast: The service\'s answer could not be read');
    panel.setError('Load failed');
    expect(text('.forecast-provider-primary')).toBe('Could not fetch weather forecast: The service\'s answer could not be read');
  });

  it('inserts service texts as text', () => {
    render({ forecast: forecastRecord({ location: { id: 'x', name: '<img src=x onerror=alert(1)>', latitude: 0, longitude: 0 } }) });
    expect(panel.element.querySelector('img')).toBeNull();
    expect(text('.forecast-location')).toBe('<img src=x onerror=alert(1)>');
  });
});

describe('forecast provider lines', () => {
  const messages: Record<string, string> = { ...coreMessages.is, ...forecastPanelMessages.is };
  const t = (key: string): string => messages[key] ?? key;
  const base: ProviderLineInput = {
    hourlyProviderId: 'imo-auto-forecast', dailyProviderId: 'open-meteo-forecast', usedFallback: false,
    imoHealth: 'fallback', imoResponseTimeMilliseconds: null, fallbackReason: null, station: null,
  };

  it.each([
    ['imo-auto-forecast', 'open-meteo-forecast', false, 'mixed', 'Veðurstofa Íslands', 'Klukkustundaspá · 7 daga spá frá Open-Meteo'],
    ['imo-auto-forecast', 'imo-auto-forecast', false, 'primary', 'Veðurstofa Íslands', 'Klukkustunda- og langtímaspá'],
    ['open-meteo-forecast', 'open-meteo-forecast', false, 'fallback', 'Open-Meteo · varaleið', 'Veðurstofa Íslands svaraði ekki'],
    ['imo-auto-forecast', 'open-meteo-forecast', true, 'fallback', 'Open-Meteo · varaleið', 'Veðurstofa Íslands svaraði ekki'],
    ['other-hours', 'other-days', false, 'mixed', 'Veðurgögn', 'other-hours · other-days'],
  ])('%s + %s (fallback %s) is %s', (hourly, daily, usedFallback, quality, primary, detail) => {
    expect(forecastQuality(hourly, daily, usedFallback)).toBe(quality);
    expect(providerLines({ ...base, hourlyProviderId: hourly, dailyProviderId: daily, usedFallback }, t)).toEqual({ primary, detail });
  });

  it('names the station only when IMO was healthy, counting a missing time as 0 ms', () => {
    const station = { id: '1490', name: 'Reykjavík' };
    expect(providerLines({ ...base, imoHealth: 'healthy', station }, t)).toMatchObject({
      detail: 'Stöð Reykjavík (1490)', diagnostics: 'IMO svaraði á 0 ms',
    });
    expect(providerLines({ ...base, imoHealth: 'healthy', station: null, fallbackReason: 'Open-Meteo forecast has no readable days.' }, t).detail)
      .toBe('IMO svaraði ekki · Svar þjónustunnar var ólæsilegt');
    expect(providerLines({ ...base, imoHealth: 'fallback', fallbackReason: 'Nearest IMO station is 36 km away.' }, t).detail)
      .toBe('IMO svaraði ekki · Næsta veðurstöð er 36 km í burtu');
  });
});
