// The living sky in chromium: the six weathers look like themselves (each
// screenshot saved by the run, and its pixels checked), the layers follow the
// plan through a change of weather, and legacy and reduced motion stand still.
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Browser, Page } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { SCENE_WEATHERS, type SceneWeatherName } from '../support/scene-weathers';
import { REGION_STATS_SOURCE, SKY_REGIONS, type RegionStats } from '../support/sky-pixels';
import { launchChromium } from '../support/ui-server';

const pagesRoot = fileURLToPath(new URL('./pages', import.meta.url));
const projectRoot = fileURLToPath(new URL('../..', import.meta.url));
const ARTIFACTS_DIR = resolve(process.cwd(), 'build/test-artifacts');

let server: ViteDevServer;
let browser: Browser;
let origin: string;

beforeAll(async () => {
  server = await createServer({
    configFile: false,
    root: pagesRoot,
    logLevel: 'silent',
    server: { host: '127.0.0.1', port: 0, hmr: false, watch: null, fs: { allow: [projectRoot] } },
  });
  await server.listen();
  const address = server.httpServer?.address();
  if (!address || typeof address === 'string') throw new Error('dev server has no port');
  origin = `http://127.0.0.1:${address.port}`;
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

async function open(query: string, reducedMotion: 'reduce' | 'no-preference' = 'no-preference'): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, reducedMotion });
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${origin}/scene.html?now=2025-03-20T13:00:00Z&${query}`);
  await page.waitForSelector('html[data-ready="true"]');
  await page.waitForFunction(() => [...document.images].every((image) => image.complete));
  expect(errors).toEqual([]);
  return page;
}

const scene = (page: Page, selector: string) =>
  page.evaluate((s) => Object.assign({}, document.querySelector<HTMLElement>(s)?.dataset), selector);

describe('six weathers at a glance', () => {
  const stats = new Map<SceneWeatherName, Record<string, RegionStats>>();

  beforeAll(async () => {
    mkdirSync(ARTIFACTS_DIR, { recursive: true });
    for (const entry of SCENE_WEATHERS) {
      // The probe is off: a busy test machine must not swap in the static look.
      const page = await open(`probe=off&weather=${entry.name}`);
      await page.waitForTimeout(2500);
      const png = await page.screenshot();
      writeFileSync(resolve(ARTIFACTS_DIR, `sky-${entry.name}.png`), png);
      const measured = await page.evaluate(
        ([source, url, regions]) => (0, eval)(source as string)(url, regions),
        [REGION_STATS_SOURCE, `data:image/png;base64,${png.toString('base64')}`, SKY_REGIONS] as const,
      );
      stats.set(entry.name, measured as Record<string, RegionStats>);
      if (process.env.SKY_STATS) console.log(entry.name, JSON.stringify(measured));
      await page.close();
    }
  }, 120_000);

  const of = (name: SceneWeatherName, region: string) => stats.get(name)![region]!;

  it('greys the sky under overcast and rain, and keeps it blue on a clear day', () => {
    expect(of('clear-day', 'sky').saturation).toBeGreaterThan(of('overcast', 'sky').saturation + 0.05);
    expect(of('clear-day', 'sky').saturation).toBeGreaterThan(of('rain', 'sky').saturation + 0.05);
    expect(of('rain', 'sky').luminance).toBeLessThan(of('overcast', 'sky').luminance);
  });

  it('streaks the land with rain and speckles it with snow', () => {
    expect(of('heavy-snow', 'ground').specks).toBeGreaterThan(3 * Math.max(of('overcast', 'ground').specks, 0.001));
    expect(of('rain', 'ground').grain).toBeGreaterThan(1.25 * of('overcast', 'ground').grain);
  });

  it('hides the ridges in fog and darkens everything at night', () => {
    expect(of('fog', 'ridges').contrast).toBeLessThan(0.5 * of('clear-day', 'ridges').contrast);
    expect(of('fog', 'ridges').luminance).toBeGreaterThan(of('clear-day', 'ridges').luminance);
    for (const name of ['clear-day', 'overcast', 'rain', 'heavy-snow', 'fog'] as const) {
      expect(of('clear-night', 'frame').luminance).toBeLessThan(0.5 * of(name, 'frame').luminance);
    }
  });
});

describe('the sky layers in chromium', () => {
  it('mounts every layer in the z-order of the scene and shows the valley fog', async () => {
    const page = await open('probe=off&weather=fog');
    const seen = await page.evaluate(() => {
      const master = document.querySelector('.master-scene')!;
      const valley = document.querySelector('.scene > .valley-fog-layer')!;
      return {
        layers: [...master.children].map((child) => `${child.classList[0]}:${getComputedStyle(child).zIndex}`),
        valley: { z: getComputedStyle(valley).zIndex, opacity: Number(getComputedStyle(valley).opacity), bands: valley.querySelectorAll('.fog-band').length, renderer: Number(getComputedStyle(valley.firstElementChild!).opacity) },
        firstFogLayer: document.querySelector('.fog-layer')!.parentElement!.className,
      };
    });
    expect(seen.layers).toEqual([
      'master-scene__artwork:auto', 'master-scene__veil:auto', 'lighting-layer:2', 'atmosphere-layer:3',
      'fog-layer:3', 'rain-layer:6', 'snow-layer:7', 'frelka-cloud-layer:2',
    ]);
    expect(seen.valley).toMatchObject({ z: '40', opacity: 1, bands: 3 });
    expect(seen.valley.renderer).toBeGreaterThan(0.3);
    expect(seen.firstFogLayer).toBe('master-scene');
    await page.close();
  });

  it('crossfades rain into snow and keeps precipitation on screen in the cold', async () => {
    const page = await open('probe=off&weather=rain');
    expect(await scene(page, '.rain-layer')).toMatchObject({ rainState: 'visible', rainIntensity: 'moderate' });
    await page.evaluate(() => (window as any).sceneHarness.applyWeatherCase('heavy-snow'));
    expect(await scene(page, '.rain-layer')).toMatchObject({ rainState: 'transitioning', rainTransition: 'crossfade-out', rainIntensity: 'moderate' });
    expect(await scene(page, '.snow-layer')).toMatchObject({ snowTransition: 'crossfade-in', snowFlakeCount: '760' });
    await page.waitForFunction(() => document.querySelector<HTMLElement>('.rain-layer')!.dataset.rainState === 'off', null, { timeout: 2000 });

    // Rain reported at −3 °C falls as snow rather than vanishing.
    await page.evaluate(() => (window as any).sceneHarness.setWeather({ condition: 'rain', temperatureCelsius: -3, precipitationIntensity: 1 }));
    expect(await scene(page, '#scene')).toMatchObject({ scenePrecipitationMode: 'rain' });
    expect(await scene(page, '.snow-layer')).toMatchObject({ snowState: 'visible', snowIntensity: 'moderate', snowPlan: 'inactive' });
    expect(await scene(page, '.rain-layer')).toMatchObject({ rainState: 'off' });
    await page.close();
  });

  it('stands still under reduced motion: no animation runs and the camera stays at rest', async () => {
    const page = await open('weather=heavy-snow', 'reduce');
    await page.waitForTimeout(300);
    const seen = await page.evaluate(() => ({
      running: document.getAnimations().filter((animation) => animation.playState === 'running').length,
      camera: Object.assign({}, document.getElementById('scene')!.dataset),
      parallax: document.querySelector<HTMLElement>('.master-scene')!.dataset.parallaxState,
      snow: document.querySelector<HTMLElement>('.snow-layer')!.dataset.snowMotion,
      clouds: document.querySelector<HTMLElement>('.frelka-cloud-layer')!.dataset.cloudTransition,
      atmosphere: document.querySelector<HTMLElement>('.atmosphere-layer')!.dataset.atmosphereState,
    }));
    expect(seen).toMatchObject({ running: 0, parallax: 'static', snow: 'static', clouds: 'instant', atmosphere: 'static' });
    expect(seen.camera).toMatchObject({ cameraState: 'active', cameraMotion: 'static', cameraPhase: '0.000', graphicsProfile: 'legacy' });
    await page.close();
  });

  it('falls to the still legacy look within a frame: camera at rest, parallax zero, 56 flakes', async () => {
    const page = await open('probe=off&weather=heavy-snow');
    await page.waitForTimeout(300);
    await page.evaluate(() => document.getElementById('scene')!.setAttribute('data-graphics-profile', 'legacy'));
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const seen = await page.evaluate(() => {
      const master = document.querySelector<HTMLElement>('.master-scene')!;
      return {
        camera: document.getElementById('scene')!.dataset.cameraLegacyOverride,
        position: document.getElementById('scene')!.dataset.cameraPositionX,
        parallax: ['--parallax-artwork-x', '--parallax-atmosphere-y'].map((name) => master.style.getPropertyValue(name)),
        depths: Object.entries(master.dataset).filter(([name]) => name.startsWith('parallaxDepth')).map(([, value]) => value),
        flakes: document.querySelector<HTMLElement>('.snow-layer')!.dataset.snowFlakeCount,
        atmosphere: document.querySelector<HTMLElement>('.atmosphere-layer')!.dataset.atmosphereState,
        cloudAnimations: document.getAnimations().filter((animation) => (animation as CSSAnimation).animationName === 'frelka-cloud-drift').length,
      };
    });
    expect(seen).toEqual({
      camera: 'active', position: '0.000', parallax: ['0.000%', '0.000%'],
      depths: ['0.00', '0.00', '0.00', '0.00', '0.00'], flakes: '56', atmosphere: 'static', cloudAnimations: 0,
    });
    await page.close();
  });
});
