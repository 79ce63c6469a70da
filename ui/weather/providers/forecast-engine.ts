import { abortError, errorText, isAbortError } from '../../core/helpers';
import { HOUR_MS } from '../../core/time';
import type { Forecast, ForecastProvider, HourlyForecastPoint, ProviderOptions } from '../model';

// Two days: the meteogram draws them all, the hour cards the first twelve.
const HOURLY_POINTS = 48;
const DAILY_POINTS = 7;
const MIN_IMO_DAYS = 5;

export interface ForecastEngineResult {
  forecast: Forecast;
  hourlyProviderId: string;
  dailyProviderId: string;
  usedFallback: boolean;
  imoHealth: 'healthy' | 'fallback';
  imoResponseTimeMilliseconds: number | null;
  fallbackReason: string | null;
}

/** Hours from the one now falls in: the model answer starts at local midnight. */
function fromCurrentHour(points: readonly HourlyForecastPoint[], now: number): HourlyForecastPoint[] {
  return points.filter((point) => point.time.getTime() > now - HOUR_MS);
}

/** A model answer whose days were all unreadable (nulls) cannot stand for the week. */
function withReadableDays(forecast: Forecast): Forecast {
  if (forecast.daily.length === 0) throw new Error('Open-Meteo forecast has no readable days.');
  return forecast;
}

/**
 * The station's hours with what the model's answer, fetched in the same
 * refresh, sent for the same hour and the station did not: precipitation, its
 * probability and gusts (the station query carries neither).
 */
function completeHours(hours: readonly HourlyForecastPoint[], model: readonly HourlyForecastPoint[]): HourlyForecastPoint[] {
  const byTime = new Map(model.map((point) => [point.time.getTime(), point]));
  return hours.map((hour) => {
    const same = byTime.get(hour.time.getTime());
    if (!same) return hour;
    return {
      ...hour,
      precipitationMillimeters: hour.precipitationMillimeters ?? same.precipitationMillimeters,
      precipitationProbability: hour.precipitationProbability ?? same.precipitationProbability,
      windGustMetersPerSecond: hour.windGustMetersPerSecond ?? same.windGustMetersPerSecond ?? null,
    };
  });
}

/** IMO hours with the model's seven days; either side stands in for the other. */
export class ForecastEngine {
  constructor(
    private readonly imoProvider: ForecastProvider,
    private readonly fallbackProvider: ForecastProvider,
  ) {}

  async getForecast(options: ProviderOptions = {}): Promise<ForecastEngineResult> {
    const started = performance.now();
    // Both asked at once: waiting for one before asking the other adds their times up.
    const imoAnswer = this.imoProvider.getForecast(options).then((forecast) => {
      const milliseconds = Math.max(0, Math.round(performance.now() - started));
      return { forecast, milliseconds };
    });
    const daysAnswer = this.fallbackProvider.getForecast(options).then(withReadableDays);
    daysAnswer.catch(() => undefined);
    let imo: Forecast;
    let responseTime: number;
    try {
      ({ forecast: imo, milliseconds: responseTime } = await imoAnswer);
    } catch (imoError) {
      this.throwIfAborted(options, imoError);
      const fallback = await daysAnswer;
      return {
        forecast: {
          ...fallback,
          hourly: fromCurrentHour(fallback.hourly, Date.now()).slice(0, HOURLY_POINTS),
          daily: fallback.daily.slice(0, DAILY_POINTS),
        },
        hourlyProviderId: fallback.providerId,
        dailyProviderId: fallback.providerId,
        usedFallback: true,
        imoHealth: 'fallback',
        imoResponseTimeMilliseconds: null,
        fallbackReason: errorText(imoError),
      };
    }

    let days: Forecast;
    try {
      days = await daysAnswer;
    } catch (daysError) {
      this.throwIfAborted(options, daysError);
      if (imo.daily.length < MIN_IMO_DAYS) throw daysError;
      return {
        forecast: { ...imo, hourly: imo.hourly.slice(0, HOURLY_POINTS), daily: imo.daily.slice(0, DAILY_POINTS) },
        hourlyProviderId: imo.providerId,
        dailyProviderId: imo.providerId,
        usedFallback: false,
        imoHealth: 'healthy',
        imoResponseTimeMilliseconds: responseTime,
        fallbackReason: errorText(daysError),
      };
    }

    const forecast: Forecast = {
      providerId: `${imo.providerId}+${days.providerId}`,
      generatedAt: imo.generatedAt.getTime() >= days.generatedAt.getTime() ? imo.generatedAt : days.generatedAt,
      location: imo.location,
      hourly: completeHours(imo.hourly.slice(0, HOURLY_POINTS), days.hourly),
      daily: days.daily.slice(0, DAILY_POINTS),
    };
    if (imo.sourceStation) forecast.sourceStation = imo.sourceStation;
    return {
      forecast,
      hourlyProviderId: imo.providerId,
      dailyProviderId: days.providerId,
      usedFallback: false,
      imoHealth: 'healthy',
      imoResponseTimeMilliseconds: responseTime,
      fallbackReason: null,
    };
  }

  /** A superseded request gets no fallback answer. */
  private throwIfAborted(options: ProviderOptions, error: unknown): void {
    if (options.signal?.aborted) throw isAbortError(error) ? error : abortError();
  }
}
