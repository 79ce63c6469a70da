// Bundled for chromium: one realistic refresh of the road-weather card. A
// catalogue of 150 stations and a live feed of 150 stations with 10 records
// each are parsed, validated, the nearest station resolved, its record
// selected, and the card rendered (list box, tiles, lines), then laid out.
import { mergeFragments } from '../ui/core/i18n/dictionaries';
import { LocalizationStore } from '../ui/core/i18n/localization-store';
import { coreMessages } from '../ui/core/i18n/core.i18n';
import { readArcgisAnswer } from '../ui/roads/arcgis';
import {
  DEFAULT_QUALITY_POLICY, matchStationToSegment, readCatalogStations, readFeed, readRoadStatusSegment,
  resolveSelection, RoadWeatherPanel, selectObservation,
} from '../ui/roads/road-weather';
import { roadWeatherMessages } from '../ui/roads/road-weather/road-weather.i18n';

export interface RefreshRun {
  stations: number;
  records: number;
  catalogBytes: number;
  feedBytes: number;
  runs: number;
  medianMs: number;
  minMs: number;
  maxMs: number;
  readMedianMs: number;
}

const STATION_COUNT = 150;
const RECORDS_PER_STATION = 10;

function bodies(now: number): { catalog: string; feed: string; status: string } {
  const features = [];
  const results = [];
  for (let i = 0; i < STATION_COUNT; i += 1) {
    const id = String(100 + i);
    const latitude = 63.4 + (i % 15) * 0.2;
    const longitude = -23.5 + Math.floor(i / 15) * 0.9;
    features.push({ attributes: { NR: id, NAFN: `Stöð ${i} ${'ÁÐÉÍÓÚÝÞÆÖ'[i % 10]}vegur`, VIRK: 1, NRVEGUR: String(1 + (i % 60)), NRKAFLI: `a${i % 10}`, PNT_Z: 120 + i, VEDURSTOFUNUMER: null }, geometry: { x: longitude, y: latitude } });
    for (let r = 0; r < RECORDS_PER_STATION; r += 1) {
      const t = now - (r * 10 + (i % 7)) * 60_000;
      results.push({
        id: Number(id), name: features[i]!.attributes.NAFN, lastUpdate: new Date(t).toISOString(),
        temperature: -2 + (i % 9) * 0.7, roadTemperature: r === 0 && i % 11 === 0 ? 'vantar' : -3 + (i % 8) * 0.8,
        humidity: 70 + (i % 25), dewPoint: -4 + (i % 6) * 0.5,
        wind: { speed: 3 + (i % 14), gust: 5 + (i % 20) }, windDirection: { degrees: (i * 37) % 360, description: 'SA' },
        coordinates: { lat: latitude, lon: longitude }, traffic: i % 40, trafficFromMidnight: 400 + i, __typename: 'WeatherStation',
      });
    }
  }
  const catalog = JSON.stringify({ displayFieldName: 'NR', geometryType: 'esriGeometryPoint', spatialReference: { wkid: 4326, latestWkid: 4326 }, features });
  const feed = JSON.stringify({ data: { WeatherStations: { results, __typename: 'WeatherStationsResult' } } });
  const status = JSON.stringify({ features: [{ attributes: { IDBUTUR: 7101, NRVEGUR: '1', NRKAFLI: 'a0', NAFN_LEIDAR: 'Hellisheiði', AST1_LITUR: '#00B7FF', AST1_NAFN: 'Hálka', DB_MODIFY: now - 3_600_000 } }] });
  return { catalog, feed, status };
}

const median = (values: number[]): number => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const answer = (body: string) => ({ status: 200, contentType: 'application/json', body });
const fail = () => new Error('bench');

/** `fresh`: a new card each run, so the list box is built every time (a first refresh). */
function runRefresh(runs: number, fresh: boolean): RefreshRun {
  const now = Date.now();
  const { catalog, feed, status } = bodies(now);
  const localization = new LocalizationStore(mergeFragments([coreMessages, roadWeatherMessages]));
  const clock = () => new Date(now);
  let panel = new RoadWeatherPanel(() => undefined, { localization, clock });
  document.body.replaceChildren(panel.element);
  const total: number[] = [];
  const read: number[] = [];
  let records = 0;
  let stations = 0;
  for (let run = 0; run < runs + 5; run += 1) {
    if (fresh) {
      panel = new RoadWeatherPanel(() => undefined, { localization, clock });
      document.body.replaceChildren(panel.element);
      void document.body.getBoundingClientRect().height;
    }
    const start = performance.now();
    const catalogue = readCatalogStations(readArcgisAnswer(answer(catalog), { httpStatus: fail, invalidJson: fail, serviceError: fail }).features);
    const resolution = resolveSelection({ mode: 'automatic', manualStationId: null }, catalogue, { latitude: 64.1466, longitude: -21.9426 });
    const station = resolution.station!;
    const own = readFeed(answer(feed), station.id);
    const observation = selectObservation(own, clock(), DEFAULT_QUALITY_POLICY);
    const segments = readArcgisAnswer(answer(status), { httpStatus: fail, invalidJson: fail, serviceError: fail }).features.map(readRoadStatusSegment).filter((s) => s !== null);
    const segment = matchStationToSegment(station, segments).segment;
    const parsed = performance.now();
    panel.setStationOptions(catalogue, 'automatic', null);
    panel.render(station, observation, resolution.source, resolution.distanceKm, segment);
    void panel.element.getBoundingClientRect().height;
    const end = performance.now();
    records = (JSON.parse(feed) as { data: { WeatherStations: { results: unknown[] } } }).data.WeatherStations.results.length;
    if (own.length !== RECORDS_PER_STATION) throw new Error('the station lost records');
    stations = catalogue.length;
    if (run >= 5) {
      total.push(end - start);
      read.push(parsed - start);
    }
  }
  return { stations, records, catalogBytes: catalog.length, feedBytes: feed.length, runs, medianMs: median(total), minMs: Math.min(...total), maxMs: Math.max(...total), readMedianMs: median(read) };
}

(globalThis as { runRoadWeatherRefresh?: typeof runRefresh }).runRoadWeatherRefresh = runRefresh;
