// The northern-lights card and the ribbons in the real program window under
// Xvfb: the outlook arrives through `fetch_aurora_json` from the fixture
// service over https, with the fixture's clock pinned to an active night
// before the K index changed shape, so NOAA answers its older tables with
// spaced time tags, which WebKit's own date parser refuses.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from '../support/program';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');

describe('the northern lights in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox;
  let session: WebDriverSession;

  beforeAll(async () => {
    await fixture.reset();
    await fixture.setNow('2026-02-10T23:10:00Z');
    sandbox = ProgramSandbox.create();
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.setWindowSize(1280, 800);
    await session.waitFor("document.readyState === 'complete'");
  });

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
    await fixture.reset();
  });

  it('shows tonight’s outlook fetched through the native command, and the ribbons at night', async () => {
    await session.waitFor(`document.getElementById('aurora-panel') && document.getElementById('aurora-panel').dataset.status === 'ready'`, 30_000);
    const card = await session.execute<Record<string, string>>(`return Object.assign({}, document.getElementById('aurora-panel').dataset)`);
    const lastError = await session.execute<string>(`return document.getElementById('scene').dataset.auroraLastError`);
    expect(lastError, lastError).toBe('none');
    expect(card).toMatchObject({ provider: 'aurora-live', providerQuality: 'mixed', fallback: 'false', timelinePoints: '8' });
    const scene = await session.execute<Record<string, string>>(`return Object.assign({}, document.getElementById('scene').dataset)`);
    expect(scene).toMatchObject({ auroraTransport: 'native', auroraStatus: 'ready', auroraLastError: 'none', auroraScore: card.score });

    // Every source came to the native side over https, and the spaced forecast tags were read.
    for (const resource of ['swpc-kp', 'swpc-kp-forecast', 'open-meteo-forecast'] as const) {
      const requests = await fixture.requests(resource);
      expect(requests.some((request) => request.scheme === 'https')).toBe(true);
    }
    const times = await session.execute<string[]>(`return [...document.querySelectorAll('article.aurora-timeline-point time')].map((t) => t.textContent)`);
    expect(times.slice(0, 2)).toEqual(['23:00', '00:00']);

    // The program's own clock is the machine's: force its night, as the simulation does.
    await session.execute(`document.getElementById('scene').setAttribute('data-lighting-phase-override', 'night')`);
    await session.waitFor(`document.querySelector('.aurora-visual-layer').dataset.auroraVisualState === 'visible'`, 10_000);
    // Painting in software, the window drifts the ribbons in rare steps.
    expect(await session.execute('return document.querySelector(".aurora-visual-layer").dataset.auroraVisualDrift')).toBe('stepped');
    await new Promise((done) => setTimeout(done, 5000)); // the grade's and the ribbons' easing
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-aurora-night.png'), await session.screenshot());
    await session.execute(`document.getElementById('aurora-panel').scrollIntoView()`);
    await new Promise((done) => setTimeout(done, 500));
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-aurora-card.png'), await session.screenshot());
  });
});
