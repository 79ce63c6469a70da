import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { TransportResponse, VegagerdinResource } from '../../core/transport';
import { DeveloperStationPicker } from './developer-station-picker';
import { RoadWeatherProvider } from './road-weather-provider';
import { RoadWeatherRuntime } from './road-weather-runtime';
import { STATION_SELECTION_EVENT } from './road-weather-scene';

const json = (body: unknown, status = 200): TransportResponse => ({ status, contentType: 'application/json', body: JSON.stringify(body) });
const station = (id: string, name: string, x: number, y: number) => ({ attributes: { NR: id, NAFN: name, VIRK: 1, NRVEGUR: '1', NRKAFLI: 'a0' }, geometry: { x, y } });
let answers: Partial<Record<VegagerdinResource, TransportResponse>>;
const source = { calls: [] as string[], getJson(resource: VegagerdinResource) { this.calls.push(resource); return Promise.resolve(answers[resource] ?? json({})); } };

const settle = async (): Promise<void> => { for (let i = 0; i < 20; i += 1) await Promise.resolve(); };
let picker: DeveloperStationPicker;
let events: number;
const countEvent = () => { events += 1; };
const $ = <T extends Element = HTMLElement>(selector: string) => document.querySelector<T>(selector)!;

beforeEach(() => {
  localStorage.clear();
  source.calls = [];
  events = 0;
  answers = {
    'station-catalog': json({ features: [station('31', 'Hellisheiði', -21.34, 64.02), station('1', 'Kjalarnes', -21.75, 64.22), station('41', 'Öxnadalsheiði', -18.8, 65.6)] }),
    'weather-live': json({ data: { WeatherStations: { results: [{ id: 1, name: 'Kjalarnes', lastUpdate: new Date().toISOString(), temperature: 4 }] } } }),
  };
  document.body.innerHTML = `<section id="scene" data-developer-mode="mock" data-requested-latitude="64.1466" data-requested-longitude="-21.9426">
    <section id="developer-panel-weather"><fieldset class="developer-mode-selector"></fieldset></section></section>`;
  window.addEventListener(STATION_SELECTION_EVENT, countEvent);
  picker = new DeveloperStationPicker({ runtime: new RoadWeatherRuntime(localStorage, new RoadWeatherProvider({ transport: source })) });
  picker.start();
});

afterEach(() => {
  picker.stop();
  window.removeEventListener(STATION_SELECTION_EVENT, countEvent);
});

describe('DeveloperStationPicker', () => {
  it('fetches nothing until asked, then resolves the nearest station', async () => {
    const section = $('.developer-vegagerdin-section');
    expect(section.parentElement?.id).toBe('developer-panel-weather');
    expect(section.getAttribute('data-selection-mode')).toBe('automatic');
    expect(section.getAttribute('data-manual-station-id')).toBe('');
    expect($<HTMLInputElement>('#developer-vegagerdin-station').placeholder).toBe('Hlaða stöðvum fyrst');
    expect(source.calls).toEqual([]);
    $<HTMLButtonElement>('.secondary-button').click();
    await settle();
    expect($('.developer-panel-note').textContent).toBe('Vegagerðarstöð og live mæling sótt.');
    expect(document.querySelectorAll('.developer-panel-note')[1]?.textContent).toMatch(/^Valin Vegagerðarstöð \(Sjálfvirkt\): Kjalarnes · \d+\.\d km$/);
    expect(section.dataset).toMatchObject({ resolutionSource: 'automatic', selectedStationId: '1', selectedStationName: 'Kjalarnes' });
  });

  it('suggests stations in Icelandic order, commits an exact name and shares the choice', async () => {
    $<HTMLButtonElement>('.secondary-button').click();
    await settle();
    const manual = $<HTMLInputElement>('input[value="manual"]');
    manual.checked = true;
    manual.dispatchEvent(new Event('change'));
    expect(events).toBe(1);
    const input = $<HTMLInputElement>('#developer-vegagerdin-station');
    expect(input.disabled).toBe(false);
    expect([...document.querySelectorAll('.developer-vegagerdin-suggestion')].map((b) => b.textContent)).toEqual(['Hellisheiði (31)', 'Kjalarnes (1)', 'Öxnadalsheiði (41)']);
    input.value = 'ÖXNA';
    input.dispatchEvent(new Event('input'));
    expect([...document.querySelectorAll('.developer-vegagerdin-suggestion')].map((b) => b.textContent)).toEqual(['Öxnadalsheiði (41)']);
    input.value = 'zzz';
    input.dispatchEvent(new Event('input'));
    expect($('.developer-vegagerdin-suggestion-empty').textContent).toBe('Engin stöð fannst.');
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect($('#developer-vegagerdin-suggestions').hidden).toBe(true);
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    expect($('.developer-panel-note').textContent).toBe('Veldu stöð úr tillögulistanum eða skrifaðu nákvæmt stöðvarheiti/númer.');
    input.value = 'hellisheiði';
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    await settle();
    expect(input.value).toBe('Hellisheiði (31)');
    expect(localStorage.getItem('frelka.vegagerdin.station-selection.v1')).toBe('{"mode":"manual","manualStationId":"31"}');
    expect(events).toBe(2);
    expect($('.developer-panel-note').textContent).toBe('Stöð valin, en live mæling vantar.');
    expect($('.developer-vegagerdin-section').dataset).toMatchObject({ selectionMode: 'manual', manualStationId: '31', resolutionSource: 'manual' });
  });

  it('says what failed and that the list is still there', async () => {
    $<HTMLButtonElement>('.secondary-button').click();
    await settle();
    answers['weather-live'] = json({}, 503);
    $<HTMLButtonElement>('.secondary-button').click();
    await settle();
    expect($('.developer-panel-note').textContent).toBe('Vegagerðarvilla: Vegagerdin request failed with HTTP 503. Stöðvalistinn er áfram tiltækur.');
    expect($<HTMLButtonElement>('.secondary-button').disabled).toBe(false);
  });
});
