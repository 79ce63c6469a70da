// The earthquake and volcano cards in the real program window under Xvfb: the
// data comes through the native hazard command from the fixture service.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useProgramWindow } from '../support/program-window';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const readData = `return Object.assign({}, document.querySelector(arguments[0]).dataset)`;
const readText = `return document.querySelector(arguments[0]) ? document.querySelector(arguments[0]).textContent : null`;

describe('the hazard cards in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  const text = (selector: string): Promise<string | null> => program.session.execute<string | null>(readText, selector);

  it('shows the fixture’s earthquakes and volcano status fetched through fetch_imo_hazard', async () => {
    await program.session.waitFor(`['earth-panel', 'volcano-panel'].every((id) => document.getElementById(id)?.dataset.status === 'ready')`, 40_000);
    const scene = await program.session.execute<Record<string, string>>(readData, '#scene');
    expect(scene).toMatchObject({ earthquakesStatus: 'ready', earthquakesLargest: '3.4', volcanoStatus: 'ready', volcanoLevel: 'yellow', volcanoName: 'Askja' });
    // Inside the window only M ≥ 1.0 is counted, and the card says so.
    expect(await text('.earthquake-metric span')).toBe('Fjöldi M ≥ 1,0');
    expect(await text('.earthquake-largest')).toBe('M3,4');
    expect(await text('.volcano-level')).toBe('Gult stig');

    for (const resource of ['imo-quakes', 'imo-volcano'] as const) {
      const requests = await fixture.requests(resource);
      expect(requests.length).toBeGreaterThan(0);
      expect(requests.every((request) => request.scheme === 'https')).toBe(true);
    }
    await program.session.execute(`document.getElementById('earth-panel').scrollIntoView({ block: 'start' })`);
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-hazards.png'), await program.session.screenshot());
  });
  it('opens the earthquake map with every event of the day as a marker', async () => {
    await program.session.click(await program.session.findElement('.earthquake-map-button'));
    await program.session.waitFor(
      `document.querySelectorAll('#frelka-earthquake-map-preview .frelka-earthquake-marker').length > 0
        || document.querySelector('#frelka-earthquake-map-preview [data-map-state="unavailable"], #frelka-earthquake-map-preview .frelka-map-surface__unavailable')`,
      30_000,
    );
    const markers = await program.session.execute<number>(`return document.querySelectorAll('.frelka-earthquake-marker').length`);
    const counted = Number((await program.session.execute<Record<string, string>>(readData, '#scene')).earthquakesCount);
    // Events below M 1.0 are drawn but not counted.
    expect(markers).toBeGreaterThan(counted);
    await new Promise((settle) => setTimeout(settle, 1500));
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-earthquake-map.png'), await program.session.screenshot());
  });
});
