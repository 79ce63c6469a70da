import { describe, expect, it } from 'vitest';
import { metRecord, NOW } from '../../cap/__fixtures__/cap-records';
import { parseActiveWeatherWarnings } from './active-weather-warnings';
import { buildWarningPopup } from './weather-warning-map-notice';

const warning = (fields: Record<string, unknown>) => parseActiveWeatherWarnings([metRecord(fields)], new Date(NOW)).warnings[0]!;

describe('the warning map popup', () => {
  it('lists each warning with its level, title, event, areas and period, as text', () => {
    const popup = buildWarningPopup(document, [warning({ headline_is: '<b>Stormur</b>', parameter: {}, severity: 'Severe' })], 'is');
    const notice = popup.querySelector<HTMLElement>('.weather-warning-map-notice')!;
    expect(notice.dataset.level).toBe('orange');
    expect(notice.querySelector('b')).toBeNull();
    expect([...notice.children].map((child) => child.textContent)).toEqual([
      'Appelsínugul · Gildandi', '<b>Stormur</b>', 'Tegund: Hvassviðri', 'Suðaustan 15-23 m/s.', 'Svæði: Faxaflói',
      expect.stringMatching(/^Gildistími: \d+\. okt\., \d\d:\d\d – \d+\. okt\., \d\d:\d\d$/),
      'Litur áætlaður út frá CAP-hættustigi; opinber litamerking vantar.',
    ]);
  });

  it('falls back from English to Icelandic, and says when no area is named', () => {
    const popup = buildWarningPopup(document, [warning({ headline_en: undefined, description_en: undefined, geocode_is: {}, geocode_en: {} })], 'en');
    expect([...popup.querySelectorAll('.weather-warning-map-notice > *')].map((child) => child.textContent).slice(0, 5)).toEqual([
      'Yellow · Current', 'Gul viðvörun vegna hvassviðris: Faxaflói', 'Event: Gale', 'Suðaustan 15-23 m/s.', 'Area: Area unspecified',
    ]);
  });
});
