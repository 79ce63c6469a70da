import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeFetch } from '../__fixtures__/fakes';
import { openMeteoForecastJson } from '../__fixtures__/documents';
import openMeteoCurrent from '../__fixtures__/open-meteo-current.json';
import { OpenMeteoCurrentProvider } from './open-meteo-current-provider';
import { OpenMeteoForecastProvider } from './open-meteo-forecast-provider';
import { OpenMeteoSunTimesProvider } from './open-meteo-sun-times-provider';
import { OpenMeteoUvProvider } from './open-meteo-uv-provider';
import { conditionFromWeatherCode } from './wmo-weather-codes';

const baseUrl = 'https://om.test/';
const withCurrent = (current: Record<string, unknown>) => ({ ...openMeteoCurrent, current: { ...openMeteoCurrent.current, ...current } });

describe('conditionFromWeatherCode', () => {
  it.each([
    [0, 'clear'], [2, 'partly-cloudy'], [3, 'cloudy'], [48, 'fog'], [57, 'rain'], [82, 'rain'],
    [77, 'snow'], [86, 'snow'], [99, 'storm'], [4, null], [null, null], [undefined, null],
  ])('%s -> %s', (code, expected) => {
    expect(conditionFromWeatherCode(code)).toBe(expected);
  });
});

describe('OpenMeteoCurrentProvider', () => {
  // The fixture's reading is from 09:45 on this day.
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-10-11T10:00:00Z'));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('refuses a "current" block hours old so the next provider speaks', async () => {
    vi.setSystemTime(new Date('2026-10-11T13:00:00Z'));
    const provider = new OpenMeteoCurrentProvider({ fetch: fakeFetch({ '/v1/forecast': { json: openMeteoCurrent } }), baseUrl });
    await expect(provider.getCurrentWeather({ latitude: 64.14, longitude: -21.94 })).rejects.toThrow(
      'Open-Meteo current weather is more than 3 hours old.',
    );
  });

  it('sends the documented query and reads nulls as missing values', async () => {
    const fetch = fakeFetch({ '/v1/forecast': { json: openMeteoCurrent } });
    const snapshot = await new OpenMeteoCurrentProvider({ fetch, baseUrl }).getCurrentWeather();
    expect(fetch.urls).toEqual([
      'https://om.test/v1/forecast?latitude=64.1466&longitude=-21.9426&current=temperature_2m%2Crelative_humidity_2m%2Cdew_point_2m%2Cprecipitation%2Cweather_code%2Ccloud_cover%2Cwind_speed_10m%2Cwind_gusts_10m%2Cwind_direction_10m%2Cvisibility&wind_speed_unit=ms&timezone=auto',
    ]);
    expect(snapshot).toEqual({
      providerId: 'open-meteo',
      observedAt: new Date('2026-10-11T09:45:00Z'),
      location: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.14, longitude: -21.94, elevationMeters: 23 },
      condition: 'rain',
      temperatureCelsius: 5.4,
      dewPointCelsius: 3.4,
      humidity: 0.87,
      cloudCover: 1,
      precipitationIntensity: 0.3,
      windSpeedMetersPerSecond: 6.1,
      windDirectionDegrees: 150,
      // Null visibility and gust: missing values, not a failure.
      visibilityMeters: null,
    });
  });

  it('converts a km/h answer to metres per second instead of showing its number as m/s', async () => {
    const json = { ...withCurrent({ wind_speed_10m: 36, wind_gusts_10m: 54 }), current_units: { wind_speed_10m: 'km/h', wind_gusts_10m: 'km/h' } };
    const provider = new OpenMeteoCurrentProvider({ fetch: fakeFetch({ '/v1/forecast': { json } }), baseUrl });
    const snapshot = await provider.getCurrentWeather({ latitude: 64.14, longitude: -21.94 });
    expect(snapshot.windSpeedMetersPerSecond).toBeCloseTo(10, 6);
    expect(snapshot.windGustMetersPerSecond).toBeCloseTo(15, 6);
  });

  it('reads the time at the answer offset and names other locations by id', async () => {
    const json = { ...withCurrent({ time: '2026-10-11T10:45', wind_gusts_10m: -1, weather_code: null }), utc_offset_seconds: 3600 };
    const provider = new OpenMeteoCurrentProvider({ fetch: fakeFetch({ '/v1/forecast': { json } }), baseUrl });
    const snapshot = await provider.getCurrentWeather({ latitude: 65.7, longitude: -18.1, locationId: 'akureyri' });
    expect(snapshot.observedAt.toISOString()).toBe('2026-10-11T09:45:00.000Z');
    expect(snapshot.location.name).toBe('akureyri');
    expect(snapshot.windGustMetersPerSecond).toBe(0);
    expect(snapshot.condition).toBeNull();
  });

  it.each([
    [{ status: 400, json: { error: true, reason: 'Latitude must be in range' } }, 'Open-Meteo request failed with HTTP 400.'],
    [{ json: { latitude: 64 } }, 'Open-Meteo response did not include current weather.'],
    // Without a temperature the reading cannot stand for now.
    [{ json: withCurrent({ temperature_2m: null }) }, 'Open-Meteo returned invalid temperature.'],
  ])('fails for %j', async (answer, message) => {
    const provider = new OpenMeteoCurrentProvider({ fetch: fakeFetch({ '/v1/forecast': answer }), baseUrl });
    await expect(provider.getCurrentWeather()).rejects.toThrow(message);
  });
});

describe('OpenMeteoForecastProvider', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-10-11T09:20:00Z'));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('reads hours and days at the answer offset', async () => {
    const json = openMeteoForecastJson({ startDate: '2026-10-11', utcOffsetSeconds: -3600, timezone: 'Atlantic/Azores' });
    const fetch = fakeFetch({ '/v1/forecast': { json } });
    const forecast = await new OpenMeteoForecastProvider({ fetch, baseUrl }).getForecast({
      latitude: 64.1466, longitude: -21.9426, locationId: 'reykjavik',
    });
    const query = new URL(fetch.urls[0]).searchParams;
    expect([...query.keys()]).toEqual([
      'latitude', 'longitude', 'hourly', 'daily', 'forecast_days', 'wind_speed_unit', 'timezone',
    ]);
    expect(query.get('forecast_days')).toBe('7');
    expect(forecast).toMatchObject({
      providerId: 'open-meteo-forecast',
      location: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.14, longitude: -21.94, elevationMeters: 23 },
    });
    expect(forecast).not.toHaveProperty('sourceStation');
    expect(forecast.hourly).toHaveLength(168);
    // Local midnight at UTC-1 is 01:00 UTC.
    expect(forecast.hourly[0]).toEqual({
      time: new Date('2026-10-11T01:00:00Z'),
      condition: null, // the first code is null: unknown weather, neither cloudy nor clear
      temperatureCelsius: 3,
      precipitationMillimeters: 0.4,
      precipitationProbability: null,
      cloudCover: 0,
      windSpeedMetersPerSecond: 0,
      windDirectionDegrees: 0,
      windGustMetersPerSecond: null,
    });
    expect(forecast.hourly[1].precipitationProbability).toBeCloseTo(0.13, 10);
    expect(forecast.daily).toHaveLength(7);
    expect(forecast.daily[0]).toEqual({
      date: new Date('2026-10-11T13:00:00Z'),
      condition: 'cloudy',
      minimumTemperatureCelsius: -1,
      maximumTemperatureCelsius: 5,
      precipitationMillimeters: 1.2,
      precipitationProbability: 0.4,
      maximumWindSpeedMetersPerSecond: 8,
      sunrise: new Date('2026-10-11T09:05:00Z'),
      sunset: new Date('2026-10-11T19:20:00Z'),
    });
    expect(forecast.daily[6].precipitationProbability).toBeNull();
  });

  it('reads days of an Icelandic answer at Icelandic noon and leaves out entries without temperatures', async () => {
    const json = openMeteoForecastJson({ startDate: '2026-10-11', hours: 3, days: 2 });
    const hourly = json.hourly as Record<string, unknown[]>;
    const daily = json.daily as Record<string, unknown[]>;
    hourly.temperature_2m[1] = null;
    hourly.time[2] = 'garbage';
    daily.temperature_2m_max[1] = null;
    daily.sunrise[0] = null;
    const forecast = await new OpenMeteoForecastProvider({ fetch: fakeFetch({ '/v1/forecast': { json } }), baseUrl })
      .getForecast();
    expect(forecast.hourly.map((p) => p.time.toISOString())).toEqual(['2026-10-11T00:00:00.000Z']);
    expect(forecast.daily.map((d) => d.date.toISOString())).toEqual(['2026-10-11T12:00:00.000Z']);
    expect(forecast.daily[0].sunrise).toBeNull();
  });

  it.each([
    [{ status: 502, json: {} }, 'Open-Meteo forecast request failed with HTTP 502.'],
    [{ json: { hourly: { time: [] } } }, 'Open-Meteo forecast response is missing hourly or daily data.'],
  ])('fails for %j', async (answer, message) => {
    const provider = new OpenMeteoForecastProvider({ fetch: fakeFetch({ '/v1/forecast': answer }), baseUrl });
    await expect(provider.getForecast()).rejects.toThrow(message);
  });
});

describe('OpenMeteoUvProvider and OpenMeteoSunTimesProvider', () => {
  const place = { latitude: 64.1466, longitude: -21.9426 };

  it('reads the UV index from the air-quality service', async () => {
    const fetch = fakeFetch({ '/v1/air-quality': { json: { current: { time: '2026-06-21T12:00', uv_index: 3.15 } } } });
    await expect(new OpenMeteoUvProvider({ fetch, baseUrl }).getCurrentUvIndex(place)).resolves.toBe(3.15);
    expect(fetch.urls[0]).toBe('https://om.test/v1/air-quality?latitude=64.1466&longitude=-21.9426&current=uv_index&timezone=auto');
  });

  it.each([
    [{ latitude: Number.NaN, longitude: 1 }, { json: {} }, 'UV provider requires coordinates.'],
    [place, { status: 500, json: {} }, 'UV request failed with HTTP 500.'],
    [place, { json: { current: { uv_index: null } } }, 'UV response did not include a valid current UV index.'],
  ])('UV fails for %j', async (location, answer, message) => {
    const provider = new OpenMeteoUvProvider({ fetch: fakeFetch({ '/v1/air-quality': answer }), baseUrl });
    await expect(provider.getCurrentUvIndex(location)).rejects.toThrow(message);
  });

  it('reads zone-less sun times as Icelandic time (UTC) and honours an offset', async () => {
    const day = { utc_offset_seconds: 0, daily: { time: ['2026-06-21'], sunrise: ['2026-06-21T02:55'], sunset: ['2026-06-22T00:03'] } };
    const fetch = fakeFetch({ '/v1/forecast': { json: day } });
    const times = await new OpenMeteoSunTimesProvider({ fetch, baseUrl }).getSunTimes(place);
    expect(times).toEqual({ sunrise: new Date('2026-06-21T02:55:00Z'), sunset: new Date('2026-06-22T00:03:00Z') });
    expect(new URL(fetch.urls[0]).searchParams.get('timezone')).toBe('Atlantic/Reykjavik');
    const shifted = fakeFetch({ '/v1/forecast': { json: { ...day, utc_offset_seconds: 7200 } } });
    const local = await new OpenMeteoSunTimesProvider({ fetch: shifted, baseUrl }).getSunTimes(place);
    expect(local.sunrise.toISOString()).toBe('2026-06-21T00:55:00.000Z');
  });

  it.each([
    [{ daily: { sunrise: [], sunset: [] } }, 'Sun-times response did not include sunrise and sunset.'],
    [{ daily: { sunrise: ['soon'], sunset: ['2026-06-22T00:03'] } }, 'Open-Meteo returned invalid sunrise.'],
    [{ daily: { sunrise: ['2026-06-21T02:55'], sunset: ['late'] } }, 'Open-Meteo returned invalid sunset.'],
  ])('sun times fail for %j', async (json, message) => {
    const provider = new OpenMeteoSunTimesProvider({ fetch: fakeFetch({ '/v1/forecast': { json } }), baseUrl });
    await expect(provider.getSunTimes(place)).rejects.toThrow(message);
  });
});

describe('Open-Meteo request limits', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it('gives every direct request its own 8 second limit', async () => {
    vi.useFakeTimers();
    const stall = fakeFetch({ '/v1/forecast': 'stall', '/v1/air-quality': 'stall' });
    const place = { latitude: 64, longitude: -22 };
    const settled = Promise.allSettled([
      new OpenMeteoCurrentProvider({ fetch: stall, baseUrl }).getCurrentWeather(),
      new OpenMeteoForecastProvider({ fetch: stall, baseUrl }).getForecast(),
      new OpenMeteoUvProvider({ fetch: stall, baseUrl }).getCurrentUvIndex(place),
      new OpenMeteoSunTimesProvider({ fetch: stall, baseUrl }).getSunTimes(place),
    ]);
    await vi.advanceTimersByTimeAsync(8000);
    expect((await settled).map((r) => (r.status === 'rejected' ? (r.reason as Error).message : 'resolved'))).toEqual([
      'Open-Meteo request timed out after 8 seconds.',
      'Open-Meteo forecast request timed out after 8 seconds.',
      'UV request timed out after 8 seconds.',
      'Sun-times request timed out after 8 seconds.',
    ]);
  });

  it('aborts with the caller', async () => {
    const caller = new AbortController();
    const pending = new OpenMeteoCurrentProvider({ fetch: fakeFetch({ '/v1/forecast': 'stall' }), baseUrl })
      .getCurrentWeather({ signal: caller.signal });
    caller.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
  });
});
