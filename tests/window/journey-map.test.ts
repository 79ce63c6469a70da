// The journey result and the route map in the real program window: a closed
// mountain road verified through the program's own fetch commands against
// the fixture's road services and drawn in red over the route.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useProgramWindow } from '../support/program-window';
import { closedMountainJourney } from '../support/closed-mountain-journey';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');

describe('the route map in the program window', () => {
  const program = useProgramWindow();

  it('shows the result and draws the verified closure in red, in visibility mode', async () => {
    const { session, fixture } = program;
    const base = (await session.url()).replace(/[?#].*$/, '');
    await session.navigate(`${base}?journey-check`);
    await session.waitFor(`document.body.dataset.journeyCheck === 'ready'`, 20_000);
    const result = closedMountainJourney();
    await session.execute('window.frelkaJourneyCheck.render(arguments[0]); window.frelkaJourneyCheck.openMap(arguments[0]);', result);
    await session.waitFor(`document.querySelector('#frelka-map-preview[data-frelka-map-verification="done"] [data-frelka-map-verified-closure-count="1"]')`, 60_000);
    await session.waitFor(`document.querySelector('#frelka-map-preview[data-map-state="drawn"]')`, 40_000);
    const drawn = await session.execute<{ markers: string[]; legendRoute: boolean; title: string }>(`return {
      markers: [...document.querySelectorAll('.frelka-route-marker')].map((m) => m.dataset.checkpointId + ':' + m.dataset.conditionLevel),
      legendRoute: !!document.querySelector('[data-frelka-map-legend] [data-frelka-route-selection]'),
      title: document.querySelector('#frelka-journey-check [data-journey-assessment-title]').textContent,
    }`);
    expect(drawn).toEqual({ markers: ['origin:closed', 'destination:closed', 'fjardarheidi:closed'], legendRoute: true, title: '🔴 Rautt — Lokað á leiðinni' });
    // The program's own commands asked the road services: the status by its id, the network in both grids.
    const geometry = await fixture.requests('vegagerdin-road-geometry');
    expect(geometry.map((r) => new URLSearchParams(r.query).get('outSR')).sort()).toEqual(['3057', '4326']);
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-journey-map.png'), await session.screenshot());
  });
});
