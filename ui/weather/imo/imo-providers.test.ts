import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_LOCATION } from '../../core/locations';
import { FakeXmlTransport, fakeFetch, stalled } from '../__fixtures__/fakes';
import { stationForecastXml } from '../__fixtures__/documents';
import openMeteoCurrent from '../__fixtures__/open-meteo-current.json';
import reykjavikXml from '../__fixtures__/imo-reykjavik.xml?raw';
import { ImoAutoForecastProvider } from './imo-auto-forecast-provider';
import { ImoAutoProvider } from './imo-auto-provider';
import { ImoStationLocator } from './imo-station-locator';
import { ImoStationProvider } from './imo-station-provider';
import { ImoXmlForecastParser } from './imo-xml-forecast-parser';
import { OpenMeteoCurrentProvider } from '../open-meteo';

// Between the fixture's 11:00 and 12:00 points, nearer 12:00 (Icelandic time = UTC).
const NOW = new Date('2026-10-11T11:40:00Z');
const reykjavik = { latitude: DEFAULT_LOCATION.latitude, longitude: DEFAULT_LOCATION.longitude };

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
});

function stationProvider(transport: FakeXmlTransport): ImoStationProvider {
  return new ImoStationProvider(new ImoXmlForecastParser(), transport);
}

function autoProvider(transport: FakeXmlTransport, fetch = fakeFetch({ '/v1/forecast': { json: openMeteoCurrent } })) {
  const supplement = new OpenMeteoCurrentProvider({ fetch, baseUrl: 'https://om.test' });
  return { provider: new ImoAutoProvider(new ImoStationLocator(), stationProvider(transport), supplement), fetch };
}

describe('ImoStationProvider', () => {
  const station = { id: '1477', name: 'Reykjavík flugvöllur (catalogue)', latitude: 64.1295, longitude: -21.9406 };

  it('turns the point nearest now into a snapshot, absent fields missing rather than invented', async () => {
    const transport = new FakeXmlTransport({ body: reykjavikXml });
    const snapshot = await stationProvider(transport).getCurrentWeather({ station });
    expect(transport.queries).toEqual(['op_w=xml&type=forec&lang=is&view=xml&ids=1477']);
    expect(snapshot).toEqual({
      providerId: 'imo',
      observedAt: new Date('2026-10-11T12:00:00Z'),
      // The answer's own station name, not the catalogue row's.
      location: { id: '1477', name: 'Reykjavíkurflugvöllur', latitude: 64.1295, longitude: -21.9406 },
      condition: 'snow',
      temperatureCelsius: 3,
      dewPointCelsius: null,
      humidity: null,
      cloudCover: null,
      precipitationIntensity: null,
      windSpeedMetersPerSecond: 7,
      windDirectionDegrees: 202.5,
      visibilityMeters: null,
    });
  });

  it('takes a numeric location id with coordinates from the options', async () => {
    const transport = new FakeXmlTransport({ body: reykjavikXml });
    const snapshot = await stationProvider(transport).getCurrentWeather({ locationId: '1490', latitude: 64, longitude: -22 });
    expect(transport.queries).toEqual(['op_w=xml&type=forec&lang=is&view=xml&ids=1490']);
    // The answer names station 1477: the snapshot carries the answering station's number, not the one asked for.
    expect(snapshot.location).toMatchObject({ id: '1477', latitude: 64, longitude: -22 });
  });

  it.each([
    [{ locationId: 'reykjavik' }, { body: reykjavikXml }, 'IMO provider requires a numeric station id.'],
    [{ locationId: '1477' }, { body: reykjavikXml }, 'IMO provider requires station coordinates.'],
    [{ station }, { status: 500, body: 'Villa' }, 'IMO request failed with HTTP 500.'],
    [{ station }, { body: '<forecasts><station id="1477" valid="0"><err>Engin stöð</err></station></forecasts>' },
      'IMO station answered with an error.'],
    // An error text beside stale points is still not a forecast.
    [{ station }, { body: reykjavikXml.replace('<err />', '<err>Stöð ekki virk</err>') }, 'IMO station answered with an error.'],
    // A current point without T must not become an invented 0 °C.
    [{ station }, { body: '<forecasts><station><forecast><ftime>2026-10-11 12:00:00</ftime><W>Skýjað</W></forecast></station></forecasts>' },
      'IMO forecast point has no temperature.'],
  ])('fails for %j', async (options, answer, message) => {
    await expect(stationProvider(new FakeXmlTransport(answer)).getCurrentWeather(options)).rejects.toThrow(message);
  });
});

describe('ImoStationProvider time limit', () => {
  const station = { id: '1477', name: 'Reykjavíkurflugvöllur', latitude: 64.1295, longitude: -21.9406 };

  it.each([
    ['an hour and a half after the nearest point', '2026-10-11T19:30:00Z', null],
    ['a day after the last point', '2026-10-12T17:00:00Z', 'IMO forecast has no point within 3 hours of now.'],
    ['a day before the first point', '2026-10-10T09:00:00Z', 'IMO forecast has no point within 3 hours of now.'],
  ])('%s', async (_, now, message) => {
    vi.setSystemTime(new Date(now));
    const answer = stationProvider(new FakeXmlTransport({ body: reykjavikXml })).getCurrentWeather({ station });
    if (message) await expect(answer).rejects.toThrow(message);
    else await expect(answer).resolves.toMatchObject({ providerId: 'imo' });
  });
});

describe('ImoAutoProvider', () => {
  it('hands a place with no station within 25 km to the next provider without asking the station', async () => {
    const transport = new FakeXmlTransport({ body: reykjavikXml });
    const far = new ImoStationLocator([{ id: '1477', name: 'Reykjavíkurflugvöllur', latitude: 64.1295, longitude: -21.9406 }]);
    const provider = new ImoAutoProvider(far, stationProvider(transport));
    await expect(provider.getCurrentWeather({ latitude: 65.1488, longitude: -13.6837 })).rejects.toThrow(/^Nearest IMO station is \d+ km away\.$/);
    expect(transport.queries).toEqual([]);
  });

  it('shows the station reading without waiting for a slow supplement, and fills it in when it comes', async () => {
    vi.useFakeTimers({ toFake: ['Date', 'setTimeout', 'clearTimeout'] });
    vi.setSystemTime(NOW);
    let release: (() => void) | null = null;
    const slow = {
      readCurrent: () => new Promise<{ precipitationIntensity: number; windGustMetersPerSecond: number; humidity: number }>((resolve) => {
        release = () => resolve({ precipitationIntensity: 0.4, windGustMetersPerSecond: 12, humidity: 0.9 });
      }),
    };
    const late: unknown[] = [];
    const provider = new ImoAutoProvider(new ImoStationLocator(), stationProvider(new FakeXmlTransport({ body: reykjavikXml })), slow);
    const answer = provider.getCurrentWeather({ ...reykjavik, onSupplement: (snapshot) => late.push(snapshot) });
    await vi.advanceTimersByTimeAsync(500);
    const snapshot = await answer;
    expect(snapshot).toMatchObject({ temperatureCelsius: 3, humidity: null, precipitationIntensity: null });
    release!();
    await vi.advanceTimersByTimeAsync(0);
    expect(late).toEqual([expect.objectContaining({ humidity: 0.9, precipitationIntensity: 0.4, windGustMetersPerSecond: 12 })]);
  });

  it('names the answering station and its distance from the place', async () => {
    const { provider } = autoProvider(new FakeXmlTransport({ body: reykjavikXml }));
    const snapshot = await provider.getCurrentWeather({ ...reykjavik, locationId: 'reykjavik', name: 'Reykjavík' });
    expect(snapshot.sourceStation).toEqual({ id: '1477', name: 'Reykjavíkurflugvöllur', distanceKm: 1.9 });
  });

  it('asks the station nearest the default location and completes it from Open-Meteo', async () => {
    const transport = new FakeXmlTransport({ body: reykjavikXml });
    const { provider, fetch } = autoProvider(transport);
    const snapshot = await provider.getCurrentWeather({ ...reykjavik, locationId: 'reykjavik', name: 'Reykjavík' });
    expect(transport.queries).toEqual(['op_w=xml&type=forec&lang=is&view=xml&ids=1477']);
    expect(new URL(fetch.urls[0]).searchParams.get('latitude')).toBe('64.1466');
    expect(snapshot).toMatchObject({
      providerId: 'imo-auto',
      location: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1295, longitude: -21.9406 },
      temperatureCelsius: 3,
      precipitationIntensity: 0.3,
    });
    // The fixture's gust is null: absent, not zero.
    expect(snapshot).not.toHaveProperty('windGustMetersPerSecond');
  });

  it('takes the gust when Open-Meteo has one and names the location after the station otherwise', async () => {
    const json = { ...openMeteoCurrent, current: { ...openMeteoCurrent.current, wind_gusts_10m: 12.4, precipitation: null } };
    const { provider } = autoProvider(
      new FakeXmlTransport({ body: reykjavikXml.replace('<T>3</T>', '<T>3</T><R>0,2</R>') }),
      fakeFetch({ '/v1/forecast': { json } }),
    );
    const snapshot = await provider.getCurrentWeather(reykjavik);
    expect(snapshot.windGustMetersPerSecond).toBe(12.4);
    // A null model precipitation leaves the station's own value.
    expect(snapshot.precipitationIntensity).toBe(0.2);
    expect(snapshot.location).toMatchObject({ id: '1477', name: 'Reykjavíkurflugvöllur' });
  });

  it.each([
    ['an HTTP error', { status: 500, json: { error: true, reason: 'x' } }],
    ['a network error', new TypeError('fetch failed')],
  ])('succeeds silently without the supplement on %s', async (_, answer) => {
    const { provider } = autoProvider(new FakeXmlTransport({ body: reykjavikXml }), fakeFetch({ '/v1/forecast': answer }));
    const snapshot = await provider.getCurrentWeather(reykjavik);
    // No source sent precipitation or humidity: missing, never dry or 80 %.
    expect(snapshot.precipitationIntensity).toBeNull();
    expect(snapshot.humidity).toBeNull();
    expect(snapshot).not.toHaveProperty('windGustMetersPerSecond');
  });

  it('passes station failures through and needs coordinates', async () => {
    const { provider } = autoProvider(new FakeXmlTransport({ status: 502, body: '' }));
    await expect(provider.getCurrentWeather(reykjavik)).rejects.toThrow('IMO request failed with HTTP 502.');
    await expect(provider.getCurrentWeather({ locationId: '1477' })).rejects.toThrow(
      'Automatic IMO station selection requires coordinates.',
    );
  });
});

describe('ImoAutoForecastProvider', () => {
  const provider = (transport: FakeXmlTransport) =>
    new ImoAutoForecastProvider(new ImoStationLocator(), new ImoXmlForecastParser(), transport);

  it('keeps upcoming points and groups days on the Icelandic calendar', async () => {
    const transport = new FakeXmlTransport({ body: reykjavikXml });
    const forecast = await provider(transport).getForecast({ ...reykjavik, locationId: 'reykjavik', name: 'Reykjavík' });
    expect(transport.queries).toEqual(['op_w=xml&type=forec&lang=is&view=xml&ids=1477']);
    expect(forecast).toMatchObject({
      providerId: 'imo-auto-forecast',
      generatedAt: NOW,
      location: { id: 'reykjavik', name: 'Reykjavík', ...reykjavik },
      sourceStation: { id: '1477', name: 'Reykjavíkurflugvöllur' },
    });
    // 09:00 and 10:00 are more than an hour old.
    expect(forecast.hourly.map((p) => p.time.toISOString().slice(11, 16))).toEqual([
      '11:00', '12:00', '13:00', '15:00', '18:00', '00:00',
    ]);
    expect(forecast.hourly[0]).toEqual({
      time: new Date('2026-10-11T11:00:00Z'),
      condition: 'snow',
      temperatureCelsius: 4,
      precipitationMillimeters: null,
      precipitationProbability: null,
      cloudCover: null,
      windSpeedMetersPerSecond: 6,
      windDirectionDegrees: 180,
    });
    expect(forecast.daily).toEqual([
      {
        date: new Date('2026-10-11T00:00:00Z'),
        condition: 'snow',
        minimumTemperatureCelsius: 3,
        maximumTemperatureCelsius: 4,
        precipitationMillimeters: null,
        precipitationProbability: null,
        maximumWindSpeedMetersPerSecond: 7,
        sunrise: null,
        sunset: null,
      },
      expect.objectContaining({ date: new Date('2026-10-12T00:00:00Z'), condition: 'partly-cloudy' }),
    ]);
  });

  it('takes the noon-nearest point of a day, the earlier of a tie', async () => {
    const body = (hours: number[]) =>
      `<forecasts><station><name>S</name>${hours
        .map((h, i) => `<forecast><ftime>2026-10-12 ${String(h).padStart(2, '0')}:00:00</ftime><T>${i}</T><W>${['Rigning', 'Heiðskírt', 'Þoka'][i]}</W></forecast>`)
        .join('')}</station></forecasts>`;
    const threeHours = await provider(new FakeXmlTransport({ body: body([9, 12, 15]) })).getForecast(reykjavik);
    expect(threeHours.daily[0].condition).toBe('clear');
    const tie = await provider(new FakeXmlTransport({ body: body([11, 13]) })).getForecast(reykjavik);
    expect(tie.daily[0].condition).toBe('rain');
  });

  it('caps a full eight-day forecast at 48 hours and seven days, and names the answering station', async () => {
    const body = stationForecastXml({ start: new Date('2026-10-11T11:00:00Z'), stationId: '3471', name: 'Akureyri' });
    const transport = new FakeXmlTransport({ body });
    const forecast = await provider(transport).getForecast({ latitude: 65.6885, longitude: -18.1262 });
    expect(transport.queries[0]).toMatch(/&ids=3471$/);
    expect(forecast.hourly).toHaveLength(48);
    expect(forecast.daily).toHaveLength(7);
    expect(forecast.sourceStation).toEqual({ id: '3471', name: 'Akureyri', distanceKm: 1.1 });
    expect(forecast.location.name).toBe('Akureyri');
  });

  it('leaves out hours without a temperature instead of showing 0 °C', async () => {
    const body = reykjavikXml.replace('<T>4</T><W>Slydda</W>', '<T>-</T><W>Slydda</W>');
    const forecast = await provider(new FakeXmlTransport({ body })).getForecast(reykjavik);
    expect(forecast.hourly.map((p) => p.time.toISOString().slice(11, 16))).toEqual(['12:00', '13:00', '15:00', '18:00', '00:00']);
    expect(forecast.daily[0].minimumTemperatureCelsius).toBe(3);
  });

  it.each([
    [{ status: 503, body: '' }, 'IMO forecast request failed with HTTP 503.'],
    [{ body: 'Service unavailable' }, 'IMO forecast response is not valid forecast XML.'],
    [{ body: '<html><p>Villa</p></html>' }, 'IMO forecast response is not valid forecast XML.'],
    [{ body: reykjavikXml.replaceAll('2026-10-1', '2026-09-1') }, 'IMO forecast contains no upcoming forecast points.'],
  ])('fails for %j', async (answer, message) => {
    await expect(provider(new FakeXmlTransport(answer)).getForecast(reykjavik)).rejects.toThrow(message);
  });

  it('needs coordinates', async () => {
    await expect(provider(new FakeXmlTransport({ body: reykjavikXml })).getForecast({})).rejects.toThrow(
      'Automatic IMO forecast selection requires coordinates.',
    );
  });
});

describe('IMO request limits', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
  });

  it('gives up on a stalled service after 8 seconds and aborts the request', async () => {
    let requestSignal: AbortSignal | undefined;
    const transport = new FakeXmlTransport((_, signal) => {
      requestSignal = signal;
      return stalled(signal);
    });
    const forecast = new ImoAutoForecastProvider(new ImoStationLocator(), new ImoXmlForecastParser(), transport)
      .getForecast(reykjavik);
    const current = stationProvider(transport).getCurrentWeather({ locationId: '1477', ...reykjavik });
    const settled = Promise.allSettled([forecast, current]);
    await vi.advanceTimersByTimeAsync(7999);
    expect(requestSignal?.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    const [f, c] = await settled;
    expect(f).toMatchObject({ status: 'rejected', reason: { message: 'IMO forecast request timed out after 8 seconds.' } });
    expect(c).toMatchObject({ status: 'rejected', reason: { message: 'IMO request timed out after 8 seconds.' } });
    expect(requestSignal?.aborted).toBe(true);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('reports a caller abort as an abort, not as a timeout, even when the transport ignores it', async () => {
    const caller = new AbortController();
    const transport = new FakeXmlTransport(() => new Promise(() => {}));
    const pending = new ImoAutoForecastProvider(new ImoStationLocator(), new ImoXmlForecastParser(), transport)
      .getForecast({ ...reykjavik, signal: caller.signal });
    caller.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
    expect(vi.getTimerCount()).toBe(0);
  });
});
