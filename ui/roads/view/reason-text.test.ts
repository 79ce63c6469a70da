import { describe, expect, it } from 'vitest';
import { localization } from '../../core/i18n';
import { journeyViewMessages } from './view.i18n';
import { reasonText, type Translate } from './reason-text';
import type { AssessmentReason } from '../assessment/records';

const fill = (text: string, params: Readonly<Record<string, string | number>> = {}): string =>
  text.replace(/\{(\w+)\}/g, (whole, name: string) => (name in params ? String(params[name]) : whole));
const english: Translate = (key, params) => fill((journeyViewMessages.en as Record<string, string>)[key] ?? '', params);
const icelandic: Translate = (key, params) => fill((journeyViewMessages.is as Record<string, string>)[key] ?? '', params);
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
    // The road status's own word for a closed road is the level's text too.
    ['critical-event-road-closed', 'Lokað á leiðinni', [], 'Closed on the route'],
    ['something-new', 'Eitthvað annað við Blönduós', [], 'Eitthvað annað við Blönduós'],
    ['road-condition-no-data', 'Engin gögn um færð (km 50–62) á leiðinni', [], 'No road condition data (km 50–62) on the route'],
    ['road-condition-unknown', 'Færð óþekkt (Ekki í þjónustu) við Blönduós', ['Blönduós'], 'Road condition unknown (Ekki í þjónustu) near Blönduós'],
    ['road-condition-not-current', 'Færðarupplýsingar ekki nýlegar við Borgarnes', ['Borgarnes'], 'Road condition data not recent near Borgarnes'],
    ['weather-not-current', 'Veðurgögn ekki nýleg við Bifröst', ['Bifröst'], 'Weather data not recent near Bifröst'],
    ['weather-missing', 'Engin veðurgögn við Reykjavík', ['Reykjavík'], 'No weather data near Reykjavík'],
    ['vehicle-suitability-fail', 'Leiðin liggur um hálendis- eða einkavegi sem henta ekki venjulegum fólksbílum (um 12 km)', [],
      'The route uses highland or private roads unsuitable for ordinary cars (about 12 km)'],
    ['route-quality-suspicious', 'Leiðin víkur af vegi 1 í um 20 km; óvíst er að matið eigi við leiðina sem ekin verður', [],
      'The route leaves road 1 for about 20 km; the assessment may not match the route driven'],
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
    for (const message of ['Vegur lokaður við Blönduós og Varmahlíð', 'Lokað á leiðinni']) {
      expect(reasonText(reason('critical-event-road-closed', message), icelandic)).toBe(message);
    }
    expect(localization.language).toBe('is');
  });
});
