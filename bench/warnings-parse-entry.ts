// Runs in a page (chromium, or the real window's WebKit): reads the bench feed
// from its JSON text as the card and the map would, timing each reading.
import { readCapFeed } from '../ui/hazards/cap';
import { parseActiveWeatherWarnings } from '../ui/hazards/warnings/map/active-weather-warnings';
import { makeWeatherWarningAreaGeoJson } from '../ui/hazards/warnings/map/weather-warning-geometry';
import { summarizeWeatherAlerts } from '../ui/hazards/warnings/weather-alert-summary';
import { benchFeed } from './warnings-feed';

export interface ParseRun {
  records: number;
  bytes: number;
  summaryMs: number[];
  strictMs: number[];
  geometryMs: number[];
}

function time(task: () => unknown): number {
  const start = performance.now();
  task();
  return performance.now() - start;
}

export function runWarningsParse(runs: number): ParseRun {
  const now = Date.now();
  const text = JSON.stringify(benchFeed(now));
  const result: ParseRun = { records: 200, bytes: text.length, summaryMs: [], strictMs: [], geometryMs: [] };
  for (let run = 0; run < runs; run += 1) {
    result.summaryMs.push(time(() => summarizeWeatherAlerts(readCapFeed(200, text), now)));
    result.strictMs.push(time(() => parseActiveWeatherWarnings(readCapFeed(200, text), new Date(now))));
    const parsed = parseActiveWeatherWarnings(readCapFeed(200, text), new Date(now));
    result.geometryMs.push(time(() => makeWeatherWarningAreaGeoJson(parsed.warnings)));
  }
  return result;
}

(globalThis as unknown as { runWarningsParse: typeof runWarningsParse }).runWarningsParse = runWarningsParse;
