// The six weathers in the real program window under Xvfb (WebKitGTK with
// compositing off): each screenshot saved by the run and its pixels checked
// by the same rules as in chromium.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from '../support/program';
import { APPLY_WEATHER_SCRIPT, SCENE_WEATHERS, type SceneWeatherCase, type SceneWeatherName } from '../support/scene-weathers';
import { REGION_STATS_SOURCE, WINDOW_SKY_REGIONS, type RegionStats } from '../support/sky-pixels';
import { WebDriverSession } from '../support/webdriver';

const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');
const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

interface Seen {
  stats: Record<string, RegionStats>;
  layers: Record<string, string | null>;
}

/**
 * One program per weather: the driver took no second screenshot of a window
 * whose scene had come to rest, so each weather gets a window of its own.
 */
async function photograph(entry: SceneWeatherCase): Promise<Seen> {
  const sandbox = ProgramSandbox.create();
  const session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
  try {
    await session.setWindowRect(1280, 800);
    await session.waitFor(`document.getElementById('scene') && document.getElementById('scene').dataset.bootState === 'ready'`, 30_000);
    // The current card's own answer would replace the weather put in below:
    // wait for it. The cards grow the scene element while they load, and each
    // resize renders the scene again with the fixture's weather: wait again.
    await session.waitFor(`document.getElementById('scene').dataset.providerStatus === 'ready'`, 30_000);
    await sleep(4000);
    const button = await session.findElement('#toggle-time');
    // The sky-phase button sets the scene state's time and light (and so the solar shade).
    for (let press = 0; press < 5 && (await session.execute<string>(`return document.getElementById('scene').dataset.skyPhase`)) !== entry.phase; press += 1) {
      await session.click(button);
    }
    await session.execute(APPLY_WEATHER_SCRIPT, entry);
    // Let fades (0.5 to 1.8 s) and the lighting steps settle.
    await sleep(2500);
    const png = await session.screenshot();
    writeFileSync(resolve(ARTIFACTS_DIR, `window-sky-${entry.name}.png`), png);
    const layers = await session.execute<Record<string, string | null>>(`
      const q = (s, a) => document.querySelector(s) && document.querySelector(s).getAttribute(a);
      return { rain: q('.rain-layer', 'data-rain-intensity'), snow: q('.snow-layer', 'data-snow-flake-count'),
        fog: q('.fog-layer', 'data-fog-level'), clouds: q('.frelka-cloud-layer', 'data-cloud-masses-mid'),
        condition: q('#scene', 'data-scene-condition'), profile: q('#scene', 'data-graphics-profile'),
        fps: q('.master-scene', 'data-measured-motion-fps'), size: innerWidth + 'x' + innerHeight };`);
    const stats = await session.executeAsync<Record<string, RegionStats>>(
      `const done = arguments[arguments.length - 1]; (${REGION_STATS_SOURCE})(arguments[0], arguments[1]).then(done, (error) => done({ error: String(error) }));`,
      `data:image/png;base64,${png.toString('base64')}`, WINDOW_SKY_REGIONS,
    );
    if (process.env.SKY_STATS) process.stderr.write(`SKY ${entry.name} ${JSON.stringify(layers)} ${JSON.stringify(stats)}\n`);
    return { stats, layers };
  } finally {
    await session.end();
    sandbox.dispose();
  }
}

describe('the six weathers in the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  const seen = new Map<SceneWeatherName, Seen>();

  beforeAll(async () => {
    await fixture.reset();
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    for (const entry of SCENE_WEATHERS) seen.set(entry.name, await photograph(entry));
  }, 300_000);

  const of = (name: SceneWeatherName, region: string) => seen.get(name)!.stats[region]!;

  it('draws each weather with its layers', () => {
    expect(seen.get('rain')!.layers).toMatchObject({ rain: 'moderate', snow: '0', size: '1280x800', condition: 'rain' });
    expect(seen.get('heavy-snow')!.layers.snow).toMatch(/^(760|56)$/);
    expect(seen.get('fog')!.layers).toMatchObject({ fog: 'dense', rain: 'off' });
    expect(seen.get('overcast')!.layers).toMatchObject({ clouds: '3', fog: 'none' });
  });

  it('tells the weathers apart by their pixels', () => {
    expect(of('clear-day', 'sky').saturation).toBeGreaterThan(of('overcast', 'sky').saturation + 0.03);
    expect(of('rain', 'sky').luminance).toBeLessThan(of('overcast', 'sky').luminance);
    expect(of('rain', 'ground').grain).toBeGreaterThan(1.25 * of('overcast', 'ground').grain);
    expect(of('heavy-snow', 'ground').specks).toBeGreaterThan(3 * Math.max(of('overcast', 'ground').specks, 0.0002));
    // The still legacy fog covers the lower two thirds only; the standard one hides far more.
    expect(of('fog', 'ridges').contrast).toBeLessThan(0.85 * of('clear-day', 'ridges').contrast);
    expect(of('clear-night', 'frame').luminance).toBeLessThan(0.5 * of('clear-day', 'frame').luminance);
  });
});
