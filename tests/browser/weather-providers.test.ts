// The weather data layer in a real page against the fixture service: the IMO
// XML through the page's transport (proxy mode, "/api/imo/"), Open-Meteo fetched
// directly, as the UI does.
import { describe, expect, inject, it } from 'vitest';
import { loadSettings } from '../../ui/core/config/settings-define.mjs';
import { findLocationById } from '../../ui/core/locations';
import { useBundlePage } from '../support/bundle-page';

const bundled = useBundlePage({
  entry: 'ui/weather/index.ts',
  name: 'weather',
  settings: { ...loadSettings(), open_meteo_base_url: `${inject('fixtureHttpOrigin')}/open-meteo` },
});
const { fixture } = bundled;

function optionsFor(id: string) {
  const location = findLocationById(id);
  if (!location) throw new Error(`no ${id}`);
  return { latitude: location.latitude, longitude: location.longitude, locationId: id, name: location.name };
}

type Options = ReturnType<typeof optionsFor>;

function currentWeather(options: Options) {
  return bundled.page.evaluate(async (opts) => {
    const w = (window as unknown as { weather: typeof import('../../ui/weather') }).weather;
    const engine = w.createWeatherProviderEngine();
    engine.setActiveProvider('open-meteo');
    const result = await engine.fetchCurrentWeather(opts);
    return { providerId: result.providerId, usedFallback: result.usedFallback, name: result.snapshot.location.name, weather: result.weather };
  }, options);
}

function forecast(options: Options) {
  return bundled.page.evaluate(async (opts) => {
    const w = (window as unknown as { weather: typeof import('../../ui/weather') }).weather;
    const result = await w.createForecastEngine().getForecast(opts);
    return {
      providerId: result.forecast.providerId,
      imoHealth: result.imoHealth,
      fallbackReason: result.fallbackReason,
      station: result.forecast.sourceStation ?? null,
      hours: result.forecast.hourly.map((h) => h.time.getTime()),
      days: result.forecast.daily.length,
      now: Date.now(),
    };
  }, options);
}

describe('current weather from the fixture service', () => {
  it('answers Reykjavík and Akureyri from their nearest IMO stations', async () => {
    const reykjavik = await currentWeather(optionsFor('reykjavik'));
    const akureyri = await currentWeather(optionsFor('akureyri'));
    expect(reykjavik).toMatchObject({ providerId: 'imo-auto', usedFallback: false, name: 'Reykjavík' });
    expect(akureyri).toMatchObject({ providerId: 'imo-auto', usedFallback: false, name: 'Akureyri' });
    expect(akureyri.weather.temperatureCelsius).not.toBe(reykjavik.weather.temperatureCelsius);
    const queries = (await fixture.requests('imo-xml')).map((r) => r.query);
    expect(queries).toEqual([
      'op_w=xml&type=forec&lang=is&view=xml&ids=1477',
      'op_w=xml&type=forec&lang=is&view=xml&ids=3471',
    ]);
    // The precipitation and gust supplement, once per location.
    expect(await fixture.requests('open-meteo-forecast')).toHaveLength(2);
  });

  it('falls back to Open-Meteo, then to the marked built-in record', async () => {
    await fixture.setMode('imo-xml', 'status', { status: 503 });
    expect(await currentWeather(optionsFor('reykjavik'))).toMatchObject({ providerId: 'open-meteo', usedFallback: true });
    await fixture.setMode('open-meteo-forecast', 'malformed');
    expect(await currentWeather(optionsFor('akureyri'))).toMatchObject({
      providerId: 'mock',
      usedFallback: true,
      name: 'Reykjavík',
    });
  });
});

describe('forecast from the fixture service', () => {
  it('joins the IMO hours with the Open-Meteo days', async () => {
    const result = await forecast(optionsFor('reykjavik'));
    expect(result).toMatchObject({
      providerId: 'imo-auto-forecast+open-meteo-forecast',
      imoHealth: 'healthy',
      fallbackReason: null,
      station: { id: '1477' },
      days: 7,
    });
    expect(result.hours).toHaveLength(48);
    expect(result.hours[0]).toBeGreaterThanOrEqual(result.now - 3_600_000);
  });

  it('falls back to Open-Meteo hours starting at the current hour when IMO fails', async () => {
    await fixture.setMode('imo-xml', 'html');
    const result = await forecast(optionsFor('akureyri'));
    expect(result).toMatchObject({
      providerId: 'open-meteo-forecast',
      imoHealth: 'fallback',
      fallbackReason: 'IMO forecast response is not valid forecast XML.',
      station: null,
      days: 7,
    });
    expect(result.hours).toHaveLength(48);
    expect(result.now - result.hours[0]).toBeGreaterThanOrEqual(0);
    expect(result.now - result.hours[0]).toBeLessThan(3_600_000);
  });
});
