// The northern-lights card and the ribbons of the built UI in chromium, fed by
// the fixture service: the page's clock and the fixture's are pinned together.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();

const NIGHT = '2026-11-20T23:10:00Z';
const DAY = '2026-11-20T13:10:00Z';

async function openAt(time: string, options: { language?: 'en' } = {}): Promise<Page> {
  await fixture.setNow(time);
  const page = await open({ fixedTime: new Date(time) });
  if (options.language) await page.click(`.language-selector__button[data-language="${options.language}"]`);
  await page.waitForSelector('#aurora-panel[data-status="ready"]', { timeout: 30_000 });
  return page;
}

const cardData = (page: Page) => page.$eval('#aurora-panel', (el) => ({ ...(el as HTMLElement).dataset }));
const visual = (page: Page): Promise<Record<string, string | undefined>> =>
  page.$eval('.aurora-visual-layer', (el) => ({ ...(el as HTMLElement).dataset, opacity: getComputedStyle(el).opacity, blend: getComputedStyle(el).mixBlendMode }));
const texts = (page: Page, selector: string) => page.$$eval(selector, (els) => els.map((el) => el.textContent ?? ''));

describe('northern lights in chromium', () => {
  it('rates an active night through the fixture and lights the ribbons', async () => {
    const page = await openAt(NIGHT);
    const data = await cardData(page);
    expect(data).toMatchObject({ provider: 'aurora-live', providerQuality: 'mixed', fallback: 'false', timelinePoints: '8' });
    const score = Number(data.score);
    expect(score).toBeGreaterThanOrEqual(40);
    let scene = await page.$eval('#scene', (el) => ({ ...(el as HTMLElement).dataset }));
    expect(scene).toMatchObject({ auroraStatus: 'ready', auroraProvider: 'aurora-live', auroraFallback: 'false', auroraScore: String(score), auroraLocationId: 'reykjavik', auroraLastError: 'none', auroraTransport: 'proxy' });

    // The night starts at the current hour, labelled on Iceland's clock.
    expect((await texts(page, 'article.aurora-timeline-point time')).slice(0, 3)).toEqual(['23:00', '00:00', '01:00']);
    expect(await texts(page, '.aurora-timeline-details')).toEqual(Array(8).fill(expect.stringMatching(/^KP \d,\d · \d+% ský$/)));
    expect(await page.textContent('.aurora-provider-primary')).toBe('NOAA + Open-Meteo');

    await page.waitForSelector('.aurora-visual-layer[data-aurora-visual-state="visible"]');
    await page.waitForTimeout(2000); // the 1.8 s fade-in
    scene = await page.$eval('#scene', (el) => ({ ...(el as HTMLElement).dataset }));
    const layer = await visual(page);
    expect(layer).toMatchObject({ auroraVisualReason: 'visible', auroraVisualPhase: 'night', auroraVisualDrift: 'animated' });
    const intensity = Number(layer.auroraVisualIntensity);
    const ribbon = await page.$eval('.aurora-ribbon-1', (el) => getComputedStyle(el).animationName);
    // A loaded machine can make the frame-rate probe choose the still legacy look.
    if (scene.graphicsProfile === 'legacy') {
      expect(layer).toMatchObject({ auroraVisualMotion: 'static', auroraVisualRibbonCount: '3', blend: 'normal' });
      expect(Number(layer.opacity)).toBeCloseTo(0.25 + 0.45 * intensity, 2);
      expect(ribbon).toBe('none');
    } else {
      expect(layer).toMatchObject({ auroraVisualMotion: 'drift', auroraVisualRibbonCount: '6', blend: 'screen' });
      expect(Number(layer.opacity)).toBeCloseTo(0.35 + 0.55 * intensity, 2);
      expect(ribbon).toBe('aurora-flow-a');
    }
    // The shade is thinned over the sky while the ribbons show.
    expect(await page.$eval('.scene > .scene-layer.lighting-layer', (el) => getComputedStyle(el).maskImage)).toMatch(/linear-gradient/);
    await page.screenshot({ path: 'build/test-artifacts/browser-aurora-sky.png' });
    await screenshot(page, 'browser-aurora-night.png');
    await page.evaluate(() => document.getElementById('aurora-panel')!.scrollIntoView());
    await page.screenshot({ path: 'build/test-artifacts/browser-aurora-card.png' });
  });

  it('keeps the ribbons off for a quiet night and by day', async () => {
    const quiet = JSON.stringify([
      { time_tag: '2026-11-20T18:00:00', Kp: 0.33, a_running: 2, station_count: 8 },
      { time_tag: '2026-11-20T21:00:00', Kp: 0, a_running: 0, station_count: 8 },
    ]);
    await fixture.setMode('swpc-kp', 'body', { status: 200, contentType: 'application/json', body: quiet });
    let page = await openAt(NIGHT, { language: 'en' });
    expect(Number((await cardData(page)).score)).toBeLessThan(40);
    expect(await page.textContent('.aurora-metric strong')).toBe('0.0');
    await page.waitForSelector('.aurora-visual-layer[data-aurora-visual-reason="score-below-threshold"]');
    expect((await visual(page)).auroraVisualState).toBe('hidden');
    await page.close();

    await fixture.setMode('swpc-kp', 'ok');
    page = await openAt(DAY);
    await page.waitForSelector('.aurora-visual-layer[data-aurora-visual-reason="daylight"]');
    expect((await visual(page)).opacity).toBe('0');
    // Nor does the legacy look show them.
    await page.evaluate(() => document.getElementById('scene')!.setAttribute('data-graphics-profile', 'legacy'));
    await page.waitForSelector('.aurora-visual-layer[data-aurora-visual-legacy-override="active"]');
    expect((await visual(page)).opacity).toBe('0');
    // By day the timeline waits for 21:00.
    expect((await texts(page, 'article.aurora-timeline-point time'))[0]).toBe('21:00');
  });

  it('says the outlook is unavailable when NOAA fails, and leaves the sky dark', async () => {
    await fixture.setMode('swpc-kp', 'status', { status: 503 });
    const page = await openAt(NIGHT);
    expect(await cardData(page)).toMatchObject({ provider: 'aurora-deterministic', providerQuality: 'fallback', fallback: 'true', timelinePoints: '0' });
    expect((await cardData(page)).score).toBeUndefined();
    expect(await page.textContent('.aurora-provider-primary')).toBe('Varagögn');
    expect(await page.textContent('.aurora-provider-detail')).toBe('Lifandi gagnaveita svaraði ekki');
    expect(await page.textContent('.aurora-outlook')).toBe('Norðurljósaspá er ekki tiltæk');
    expect(await page.$eval('#scene', (el) => el.getAttribute('data-aurora-last-error'))).toBe('Aurora kp: HTTP 503.');
    await page.waitForSelector('.aurora-visual-layer[data-aurora-visual-reason="hidden"]');
    expect((await visual(page)).auroraVisualState).toBe('hidden');
  });
});
