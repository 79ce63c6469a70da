import { describe, expect, it } from 'vitest';
import { localization } from '../../core/i18n';
import { journeyViewMessages } from './view.i18n';
import { reasonText, type Translate } from './reason-text';
import type { AssessmentReason } from '../assessment/records';

const english: Translate = (key) => (journeyViewMessages.en as Record<string, string>)[key] ?? '';
const icelandic: Translate = (key) => (journeyViewMessages.is as Record<string, string>)[key] ?? '';
const reason = (code: string, message: string): AssessmentReason =>
  ({ code, message, severity: 'critical', category: null, sourceId: null, freshness: null });

describe('assessment reasons in the user language', () => {
  it.each([
    ['critical-event-road-closed', 'Vegur lokaður við Blönduós og Varmahlíð', [], 'Road closed near Blönduós and Varmahlíð'],
    ['road-condition-slippery', 'Hálka á leiðinni', [], 'Slippery on the route'],
    // The source's own words stay as sent; only the location is translated.
    ['road-condition-slippery', 'Hálkublettir við Borgarnes', ['Borgarnes'], 'Hálkublettir near Borgarnes'],
    ['weather-strong-wind', 'Hvass vindur við Bifröst', ['Bifröst'], 'Strong wind near Bifröst'],
    ['official-warning-active', 'Gul viðvörun (staðsetning á leið óstaðfest)', [], 'Gul viðvörun (staðsetning á leið óstaðfest)'],
    ['upcoming-official-warning', 'Gul viðvörun gildir síðar og hefur ekki áhrif á núverandi mat', [], 'Gul viðvörun applies later and does not affect the current assessment'],
    ['missing-data-weather', 'Ekki næg gögn um veður', [], 'Insufficient weather data'],
    ['no-known-issues', 'Engar hindranir eða viðvaranir þekktar á leiðinni', [], 'No known obstacles or warnings on the route'],
    ['something-new', 'Eitthvað annað við Blönduós', [], 'Eitthvað annað við Blönduós'],
  ])('%s "%s"', (code, message, names, expected) => {
    expect(reasonText(reason(code, message), english, names)).toBe(expected);
  });

  it('keeps a checkpoint name holding " við " or " og " whole', () => {
    const names = ['Staðarskáli við Hrútafjörð', 'Hella og Hvolsvöllur', 'Vík'];
    expect(reasonText(reason('critical-event-road-closed', 'Vegur lokaður við Staðarskáli við Hrútafjörð'), english, names))
      .toBe('Road closed near Staðarskáli við Hrútafjörð');
    expect(reasonText(reason('road-condition-snow', 'Snjóþekja við Hella og Hvolsvöllur og Vík'), english, names))
      .toBe('Snow-covered near Hella og Hvolsvöllur and Vík');
    // A description that itself says "við" is not taken for the place.
    expect(reasonText(reason('road-condition-slippery', 'Hálka við brúna við Vík'), english, names)).toBe('Hálka við brúna near Vík');
  });

  it('reads back as the same Icelandic text', () => {
    expect(reasonText(reason('critical-event-road-closed', 'Vegur lokaður við Blönduós og Varmahlíð'), icelandic)).toBe('Vegur lokaður við Blönduós og Varmahlíð');
    expect(localization.language).toBe('is');
  });
});
