// Builders for service-shaped documents of any size: the station XML as the IMO
// sends it (only F, D, T, W; self-closing empty elements; Icelandic words) and
// Open-Meteo forecast answers with nulls and a zone offset.

const COMPASS = ['N', 'NNA', 'NA', 'ANA', 'A', 'ASA', 'SA', 'SSA', 'S', 'SSV', 'SV', 'VSV', 'V', 'VNV', 'NV', 'NNV'];
const WORDS = ['Skýjað', 'Alskýjað', 'Léttskýjað', 'Rigning', 'Slydda', 'Él', 'Súld', 'Skúrir', 'Snjókoma', 'Þoka', ''];

const pad = (value: number): string => String(value).padStart(2, '0');

/** "YYYY-MM-DD HH:MM:SS" on the Icelandic clock (UTC+0 all year). */
export function icelandicStamp(instant: Date): string {
  return (
    `${instant.getUTCFullYear()}-${pad(instant.getUTCMonth() + 1)}-${pad(instant.getUTCDate())} ` +
    `${pad(instant.getUTCHours())}:${pad(instant.getUTCMinutes())}:${pad(instant.getUTCSeconds())}`
  );
}

export interface StationXmlOptions {
  stationId?: string;
  name?: string;
  /** First forecast time. */
  start: Date;
  /** Hourly points first, then three-hourly ones, as the service does. */
  hourlyPoints?: number;
  threeHourlyPoints?: number;
  /** Per-point temperature; default a gentle daily swing. */
  temperature?: (index: number) => string;
}

export function stationForecastXml(options: StationXmlOptions): string {
  const hourly = options.hourlyPoints ?? 66;
  const threeHourly = options.threeHourlyPoints ?? 42;
  const temperature = options.temperature ?? ((i: number) => String(Math.round(4 + 3 * Math.sin(i / 4))));
  const forecasts: string[] = [];
  let at = options.start.getTime();
  for (let i = 0; i < hourly + threeHourly; i += 1) {
    const word = WORDS[i % WORDS.length];
    forecasts.push(
      `<forecast><ftime>${icelandicStamp(new Date(at))}</ftime><F>${(i * 7) % 15}</F>` +
        `<D>${COMPASS[i % COMPASS.length]}</D><T>${temperature(i)}</T>` +
        (word === '' ? '<W />' : `<W>${word}</W>`) +
        `</forecast>`,
    );
    at += (i < hourly ? 1 : 3) * 3_600_000;
  }
  const id = options.stationId ?? '1477';
  return (
    `<forecasts><station id="${id}" valid="1"><name>${options.name ?? 'Reykjavíkurflugvöllur'}</name>` +
    `<atime>${icelandicStamp(options.start)}</atime><err /><link>https://www.vedur.is/</link>` +
    forecasts.join('') +
    `</station></forecasts>`
  );
}

export interface OpenMeteoForecastOptions {
  /** First local date, "YYYY-MM-DD"; hours start at its local midnight. */
  startDate: string;
  hours?: number;
  days?: number;
  utcOffsetSeconds?: number;
  timezone?: string;
}

/** An Open-Meteo forecast answer: local zone-less times, some nulls. */
export function openMeteoForecastJson(options: OpenMeteoForecastOptions): Record<string, unknown> {
  const hours = options.hours ?? 168;
  const days = options.days ?? 7;
  const [year, month, day] = options.startDate.split('-').map(Number);
  const base = Date.UTC(year, month - 1, day);
  const wall = (ms: number, withTime: boolean): string => {
    const d = new Date(ms);
    const date = `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
    return withTime ? `${date}T${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}` : date;
  };
  const hourly = {
    time: [] as string[],
    temperature_2m: [] as (number | null)[],
    precipitation: [] as (number | null)[],
    precipitation_probability: [] as (number | null)[],
    weather_code: [] as (number | null)[],
    cloud_cover: [] as (number | null)[],
    wind_speed_10m: [] as (number | null)[],
    wind_direction_10m: [] as (number | null)[],
  };
  for (let i = 0; i < hours; i += 1) {
    hourly.time.push(wall(base + i * 3_600_000, true));
    hourly.temperature_2m.push(Math.round((3 + 4 * Math.sin(i / 5)) * 10) / 10);
    hourly.precipitation.push(i % 7 === 0 ? 0.4 : 0);
    hourly.precipitation_probability.push(i % 5 === 0 ? null : (i * 13) % 100);
    hourly.weather_code.push(i % 11 === 0 ? null : [0, 2, 3, 61, 71][i % 5]);
    hourly.cloud_cover.push((i * 17) % 101);
    hourly.wind_speed_10m.push(Math.round(((i * 3) % 14) * 10) / 10);
    hourly.wind_direction_10m.push((i * 23) % 360);
  }
  const daily = {
    time: [] as string[],
    weather_code: [] as (number | null)[],
    temperature_2m_min: [] as number[],
    temperature_2m_max: [] as number[],
    precipitation_sum: [] as number[],
    precipitation_probability_max: [] as (number | null)[],
    wind_speed_10m_max: [] as number[],
    sunrise: [] as string[],
    sunset: [] as string[],
  };
  for (let i = 0; i < days; i += 1) {
    const midnight = base + i * 86_400_000;
    daily.time.push(wall(midnight, false));
    daily.weather_code.push([3, 61, 71, 2, 0, 45, 95][i % 7]);
    daily.temperature_2m_min.push(-1 + i);
    daily.temperature_2m_max.push(5 + i);
    daily.precipitation_sum.push(i % 2 === 0 ? 1.2 : 0);
    daily.precipitation_probability_max.push(i === 6 ? null : 40 + i * 5);
    daily.wind_speed_10m_max.push(8 + i);
    daily.sunrise.push(wall(midnight + 8 * 3_600_000 + 5 * 60_000, true));
    daily.sunset.push(wall(midnight + 18 * 3_600_000 + 20 * 60_000, true));
  }
  return {
    latitude: 64.14,
    longitude: -21.94,
    generationtime_ms: 0.1,
    utc_offset_seconds: options.utcOffsetSeconds ?? 0,
    timezone: options.timezone ?? 'Atlantic/Reykjavik',
    timezone_abbreviation: 'GMT',
    elevation: 23,
    hourly_units: { time: 'iso8601', temperature_2m: '°C' },
    hourly,
    daily_units: { time: 'iso8601' },
    daily,
  };
}
