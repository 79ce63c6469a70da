// Answer time of the fixture service's heaviest requests, over plain http on
// a private instance with a pinned clock: the figures show whether the
// service can sit under timed UI paths (5 s, 8 s and 15 s provider limits).

import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startFixtureServer } from '../fixtures/fixture-server';
import { request } from '../fixtures/test-helpers';

const RUNS = 30;
const places = Array.from({ length: 150 }, (_, i) => [(63.5 + i * 0.02).toFixed(4), (-22 + i * 0.05).toFixed(4)]);

const cases: Array<[string, string, { method?: string; body?: string }?]> = [
  ['IMO XML, one station', '/imo-xml/?op_w=xml&type=forec&lang=is&view=xml&ids=1477'],
  [
    'Open-Meteo 7-day forecast',
    '/open-meteo/v1/forecast?latitude=64.1466&longitude=-21.9426&hourly=temperature_2m,precipitation,precipitation_probability,weather_code,cloud_cover,wind_speed_10m,wind_direction_10m&daily=weather_code,temperature_2m_min,temperature_2m_max,precipitation_sum,precipitation_probability_max,wind_speed_10m_max,sunrise,sunset&forecast_days=7&wind_speed_unit=ms&timezone=auto',
  ],
  [
    'Open-Meteo current, 150 places',
    `/open-meteo/v1/forecast?latitude=${places.map((p) => p[0]).join(',')}&longitude=${places.map((p) => p[1]).join(',')}&current=temperature_2m,wind_speed_10m,precipitation&wind_speed_unit=ms&timezone=Atlantic/Reykjavik`,
  ],
  ['IMO hourly observations, all stations', '/imo-api/weather/observations/aws/hour?region_id=12&parameters=all&format=json&order=asc&day_from=2026-11-20&day_to=2026-11-20'],
  ['IMO 10-minute observations, region 1', '/imo-api/weather/observations/aws/10min?region_id=1&parameters=all&format=json&order=asc&day_from=2026-11-20&day_to=2026-11-20'],
  ['Earthquakes, 24 h', '/imo-api/quakes/events?start_time=2026-11-19T20:00:00.000Z&end_time=2026-11-20T20:00:00.000Z&format=json&system=seiscomp'],
  ['Route Reykjavík–Ísafjörður', '/valhalla/route', { method: 'POST', body: JSON.stringify({ locations: [{ lat: 64.1466, lon: -21.9426 }, { lat: 66.07, lon: -23.13 }], costing: 'auto' }) }],
];

const tlsDir = mkdtempSync(path.join(os.tmpdir(), 'frelka-bench-tls-'));
const server = await startFixtureServer({ httpsPort: 0, httpPort: 0, tlsDir, now: '2026-11-20T20:00:00Z' });
try {
  console.log('| Case | Body | Median ms | 95th percentile ms |');
  console.log('|---|---|---|---|');
  for (const [name, target, options] of cases) {
    const url = `${server.httpOrigin}${target}`;
    const first = await request(url, options);
    for (let i = 0; i < 3; i += 1) await request(url, options);
    const times: number[] = [];
    for (let i = 0; i < RUNS; i += 1) {
      const start = performance.now();
      await request(url, options);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    const at = (q: number): string => times[Math.min(times.length - 1, Math.floor(q * times.length))]!.toFixed(1);
    console.log(`| ${name} | ${(first.body.length / 1024).toFixed(1)} kB | ${at(0.5)} | ${at(0.95)} |`);
  }
} finally {
  await server.close();
  rmSync(tlsDir, { recursive: true, force: true });
}
