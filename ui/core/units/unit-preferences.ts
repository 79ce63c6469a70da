import { readStored, writeStored } from '../config/local-storage';
import { formatFixed } from './format-number';
import {
  DISTANCE, PRECIPITATION, TEMPERATURE, UNITS_CHANGE_EVENT, WIND_SPEED,
  type DistanceUnit, type PrecipitationUnit, type TemperatureUnit, type UnitChangeDetail, type UnitSetting, type WindSpeedUnit,
} from './unit-types';

const METERS_PER_MILE = 1609.344;
const MPH_PER_METER_PER_SECOND = 2.2369362920544;

/** The user's four display units; values are held in SI units and converted on display. */
export class UnitPreferences {
  private temperature: TemperatureUnit = TEMPERATURE.values[0]!;
  private windSpeed: WindSpeedUnit = WIND_SPEED.values[0]!;
  private distance: DistanceUnit = DISTANCE.values[0]!;
  private precipitation: PrecipitationUnit = PRECIPITATION.values[0]!;

  start(): void {
    this.temperature = load(TEMPERATURE);
    this.windSpeed = load(WIND_SPEED);
    this.distance = load(DISTANCE);
    this.precipitation = load(PRECIPITATION);
    mirror(TEMPERATURE, this.temperature);
    mirror(WIND_SPEED, this.windSpeed);
    mirror(DISTANCE, this.distance);
    mirror(PRECIPITATION, this.precipitation);
  }

  getTemperatureUnit(): TemperatureUnit { return this.temperature; }
  getWindSpeedUnit(): WindSpeedUnit { return this.windSpeed; }
  getDistanceUnit(): DistanceUnit { return this.distance; }
  getPrecipitationUnit(): PrecipitationUnit { return this.precipitation; }

  setTemperatureUnit(unit: TemperatureUnit): void {
    this.update(TEMPERATURE, this.temperature, unit, (next) => { this.temperature = next; });
  }

  setWindSpeedUnit(unit: WindSpeedUnit): void {
    this.update(WIND_SPEED, this.windSpeed, unit, (next) => { this.windSpeed = next; });
  }

  setDistanceUnit(unit: DistanceUnit): void {
    this.update(DISTANCE, this.distance, unit, (next) => { this.distance = next; });
  }

  setPrecipitationUnit(unit: PrecipitationUnit): void {
    this.update(PRECIPITATION, this.precipitation, unit, (next) => { this.precipitation = next; });
  }

  convertTemperatureFromCelsius(celsius: number): number {
    return this.temperature === 'fahrenheit' ? (celsius * 9) / 5 + 32 : celsius;
  }

  getTemperatureUnitSymbol(): string { return TEMPERATURE.symbols[this.temperature]; }

  convertWindSpeedFromMetersPerSecond(metersPerSecond: number): number {
    if (this.windSpeed === 'kilometers-per-hour') return metersPerSecond * 3.6;
    if (this.windSpeed === 'miles-per-hour') return metersPerSecond * MPH_PER_METER_PER_SECOND;
    return metersPerSecond;
  }

  getWindSpeedUnitSymbol(): string { return WIND_SPEED.symbols[this.windSpeed]; }

  formatWindSpeedFromMetersPerSecond(value: number | null, decimals = 1, separator = '.'): string {
    return value === null ? MISSING : withSymbol(this.convertWindSpeedFromMetersPerSecond(value), decimals, separator, this.getWindSpeedUnitSymbol());
  }

  convertDistanceFromMeters(meters: number): number {
    return this.distance === 'miles' ? meters / METERS_PER_MILE : meters / 1000;
  }

  convertDistanceFromKilometers(kilometers: number): number {
    return this.convertDistanceFromMeters(kilometers * 1000);
  }

  getDistanceUnitSymbol(): string { return DISTANCE.symbols[this.distance]; }

  formatDistanceFromMeters(value: number | null, decimals = 1, separator = '.'): string {
    return value === null ? MISSING : withSymbol(this.convertDistanceFromMeters(value), decimals, separator, this.getDistanceUnitSymbol());
  }

  formatDistanceFromKilometers(value: number | null, decimals = 1, separator = '.'): string {
    return value === null ? MISSING : withSymbol(this.convertDistanceFromKilometers(value), decimals, separator, this.getDistanceUnitSymbol());
  }

  convertPrecipitationFromMillimeters(millimeters: number): number {
    return this.precipitation === 'inches' ? millimeters / 25.4 : millimeters;
  }

  getPrecipitationUnitSymbol(): string { return PRECIPITATION.symbols[this.precipitation]; }

  formatPrecipitationFromMillimeters(value: number | null, decimals = 1, separator = '.'): string {
    return value === null ? MISSING : withSymbol(this.convertPrecipitationFromMillimeters(value), decimals, separator, this.getPrecipitationUnitSymbol());
  }

  /** A valid new value becomes current, is stored, mirrored on html and announced. */
  private update<U extends string>(kind: UnitSetting<U>, current: U, next: U, assign: (value: U) => void): void {
    if (!kind.values.includes(next) || next === current) return;
    assign(next);
    writeStored(kind.storageKey, next);
    mirror(kind, next);
    window.dispatchEvent(new CustomEvent<UnitChangeDetail>(UNITS_CHANGE_EVENT, { detail: { kind: kind.kind, unit: next } }));
  }
}

function mirror(kind: UnitSetting<string>, value: string): void {
  if (typeof document !== 'undefined') document.documentElement.setAttribute(kind.attribute, value);
}

function load<U extends string>(kind: UnitSetting<U>): U {
  const stored = readStored(kind.storageKey);
  return kind.values.includes(stored as U) ? (stored as U) : kind.values[0]!;
}

const MISSING = '—';

function withSymbol(value: number, decimals: number, separator: string, symbol: string): string {
  const text = formatFixed(value, decimals, separator);
  return text === '—' ? text : `${text} ${symbol}`;
}
