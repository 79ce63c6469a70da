import { describe, expect, it } from 'vitest';
import { selectorTestPage } from './core/units/selector-test-page';
import { unitRewrites } from './unit-rewrites';

const TEXTS = {
  'forecast.aria.degrees': 'gráður', 'forecast.aria.wind': 'vindur', 'forecast.aria.metersPerSecond': 'metrar á sekúndu',
  'forecast.aria.high': 'hæst', 'forecast.aria.low': 'lægst', 'forecast.aria.precipitation': 'úrkoma',
  'vegagerdin.selection.manual': 'Valin stöð', 'vegagerdin.selection.automatic': 'Næsta stöð',
};
const DICTIONARIES = { is: TEXTS, en: { ...TEXTS, 'forecast.aria.degrees': 'degrees', 'forecast.aria.wind': 'wind',
  'forecast.aria.high': 'high', 'forecast.aria.low': 'low', 'forecast.aria.precipitation': 'precipitation',
  'vegagerdin.selection.automatic': 'Nearest station' } };

const setUp = selectorTestPage(DICTIONARIES, unitRewrites);

describe('unit rewrites of the cards', () => {
  const flush = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

  it('renders once for a unit and a language change in the same task', async () => {
    const { units, localization } = setUp();
    document.body.insertAdjacentHTML('beforeend', `
      <article class="forecast-hour-card"><time>14:00</time><span class="forecast-temperature">7°</span><span class="forecast-detail">4 m/s</span></article>`);
    const detail = document.querySelector('.forecast-detail')!;
    let renders = 0;
    new MutationObserver((records) => { renders += records.length; })
      .observe(detail.parentElement!, { attributes: true, attributeFilter: ['aria-label'] });
    window.dispatchEvent(new CustomEvent('frelka:forecast-unit-source', {
      detail: { hourly: [{ windSpeedMetersPerSecond: 10, precipitationProbability: 0.42 }], daily: [] },
    }));
    units.setWindSpeedUnit('kilometers-per-hour');
    localization.setLanguage('en');
    expect(detail.textContent).toBe('4 m/s');
    await flush();
    expect(detail.textContent).toBe('36.0 km/h');
    expect(renders).toBe(1);
    expect(detail.parentElement!.getAttribute('aria-label')).toBe('14:00, 7 degrees, wind 36.0 kilometers per hour');
  });

  it('rewrites the hero wind from the card\'s own reading in the language separator, never the scene\'s calm', async () => {
    const { units } = setUp('is');
    units.setWindSpeedUnit('kilometers-per-hour');
    const hero = document.getElementById('wind-value')!;
    hero.dataset.metersPerSecond = '10';
    const scene = document.getElementById('scene')!;
    scene.dispatchEvent(new CustomEvent('frelka:scene-weather-change', { detail: { windSpeedMetersPerSecond: 10 } }));
    await flush();
    expect(hero.textContent).toBe('36,0 km/h');
    // No wind was sent: the scene draws calm, the card says it does not know.
    hero.dataset.metersPerSecond = '';
    scene.dispatchEvent(new CustomEvent('frelka:scene-weather-change', { detail: { windSpeedMetersPerSecond: 0 } }));
    await flush();
    expect(hero.textContent).toBe('—');
  });

  it('rewrites the forecast days in inches with two decimals', async () => {
    const { units } = setUp('is');
    document.body.insertAdjacentHTML('beforeend', `
      <article class="forecast-day-card"><time>mán.</time><span class="forecast-precipitation">💧 12.7 mm</span></article>`);
    window.dispatchEvent(new CustomEvent('frelka:forecast-unit-source', { detail: { hourly: [], daily: [{
      precipitationMillimeters: 12.7, precipitationProbability: null, minimumTemperatureCelsius: -2.4, maximumTemperatureCelsius: 3.6,
    }] } }));
    units.setPrecipitationUnit('inches');
    await flush();
    const card = document.querySelector('.forecast-day-card')!;
    expect(card.querySelector('.forecast-precipitation')!.textContent).toBe('💧 0,50 in');
    expect(card.getAttribute('aria-label')).toBe('mán., hæst 4 gráður, lægst -2 gráður, úrkoma 0,50 tommur');
  });

  it('writes the road-weather distance with the Icelandic decimal comma', () => {
    setUp('is');
    document.body.insertAdjacentHTML('beforeend', '<div id="vegagerdin-panel" data-status="ready"><p class="vegagerdin-selection"></p></div>');
    window.dispatchEvent(new CustomEvent('frelka:vegagerdin-distance-source', { detail: { source: 'automatic', distanceKm: 12.34 } }));
    expect(document.querySelector('.vegagerdin-selection')!.textContent).toBe('Næsta stöð · 12,3 km');
  });

  it('leaves a panel that is not ready alone', () => {
    setUp('en');
    document.body.insertAdjacentHTML('beforeend', '<div id="vegagerdin-panel" data-status="loading"><p class="vegagerdin-selection">…</p></div>');
    window.dispatchEvent(new CustomEvent('frelka:vegagerdin-distance-source', { detail: { source: 'manual', distanceKm: null } }));
    expect(document.querySelector('.vegagerdin-selection')!.textContent).toBe('…');
  });

  it('stop removes the selector and silences the presenters', async () => {
    const { selector, units } = setUp('en');
    selector.stop();
    expect(document.querySelector('.unit-selector')).toBeNull();
    document.getElementById('scene')!.dispatchEvent(new CustomEvent('frelka:scene-weather-change', { detail: { windSpeedMetersPerSecond: 10 } }));
    units.setWindSpeedUnit('miles-per-hour');
    await flush();
    expect(document.getElementById('wind-value')!.textContent).toBe('2 m/s');
  });
});
