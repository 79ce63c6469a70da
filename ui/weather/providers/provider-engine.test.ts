import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_LOCATION } from '../../core/locations';
import { FakeXmlTransport, fakeFetch, stalled, type FetchAnswer, type XmlAnswer } from '../__fixtures__/fakes';
import openMeteoCurrent from '../__fixtures__/open-meteo-current.json';
import reykjavikXml from '../__fixtures__/imo-reykjavik.xml?raw';
import { createWeatherProviderEngine } from './create-weather-provider-engine';
import { ImoAutoProvider, ImoStationLocator, ImoStationProvider, ImoXmlForecastParser } from '../imo';
import { MockWeatherProvider } from './mock-weather-provider';
import { OpenMeteoCurrentProvider } from '../open-meteo';
import { ProviderEngine } from './provider-engine';
import { toSceneWeather } from '../model';
import type { CurrentWeatherProvider, WeatherSnapshot } from '../model';

const options = {
  latitude: DEFAULT_LOCATION.latitude,
  longitude: DEFAULT_LOCATION.longitude,
  locationId: DEFAULT_LOCATION.locationId,
  name: DEFAULT_LOCATION.name,
};
const openMeteoOk: FetchAnswer = { json: { ...openMeteoCurrent, current: { ...openMeteoCurrent.current, visibility: 15000 } } };

function standardEngine(xml: XmlAnswer, openMeteo: FetchAnswer) {
  const transport = new FakeXmlTransport(xml);
  const fetch = fakeFetch({ '/v1/forecast': openMeteo });
  const om = new OpenMeteoCurrentProvider({ fetch, baseUrl: 'https://om.test' });
  const imoAuto = new ImoAutoProvider(
    new ImoStationLocator(),
    new ImoStationProvider(new ImoXmlForecastParser(), transport),
    om,
  );
  const engine = createWeatherProviderEngine({ imoAuto, openMeteo: om });
  engine.setActiveProvider('open-meteo');
  return { engine, transport, fetch };
}

const failing = (id: string, message: string): CurrentWeatherProvider => ({
  id,
  name: id,
  getCurrentWeather: () => Promise.reject(new Error(message)),
});

describe('ProviderEngine registry', () => {
  it('registers in order, activates the first and refuses duplicates and unknown ids', () => {
    const engine = new ProviderEngine();
    expect(() => engine.getActiveProviderId()).toThrow('ProviderEngine has no registered weather providers.');
    engine.register(failing('a', '')).register(failing('b', ''));
    expect(engine.getActiveProviderId()).toBe('a');
    expect(engine.listProviders().map((p) => p.id)).toEqual(['a', 'b']);
    expect(() => engine.register(failing('a', ''))).toThrow('Weather provider already registered: a');
    expect(() => engine.setActiveProvider('c')).toThrow('Unknown weather provider: c');
    expect(() => engine.setActiveProviderAlias('x', 'c')).toThrow('Unknown weather provider: c');
    expect(() => engine.setFallbackProviders(['b', 'c'])).toThrow('Unknown weather provider: c');
  });

  it('sets up the standard engine: mock active, "open-meteo" meaning the automatic IMO provider', () => {
    const engine = createWeatherProviderEngine();
    expect(engine.listProviders().map((p) => p.id)).toEqual(['mock', 'imo-auto', 'open-meteo']);
    expect(engine.getActiveProviderId()).toBe('mock');
    expect(engine.getFallbackProviderIds()).toEqual(['open-meteo', 'mock']);
    engine.setActiveProvider('open-meteo');
    expect(engine.getActiveProviderId()).toBe('imo-auto');
    engine.setFallbackProviders(['open-meteo', 'mock', 'open-meteo']);
    expect(engine.getFallbackProviderIds()).toEqual(['open-meteo', 'mock']);
  });
});

describe('ProviderEngine fallback chain', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-10-11T11:40:00Z'));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('answers from IMO when it can', async () => {
    const { engine } = standardEngine({ body: reykjavikXml }, openMeteoOk);
    const result = await engine.fetchCurrentWeather(options);
    expect(result).toMatchObject({ providerId: 'imo-auto', usedFallback: false });
    expect(result.snapshot.location.name).toBe('Reykjavík');
    expect(result.weather).toEqual(toSceneWeather(result.snapshot));
  });

  it.each([
    ['an IMO HTTP error', { status: 500, body: '' }],
    ['an IMO error page', { body: '<html>Villa</html>' }],
  ])('moves to Open-Meteo on %s', async (_, xml) => {
    const { engine } = standardEngine(xml, openMeteoOk);
    const result = await engine.fetchCurrentWeather(options);
    expect(result).toMatchObject({ providerId: 'open-meteo', usedFallback: true });
    expect(result.weather.visibilityMeters).toBe(15000);
  });

  it('keeps Open-Meteo data whose visibility and gust are null', async () => {
    const { engine } = standardEngine({ status: 500, body: '' }, { json: openMeteoCurrent });
    const result = await engine.fetchCurrentWeather(options);
    expect(result).toMatchObject({ providerId: 'open-meteo', usedFallback: true });
    expect(result.snapshot.temperatureCelsius).toBe(5.4);
  });

  it('asks Open-Meteo beside a stalled IMO after 3 seconds and answers with it', async () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-10-11T11:40:00Z'));
    const { engine, fetch } = standardEngine((_, signal) => stalled(signal), openMeteoOk);
    const pending = engine.fetchCurrentWeather(options);
    await vi.advanceTimersByTimeAsync(2999);
    expect(fetch.urls).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    await expect(pending).resolves.toMatchObject({ providerId: 'open-meteo', usedFallback: true });
  });

  it('reaches the built-in record in one time-out when every service stalls', async () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-10-11T11:40:00Z'));
    const { engine } = standardEngine((_, signal) => stalled(signal), 'stall');
    let answered: unknown = null;
    void engine.fetchCurrentWeather(options).then((result) => { answered = result; });
    await vi.advanceTimersByTimeAsync(8000);
    expect(answered).toBeNull();
    await vi.advanceTimersByTimeAsync(500);
    expect(answered).toMatchObject({ providerId: 'mock', usedFallback: true });
  });

  it.each([
    ['HTTP errors', { status: 500, body: '' }, { status: 503, json: {} } as FetchAnswer],
    ['network errors', () => Promise.reject(new TypeError('Load failed')), new TypeError('Load failed')],
  ])('ends with the marked built-in record when IMO and Open-Meteo both fail (%s)', async (_, xml, om) => {
    const { engine } = standardEngine(xml as XmlAnswer, om);
    const result = await engine.fetchCurrentWeather({ ...options, latitude: 65.6885, longitude: -18.1262 });
    expect(result).toMatchObject({ providerId: 'mock', usedFallback: true });
    expect(result.snapshot.location.name).toBe('Reykjavík');
  });

  it('marks the built-in record as fallback data even when it is the active provider', async () => {
    const result = await createWeatherProviderEngine().fetchCurrentWeather();
    expect(result).toMatchObject({ providerId: 'mock', usedFallback: true });
    expect(result.snapshot).toEqual(await new MockWeatherProvider().getCurrentWeather());
  });

  it('joins every failure when all providers fail', async () => {
    const engine = new ProviderEngine()
      .register(failing('imo-auto', 'IMO request failed with HTTP 500.'))
      .register({ id: 'open-meteo', name: 'x', getCurrentWeather: () => Promise.reject('plain text') });
    engine.setFallbackProviders(['open-meteo', 'imo-auto']);
    await expect(engine.fetchCurrentWeather()).rejects.toThrow(
      'All weather providers failed. imo-auto: IMO request failed with HTTP 500. | open-meteo: plain text',
    );
  });

  it('gives a superseded request no answer at all', async () => {
    const caller = new AbortController();
    const { engine, fetch } = standardEngine((_, signal) => stalled(signal), openMeteoOk);
    const pending = engine.fetchCurrentWeather({ ...options, signal: caller.signal });
    caller.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
    expect(fetch.urls).toHaveLength(0);
  });
});

describe('toSceneWeather', () => {
  const base: WeatherSnapshot = {
    providerId: 't', observedAt: new Date(0), location: { id: 'x', name: 'x', latitude: 0, longitude: 0 },
    condition: 'rain', temperatureCelsius: 4, dewPointCelsius: 2, humidity: 0.5, cloudCover: 0.5,
    precipitationIntensity: 1, windSpeedMetersPerSecond: 3, windDirectionDegrees: 90, visibilityMeters: 5000,
  };

  it.each([
    [{ humidity: 1.3, windDirectionDegrees: -45 }, { humidity: 1, windDirectionDegrees: 315 }],
    [{ dewPointCelsius: 7 }, { dewPointCelsius: 4 }],
    [{ windDirectionDegrees: 370 }, { windDirectionDegrees: 10 }],
    [{ windDirectionDegrees: -360 }, { windDirectionDegrees: 0 }],
    [{ windDirectionDegrees: 360 }, { windDirectionDegrees: 0 }],
    [{ cloudCover: -0.2, precipitationIntensity: -1, windSpeedMetersPerSecond: -2, visibilityMeters: -5 },
      { cloudCover: 0, precipitationIntensity: 0, windSpeedMetersPerSecond: 0, visibilityMeters: 0 }],
    // Values the source did not send take the scene's neutral ones, never fog-prone or dry extremes.
    [{ temperatureCelsius: Number.NaN, dewPointCelsius: Number.NaN }, { temperatureCelsius: 0, dewPointCelsius: -2 }],
    [{ dewPointCelsius: Number.POSITIVE_INFINITY }, { dewPointCelsius: 2 }],
    [{ dewPointCelsius: null, humidity: null, cloudCover: null, visibilityMeters: null, windSpeedMetersPerSecond: null },
      { dewPointCelsius: 2, humidity: 0.8, cloudCover: 0.5, visibilityMeters: 20000, windSpeedMetersPerSecond: 0 }],
    [{ condition: null, precipitationIntensity: null, windDirectionDegrees: null },
      { condition: 'cloudy', precipitationIntensity: 0, windDirectionDegrees: 0 }],
    [{ humidity: Number.NaN, visibilityMeters: Number.NaN, windDirectionDegrees: Number.NaN },
      { humidity: 0.8, visibilityMeters: 20000, windDirectionDegrees: 0 }],
  ])('%j -> %j', (change, expected) => {
    const weather = toSceneWeather({ ...base, ...change });
    expect(weather).toMatchObject(expected);
    expect(Object.keys(weather)).toHaveLength(9);
    expect(Object.is(weather.windDirectionDegrees, -0)).toBe(false);
  });
});
