import { afterEach, describe, expect, it, vi } from 'vitest';
import { levelOf, ustIndex } from './air-quality-model';
import { AirQualityController } from './air-quality-controller';
import { OpenMeteoAirQualityProvider } from './open-meteo-air-quality-provider';
import { readableNumber, UstAirQualityProvider } from './ust-air-quality-provider';

const REYKJAVIK = { latitude: 64.1466, longitude: -21.9426, locationId: 'reykjavik', locationName: 'Reykjavík' };
const reading = (value: string) => ({ unit: 'µg/m3', resolution: '1h', 0: { endtime: '2026-11-20 13:00:00', value, verification: 3 } });
const STATIONS = [
  { local_id: 'STA-IS0005A', name: 'Grensásvegur', latitude: '64.1300', longitude: '-21.8800' },
  { local_id: 'STA-IS0010A', name: 'Akureyri', latitude: '65.68', longitude: '-18.09' },
];
const LATEST = {
  'STA-IS0005A': { parameters: { 'PM2.5': reading('16'), PM10: reading('10'), NO2: reading('4,0') } },
  'STA-IS0010A': { parameters: { PM10: reading('300') } },
};

function ust(stations: unknown, latest: unknown, delayMs = 0) {
  return vi.fn(async (url: string, init?: RequestInit) => {
    if (delayMs) await new Promise((resolve, reject) => {
      const timer = setTimeout(resolve, delayMs);
      init?.signal?.addEventListener('abort', () => { clearTimeout(timer); reject(new DOMException('Aborted', 'AbortError')); });
    });
    return new Response(JSON.stringify(url.endsWith('getStations') ? stations : latest), { status: 200 });
  });
}

afterEach(() => vi.useRealTimers());

describe('air-quality readings', () => {
  it.each([[40, 'fair'], [40.5, 'moderate'], [20, 'good'], [81, 'very-poor']])('index %d is %s', (index, level) => expect(levelOf(index)).toBe(level));

  it('reads numbers only from the value members and the newest reading, never ids or times', () => {
    expect(readableNumber({ latest: '3,5' })).toBe(3.5);
    expect(readableNumber(reading('42.5'))).toBe(42.5);
    expect(readableNumber({ local_id: 12, endtime: '2026' })).toBeNull();
    expect(ustIndex({ pm25: null, pm10: null, nitrogenDioxide: null, ozone: null })).toBeNull();
  });
});

describe('the UST provider', () => {
  it('takes the nearest station with a measurement: PM2.5 16 gives 50, moderate; a missing pollutant stays missing', async () => {
    const snapshot = await new UstAirQualityProvider(ust(STATIONS, LATEST)).getAirQuality(REYKJAVIK);
    expect(snapshot).toMatchObject({ stationId: 'STA-IS0005A', stationName: 'Grensásvegur', europeanAqi: 50, level: 'moderate', pm25: 16, pm10: 10, nitrogenDioxide: 4, ozone: null });
  });

  it('reads a station list keyed by id like a list', async () => {
    const keyed = { 'STA-IS0005A': { name: 'Grensásvegur', lat: 64.13, lon: -21.88 } };
    const snapshot = await new UstAirQualityProvider(ust(keyed, LATEST)).getAirQuality(REYKJAVIK);
    expect(snapshot.stationId).toBe('STA-IS0005A');
  });

  it('gives up after 5 seconds', async () => {
    vi.useFakeTimers();
    const pending = new UstAirQualityProvider(ust(STATIONS, LATEST, 60_000)).getAirQuality(REYKJAVIK);
    const failed = expect(pending).rejects.toThrow('UST air quality timed out after 5000 ms.');
    await vi.advanceTimersByTimeAsync(5000);
    await failed;
  });
});

describe('the Open-Meteo provider', () => {
  it('keeps a missing index and pollutant missing', async () => {
    const fetch = vi.fn(async () => new Response(JSON.stringify({ utc_offset_seconds: 0, current: { time: '2026-11-20T13:00', european_aqi: null, pm2_5: 2.1, pm10: null, nitrogen_dioxide: 1, ozone: 50 } }), { status: 200 }));
    const snapshot = await new OpenMeteoAirQualityProvider(fetch, 'https://aq.test').getAirQuality(REYKJAVIK);
    expect(snapshot).toMatchObject({ europeanAqi: null, level: null, pm25: 2.1, pm10: null });
    expect(snapshot.generatedAt.toISOString()).toBe('2026-11-20T13:00:00.000Z');
  });
});

describe('the air-quality card', () => {
  it('says the air quality is unknown when every source fails, with nothing that reads as safe', async () => {
    document.body.innerHTML = '<section id="scene" data-developer-mode="live" data-requested-location-id="reykjavik"><div class="scene-content"></div></section>';
    const failing = { getAirQuality: vi.fn(async () => { throw new Error('UST latest request failed (503).'); }) };
    const alsoFailing = { getAirQuality: vi.fn(async () => { throw new Error('Air quality request failed (500).'); }) };
    const controller = new AirQualityController(failing, alsoFailing);
    controller.start(document.getElementById('scene')!);
    await vi.waitFor(() => expect(document.getElementById('air-quality-panel')!.dataset.status).toBe('unavailable'));
    const panel = document.getElementById('air-quality-panel')!;
    expect(panel.querySelector('.air-quality-provider-primary')!.textContent).toBe('Varagögn');
    expect(panel.querySelector('.air-quality-aqi-value')!.textContent).toBe('—');
    expect(panel.textContent).not.toContain('Góð');
    expect(panel.textContent).not.toContain('útiveru');
    expect(panel.dataset.aqi).toBeUndefined();
    expect(document.getElementById('scene')!.dataset).toMatchObject({ airQualityPrimaryError: 'UST latest request failed (503).', airQualityStatus: 'unavailable', airQualityFallback: 'true' });
    controller.stop();
  });
});
