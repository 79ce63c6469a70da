// A tester build in the real program window, opened with developer=1: the
// developer panel shows, switches the weather to live data through the native
// commands and back to the built-in record, and says which it is at all times.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from '../support/program';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const TESTER_BINARY = process.env.FRELKA_TESTER_BINARY ?? resolve(process.cwd(), 'build/tester/native/frelka-desktop');
const readText = `return document.querySelector(arguments[0]) ? document.querySelector(arguments[0]).textContent : null`;
const scene = (name: string): string => `document.getElementById('scene').dataset.${name}`;

describe('the developer panel of a tester build in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox;
  let session: WebDriverSession;

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create(TESTER_BINARY);
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.waitFor("document.readyState === 'complete'");
    const base = (await session.url()).replace(/[?#].*$/, '');
    await session.navigate(`${base}?developer=1`);
    await session.waitFor(`${scene('bootState')} === 'ready' && !!document.getElementById('developer-quality-profile')`, 30_000);
  });

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
  });

  const text = (selector: string): Promise<string | null> => session.execute<string | null>(readText, selector);

  async function saveScreenshot(name: string): Promise<void> {
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    writeFileSync(resolve(ARTIFACTS_DIR, name), await session.screenshot());
  }

  async function chooseMode(mode: string): Promise<void> {
    await session.click(await session.findElement(`input[name="developer-data-mode"][value="${mode}"]`));
    await session.waitFor(`${scene('developerMode')} === '${mode}' && ${scene('providerStatus')} === 'ready'`, 30_000);
  }

  it('opens the panel from "Developer Mode" on the built-in record, marked as test data', async () => {
    expect(await session.execute(`return ${scene('runtimeProfile')}`)).toBe('tester');
    await session.click(await session.findElement('#toggle-developer-panel'));
    await session.waitFor(`!document.getElementById('developer-panel').hidden`);
    expect(await session.execute(`return ${scene('providerId')}`)).toBe('mock');
    expect(await text('#developer-data-mode-indicator')).toBe('Gagnahamur: prufugögn (mock)');
    expect(await text('.provider-label')).toBe('Scene Engine · prufugögn');
    await session.waitFor(`document.getElementById('developer-panel').dataset.qualityHudReady === 'true'`);
  });

  it('switches to live data through the native commands and back to mock', async () => {
    await chooseMode('live');
    expect(await session.execute(`return ${scene('providerId')}`)).toBe('imo-auto');
    expect(await text('#developer-data-mode-indicator')).toBe('Gagnahamur: lifandi gögn');
    expect(await text('.provider-label')).toBe('Lifandi gögn · Veðurstofa Íslands o.fl.');
    const xml = await fixture.requests('imo-xml');
    expect(xml.some((request) => request.scheme === 'https')).toBe(true);
    await saveScreenshot('window-developer-live.png');

    await chooseMode('mock');
    expect(await session.execute(`return ${scene('providerId')}`)).toBe('mock');
    expect(await text('#developer-data-mode-indicator')).toBe('Gagnahamur: prufugögn (mock)');
    expect(await text('.provider-label')).toBe('Scene Engine · prufugögn');
    expect(await session.execute(`return ${scene('weatherPreviewLifecycle')}`)).toBe('cleared-for-mock');
    await saveScreenshot('window-developer-mock.png');
  });
});
