// The shared map in the real program window under Xvfb (accelerated
// compositing off, software GL): the map check opens a map from the app's
// own origin, the library's worker included, and reads the drawn frame back.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useProgramWindow } from '../support/program-window';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');

interface MapReport {
  mapState?: string;
  mapBase?: string;
  mapFallback?: string;
  mapPixels?: string;
  mapError?: string;
  mapFrameMs?: string;
}

const readReport = 'return Object.assign({}, document.body.dataset)';

describe('a map in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  async function openMap(query: string): Promise<MapReport> {
    const base = (await program.session.url()).replace(/[?#].*$/, '');
    await program.session.navigate(`${base}?map-check&${query}`);
    await program.session.waitFor(`!!document.getElementById('frelka-map-check-open')`, 20_000);
    await program.session.click(await program.session.findElement('#frelka-map-check-open'));
    await program.session.waitFor(`['ready', 'unavailable'].includes(document.body.dataset.mapState)`, 40_000);
    const report = await program.session.execute<MapReport>(readReport);
    console.info('[map window]', JSON.stringify(report));
    return report;
  }

  it('draws the offline base map of Iceland with no key, from the app\'s own origin', async () => {
    const report = await openMap('key=');
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-map-offline.png'), await program.session.screenshot());
    // On this machine WebGL 2 is there (software GL); were it not, the reason must show instead.
    if (report.mapState === 'unavailable') {
      expect(report.mapError).toMatch(/^MapUnavailableError: /);
      expect(await program.session.execute('return document.querySelector(".frelka-map-surface__unavailable").textContent')).toMatch(/WebGL 2/);
      return;
    }
    expect(report).toMatchObject({ mapState: 'ready', mapBase: 'offline', mapFallback: 'false' });
    const pixels = JSON.parse(report.mapPixels ?? '{}') as Record<string, number>;
    expect(pixels.land).toBeGreaterThan(5000);
    expect(pixels.sea).toBeGreaterThan(pixels.land!);
    expect(pixels.blank).toBe(0);
    expect(await fixture.requests('maptiler-style')).toHaveLength(0);
  });

  it('draws the keyed style from the fixture service', async () => {
    await fixture.reset();
    const report = await openMap('');
    expect(report).toMatchObject({ mapState: 'ready', mapBase: 'keyed' });
    const pixels = JSON.parse(report.mapPixels ?? '{}') as Record<string, number>;
    expect(pixels.other).toBeGreaterThan(pixels.land! + pixels.sea!);
    const styles = await fixture.requests('maptiler-style');
    expect(styles.map((request) => request.query)).toEqual(['key=fixture-key']);
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-map-keyed.png'), await program.session.screenshot());
  });
});
