export type TemperatureUnit = 'celsius' | 'fahrenheit';
export type WindSpeedUnit = 'meters-per-second' | 'kilometers-per-hour' | 'miles-per-hour';
export type DistanceUnit = 'kilometers' | 'miles';
export type PrecipitationUnit = 'millimeters' | 'inches';

export type UnitKind = 'temperature' | 'wind-speed' | 'distance' | 'precipitation';

export interface UnitChangeDetail {
  kind: UnitKind;
  unit: string;
}

export const UNITS_CHANGE_EVENT = 'frelka:unitschange';

/** One display-unit setting: its units, where it is stored and mirrored, and their symbols. */
export interface UnitSetting<U extends string> {
  readonly kind: UnitKind;
  /** First value is the default. */
  readonly values: readonly U[];
  readonly storageKey: string;
  /** Mirrored on the html element under this attribute. */
  readonly attribute: string;
  readonly symbols: Readonly<Record<U, string>>;
}

export const TEMPERATURE: UnitSetting<TemperatureUnit> = {
  kind: 'temperature',
  values: ['celsius', 'fahrenheit'],
  storageKey: 'frelka.temperatureUnit',
  attribute: 'data-temperature-unit',
  symbols: { celsius: '°C', fahrenheit: '°F' },
};

export const WIND_SPEED: UnitSetting<WindSpeedUnit> = {
  kind: 'wind-speed',
  values: ['meters-per-second', 'kilometers-per-hour', 'miles-per-hour'],
  storageKey: 'frelka.windSpeedUnit',
  attribute: 'data-wind-speed-unit',
  symbols: { 'meters-per-second': 'm/s', 'kilometers-per-hour': 'km/h', 'miles-per-hour': 'mph' },
};

export const DISTANCE: UnitSetting<DistanceUnit> = {
  kind: 'distance',
  values: ['kilometers', 'miles'],
  storageKey: 'frelka.distanceUnit',
  attribute: 'data-distance-unit',
  symbols: { kilometers: 'km', miles: 'mi' },
};

export const PRECIPITATION: UnitSetting<PrecipitationUnit> = {
  kind: 'precipitation',
  values: ['millimeters', 'inches'],
  storageKey: 'frelka.precipitationUnit',
  attribute: 'data-precipitation-unit',
  symbols: { millimeters: 'mm', inches: 'in' },
};

export const UNIT_KINDS = [TEMPERATURE, WIND_SPEED, DISTANCE, PRECIPITATION] as const;
