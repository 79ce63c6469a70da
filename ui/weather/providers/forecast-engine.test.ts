import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_LOCATION } from '../../core/locations';
import { FakeXmlTransport, fakeFetch, stalled, type FetchAnswer, type XmlAnswer } from '../__fixtures__/fakes';
import { openMeteoForecastJson, stationForecastXml } from '../__fixtures__/documents';
import reykjavikXml from '../__fixtures__/imo-reykjavik.xml?raw';
import { ForecastEngine } from './forecast-engine';
import { ImoAutoForecastProvider, ImoStationLocator, ImoXmlForecastParser } from '../imo';
import { OpenMeteoForecastProvider } from '../open-meteo';

const NOW = new Date('2026-10-11T11:40:00Z');
const options = { latitude: DEFAULT_LOCATION.latitude, longitude: DEFAULT_LOCATION.longitude, locationId: 'reykjavik', name: 'Reykjavík' };
const openMeteoOk: FetchAnswer = { json: openMeteoForecastJson({ startDate: '2026-10-11', hours: 168, days: 8 }) };
const eightDays = { body: stationForecastXml({ start: new Date('2026-10-11T11:00:00Z') }) };

function engine(xml: XmlAnswer, openMeteo: FetchAnswer) {
  const fetch = fakeFetch({ '/v1/forecast': openMeteo });
  const imo = new ImoAutoForecastProvider(new ImoStationLocator(), new ImoXmlForecastParser(), new FakeXmlTransport(xml));
  return { engine: new ForecastEngine(imo, new OpenMeteoForecastProvider({ fetch, baseUrl: 'https://om.test' })), fetch };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('ForecastEngine', () => {
  it('joins the IMO hours with the Open-Meteo days', async () => {
    const { engine: forecastEngine } = engine({ body: reykjavikXml }, openMeteoOk);
    const result = await forecastEngine.getForecast(options);
    expect(result).toMatchObject({
      hourlyProviderId: 'imo-auto-forecast',
      dailyProviderId: 'open-meteo-forecast',
      usedFallback: false,
      imoHealth: 'healthy',
      fallbackReason: null,
      forecast: {
        providerId: 'imo-auto-forecast+open-meteo-forecast',
        generatedAt: NOW,
        location: { id: 'reykjavik', name: 'Reykjavík', latitude: options.latitude },
        sourceStation: { id: '1477', name: 'Reykjavíkurflugvöllur' },
      },
    });
    expect(Number.isInteger(result.imoResponseTimeMilliseconds)).toBe(true);
    expect(result.imoResponseTimeMilliseconds).toBeGreaterThanOrEqual(0);
    expect(result.forecast.hourly[0].time).toEqual(new Date('2026-10-11T11:00:00Z'));
    expect(result.forecast.daily).toHaveLength(7);
    expect(result.forecast.daily[0].date).toEqual(new Date('2026-10-11T12:00:00Z'));
  });

  it('falls back to Open-Meteo when IMO fails, its hours starting at the current hour', async () => {
    const { engine: forecastEngine } = engine({ status: 500, body: '' }, openMeteoOk);
    const result = await forecastEngine.getForecast(options);
    expect(result).toMatchObject({
      hourlyProviderId: 'open-meteo-forecast',
      dailyProviderId: 'open-meteo-forecast',
      usedFallback: true,
      imoHealth: 'fallback',
      imoResponseTimeMilliseconds: null,
      fallbackReason: 'IMO forecast request failed with HTTP 500.',
      forecast: { providerId: 'open-meteo-forecast' },
    });
    // The answer starts at local midnight; the list starts at 11:00, the hour holding 11:40.
    expect(result.forecast.hourly).toHaveLength(48);
    expect(result.forecast.hourly[0].time).toEqual(new Date('2026-10-11T11:00:00Z'));
    expect(result.forecast.daily).toHaveLength(7);
  });

  it('stands on IMO alone when Open-Meteo fails and IMO covers at least five days', async () => {
    const { engine: forecastEngine } = engine(eightDays, { status: 503, json: {} });
    const result = await forecastEngine.getForecast(options);
    expect(result).toMatchObject({
      hourlyProviderId: 'imo-auto-forecast',
      dailyProviderId: 'imo-auto-forecast',
      usedFallback: false,
      imoHealth: 'healthy',
      fallbackReason: 'Open-Meteo forecast request failed with HTTP 503.',
      forecast: { providerId: 'imo-auto-forecast', sourceStation: { id: '1477' } },
    });
    expect(result.forecast.hourly).toHaveLength(48);
    expect(result.forecast.daily).toHaveLength(7);
  });

  it.each([
    ['IMO covers fewer than five days', { body: reykjavikXml }],
    ['IMO fails as well', { status: 500, body: '' }],
  ])('passes the Open-Meteo error through when %s', async (_, xml) => {
    const { engine: forecastEngine } = engine(xml, { status: 503, json: {} });
    await expect(forecastEngine.getForecast(options)).rejects.toThrow('Open-Meteo forecast request failed with HTTP 503.');
  });

  it('gives a superseded request no fallback', async () => {
    const caller = new AbortController();
    const { engine: forecastEngine, fetch } = engine((_, signal) => stalled(signal), openMeteoOk);
    const pending = forecastEngine.getForecast({ ...options, signal: caller.signal });
    caller.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
    // The days were asked for alongside the station, under the same signal.
    expect(fetch.urls).toHaveLength(1);
  });

  it('asks for the station hours and the model days at once', async () => {
    let release: (() => void) | null = null;
    const { engine: forecastEngine, fetch } = engine(
      (_, signal) => new Promise((resolve) => { release = () => resolve({ status: 200, contentType: 'text/xml', body: eightDays.body }); signal?.addEventListener('abort', () => undefined); }),
      openMeteoOk,
    );
    const pending = forecastEngine.getForecast(options);
    await Promise.resolve();
    expect(fetch.urls).toHaveLength(1);
    release!();
    expect((await pending).dailyProviderId).toBe('open-meteo-forecast');
  });

  it('takes the IMO days when every model day is unreadable', async () => {
    const json = openMeteoForecastJson({ startDate: '2026-10-11', hours: 168, days: 8 }) as { daily: Record<string, unknown[]> };
    json.daily.temperature_2m_min = json.daily.temperature_2m_min!.map(() => null);
    const { engine: forecastEngine } = engine(eightDays, { json });
    const result = await forecastEngine.getForecast(options);
    expect(result.dailyProviderId).toBe('imo-auto-forecast');
    expect(result.forecast.daily.length).toBeGreaterThanOrEqual(5);
    expect(result.fallbackReason).toBe('Open-Meteo forecast has no readable days.');
  });
});
