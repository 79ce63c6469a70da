// The current-conditions card and the forecast panel in the real program
// window under Xvfb: the weather arrives through the native commands from the
// fixture service over https.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useProgramWindow } from '../support/program-window';
import type { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');

async function saveScreenshot(session: WebDriverSession, name: string): Promise<void> {
  mkdirSync(ARTIFACTS_DIR, { recursive: true });
  writeFileSync(resolve(ARTIFACTS_DIR, name), await session.screenshot());
}

const readScene = `return Object.assign({}, document.getElementById('scene').dataset)`;
const readText = `return document.querySelector(arguments[0]) ? document.querySelector(arguments[0]).textContent : null`;

describe('the current conditions in the program window', () => {
  const program = useProgramWindow();
  const { fixture } = program;

  const text = (selector: string): Promise<string | null> => program.session.execute<string | null>(readText, selector);

  it('shows the fixture\'s Reykjavík weather fetched through the native command', async () => {
    await program.session.waitFor(`document.getElementById('scene').dataset.providerStatus === 'ready'`, 30_000);
    const scene = await program.session.execute<Record<string, string>>(readScene);
    expect(scene).toMatchObject({ providerId: 'imo-auto', providerFallback: 'false', providerLocationId: 'reykjavik' });
    expect(await program.session.execute('return window.__FRELKA_NATIVE_SHELL__')).toBe(true);
    expect(await text('#location-name')).toBe('Reykjavík');
    expect(await text('#temperature-value')).toBe(String(Math.round(Number(scene.weatherTemperature))).replace(/^-0$/, '0'));
    expect(await text('#scene-status')).toMatch(/ · Reykjavík$/);

    // The station forecast came to the native side over https, not through any proxy.
    const xml = await fixture.requests('imo-xml');
    expect(xml.length).toBeGreaterThan(0);
    expect(xml.every((request) => request.scheme === 'https')).toBe(true);
    expect(xml.some((request) => request.query.includes('1477'))).toBe(true);

    await program.session.waitFor(`document.getElementById('forecast-panel') && document.getElementById('forecast-panel').dataset.status === 'ready'`, 30_000);
    expect(await program.session.execute('return document.querySelectorAll(".forecast-hour-card").length')).toBe(12);
    expect(await text('.forecast-provider-detail')).toBe('Stöð Reykjavíkurflugvöllur (1477)');
    await saveScreenshot(program.session, 'window-hero-is.png');
  });

  it('switches to Akureyri through the picker, then reads in English', async () => {
    await program.session.click(await program.session.findElement('#location-name'));
    await program.session.execute(`
      const input = document.querySelector('.production-location-search');
      input.value = 'Akureyri';
      input.dispatchEvent(new Event('input', { bubbles: true }));`);
    await program.session.click(await program.session.findElement('.production-location-result'));
    await program.session.waitFor(`document.getElementById('scene').dataset.providerLocationId === 'akureyri'
      && document.getElementById('scene').dataset.providerStatus === 'ready'`, 30_000);
    await program.session.waitFor(`document.getElementById('forecast-panel').dataset.locationName === 'Akureyri'
      && document.getElementById('forecast-panel').dataset.status === 'ready'`, 30_000);
    expect(await text('#location-name')).toBe('Akureyri');

    await program.session.click(await program.session.findElement('.language-selector__button[data-language="en"]'));
    await program.session.waitFor(`document.documentElement.lang === 'en'`);
    expect(await text('#forecast-title')).toBe('Weather forecast');
    expect(await text('#scene-status')).toMatch(/ · Akureyri$/);
    await saveScreenshot(program.session, 'window-hero-en.png');
  });
});
