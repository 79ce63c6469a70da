// The last known data in the real program window: a forecast kept from one
// start is shown at the next start with every service failing, with its age
// and as not live; going offline is said at once and coming back online
// refreshes the cards without waiting for their timers.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { RESOURCE_NAMES } from '../../fixtures/types';
import { ProgramSandbox } from '../support/program';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const panel = `document.getElementById('forecast-panel')`;
// Every source a card keeps, and the card that shows it.
const KEPT_SOURCES = ['forecast', 'current-weather', 'national-summary', 'air-quality', 'aurora', 'earthquakes', 'warnings', 'road-weather', 'avalanche', 'volcano'];
const KEPT_CARDS = ['forecast-panel', 'national-summary-panel', 'air-quality-panel', 'aurora-panel', 'earth-panel', 'warnings-panel', 'vegagerdin-panel', 'volcano-panel'];
const SAFETY_CARDS = ['warnings-panel', 'vegagerdin-panel', 'volcano-panel'];
const keptSources = `return [...new Set(Object.keys(localStorage).filter((k) => k.startsWith('frelka.lastKnown.v1.')).map((k) => k.split('.')[3]))]`;
const cardStates = `return Object.fromEntries(${JSON.stringify(KEPT_CARDS)}.map((id) => {
  const card = document.getElementById(id);
  const note = card?.querySelector(':scope > .card-last-known, :scope > .dashboard-module-content > .card-last-known');
  return [id, { live: card?.dataset.live ?? null, note: note?.textContent ?? null }];
}))`;
const noteText = `return ${panel}.querySelector('.card-last-known')?.textContent ?? null`;

describe('the last known data in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox;
  let session: WebDriverSession | undefined;

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create();
  });

  afterAll(async () => {
    await session?.end();
    await fixture.reset();
    sandbox?.dispose();
  });

  it('shows the kept forecast, with its age and not live, when a later start finds every service failing', async () => {
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.waitFor(`${panel} && ${panel}.dataset.status === 'ready' && ${panel}.dataset.live === 'true'`, 30_000);
    // Every card has kept its answer before the window closes.
    await session.waitFor(`(() => { const kept = (() => { ${keptSources} })(); return ${JSON.stringify(KEPT_SOURCES)}.every((s) => kept.includes(s)); })()`, 30_000)
      .catch(async (error: unknown) => { throw new Error(`${String(error)}: kept ${JSON.stringify(await session!.execute(keptSources))}`); });
    await session.closeWindow();
    expect(await sandbox.exitStatus()).toBe(0);
    await session.end();

    for (const resource of RESOURCE_NAMES) await fixture.setMode(resource, 'status', { status: 503 });
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.waitFor(`${panel} && ${panel}.dataset.live === 'false'`, 30_000);
    expect(await session.execute(noteText)).toMatch(/^Síðast uppfært (rétt í þessu|fyrir \d+ mín\.) · Ekki í beinni$/);
    expect(await session.execute(`return ${panel}.querySelectorAll('.forecast-hour-card').length`)).toBe(12);
    // Still standing on it once the failing answers (and the built-in record) are in.
    await session.waitFor(`document.getElementById('scene').dataset.providerStatus !== undefined`, 30_000);
    await new Promise((r) => setTimeout(r, 1500));
    expect(await session.execute(`return ${panel}.dataset.live`)).toBe('false');
    const kept = await session.execute<string>(`return document.getElementById('scene').dataset.forecastLastKnown`);
    expect(Date.parse(kept)).toBeLessThanOrEqual(Date.now());
    // Every other card stands on its kept answer too; the safety cards name it the last known state with its time.
    await session.waitFor(`document.getElementById('volcano-panel')?.dataset.status !== 'loading'`, 30_000);
    const states = await session.execute<Record<string, { live: string | null; note: string | null }>>(cardStates);
    for (const id of KEPT_CARDS) {
      expect(states[id], id).toMatchObject({ live: 'false' });
      const safety = SAFETY_CARDS.includes(id) ? 'Síðast þekkt staða \\d\\d:\\d\\d · ' : '';
      expect(states[id]!.note, id).toMatch(new RegExp(`^${safety}Síðast uppfært (rétt í þessu|fyrir \\d+ mín\\.) · Ekki í beinni$`));
    }
    const scene = await session.execute<Record<string, string>>(`return { ...document.getElementById('scene').dataset }`);
    expect(scene).toMatchObject({
      weatherAlertsStatus: 'last-known', weatherAlertsLevel: 'unknown', volcanoStatus: 'last-known', volcanoLevel: 'unknown',
      vegagerdinStatus: 'last-known', vegagerdinRoadStatus: 'unknown', earthquakesStatus: 'last-known',
    });
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    for (const [id, name] of [['warnings-panel', 'warnings'], ['vegagerdin-panel', 'road-weather'], ['forecast-panel', 'forecast']]) {
      await session.execute(`document.getElementById('${id}').scrollIntoView({ block: 'start' })`);
      writeFileSync(resolve(ARTIFACTS_DIR, name === 'forecast' ? 'window-last-known.png' : `window-last-known-${name}.png`), await session.screenshot());
    }
  });

  it('says at once that the machine is offline, and refreshes when it is back', async () => {
    const s = session!;
    await s.execute(`
      Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => false });
      window.dispatchEvent(new Event('offline'));`);
    expect(await s.execute(noteText)).toMatch(/^Ekkert netsamband · Síðast uppfært .* · Ekki í beinni$/);
    // Every card on the lifecycle says it, not only the one standing on kept data.
    const offline = await s.execute<string[]>(`return [...document.querySelectorAll('[data-live="false"]')]
      .filter((card) => card.querySelector(':scope > .card-last-known, :scope > .dashboard-module-content > .card-last-known')?.textContent.startsWith('Ekkert netsamband'))
      .map((card) => card.id)`);
    expect(offline).toEqual(expect.arrayContaining(['forecast-panel', 'warnings-panel', 'earth-panel', 'volcano-panel', 'aurora-panel']));

    await fixture.reset();
    // The station answer is shared between the cards for 10 s after it came:
    // step out of that window so the refresh asks the service again.
    await new Promise((r) => setTimeout(r, 10_500));
    await fixture.clearRequests();
    await s.execute(`
      Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => true });
      window.dispatchEvent(new Event('online'));`);
    expect(await s.execute(`return document.querySelectorAll('[data-live="false"] > .card-last-known').length`)).toBeLessThanOrEqual(1);
    await s.waitFor(`${panel}.dataset.live === 'true'`, 20_000).catch(async (error: unknown) => {
      const state = await s.execute<string>(`return JSON.stringify({ scene: document.getElementById('scene').dataset, panel: ${panel}.dataset, note: ${panel}.querySelector('.card-last-known')?.textContent })`);
      const sent = (await fixture.requests()).map((r) => `${r.resource} ${r.path}`).join(', ');
      throw new Error(`${String(error)}: ${state.slice(-300)} REQUESTS ${sent}`);
    });
    expect(await s.execute(noteText)).toBeNull();
    // Every card asked again at once and is live again.
    await s.waitFor(`${JSON.stringify(KEPT_CARDS)}.every((id) => document.getElementById(id)?.dataset.live === 'true')`, 30_000)
      .catch(async (error: unknown) => { throw new Error(`${String(error)}: ${JSON.stringify(await s.execute(cardStates))}`); });
    const asked = new Set((await fixture.requests()).map((r) => r.resource));
    expect([...asked]).toEqual(expect.arrayContaining(['imo-quakes', 'imo-volcano', 'imo-cap', 'umferdin-graphql']));
  });
});
