import { beforeEach, describe, expect, it } from 'vitest';
import { mergeFragments } from '../../core/i18n/dictionaries';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { coreMessages } from '../../core/i18n/core.i18n';
import { EarthquakePanel } from './earthquake-panel';
import { parseEarthquakes } from './earthquake-parser';
import { collection, feature, NOW } from './earthquake-test-data';
import { earthquakeMessages } from './earthquakes.i18n';

let localization: LocalizationStore;
let panel: EarthquakePanel;

const text = (selector: string): string => panel.element.querySelector(selector)?.textContent ?? '';
const snapshot = (features: unknown[] | null, threshold = 0) => parseEarthquakes(collection(features), NOW, threshold);

function build(threshold = 0): void {
  panel = new EarthquakePanel(document, { localization, countThreshold: () => threshold });
  document.body.replaceChildren(panel.element);
}

beforeEach(() => {
  localStorage.clear();
  localization = new LocalizationStore(mergeFragments([coreMessages, earthquakeMessages]));
  localization.start();
  build();
});

describe('EarthquakePanel', () => {
  it('is hidden until the first load and then shows the loading lines with the map button disabled', () => {
    expect(panel.element.hidden).toBe(true);
    expect(panel.element.id).toBe('earth-panel');
    panel.setLoading();
    expect(panel.element.hidden).toBe(false);
    expect(panel.element.dataset.status).toBe('loading');
    expect(text('.earth-provider-primary')).toBe('Sæki jarðskjálfta…');
    expect(text('.earth-provider-detail')).toBe('Veðurstofa Íslands');
    expect(panel.mapButton.disabled).toBe(true);
    const link = panel.element.querySelector<HTMLAnchorElement>('a.earthquake-link')!;
    expect(link.href).toBe('https://www.vedur.is/skjalftar-og-eldgos/jardskjalftar');
    expect(link.target).toBe('_blank');
    expect(link.rel).toBe('noopener noreferrer');
  });

  it('renders the count, largest magnitude, level, region line and recent events', () => {
    panel.render(snapshot([feature({ magnitude: 4.0, hoursAgo: 2, region: 'Bárðarbunga' }), feature({ magnitude: 1.3, hoursAgo: 1, region: null })]));
    const data = panel.element.dataset;
    expect(data).toMatchObject({ status: 'ready', provider: 'imo-earthquakes', providerQuality: 'primary', providerHealthy: 'true', level: 'warning', count: '2', largestMagnitude: '4' });
    expect(text('.earthquake-count')).toBe('2');
    expect(text('.earthquake-largest')).toBe('M4,0');
    expect(text('.earthquake-level')).toBe('Talsverð virkni');
    expect(text('.earthquake-region')).toBe('Stærsti skjálftinn var við Bárðarbunga');
    const items = [...panel.element.querySelectorAll('.earthquake-recent li')];
    expect(items.map((item) => item.querySelector('span')?.textContent)).toEqual(['Óþekkt svæði', 'Bárðarbunga']);
    expect(items[0]?.querySelector('strong')?.textContent).toBe('M1,3');
    expect(items[0]?.querySelector('time')?.getAttribute('datetime')).toBe('2026-11-20T13:12:00.000Z');
    expect(text('.earth-provider-updated')).toMatch(/^Uppfært \d\d:\d\d$/);
    expect(panel.mapButton.disabled).toBe(false);
  });

  it('says where the largest was unknown, and a quiet day is quiet', () => {
    panel.render(snapshot([feature({ magnitude: 2.9, region: null })]));
    expect(text('.earthquake-region')).toBe('Staðsetning stærsta skjálfta ekki skráð');
    expect(text('.earthquake-level')).toBe('Rólegt');
    panel.render(snapshot(null));
    expect(text('.earthquake-region')).toBe('Engir skráðir skjálftar síðustu 24 klst.');
    expect(text('.earthquake-largest')).toBe('—');
    expect(panel.element.dataset.largestMagnitude).toBe('');
    expect(panel.element.querySelector<HTMLElement>('.earthquake-recent')!.hidden).toBe(true);
  });

  it('inside the window says that only M ≥ 1,0 is counted and never claims no earthquakes while the map has some', () => {
    build(1);
    expect(text('.earthquake-metric span')).toBe('Fjöldi M ≥ 1,0');
    panel.render(snapshot([feature({ magnitude: 0.8 }), feature({ magnitude: 0.2 })], 1));
    expect(text('.earthquake-count')).toBe('0');
    expect(text('.earthquake-region')).toBe('Engir skjálftar M ≥ 1,0 síðustu 24 klst. · 2 minni á kortinu');
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.earthquake-metric span')).toBe('Count M ≥ 1.0');
    expect(text('.earthquake-region')).toBe('No earthquakes of M ≥ 1.0 during the last 24 hours · 2 smaller on the map');
  });

  it('shows the error state with the message, the time-out text in the chosen language, and no calm colour', () => {
    panel.render(snapshot([feature({ magnitude: 2 })]));
    panel.setError(new Error('IMO hazard request failed with HTTP 500.'));
    expect(panel.element.dataset).toMatchObject({ status: 'error', providerHealthy: 'false', level: 'unknown' });
    expect(text('.earth-provider-primary')).toBe('Veðurstofa Íslands svaraði ekki');
    expect(text('.earth-provider-detail')).toBe('Þjónustan svaraði með villu (HTTP 500)');
    expect(text('.earthquake-count')).toBe('—');
    expect(text('.earthquake-level')).toBe('Óþekkt staða');
    expect(text('.earthquake-region')).toBe('Reynt verður aftur við næstu uppfærslu.');
    expect(panel.element.querySelectorAll('.earthquake-recent li')).toHaveLength(0);
    expect(panel.mapButton.disabled).toBe(true);
    panel.setError(new Error('Jarðskjálftaþjónusta svaraði ekki innan 15 sekúndna.'));
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.earth-provider-detail')).toBe('The earthquake service did not respond within 15 seconds.');
    // An answer that is no event list is said plainly, never as a quiet day.
    panel.setError(new Error('IMO earthquake answer holds no event list.'));
    expect(text('.earth-provider-detail')).toBe("The service's answer could not be read");
    expect(text('.earthquake-level')).toBe('Unknown status');
    expect(text('h2')).toBe('🌍 Earthquakes');
    expect(panel.mapButton.textContent).toBe('Show earthquakes on map');
  });

  it('inserts service text as text', () => {
    panel.render(snapshot([feature({ magnitude: 3, region: '<img src=x onerror=alert(1)>' })]));
    expect(panel.element.querySelector('img')).toBeNull();
    expect(text('.earthquake-recent span')).toBe('<img src=x onerror=alert(1)>');
  });
});
