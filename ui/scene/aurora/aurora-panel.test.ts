import { beforeEach, describe, expect, it } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { coreMessages } from '../../core/i18n/core.i18n';
import { mergeFragments } from '../../core/i18n/dictionaries';
import { auroraMessages } from './aurora.i18n';
import { AuroraFallbackProvider } from './aurora-fallback-provider';
import { AuroraPanel } from './aurora-panel';
import type { AuroraSnapshot } from './aurora-types';

let localization: LocalizationStore;
let panel: AuroraPanel;
const text = (selector: string): string => panel.element.querySelector(selector)?.textContent ?? '';
const all = (selector: string): HTMLElement[] => [...panel.element.querySelectorAll<HTMLElement>(selector)];

const live: AuroraSnapshot = {
  providerId: 'aurora-live',
  generatedAt: new Date('2026-10-15T14:10:00Z'),
  kpIndex: 3,
  score: 50,
  outlook: 'fair',
  bestWindow: '22:00–01:00',
  cloudCover: 50,
  darkness: 0.5,
  timeline: [0, 1, 2].map((i) => ({
    time: new Date(Date.parse('2026-10-15T21:00:00Z') + i * 3_600_000),
    kpIndex: 3.67,
    cloudCover: 28.4,
    darkness: 1,
    score: 54 + i * 12,
  })),
};

beforeEach(() => {
  localStorage.clear();
  localization = new LocalizationStore(mergeFragments([coreMessages, auroraMessages]));
  localization.start();
  panel = new AuroraPanel(document, localization);
  document.body.replaceChildren(panel.element);
});

describe('AuroraPanel', () => {
  it('shows a live outlook with its metrics and the night as a chart, on Iceland’s clock', () => {
    expect(panel.element.hidden).toBe(true);
    panel.render(live, false);
    const data = panel.element.dataset;
    expect({ ...data }).toMatchObject({ status: 'ready', provider: 'aurora-live', providerQuality: 'mixed', providerHealthy: 'true', fallback: 'false', score: '50', timelinePoints: '3' });
    expect(text('.aurora-provider-primary')).toBe('NOAA + Open-Meteo');
    expect(text('.aurora-provider-detail')).toBe('KP-spá · skýjahula · myrkur');
    expect(text('.aurora-provider-updated')).toBe('Uppfært 14:10');
    expect(text('.aurora-score-value')).toBe('50');
    expect(text('.aurora-outlook')).toBe('Sæmilegar líkur');
    expect(panel.element.querySelector<HTMLElement>('.aurora-score-fill')!.style.width).toBe('50%');
    expect(all('.aurora-metric').map((m) => [m.querySelector('span')!.textContent, m.querySelector('strong')!.textContent])).toEqual([
      ['KP', '3,0'], ['Besti tími', '22:00–01:00'], ['Skýjahula', '50%'], ['Myrkur', '50%'],
    ]);
    const points = all('article.aurora-timeline-point');
    expect(points.map((p) => p.dataset.score)).toEqual(['54', '66', '78']);
    expect(points.map((p) => p.querySelector('time')!.textContent)).toEqual(['21:00', '22:00', '23:00']);
    expect(points[0]!.querySelector<HTMLElement>('.aurora-timeline-bar')!.style.getPropertyValue('--aurora-point-score')).toBe('54%');
    expect(points[0]!.querySelector<HTMLElement>('.aurora-timeline-cloud')!.style.getPropertyValue('--aurora-point-cloud')).toBe('28%');
    expect(points[0]!.querySelector('strong')!.textContent).toBe('54');
    expect(points[0]!.querySelector('.aurora-timeline-details')!.textContent).toBe('KP 3,7 · 28% ský');
  });

  it('says the outlook is unavailable when the live sources failed, inventing no score', async () => {
    panel.render(await new AuroraFallbackProvider(() => new Date('2026-10-15T14:10:00Z')).getAurora(), true);
    expect(panel.element.dataset).toMatchObject({ status: 'ready', provider: 'aurora-deterministic', providerQuality: 'fallback', fallback: 'true', timelinePoints: '0' });
    expect(panel.element.dataset.score).toBeUndefined();
    expect(text('.aurora-provider-primary')).toBe('Varagögn');
    expect(text('.aurora-provider-detail')).toBe('Lifandi gagnaveita svaraði ekki');
    expect(text('.aurora-score-value')).toBe('—');
    expect(text('.aurora-outlook')).toBe('Norðurljósaspá er ekki tiltæk');
    expect(all('.aurora-metric strong').map((m) => m.textContent)).toEqual(['—', '—', '—', '—']);
    expect(all('article.aurora-timeline-point')).toHaveLength(0);
  });

  it('rewrites its state in the new language, and an error leaves no earlier score standing', () => {
    panel.setLoading();
    expect(panel.element.dataset.status).toBe('loading');
    expect(text('.aurora-provider-primary')).toBe('Sæki norðurljósaspá…');
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.aurora-provider-primary')).toBe('Fetching northern-lights forecast…');
    expect(text('#aurora-title')).toBe('🌌 Northern lights');

    panel.render(live, false);
    localization.setLanguage('is');
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.aurora-outlook')).toBe('Fair chance');
    expect(text('.aurora-metric strong')).toBe('3.0');
    expect(all('.aurora-timeline-details')[0]!.textContent).toBe('KP 3.7 · 28% clouds');
    expect(panel.element.querySelector('.aurora-timeline')!.getAttribute('aria-label')).toBe('Hourly northern-lights forecast');

    panel.setError('Aurora kp: HTTP 503.');
    expect(panel.element.dataset.status).toBe('error');
    expect(text('.aurora-provider-primary')).toBe('Could not fetch northern-lights forecast: The service answered with an error (HTTP 503)');
    expect(panel.element.dataset.score).toBeUndefined();
    expect(text('.aurora-score-value')).toBe('—');
    localization.setLanguage('is');
    panel.refresh();
    expect(text('.aurora-provider-primary')).toBe('Ekki tókst að sækja norðurljósaspá: Þjónustan svaraði með villu (HTTP 503)');
  });
});
