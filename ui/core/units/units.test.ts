import { describe, expect, it } from 'vitest';
import { selectorTestPage, startedUnits } from './selector-test-page';
import { UnitPreferences } from './unit-preferences';
import { UNITS_CHANGE_EVENT } from './unit-types';

// The selector's own names need no dictionary.
const DICTIONARIES = { is: {}, en: {} };

const setUp = selectorTestPage(DICTIONARIES);

describe('UnitPreferences', () => {
  it.each([
    ['temperature', 'fahrenheit', (u: UnitPreferences) => `${u.convertTemperatureFromCelsius(10)} ${u.getTemperatureUnitSymbol()}`, '50 °F'],
    ['temperature', 'fahrenheit', (u: UnitPreferences) => String(u.convertTemperatureFromCelsius(-40)), '-40'],
    ['wind', 'kilometers-per-hour', (u: UnitPreferences) => u.formatWindSpeedFromMetersPerSecond(10, 1, ','), '36,0 km/h'],
    ['wind', 'kilometers-per-hour', (u: UnitPreferences) => u.formatWindSpeedFromMetersPerSecond(4.25, 1, ','), '15,3 km/h'],
    ['wind', 'miles-per-hour', (u: UnitPreferences) => u.formatWindSpeedFromMetersPerSecond(10), '22.4 mph'],
    ['distance', 'miles', (u: UnitPreferences) => u.formatDistanceFromMeters(1609.344), '1.0 mi'],
    ['distance', 'kilometers', (u: UnitPreferences) => u.formatDistanceFromKilometers(2.5), '2.5 km'],
    ['precipitation', 'inches', (u: UnitPreferences) => u.formatPrecipitationFromMillimeters(12.7, 2), '0.50 in'],
    ['precipitation', 'millimeters', (u: UnitPreferences) => u.formatPrecipitationFromMillimeters(12.7), '12.7 mm'],
    ['wind', 'meters-per-second', (u: UnitPreferences) => u.formatWindSpeedFromMetersPerSecond(-0.04), '0.0 m/s'],
    ['wind', 'meters-per-second', (u: UnitPreferences) => u.formatWindSpeedFromMetersPerSecond(Number.NaN), '—'],
  ])('%s in %s', (kind, unit, read, expected) => {
    const units = startedUnits();
    if (kind === 'temperature') units.setTemperatureUnit(unit as 'fahrenheit');
    if (kind === 'wind') units.setWindSpeedUnit(unit as 'miles-per-hour');
    if (kind === 'distance') units.setDistanceUnit(unit as 'miles');
    if (kind === 'precipitation') units.setPrecipitationUnit(unit as 'inches');
    expect(read(units)).toBe(expected);
  });

  it('restores stored preferences and mirrors them on html; unknown values fall back', () => {
    localStorage.setItem('frelka.windSpeedUnit', 'miles-per-hour');
    localStorage.setItem('frelka.temperatureUnit', 'fahrenheit');
    localStorage.setItem('frelka.distanceUnit', 'furlongs');
    const units = startedUnits();
    expect([units.getWindSpeedUnit(), units.getTemperatureUnit(), units.getDistanceUnit(), units.getPrecipitationUnit()])
      .toEqual(['miles-per-hour', 'fahrenheit', 'kilometers', 'millimeters']);
    const html = document.documentElement;
    expect(html.getAttribute('data-wind-speed-unit')).toBe('miles-per-hour');
    expect(html.getAttribute('data-distance-unit')).toBe('kilometers');
  });

  it('a change is stored, mirrored and announced once; the same value again is silent', () => {
    const units = startedUnits();
    const seen: unknown[] = [];
    const listener = (event: Event) => seen.push({ ...(event as CustomEvent).detail, now: units.getDistanceUnit() });
    window.addEventListener(UNITS_CHANGE_EVENT, listener);
    units.setDistanceUnit('miles');
    units.setDistanceUnit('miles');
    units.setDistanceUnit('parsecs' as 'miles');
    window.removeEventListener(UNITS_CHANGE_EVENT, listener);
    expect(seen).toEqual([{ kind: 'distance', unit: 'miles', now: 'miles' }]);
    expect(localStorage.getItem('frelka.distanceUnit')).toBe('miles');
    expect(document.documentElement.getAttribute('data-distance-unit')).toBe('miles');
  });
});

describe('UnitSelector', () => {

  it('builds four groups before the live badge and presses the stored units', () => {
    localStorage.setItem('frelka.windSpeedUnit', 'miles-per-hour');
    const { root } = setUp();
    expect(root.nextElementSibling?.className).toBe('live-badge');
    expect([...root.querySelectorAll('[data-unit-group]')].map((g) => g.getAttribute('data-unit-group')))
      .toEqual(['temperature', 'wind-speed', 'distance', 'precipitation']);
    const pressed = [...root.querySelectorAll('button[aria-pressed="true"]')].map((b) => b.textContent);
    expect(pressed).toEqual(['°C', 'mph', 'km', 'mm']);
    expect(root.querySelector('[data-wind-speed-unit="miles-per-hour"]')!.getAttribute('aria-label')).toBe('Mílur á klukkustund');
    expect(root.getAttribute('aria-label')).toBe('Einingar');
  });

  it('clicking the active unit dispatches nothing; another unit switches', () => {
    const { root, units } = setUp();
    const seen: string[] = [];
    const listener = (event: Event) => seen.push((event as CustomEvent).detail.unit);
    window.addEventListener(UNITS_CHANGE_EVENT, listener);
    root.querySelector<HTMLButtonElement>('[data-temperature-unit="celsius"]')!.click();
    root.querySelector<HTMLButtonElement>('[data-temperature-unit="fahrenheit"]')!.click();
    window.removeEventListener(UNITS_CHANGE_EVENT, listener);
    expect(seen).toEqual(['fahrenheit']);
    expect(units.getTemperatureUnit()).toBe('fahrenheit');
    expect(root.querySelector('[data-temperature-unit="fahrenheit"]')!.classList.contains('is-active')).toBe(true);
  });
});
