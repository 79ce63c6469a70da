// The scene engine in a real layout engine: stacking, viewport profiles at
// real window sizes, the reduced-motion fallback and the graded artwork.
import { fileURLToPath } from 'node:url';
import type { Browser, Page } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium } from '../support/ui-server';

const pagesRoot = fileURLToPath(new URL('./pages', import.meta.url));
const projectRoot = fileURLToPath(new URL('../..', import.meta.url));

let server: ViteDevServer;
let browser: Browser;
let origin: string;

beforeAll(async () => {
  server = await createServer({
    configFile: false,
    root: pagesRoot,
    logLevel: 'silent',
    // Other work in the tree must not reload the page under a test.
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

interface OpenOptions {
  width?: number;
  height?: number;
  query?: string;
  reducedMotion?: 'reduce' | 'no-preference';
}

async function open({ width = 1280, height = 800, query = '', reducedMotion = 'no-preference' }: OpenOptions = {}): Promise<Page> {
  const page = await browser.newPage({ viewport: { width, height }, reducedMotion });
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${origin}/scene.html${query}`);
  await page.waitForSelector('html[data-ready="true"]');
  expect(errors).toEqual([]);
  return page;
}

async function artworkGrade(page: Page): Promise<{ mode: string | null; filter: string; veil: string }> {
  return page.evaluate(() => {
    const master = document.querySelector<HTMLElement>('.master-scene')!;
    return {
      mode: master.getAttribute('data-artwork-grade'),
      filter: getComputedStyle(master.querySelector('.master-scene__artwork')!).filter,
      veil: getComputedStyle(master.querySelector('.lighting-layer')!).visibility,
    };
  });
}

describe('scene in chromium', () => {
  it('stacks the master scene first and fixed, with its layers in order', async () => {
    const page = await open({ query: '?now=2025-03-20T13:00:00Z' });
    await page.waitForFunction(() => document.querySelector<HTMLImageElement>('.master-scene__artwork')?.complete);
    const layout = await page.evaluate(() => {
      const scene = document.getElementById('scene')!;
      const master = scene.firstElementChild as HTMLElement;
      const style = (element: Element | null) => (element ? getComputedStyle(element) : null);
      const artwork = master.querySelector<HTMLImageElement>('.master-scene__artwork')!;
      const shade = scene.querySelector(':scope > .scene-layer.lighting-layer');
      return {
        first: master.className,
        children: [...master.children].map((child) => child.className),
        master: { position: style(master)!.position, zIndex: style(master)!.zIndex, contain: style(master)!.contain, pointer: style(master)!.pointerEvents },
        artwork: { width: artwork.naturalWidth, height: artwork.naturalHeight, rendered: artwork.offsetWidth },
        phaseLayer: style(master.querySelector('.lighting-layer'))!.zIndex,
        shade: { zIndex: style(shade)!.zIndex, blend: style(shade)!.mixBlendMode, solar: shade!.getAttribute('data-solar-lighting') },
        horizon: style(scene.querySelector('.horizon'))!.display,
        content: style(scene.querySelector('.scene-content'))!.zIndex,
      };
    });
    expect(layout).toEqual({
      first: 'master-scene',
      children: ['master-scene__artwork', 'master-scene__veil', 'lighting-layer', 'atmosphere-layer', 'fog-layer', 'rain-layer', 'snow-layer', 'frelka-cloud-layer'],
      master: { position: 'fixed', zIndex: '20', contain: 'strict', pointer: 'none' },
      artwork: { width: 1536, height: 1024, rendered: expect.closeTo(1280 * 1.04, 0) },
      phaseLayer: '2',
      shade: { zIndex: '120', blend: 'multiply', solar: '1.000' },
      horizon: 'none',
      content: '200',
    });
    await page.close();
  });

  it.each([
    [700, 1000, 'compact'],
    [1600, 1000, 'wide'],
    [2100, 1000, 'ultrawide'],
    [1400, 1000, 'standard'],
  ])('profiles a %i × %i window as %s, however long the dashboard', async (width, height, profile) => {
    const page = await open({ width, height });
    // A dashboard far taller than the window must not make a wide window "compact".
    await page.evaluate(() => {
      const filler = document.createElement('div');
      filler.style.height = '4000px';
      document.querySelector('.scene-content')!.append(filler);
    });
    await page.waitForTimeout(100);
    expect(await page.getAttribute('.master-scene', 'data-viewport-profile')).toBe(profile);
    await page.close();
  });

  it('falls back to legacy at once under reduced motion, without a filter or a measured rate', async () => {
    const page = await open({ reducedMotion: 'reduce', query: '?now=2025-03-20T23:30:00Z' });
    await page.evaluate(() => document.getElementById('scene')!.setAttribute('data-lighting-phase-override', 'night'));
    await page.waitForTimeout(300);
    const seen = await page.evaluate(() => {
      const master = document.querySelector<HTMLElement>('.master-scene')!;
      const artwork = getComputedStyle(master.querySelector('.master-scene__artwork')!);
      const veil = getComputedStyle(master.querySelector('.lighting-layer')!);
      return {
        profile: document.getElementById('scene')!.dataset.graphicsProfile,
        motion: master.dataset.motionProfile,
        measured: master.hasAttribute('data-measured-motion-fps'),
        filter: artwork.filter,
        transform: artwork.transform,
        grade: master.dataset.artworkGrade,
        veil: { blend: veil.mixBlendMode, opacity: veil.opacity },
      };
    });
    expect(seen).toEqual({
      profile: 'legacy',
      motion: 'static',
      measured: false,
      filter: 'none',
      transform: 'none',
      grade: 'live',
      veil: { blend: 'normal', opacity: '0.72' },
    });
    await page.close();
  });

  it('grades the artwork by the lighting phase and steps the sky phases from the button', async () => {
    // The probe is off so a busy machine's fallback cannot take the filter away.
    const page = await open({ query: '?now=2025-03-20T23:30:00Z&probe=off' });
    expect(await page.getAttribute('#scene', 'data-sky-phase')).toBe('night');
    expect(await page.textContent('#toggle-time')).toBe('Næst: Dögun');
    const phases: string[] = [];
    for (let press = 0; press < 5; press += 1) {
      await page.click('#toggle-time');
      phases.push(`${await page.getAttribute('#scene', 'data-sky-phase')}/${await page.getAttribute('#scene', 'data-time')}`);
    }
    expect(phases).toEqual(['dawn/day', 'day/day', 'sunset/day', 'twilight/night', 'night/night']);

    await page.evaluate(() => document.getElementById('scene')!.setAttribute('data-lighting-phase-override', 'sunset'));
    // Eased in baked steps: never a live filter or a blended veil on the moving artwork.
    const seen = new Set<string>();
    for (let sample = 0; sample < 12; sample += 1) {
      const grade = await artworkGrade(page);
      seen.add(`${grade.mode}/${grade.filter}/${grade.veil}`);
      await page.waitForTimeout(400);
    }
    expect([...seen]).toEqual(['baked/none/hidden']);
    await page.waitForFunction(() => document.querySelector('.master-scene')!.getAttribute('data-lighting-phase') === 'sunset');
    await page.close();
  });

  it.each([
    ['night', 'brightness(0.36) contrast(1.18) saturate(0.56)', 'rgb(8 22 58 / 0.56)'],
    ['sunset', 'brightness(0.94) contrast(1.04) saturate(1.06)', 'rgb(255 126 82 / 0.16)'],
  ])('bakes the %s grade as the filter and the soft-light veil would draw it', async (phase, filter, tint) => {
    const page = await open({ query: `?now=2025-03-20T13:00:00Z&probe=off` });
    await page.evaluate((value) => document.getElementById('scene')!.setAttribute('data-lighting-phase-override', value), phase);
    await page.waitForFunction(() => document.querySelector('.master-scene')!.getAttribute('data-artwork-grade') === 'baked', null, { timeout: 8000 });
    // A grade after the clock's first one eases in baked steps over 4 s: wait for the last.
    await page.waitForTimeout(5000);
    // The browser's own filter and blend on the original artwork are the reference.
    const difference = await page.evaluate(
      async ([filter, tint]) => {
        const load = (src: string) =>
          new Promise<HTMLImageElement>((resolve, reject) => {
            const image = new Image();
            image.onload = () => resolve(image);
            image.onerror = reject;
            image.src = src;
          });
        const source = performance.getEntriesByType('resource').find((entry) => entry.name.includes('frelka-horizon-v1'))!.name;
        const [original, baked] = await Promise.all([load(source), load(document.querySelector<HTMLImageElement>('.master-scene__artwork')!.src)]);
        const pixels = (draw: (context: CanvasRenderingContext2D) => void) => {
          const canvas = document.createElement('canvas');
          canvas.width = 1536;
          canvas.height = 1024;
          const context = canvas.getContext('2d', { willReadFrequently: true })!;
          draw(context);
          return context.getImageData(0, 0, 1536, 1024).data;
        };
        const reference = pixels((context) => {
          context.filter = filter!;
          context.drawImage(original, 0, 0);
          context.filter = 'none';
          context.globalCompositeOperation = 'soft-light';
          context.fillStyle = tint!;
          context.fillRect(0, 0, 1536, 1024);
        });
        const copy = pixels((context) => context.drawImage(baked, 0, 0));
        let total = 0;
        let worst = 0;
        for (let index = 0; index < copy.length; index += 4) {
          for (let channel = 0; channel < 3; channel += 1) {
            const delta = Math.abs((copy[index + channel] as number) - (reference[index + channel] as number));
            total += delta;
            worst = Math.max(worst, delta);
          }
        }
        return { mean: total / ((copy.length / 4) * 3), worst };
      },
      [filter, tint],
    );
    // Off by a unit of rounding at most: the eye sees the same picture.
    expect(difference.mean).toBeLessThan(1.5);
    expect(difference.worst).toBeLessThanOrEqual(4);
    await page.close();
  });
});
