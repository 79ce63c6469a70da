import { describe, expect, it } from 'vitest';
import { LocalizationStore } from '../../core/i18n/localization-store';
import { capTime, metRecord, NOW } from '../cap/__fixtures__/cap-records';
import { WeatherAlertPanel } from './weather-alert-panel';
import { summarizeWeatherAlerts } from './weather-alert-summary';

function panelIn(language: 'is' | 'en' = 'is') {
  const localization = new LocalizationStore();
  localization.setLanguage(language);
  const panel = new WeatherAlertPanel(document, localization);
  const text = (selector: string) => panel.element.querySelector(selector)?.textContent ?? null;
  const hidden = (selector: string) => (panel.element.querySelector(selector) as HTMLElement).hidden;
  return { panel, localization, text, hidden };
}

const twoWarnings = () => summarizeWeatherAlerts([
  metRecord(),
  metRecord({ identifier: 'o', severity: 'Severe', onset: capTime(8), expires: capTime(20), event_is: 'Hríðarveður', geocode_is: { a: ['Norðurland eystra'] } }),
], NOW);

describe('the weather-warnings card', () => {
  it('is hidden until loading, then names its source as loading', () => {
    const { panel, text } = panelIn();
    expect(panel.element.hidden).toBe(true);
    panel.setLoading();
    expect(panel.element.hidden).toBe(false);
    expect(panel.element.dataset.status).toBe('loading');
    expect(text('.weather-alert-provider-primary')).toBe('Sæki landsviðvaranir…');
    expect(text('.weather-alert-provider-detail')).toBe('Veðurstofa Íslands');
    expect(text('.weather-alert-location')).toBe('Allt Ísland');
  });

  it('shows two warnings with level, counts and period, and offers the map', () => {
    const { panel, text, hidden } = panelIn();
    panel.render(twoWarnings(), false);
    expect({ ...panel.element.dataset }).toMatchObject({
      status: 'ready', provider: 'imo-cap-weather-alerts', providerQuality: 'primary', providerHealthy: 'true', fallback: 'false', level: 'orange',
    });
    expect(text('.weather-alert-level')).toBe('Appelsínugul viðvörun · væntanleg');
    expect(text('.weather-alert-title')).toBe('2 veðurviðvaranir á Íslandi');
    expect(text('.weather-alert-counts')).toBe('Gildandi: 1 · Væntanlegar: 1');
    expect(text('.weather-alert-description')).toBe('Svæði: Norðurland eystra. Tegundir: Hríðarveður.');
    expect(text('.weather-alert-period')).toMatch(/^\S+ \d\d:\d\d – \S+ \d\d:\d\d$/);
    expect(text('.weather-alert-provider-updated')).toMatch(/^Uppfært \d\d:\d\d$/);
    expect(hidden('.weather-alert-map-button')).toBe(false);
    expect(hidden('.weather-alert-map-feedback')).toBe(true);
  });

  it('rewrites the description and the fixed texts in English, names staying Icelandic', () => {
    const { panel, text, localization } = panelIn();
    const names = Array.from({ length: 10 }, (_, i) => `Svæði ${i}`);
    panel.render(summarizeWeatherAlerts([metRecord({ geocode_is: { a: names } })], NOW), false);
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.weather-alert-description')).toBe(`Areas: ${names.slice(0, 8).join(', ')} and 2 more. Types: Hvassviðri.`);
    expect(text('.weather-alert-level')).toBe('Yellow warning');
    expect(text('.weather-alert-title')).toBe('Gul viðvörun vegna hvassviðris: Faxaflói');

    panel.render(summarizeWeatherAlerts([metRecord({ geocode_is: {} })], NOW), false);
    expect(text('.weather-alert-description')).toBe('Types: Hvassviðri.');
    panel.render(twoWarnings(), false);
    expect(text('.weather-alert-title')).toBe('2 weather warnings in Iceland');
    expect(text('.weather-alert-counts')).toBe('Current: 1 · Upcoming: 1');
  });

  it('the no-warnings card hides counts and the map button and says no period is recorded', () => {
    const { panel, text, hidden } = panelIn('en');
    panel.render(summarizeWeatherAlerts([], NOW), false);
    expect(text('.weather-alert-title')).toBe('No weather warnings in Iceland');
    expect(text('.weather-alert-level')).toBe('No warnings');
    expect(text('.weather-alert-period')).toBe('No validity period recorded');
    expect(hidden('.weather-alert-counts')).toBe(true);
    expect(hidden('.weather-alert-map-button')).toBe(true);
  });

  it('an unknown level and validity read as unknown, with the unknown count', () => {
    const { panel, text } = panelIn();
    panel.render(summarizeWeatherAlerts([metRecord({ severity: 'Minor', parameter: {}, onset: undefined })], NOW), false);
    expect(panel.element.dataset.level).toBe('unknown');
    expect(text('.weather-alert-level')).toBe('Viðvörun · hættustig óþekkt · gildistími óstaðfestur');
    expect(text('.weather-alert-counts')).toBe('Gildandi: 0 · Væntanlegar: 0 · Óstaðfestur gildistími: 1');
  });

  it('an error never reads as no warnings', () => {
    const { panel, text, hidden, localization } = panelIn();
    panel.render(twoWarnings(), false);
    panel.setError('IMO CAP request failed (503).');
    expect(panel.element.dataset.status).toBe('error');
    expect(panel.element.dataset.level).toBe('unknown');
    expect(text('.weather-alert-provider-primary')).toBe('Ekki tókst að sækja veðurviðvaranir: IMO CAP request failed (503).');
    expect(text('.weather-alert-title')).toBe('Ekki tókst að athuga veðurviðvaranir');
    expect(text('.weather-alert-level')).toBe('Óstaðfest');
    expect(panel.element.textContent).not.toContain('Engar');
    expect(hidden('.weather-alert-counts')).toBe(true);
    expect(hidden('.weather-alert-map-button')).toBe(true);
    localization.setLanguage('en');
    panel.refresh();
    expect(text('.weather-alert-title')).toBe('Weather warnings could not be checked');
  });

  it('map busy and problem states', () => {
    const { panel, text, hidden } = panelIn();
    panel.render(twoWarnings(), false);
    panel.setMapBusy(true);
    expect(panel.getMapTrigger().disabled).toBe(true);
    expect(text('.weather-alert-map-button')).toBe('Sæki viðvörunarsvæði…');
    panel.setMapBusy(false);
    panel.setMapProblem('noGeometry');
    expect(hidden('.weather-alert-map-feedback')).toBe(false);
    expect(text('.weather-alert-map-feedback')).toBe('Opinber svæðishnit vantar fyrir þessar viðvaranir. Upplýsingarnar hér að ofan gilda áfram.');
    panel.render(twoWarnings(), true);
    expect(hidden('.weather-alert-map-button')).toBe(true);
    expect(text('.weather-alert-provider-primary')).toBe('Varagögn');
  });

  it('service text is never markup', () => {
    const { panel } = panelIn();
    panel.render(summarizeWeatherAlerts([metRecord({ headline_is: '<img src=x onerror=alert(1)>' })], NOW), false);
    expect(panel.element.querySelector('img')).toBeNull();
    expect(panel.element.querySelector('.weather-alert-title')?.textContent).toBe('<img src=x onerror=alert(1)>');
  });
});
