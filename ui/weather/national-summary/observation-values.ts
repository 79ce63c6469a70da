// Reading IMO observation values: numbers or numeric texts (decimal comma
// allowed), each within its plausible range; anything else is missing.

export function readObservationNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string') return null;
  const text = value.trim().replace(',', '.');
  if (text === '') return null;
  const number = Number(text);
  return Number.isFinite(number) ? number : null;
}

type Check = (value: number) => boolean;

const LIMITS: Readonly<Record<string, Check>> = {
  t: (v) => v > -90 && v < 60,
  tx: (v) => v > -90 && v < 60,
  tn: (v) => v > -90 && v < 60,
  rh: (v) => v >= 0 && v <= 100,
  p: (v) => v >= 850 && v <= 1100,
  f: (v) => v >= 0 && v < 100,
  fx: (v) => v >= 0 && v < 100,
  fg: (v) => v >= 0 && v < 100,
  r_raw: (v) => v >= 0 && v < 1_000_000,
};

/** The named member of an observation as a plausible number, or null. */
export function observationValue(observation: Record<string, unknown>, field: keyof typeof LIMITS & string): number | null {
  const value = readObservationNumber(observation[field]);
  return value !== null && LIMITS[field]!(value) ? value : null;
}

export function stationIdOf(observation: Record<string, unknown>): string | null {
  const { station } = observation;
  if (typeof station === 'number') return Number.isFinite(station) ? String(station) : null;
  if (typeof station === 'string' && station.trim() !== '') return station.trim();
  return null;
}

/** Observation times without a zone are UTC. */
export function observationTime(observation: Record<string, unknown>): Date | null {
  const { time } = observation;
  if (typeof time !== 'string' || time.trim() === '') return null;
  const text = time.trim();
  const zoned = /(Z|[+-]\d{2}:?\d{2})$/i.test(text) ? text : `${text.replace(' ', 'T')}Z`;
  const date = new Date(zoned);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** Wind chill (°C) from temperature and mean wind; none above 10 °C or at 4.8 km/h or less. */
export function windChillCelsius(temperatureCelsius: number, windMetersPerSecond: number): number | null {
  const v = windMetersPerSecond * 3.6;
  if (temperatureCelsius > 10 || v <= 4.8) return null;
  const power = v ** 0.16;
  return 13.12 + 0.6215 * temperatureCelsius - 11.37 * power + 0.3965 * temperatureCelsius * power;
}
