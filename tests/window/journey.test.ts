// The journey planner in the real program window under Xvfb: places picked in
// the panel, the route from the fixture service's Valhalla, the checkpoints and
// the assessment's data fetched through the native commands.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { pickJourneyPlace } from '../support/journey-window';
import { useProgramWindow } from '../support/program-window';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const readPanel = `return Object.assign({}, document.getElementById('journey-panel').dataset)`;
const readTexts = `return [...document.querySelectorAll(arguments[0])].map((el) => el.textContent)`;

describe('the journey planner in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  it('plans Reykjavík → Akureyri live through the native commands', async () => {
    await program.session.waitFor(`document.getElementById('journey-panel')?.dataset.journeyMode === 'live' && !document.getElementById('journey-panel').hidden`, 40_000);
    await pickJourneyPlace(program.session, 'origin', 'Reykjav', 'reykjavik');
    await pickJourneyPlace(program.session, 'destination', 'Akurey', 'akureyri');
    await program.session.execute(`document.getElementById('journey-panel').scrollIntoView({ block: 'start' })`);
    await program.session.click(await program.session.findElement('[data-journey-submit]'));
    await program.session.waitFor(`['success', 'route-not-found', 'provider-failure'].includes(document.getElementById('journey-panel').dataset.journeyState)`, 40_000);

    expect(await program.session.execute<Record<string, string>>(readPanel)).toMatchObject({ journeyState: 'success', journeyMode: 'live' });
    const [heading] = await program.session.execute<string[]>(readTexts, '[data-journey-heading]');
    expect(heading).toBe('Reykjavík → Akureyri');
    const names = await program.session.execute<string[]>(readTexts, '#journey-panel [data-journey-checkpoint-name]');
    expect(names[0]).toBe('Reykjavík');
    expect(names.at(-1)).toBe('Akureyri');
    expect(names).toEqual(expect.arrayContaining(['Borgarnes', 'Blönduós']));

    // The window asks the service itself with a plain GET (Valhalla refuses the preflight a JSON POST needs).
    const routing = await fixture.requests('valhalla-route');
    expect(routing).toHaveLength(1);
    expect(routing[0]).toMatchObject({ method: 'GET', scheme: 'https' });
    expect(JSON.parse(new URLSearchParams(routing[0]!.query).get('json')!)).toEqual({
      locations: [{ lat: 64.1466, lon: -21.9426 }, { lat: 65.6885, lon: -18.1262 }],
      costing: 'auto',
    });
    // Matched to the road network through fetch_vegagerdin_json: both verdicts rest on matched sections.
    const geometry = await fixture.requests('vegagerdin-road-geometry');
    expect(geometry.length).toBeGreaterThan(0);
    expect(geometry.every((r) => r.scheme === 'https')).toBe(true);
    expect(await program.session.execute<Record<string, string>>(`return Object.assign({}, document.querySelector('#journey-panel [data-journey-result]').dataset)`)).toMatchObject({
      journeyRoadConditionsAvailability: 'available',
      journeyRouteQuality: 'ok',
      journeyVegagerdinValidation: 'pass',
    });

    // Cards above may still be growing: scroll again once the layout has settled.
    for (let pass = 0; pass < 2; pass += 1) {
      await program.session.execute(`document.getElementById('journey-panel').scrollIntoView({ block: 'start' })`);
      await new Promise((done) => setTimeout(done, 800));
    }
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-journey.png'), await program.session.screenshot());
  });
});
