// Small forecast records for the panel's and controller's tests.
import type { ForecastEngineResult } from '../providers';
import type { DailyForecastPoint, Forecast, HourlyForecastPoint } from '../model';
import { HOUR_MS } from '../../core/time';


export function hourlyPoints(start: Date, count: number, overrides: Partial<HourlyForecastPoint> = {}): HourlyForecastPoint[] {
  return Array.from({ length: count }, (_, i) => ({
    time: new Date(start.getTime() + i * HOUR_MS),
    condition: 'cloudy' as const,
    temperatureCelsius: 5 + i * 0.1,
    precipitationMillimeters: 0,
    precipitationProbability: 0.3,
    cloudCover: 0.8,
    windSpeedMetersPerSecond: 4.2,
    windDirectionDegrees: 120,
    ...overrides,
  }));
}

/** Days at noon on the Icelandic clock (UTC), starting on the given date. */
export function dailyPoints(firstDate: string, count: number, overrides: Partial<DailyForecastPoint> = {}): DailyForecastPoint[] {
  const first = new Date(`${firstDate}T12:00:00Z`).getTime();
  return Array.from({ length: count }, (_, i) => ({
    date: new Date(first + i * 24 * HOUR_MS),
    condition: 'rain' as const,
    minimumTemperatureCelsius: 1.6,
    maximumTemperatureCelsius: 7.4,
    precipitationMillimeters: 3.25,
    precipitationProbability: 0.8,
    maximumWindSpeedMetersPerSecond: 9,
    sunrise: null,
    sunset: null,
    ...overrides,
  }));
}

export function forecastRecord(overrides: Partial<Forecast> = {}): Forecast {
  return {
    providerId: 'imo-auto-forecast+open-meteo-forecast',
    generatedAt: new Date('2026-02-15T11:05:00Z'),
    location: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 },
    sourceStation: { id: '1477', name: 'Reykjavíkurflugvöllur' },
    hourly: hourlyPoints(new Date('2026-02-15T12:00:00Z'), 24),
    daily: dailyPoints('2026-02-15', 8),
    ...overrides,
  };
}

export function engineResult(overrides: Partial<ForecastEngineResult> = {}): ForecastEngineResult {
  return {
    forecast: forecastRecord(),
    hourlyProviderId: 'imo-auto-forecast',
    dailyProviderId: 'open-meteo-forecast',
    usedFallback: false,
    imoHealth: 'healthy',
    imoResponseTimeMilliseconds: 412,
    fallbackReason: null,
    ...overrides,
  };
}
