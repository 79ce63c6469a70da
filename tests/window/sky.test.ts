// The six weathers in the real program window under Xvfb (WebKitGTK with
// compositing off): each screenshot saved by the run and its pixels checked
// by the same rules as in chromium.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from '../support/program';
import { APPLY_WEATHER_SCRIPT, SCENE_WEATHERS, type SceneWeatherName } from '../support/scene-weathers';
import { REGION_STATS_SOURCE, WINDOW_SKY_REGIONS, type RegionStats } from '../support/sky-pixels';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

describe('the six weathers in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  const stats = new Map<SceneWeatherName, Record<string, RegionStats>>();
  const layers = new Map<SceneWeatherName, Record<string, string | null>>();
  let sandbox: ProgramSandbox;
  let session: WebDriverSession;

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create();
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.setWindowRect(1280, 800);
    await session.waitFor(`document.getElementById('scene') && document.getElementById('scene').dataset.bootState === 'ready'`, 30_000);
    await session.waitFor(`document.getElementById('scene').dataset.providerStatus === 'ready'`, 30_000);
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    // The dashboard's cards grow the scene element while they load, and each
    // resize renders the scene again with the fixture's weather: wait first.
    await sleep(5000);
    const button = await session.findElement('#toggle-time');
    for (const entry of SCENE_WEATHERS) {
      // The sky-phase button sets the scene state's time and light (and so
      // the solar shade) to the weather's phase.
      for (let press = 0; press < 5 && (await session.execute<string>(`return document.getElementById('scene').dataset.skyPhase`)) !== entry.phase; press += 1) {
        await session.click(button);
      }
      for (let attempt = 0; attempt < 3; attempt += 1) {
        await session.execute(APPLY_WEATHER_SCRIPT, entry);
        // Let fades (0.5 to 1.8 s) and the lighting grade settle.
        await sleep(2500);
        if ((await session.execute<string>(`return document.getElementById('scene').dataset.sceneCondition`)) === (entry.weather.condition)) break;
      }
      const png = await session.screenshot();
      writeFileSync(resolve(ARTIFACTS_DIR, `window-sky-${entry.name}.png`), png);
      stats.set(entry.name, await session.executeAsync<Record<string, RegionStats>>(
        `const done = arguments[arguments.length - 1]; (${REGION_STATS_SOURCE})(arguments[0], arguments[1]).then(done, (error) => done({ error: String(error) }));`,
        `data:image/png;base64,${png.toString('base64')}`, WINDOW_SKY_REGIONS,
      ));
      layers.set(entry.name, await session.execute(`
        const q = (s, a) => document.querySelector(s) && document.querySelector(s).getAttribute(a);
        return { rain: q('.rain-layer', 'data-rain-intensity'), snow: q('.snow-layer', 'data-snow-flake-count'),
          fog: q('.fog-layer', 'data-fog-level'), clouds: q('.frelka-cloud-layer', 'data-cloud-masses-mid'),
          profile: q('#scene', 'data-graphics-profile'), fps: q('.master-scene', 'data-measured-motion-fps'), size: innerWidth + 'x' + innerHeight };`));
      if (process.env.SKY_STATS) process.stderr.write(`SKY ${entry.name} ${JSON.stringify(layers.get(entry.name))} ${JSON.stringify(stats.get(entry.name))}\n`);
    }
  }, 300_000);

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
  });

  const of = (name: SceneWeatherName, region: string) => stats.get(name)![region]!;

  it('draws each weather with its layers', () => {
    expect(layers.get('rain')).toMatchObject({ rain: 'moderate', snow: '0', size: '1280x800' });
    expect(layers.get('heavy-snow')!.snow).toMatch(/^(760|56)$/);
    expect(layers.get('fog')).toMatchObject({ fog: 'dense', rain: 'off' });
    expect(layers.get('overcast')).toMatchObject({ clouds: '3', fog: 'none' });
  });

  it('tells the weathers apart by their pixels', () => {
    expect(of('clear-day', 'sky').saturation).toBeGreaterThan(of('overcast', 'sky').saturation + 0.05);
    expect(of('rain', 'sky').luminance).toBeLessThan(of('overcast', 'sky').luminance);
    expect(of('heavy-snow', 'ground').specks).toBeGreaterThan(5 * Math.max(of('overcast', 'ground').specks, 0.001));
    expect(of('rain', 'ground').grain).toBeGreaterThan(1.5 * of('overcast', 'ground').grain);
    expect(of('fog', 'ridges').contrast).toBeLessThan(0.5 * of('clear-day', 'ridges').contrast);
    expect(of('clear-night', 'frame').luminance).toBeLessThan(0.5 * of('clear-day', 'frame').luminance);
  });
});
