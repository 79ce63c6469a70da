// A live winter journey Reykjavík → Akureyri in the real program window: a
// closure at Húnaþing, ice and snow on the way, a warning polygon over the
// first stretch and no weather at Blönduós, all through the native commands,
// and its route map.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { pickJourneyPlace } from '../support/journey-window';
import { useProgramWindow } from '../support/program-window';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const readTexts = `return [...document.querySelectorAll(arguments[0])].map((el) => el.textContent)`;
const readResult = `const result = document.querySelector('#journey-panel [data-journey-result]');
  const assessment = document.querySelector('#journey-panel [data-journey-assessment]');
  return { ...result.dataset, level: assessment.dataset.journeyAssessmentLevel,
    badges: [...document.querySelectorAll('#journey-panel [data-journey-segment-assessment]')].map((b) => b.dataset.journeySegmentAssessmentLevel ?? null) }`;

describe('a live winter journey in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  it('tells the driver of the closure, the ice and snow, the warning and the missing weather', async () => {
    await fixture.setScenario({
      roadSurfaces: { Húnaþing: 'LOKAD' },
      weatherOutage: { latitude: 65.66, longitude: -20.2808, radiusKm: 3 },
    });
    await program.session.waitFor(`document.getElementById('journey-panel')?.dataset.journeyMode === 'live' && !document.getElementById('journey-panel').hidden`, 40_000);
    await pickJourneyPlace(program.session, 'origin', 'Reykjav', 'reykjavik');
    await pickJourneyPlace(program.session, 'destination', 'Akurey', 'akureyri');
    await program.session.execute(`document.getElementById('journey-panel').scrollIntoView({ block: 'start' })`);
    await program.session.click(await program.session.findElement('[data-journey-submit]'));
    await program.session.waitFor(`['success', 'route-not-found', 'provider-failure'].includes(document.getElementById('journey-panel').dataset.journeyState)`, 60_000);

    const result = await program.session.execute<Record<string, unknown>>(readResult);
    expect(result).toMatchObject({ level: 'red', journeyRoadConditionsAvailability: 'available', journeyWeatherAvailability: 'partial' });
    const [title] = await program.session.execute<string[]>(readTexts, '#journey-panel [data-journey-assessment-title]');
    expect(title).toMatch(/^🔴 Rautt — Lokað/);
    const reasons = await program.session.execute<string[]>(readTexts, '#journey-panel [data-journey-assessment-reasons] li');
    expect(reasons).toContain('Ekki næg gögn um veður');
    const badges = result.badges as Array<string | null>;
    expect(badges).not.toContain('green');
    expect(badges).toEqual(expect.arrayContaining(['yellow', 'red']));

    const status = await fixture.requests('vegagerdin-road-status');
    expect(status.every((r) => r.scheme === 'https')).toBe(true);
    const journeyQueries = status.map((r) => new URLSearchParams(r.query).get('where')).filter((w) => w !== null);
    expect(journeyQueries.length).toBeGreaterThan(3);

    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    for (const [name, block] of [['window-journey-winter.png', 'end'], ['window-journey-winter-timeline.png', 'center']] as const) {
      const target = block === 'end' ? '#journey-panel .journey-verdicts' : '#journey-panel [data-journey-checkpoints]';
      for (let pass = 0; pass < 2; pass += 1) {
        await program.session.execute(`document.querySelector(arguments[0]).scrollIntoView({ block: arguments[1] })`, target, block);
        await new Promise((done) => setTimeout(done, 800));
      }
      writeFileSync(resolve(ARTIFACTS_DIR, name), await program.session.screenshot());
    }

    // The map of the same result: the closure verified against the road services and drawn.
    await program.session.execute(`document.querySelector('#journey-panel [data-journey-map]').scrollIntoView({ block: 'center' })`);
    await program.session.click(await program.session.findElement('#journey-panel [data-journey-map]'));
    await program.session.waitFor(`document.querySelector('#frelka-map-preview:not([hidden]) [data-frelka-map-verified-closure-count="1"]') !== null`, 60_000);
    await program.session.waitFor(`document.querySelector('#frelka-map-preview[data-map-state="drawn"]') !== null`, 40_000);
    const markers = await program.session.execute<string[]>(`return [...document.querySelectorAll('.frelka-route-marker')].map((m) => m.dataset.conditionLevel)`);
    expect(markers).toContain('closed');
    await new Promise((done) => setTimeout(done, 1500));
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-journey-winter-map.png'), await program.session.screenshot());
  });
});
