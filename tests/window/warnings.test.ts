// The weather-warnings card and the regional avalanche forecasts in the real
// program window under Xvfb: the feed and the forecasts reach the page through
// the program's own relay routes from the fixture service over https.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useProgramWindow } from '../support/program-window';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const readText = `return document.querySelector(arguments[0]) ? document.querySelector(arguments[0]).textContent : null`;
const readTexts = `return [...document.querySelectorAll(arguments[0])].map((el) => el.textContent)`;

describe('weather warnings in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  const text = (selector: string) => program.session.execute<string | null>(readText, selector);
  const texts = (selector: string) => program.session.execute<string[]>(readTexts, selector);

  it('shows the card, the notices and the five regions through the relay', async () => {
    await program.session.waitFor(`document.getElementById('warnings-panel') && document.getElementById('warnings-panel').dataset.status === 'ready'`, 30_000);
    expect(await text('.weather-alert-level')).toBe('Appelsínugul viðvörun · væntanleg');
    expect(await text('.weather-alert-title')).toBe('3 veðurviðvaranir á Íslandi');
    expect(await text('.weather-alert-counts')).toBe('Gildandi: 2 · Væntanlegar: 1');

    await program.session.waitFor(`document.getElementById('scene').dataset.ofanflodStatus === 'ready'`, 30_000);
    expect(await texts('.ofanflod-dashboard .ofanflod-dashboard-kind')).toEqual(['Skriðuviðvörun', 'Snjóflóðaviðvörun']);

    await program.session.waitFor(`document.querySelectorAll('.regional-avalanche-region').length === 5`, 30_000);
    const results = await program.session.execute<string[]>(
      `return [...document.querySelectorAll('.regional-avalanche-region')].map((el) => el.dataset.region + ' ' + el.dataset.result)`,
    );
    expect(results).toEqual(['SV none', 'VN forecast', 'TN forecast', 'EY forecast', 'AF forecast']);
    expect((await texts('[data-region="TN"] .regional-avalanche-day'))[1]).toMatch(/: 4\/5 — Mikil hætta$/);

    // The feed left the program over https with the service's headers; the page never saw the service's origin.
    const feed = await fixture.requests('imo-cap');
    expect(feed.length).toBeGreaterThanOrEqual(2);
    expect(feed.every((request) => request.scheme === 'https' && request.headers['x-vi-api-version'] === '2026-04-14')).toBe(true);
    expect((await fixture.requests('imo-avalanche')).map((request) => request.query).sort()).toEqual(Array(5).fill('lang=is'));

    await program.session.execute(`document.getElementById('warnings-panel').scrollIntoView()`);
    await new Promise((done) => setTimeout(done, 300));
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, 'window-warnings.png'), await program.session.screenshot());
  });

  const saveScreenshot = async (name: string) => {
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, name), await program.session.screenshot());
  };
  // Loaded: the areas' layers are on the map; drawn: the map has settled with them.
  const mapLoaded = (id: string) => `(() => { const s = document.querySelector('#${id} .frelka-map-surface__status'); return !!s && s.hidden; })()`;
  const mapDrawn = (id: string) => `document.getElementById('${id}').dataset.mapState === 'drawn'`;

  it('opens the warning map and the avalanche-notice map in the window', async () => {
    await program.session.click(await program.session.findElement('.weather-alert-map-button'));
    await program.session.waitFor(mapLoaded('weather-warning-map'), 30_000);
    expect(await text('#weather-warning-map-heading')).toBe('Veðurviðvaranir á korti');
    await program.session.waitFor(mapDrawn('weather-warning-map'), 30_000);
    await saveScreenshot('window-warnings-map.png');
    await program.session.execute(`document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))`);
    await program.session.waitFor(`!document.getElementById('weather-warning-map')`);
    expect(await program.session.execute<string>('return document.activeElement.className')).toBe('weather-alert-map-button');

    await program.session.click(await program.session.findElement('.ofanflod-dashboard-notice[data-kind="avalanche"] .ofanflod-dashboard-map-button'));
    await program.session.waitFor(mapLoaded('ofanflod-map'), 30_000);
    expect(await text('#ofanflod-map .frelka-map-surface__subtitle')).toBe('Utanverður Tröllaskagi');
    await program.session.waitFor(mapDrawn('ofanflod-map'), 30_000);
    await saveScreenshot('window-ofanflod-map.png');
    await program.session.click(await program.session.findElement('#ofanflod-map .frelka-map-surface__close'));
    await program.session.waitFor(`!document.getElementById('ofanflod-map')`);
  });
});
