import { isRecord } from '../../core/helpers';

// Open-Meteo says in `current_units`, `hourly_units` and `daily_units` what each
// value is in. A number read in the wrong unit is a wrong reading ("10,4 m/s"
// from a km/h answer), so values are converted to the unit we asked for, and an
// answer in a unit we cannot convert is refused.

type Conversion = (value: number) => number;

const SPEED: Record<string, Conversion> = {
  'm/s': (v) => v,
  'km/h': (v) => v / 3.6,
  mph: (v) => v * 0.44704,
  kn: (v) => v * 0.514444,
  knots: (v) => v * 0.514444,
};
const TEMPERATURE: Record<string, Conversion> = {
  '°C': (v) => v,
  '°F': (v) => ((v - 32) * 5) / 9,
};
const PRECIPITATION: Record<string, Conversion> = {
  mm: (v) => v,
  inch: (v) => v * 25.4,
};
const LENGTH: Record<string, Conversion> = {
  m: (v) => v,
  ft: (v) => v * 0.3048,
};
const PERCENT: Record<string, Conversion> = { '%': (v) => v };
const DEGREES: Record<string, Conversion> = { '°': (v) => v };

const KINDS: Record<string, Record<string, Conversion>> = {
  temperature_2m: TEMPERATURE,
  temperature_2m_min: TEMPERATURE,
  temperature_2m_max: TEMPERATURE,
  dew_point_2m: TEMPERATURE,
  wind_speed_10m: SPEED,
  wind_gusts_10m: SPEED,
  wind_speed_10m_max: SPEED,
  wind_gusts_10m_max: SPEED,
  precipitation: PRECIPITATION,
  precipitation_sum: PRECIPITATION,
  visibility: LENGTH,
  relative_humidity_2m: PERCENT,
  cloud_cover: PERCENT,
  precipitation_probability: PERCENT,
  precipitation_probability_max: PERCENT,
  wind_direction_10m: DEGREES,
};

export type UnitConverter = (value: number | null) => number | null;

const identity: UnitConverter = (value) => value;

/**
 * The converter of one variable of a block to the unit the providers ask for.
 * Without a units block (or an entry for the variable) the asked unit is taken
 * as sent; a unit we do not know throws.
 */
export function unitConverter(units: unknown, variable: string): UnitConverter {
  const kind = KINDS[variable];
  if (!kind || !isRecord(units)) return identity;
  const unit = units[variable];
  if (typeof unit !== 'string') return identity;
  const conversion = kind[unit.trim()];
  if (!conversion) throw new Error(`Open-Meteo sent ${variable} in an unexpected unit.`);
  return (value) => (value === null ? null : conversion(value));
}

/** Every variable's converter of a block, so a unit mismatch fails before any value is read. */
export function unitConverters(units: unknown, variables: readonly string[]): Record<string, UnitConverter> {
  const converters: Record<string, UnitConverter> = {};
  for (const variable of variables) converters[variable] = unitConverter(units, variable);
  return converters;
}
