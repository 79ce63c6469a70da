// Parse-time cases for the weather answers, shared by the Node and the
// chromium runs: one full eight-day station forecast, one 169-hour Open-Meteo
// answer, and each ten times larger to show the cost grows linearly.
import { openMeteoForecastJson, stationForecastXml } from '../ui/weather/__fixtures__/documents';
import { ImoXmlForecastParser } from '../ui/weather/imo';
import { readDaily, readHourly } from '../ui/weather/open-meteo';

export interface ParseCase {
  name: string;
  bytes: number;
  points: number;
  microsecondsPerCall: number;
}

const START = new Date('2026-10-11T00:00:00Z');

function measure(run: () => number, budgetMs: number): { perCallUs: number; points: number } {
  let points = 0;
  for (let i = 0; i < 20; i += 1) points = run(); // warm-up
  const samples: number[] = [];
  const deadline = performance.now() + budgetMs;
  while (performance.now() < deadline || samples.length < 5) {
    let calls = 0;
    const begin = performance.now();
    do {
      run();
      calls += 1;
    } while (performance.now() - begin < 20);
    samples.push(((performance.now() - begin) * 1000) / calls);
  }
  samples.sort((a, b) => a - b);
  return { perCallUs: samples[Math.floor(samples.length / 2)], points };
}

export function runWeatherParseCases(budgetMs = 600): ParseCase[] {
  const parser = new ImoXmlForecastParser();
  // The service sends about 66 hourly and 42 three-hourly points: eight days.
  const station = (scale: number) =>
    stationForecastXml({ start: START, hourlyPoints: 66 * scale, threeHourlyPoints: 42 * scale });
  const openMeteo = (scale: number) =>
    JSON.stringify(openMeteoForecastJson({ startDate: '2026-10-11', hours: 169 * scale, days: 7 * scale }));

  const cases: Array<[string, string, () => number]> = [];
  for (const scale of [1, 10]) {
    const xml = station(scale);
    cases.push([`IMO station forecast ×${scale}`, xml, () => parser.parse(xml).points.length]);
    const json = openMeteo(scale);
    cases.push([
      `Open-Meteo forecast ×${scale}`,
      json,
      () => {
        const body = JSON.parse(json) as Record<string, Record<string, unknown>>;
        return readHourly(body.hourly, body.utc_offset_seconds).length + readDaily(body.daily, body.utc_offset_seconds).length;
      },
    ]);
  }
  return cases.map(([name, text, run]) => {
    const { perCallUs, points } = measure(run, budgetMs);
    return { name, bytes: new TextEncoder().encode(text).length, points, microsecondsPerCall: Math.round(perCallUs * 10) / 10 };
  });
}

export function formatCases(runtime: string, cases: readonly ParseCase[]): string {
  return cases
    .map((c) => `${runtime.padEnd(9)} ${c.name.padEnd(28)} ${String(c.bytes).padStart(8)} B ${String(c.points).padStart(6)} points ${c.microsecondsPerCall.toFixed(1).padStart(10)} µs/call`)
    .join('\n');
}
