// The road-weather card in the real program window under Xvfb: catalogue, live
// feed and road status arrive through `fetch_vegagerdin_json` from the fixture
// service over https.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useProgramWindow } from '../support/program-window';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const readCard = `return Object.assign({}, document.getElementById('vegagerdin-panel').dataset)`;
const readScene = `return Object.assign({}, document.getElementById('scene').dataset)`;

describe('the road-weather card in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  it('shows the nearest station’s fixture data fetched through the native command', async () => {
    await program.session.waitFor(`document.getElementById('vegagerdin-panel') && document.getElementById('vegagerdin-panel').dataset.status === 'ready'`, 40_000);
    expect(await program.session.execute('return window.__FRELKA_NATIVE_SHELL__')).toBe(true);
    expect(await program.session.execute<Record<string, string>>(readCard)).toMatchObject({ stationId: '1', roadStatus: 'open', measurementState: 'current' });
    expect(await program.session.execute<Record<string, string>>(readScene)).toMatchObject({ vegagerdinStatus: 'ready', vegagerdinStationName: 'Kjalarnes' });
    const values = await program.session.execute<string[]>(`return [...document.querySelectorAll('.vegagerdin-metric-value')].map((el) => el.textContent)`);
    expect(values).toHaveLength(5);
    expect(values[0]).toMatch(/^-?\d+,\d °C$/);

    for (const resource of ['vegagerdin-station-catalog', 'umferdin-graphql', 'vegagerdin-road-status'] as const) {
      const requests = await fixture.requests(resource);
      expect(requests.length, resource).toBeGreaterThan(0);
      expect(requests.every((request) => request.scheme === 'https')).toBe(true);
    }
    const [live] = await fixture.requests('umferdin-graphql');
    expect(live?.headers['x-apollo-operation-name']).toBe('WeatherStations');

    await program.session.execute(`document.getElementById('vegagerdin-panel').scrollIntoView({ block: 'start' })`);
    await new Promise((done) => setTimeout(done, 400));
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-road-weather.png'), await program.session.screenshot());
  });
});
