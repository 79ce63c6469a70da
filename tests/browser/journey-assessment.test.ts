// A live winter journey Reykjavík → Akureyri in chromium against the fixture
// service, checked against what a driver must be told: the road is closed at
// Húnaþing, slippery and snow-covered elsewhere, a gale warning's polygon lies
// over the first stretch, and the weather services fail around Blönduós.
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { ARTIFACTS_DIR, texts, useWeatherSuite } from './weather-page';

const { fixture, open } = useWeatherSuite();

async function pick(page: Page, slot: string, query: string, id: string): Promise<void> {
  await page.fill(`#journey-${slot}-input`, query);
  await page.click(`[data-journey-suggestions="${slot}"] [data-journey-suggestion="${id}"]`);
}

async function planWinterJourney(page: Page): Promise<void> {
  await page.waitForSelector('#journey-panel[data-journey-mode="live"]:not([hidden])', { timeout: 30_000 });
  await pick(page, 'origin', 'Reykjav', 'reykjavik');
  await pick(page, 'destination', 'Akurey', 'akureyri');
  // The road-weather card asks for its own station's road status: count only the journey's requests.
  await page.waitForSelector('#vegagerdin-panel[data-status="ready"]', { timeout: 30_000 });
  await fixture.clearRequests();
  await page.click('[data-journey-submit]');
  await page.waitForSelector('#journey-panel[data-journey-state="success"]', { timeout: 60_000 });
}

const panelText = (page: Page, selector: string) => page.$eval(`#journey-panel ${selector}`, (el) => el.textContent ?? '');

describe('a live winter journey in chromium', () => {
  it('tells the driver the road is closed, where it is slippery, which warning touches it and where weather is unknown', async () => {
    await fixture.setScenario({
      roadSurfaces: { Húnaþing: 'LOKAD' },
      weatherOutage: { latitude: 65.66, longitude: -20.2808, radiusKm: 3 },
    });
    const page = await open({ viewport: { width: 1280, height: 1400 } });
    await planWinterJourney(page);

    const assessment = await page.$eval('#journey-panel [data-journey-assessment]', (el) => (el as HTMLElement).dataset.journeyAssessmentLevel);
    expect(assessment).toBe('red');
    expect(await panelText(page, '[data-journey-assessment-title]')).toMatch(/^🔴 Rautt — Lokað (við|á leiðinni)/);
    const reasons = await texts(page, '#journey-panel [data-journey-assessment-reasons] li');
    expect(reasons.filter((r) => r.startsWith('Lokað'))).toHaveLength(1);
    // Blönduós had no weather: that is said, never passed over.
    expect(reasons).toContain('Ekki næg gögn um veður');
    expect(await page.$eval('#journey-panel [data-journey-result]', (el) => (el as HTMLElement).dataset.journeyWeatherAvailability)).toBe('partial');
    expect(await panelText(page, '[data-journey-conditions-notice]')).toContain('Ekki tókst að sækja allar upplýsingar');

    // The stretches: the warning over the first, ice and snow further on, the closure; none green.
    const badges = await page.$$eval('#journey-panel [data-journey-timeline-segment]', (items) => items.map((item) => ({
      from: (item as HTMLElement).dataset.journeyTimelineSegmentFrom,
      level: item.querySelector<HTMLElement>('[data-journey-segment-assessment]')?.dataset.journeySegmentAssessmentLevel ?? null,
      text: item.querySelector('[data-journey-segment-assessment]')?.textContent ?? '',
    })));
    expect(badges.every((b) => b.level !== 'green')).toBe(true);
    expect(badges[0]).toMatchObject({ level: 'yellow', text: expect.stringContaining('viðvörun') });
    expect(badges.some((b) => b.level === 'yellow' && /Snjóþekja|Hálkublettir/.test(b.text))).toBe(true);
    expect(badges.some((b) => b.level === 'red' && b.text.includes('Lokað'))).toBe(true);

    // One road-status request per matched section, none twice, for conditions and closures together.
    const statusQueries = (await fixture.requests('vegagerdin-road-status')).map((r) => new URLSearchParams(r.query).get('where'));
    expect(statusQueries.length).toBeGreaterThan(3);
    expect(new Set(statusQueries).size).toBe(statusQueries.length);

    await page.locator('#journey-panel').screenshot({ path: resolve(ARTIFACTS_DIR, 'journey-winter-chromium-is.png') });
    await page.click('button[data-language="en"]');
    await page.waitForFunction(() => document.documentElement.lang === 'en');
    expect(await panelText(page, '[data-journey-assessment-title]')).toMatch(/^🔴 Red — /);
    expect(await texts(page, '#journey-panel [data-journey-assessment-reasons] li')).toContain('Insufficient weather data');
    await page.locator('#journey-panel').screenshot({ path: resolve(ARTIFACTS_DIR, 'journey-winter-chromium-en.png') });
  });
});
