import { beforeEach, describe, expect, it } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { UnitPreferences } from '../../core/units/unit-preferences';
import { normaliseFeedRecord } from './observation-record';
import { selectObservation } from './record-selection';
import { readRoadStatusSegment } from './road-status-segment';
import { RoadWeatherPanel } from './road-weather-panel';
import { DEFAULT_QUALITY_POLICY, type RoadWeatherStation } from './types';

const NOW = new Date('2026-11-20T12:00:00Z');
let now = NOW;
let localization: LocalizationStore;
let units: UnitPreferences;
let panel: RoadWeatherPanel;
let chosen: Array<string | null>;

const station: RoadWeatherStation = { id: '31', name: 'Hellisheiði', latitude: 64.02, longitude: -21.34, roadNumber: '1', roadSection: 'a3', elevationM: 360, imoStationId: '31392', active: true };
const other: RoadWeatherStation = { ...station, id: '4', name: 'Akrafjall', roadNumber: null, roadSection: null };
const observation = (values: Record<string, unknown> = {}, minutesAgo = 10) => normaliseFeedRecord({
  id: '31', name: 'Hellisheiði', lastUpdate: new Date(NOW.getTime() - minutesAgo * 60_000).toISOString(),
  temperature: 6, roadTemperature: 5, humidity: 70, wind: { speed: 10, gust: 12.34 }, ...values,
});
const segment = (colour: string, name: string) =>
  readRoadStatusSegment({ attributes: { IDBUTUR: 7104, NRVEGUR: '1', NRKAFLI: 'a3', NAFN_LEIDAR: 'Hellisheiði', AST1_LITUR: colour, AST1_NAFN: name, DB_MODIFY: Date.parse('2026-11-20T11:20:00Z') } });
const open = segment('#00DF30', 'Greiðfært');

const text = (selector: string) => panel.element.querySelector(selector)?.textContent ?? '';
const data = () => ({ ...panel.element.dataset });
const tiles = () => [...panel.element.querySelectorAll<HTMLElement>('.vegagerdin-metric')].map((tile) =>
  [tile.dataset.measurementField, tile.dataset.fieldState, tile.querySelector('.vegagerdin-metric-value')?.textContent]);
const reasons = () => [...panel.element.querySelectorAll('.vegagerdin-safety-reasons li')].map((li) => li.textContent);

beforeEach(() => {
  localStorage.clear();
  now = NOW;
  localization = new LocalizationStore();
  localization.start();
  units = new UnitPreferences();
  units.start();
  chosen = [];
  panel = new RoadWeatherPanel((id) => chosen.push(id), { clock: () => now, policy: DEFAULT_QUALITY_POLICY, localization, units });
  document.body.replaceChildren(panel.element);
});

describe('RoadWeatherPanel', () => {
  it('shows a complete current record on an open road as good, with no reasons', () => {
    panel.setStationOptions([station, other], 'automatic', null);
    panel.render(station, observation(), 'automatic', 3.26, open);
    expect(data()).toMatchObject({ status: 'ready', measurementState: 'current', stationId: '31', selectionSource: 'automatic', roadStatus: 'open', travelSafety: 'good' });
    expect(tiles()).toEqual([
      ['airTemperatureC', 'valid', '6,0 °C'], ['roadTemperatureC', 'valid', '5,0 °C'], ['windSpeedMs', 'valid', '10,0 m/s'],
      ['windGustMs', 'valid', '12,3 m/s'], ['humidityPercent', 'valid', '70 %'],
    ]);
    expect(text('.vegagerdin-station')).toBe('Hellisheiði');
    expect(text('.vegagerdin-selection')).toBe('Sjálfvirkt val · 3,3 km');
    expect(text('.vegagerdin-quality')).toBe('Nýleg mæling');
    expect(text('.vegagerdin-time')).toBe('Mælitími 20.11.2026, 11:50 UTC');
    expect(panel.element.querySelector('.vegagerdin-time')?.getAttribute('datetime')).toBe('2026-11-20T11:50:00.000Z');
    expect(text('.vegagerdin-safety-label')).toBe('Góðar aðstæður');
    expect(panel.element.querySelector<HTMLElement>('.vegagerdin-safety-reasons')?.hidden).toBe(true);
    expect(text('.vegagerdin-road-status-label')).toBe('Greiðfært');
    expect(text('.vegagerdin-road-status-recorded')).toBe('Skráð 20.11.2026, 11:20 UTC');
    expect(panel.element.querySelector<HTMLElement>('.vegagerdin-coverage')?.hidden).toBe(true);
    // Icelandic order: Akrafjall before Hellisheiði; road identity after the name.
    expect([...panel.element.querySelectorAll('option')].map((o) => o.textContent)).toEqual(['Sjálfvirkt — næsta stöð', 'Akrafjall', 'Hellisheiði · 1 / a3']);
  });

  it('never calls ice "good", and says why', () => {
    panel.render(station, observation(), 'automatic', 3, segment('#00B7FF', 'Hálka'));
    expect(data()).toMatchObject({ roadStatus: 'difficult', travelSafety: 'caution' });
    expect(text('.vegagerdin-road-status-label')).toBe('Hálka');
    expect(reasons()).toEqual(['Hálka, snjór eða þung færð á veginum']);
    // A section out of service keeps its own text, reads as unknown, and is never judged good.
    panel.render(station, observation(), 'automatic', 3, segment('#8C8A88', 'Ekki í þjónustu'));
    expect(data()).toMatchObject({ roadStatus: 'unknown', travelSafety: 'unknown' });
    expect(text('.vegagerdin-road-status-label')).toBe('Ekki í þjónustu');
    expect(reasons()).toEqual(['Opinber vegstaða er óþekkt']);
    panel.render(station, observation(), 'automatic', 3, null);
    expect(data()).toMatchObject({ roadStatus: 'unknown', travelSafety: 'unknown' });
    expect(text('.vegagerdin-road-status-detail')).toBe('Engin örugg samsvörun við opinber færðargögn.');
  });

  it('keeps a stale record’s values but judges nothing from them, and turns stale as the clock moves', () => {
    panel.render(station, observation({}, 50), 'manual', null, open);
    expect(data()).toMatchObject({ measurementState: 'current', travelSafety: 'good' });
    expect(text('.vegagerdin-selection')).toBe('Handvirkt val');
    now = new Date(NOW.getTime() + 15 * 60_000);
    panel.refreshQuality();
    expect(data()).toMatchObject({ status: 'ready', measurementState: 'stale', travelSafety: 'unknown' });
    expect(text('.vegagerdin-quality')).toBe('Úrelt mæling');
    expect(tiles()[0]).toEqual(['airTemperatureC', 'valid', '6,0 °C']);
    expect(reasons()).toEqual(['Ekki nægar mælingar til að meta aðstæður']);
  });

  it('shows a rejected road temperature as "—" and names it in the coverage line', () => {
    panel.render(station, observation({ roadTemperature: 95, humidity: 'vantar' }), 'automatic', 3, open);
    expect(tiles()[1]).toEqual(['roadTemperatureC', 'invalid', '—']);
    expect(tiles()[4]).toEqual(['humidityPercent', 'unavailable', '—']);
    expect(text('.vegagerdin-coverage')).toBe('Veghiti: ógilt gildi · Raki: ekki tiltækt · Frosthætta á vegi ekki metin út frá veghita · Ekki er vitað hvers vegna mæligildi vantar');
    expect(data()).toMatchObject({ measurementState: 'invalid', travelSafety: 'unknown' });
  });

  it('lists the times of newer records it passed over', () => {
    const picked = selectObservation([observation({ temperature: 1 }, 5), observation({ temperature: 2 }, 5), observation({}, 20)], NOW, DEFAULT_QUALITY_POLICY);
    panel.render(station, picked, 'automatic', 3, open);
    expect(text('.vegagerdin-quality')).toBe('Ógild mæling · Nýrri mótsagnakenndar mælingar; eldri færsla sýnd (20.11.2026, 11:55 UTC)');
  });

  it('says a station without a live record is only partly shown', () => {
    panel.render(station, null, 'automatic', 3, open);
    expect(data()).toMatchObject({ status: 'partial', measurementState: 'unavailable', travelSafety: 'unknown' });
    expect(text('.vegagerdin-message')).toBe('Stöðin fannst en engin live mæling barst.');
    expect(tiles()).toEqual([]);
    panel.render(station, observation({ temperature: null, roadTemperature: null, humidity: null, wind: null }), 'automatic', 3, open);
    expect(text('.vegagerdin-message')).toBe('Stöðin fannst, en engin núverandi veðurmæling er tiltæk frá Vegagerðinni.');
  });

  it('offers a chosen station that is gone, and reports changes of the list box', () => {
    panel.setStationOptions([station], 'manual', '999');
    panel.setEmpty('manual-missing');
    expect(data().status).toBe('empty');
    expect(text('.vegagerdin-message')).toBe('Handvalin Vegagerðarstöð fannst ekki í stöðvaskrá.');
    const select = panel.element.querySelector('select')!;
    expect(select.value).toBe('999');
    expect(select.options[1]?.textContent).toBe('Handvalin stöð (999) — fannst ekki');
    select.value = '31';
    select.dispatchEvent(new Event('change'));
    select.value = '';
    select.dispatchEvent(new Event('change'));
    expect(chosen).toEqual(['31', null]);
  });

  it('goes through loading, error and hidden, and redraws in English', () => {
    panel.setStationOptions([station], 'automatic', null);
    panel.setLoading();
    expect(data()).toMatchObject({ status: 'loading', roadStatus: 'unknown' });
    expect(panel.element.querySelector('select')?.disabled).toBe(true);
    panel.setError('Vegagerdin request failed with HTTP 503.');
    expect(text('.vegagerdin-message')).toBe('Ekki tókst að sækja Vegaveður: Vegagerdin request failed with HTTP 503.');
    localization.setLanguage('en');
    panel.redraw();
    expect(text('.vegagerdin-message')).toBe('Could not fetch road weather: Vegagerdin request failed with HTTP 503.');
    expect(text('.vegagerdin-station')).toBe('Road weather unavailable');
    panel.render(station, observation(), 'automatic', 3.26, open);
    expect(tiles()[0]).toEqual(['airTemperatureC', 'valid', '6.0 °C']);
    expect(text('.vegagerdin-time')).toBe('Measured at 20/11/2026, 11:50 UTC');
    units.setTemperatureUnit('fahrenheit');
    units.setWindSpeedUnit('kilometers-per-hour');
    panel.redraw();
    expect(tiles()[0]?.[2]).toBe('42.8 °F');
    expect(tiles()[2]?.[2]).toBe('36.0 km/h');
    panel.hide();
    expect(panel.element.hidden).toBe(true);
    panel.refreshQuality();
    expect(data().status).toBe('hidden');
  });
});
