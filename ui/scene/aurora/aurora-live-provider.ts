// The live outlook: NOAA's K index and forecast with Open-Meteo's cloud cover
// and the sun's darkness at the location.
import { AuroraTransport, type AuroraResource } from '../../core/transport';
import { darknessAt } from './aurora-darkness';
import { AuroraScoreCalculator } from './aurora-score';
import { bestWindow, buildTimeline } from './aurora-timeline';
import type { AuroraLocation, AuroraProvider, AuroraSnapshot } from './aurora-types';
import { auroraWeatherQuery, readAuroraWeather } from './aurora-weather';
import { kpForecastPoints, latestKpIndex } from './noaa-kp';

export interface AuroraJsonSource {
  getJson(resource: AuroraResource, query?: URLSearchParams, signal?: AbortSignal): Promise<unknown>;
}

export interface AuroraLiveProviderOptions {
  transport?: AuroraJsonSource;
  calculator?: AuroraScoreCalculator;
  now?: () => Date;
}

export class AuroraLiveProvider implements AuroraProvider {
  readonly id = 'aurora-live';
  private readonly transport: AuroraJsonSource;
  private readonly calculator: AuroraScoreCalculator;
  private readonly now: () => Date;

  constructor(options: AuroraLiveProviderOptions = {}) {
    this.transport = options.transport ?? new AuroraTransport();
    this.calculator = options.calculator ?? new AuroraScoreCalculator();
    this.now = options.now ?? (() => new Date());
  }

  async getAurora(location: AuroraLocation | null, signal?: AbortSignal): Promise<AuroraSnapshot> {
    if (!location) throw new Error('Aurora location context is required.');
    // One failure fails the whole outlook, so the other requests are let go.
    const requests = new AbortController();
    const onAbort = (): void => requests.abort();
    signal?.addEventListener('abort', onAbort, { once: true });
    if (signal?.aborted) requests.abort();
    let answers: [unknown, unknown, unknown];
    try {
      answers = await Promise.all([
        this.transport.getJson('kp', new URLSearchParams(), requests.signal),
        this.transport.getJson('kp-forecast', new URLSearchParams(), requests.signal),
        this.transport.getJson('weather', auroraWeatherQuery(location.latitude, location.longitude), requests.signal),
      ]);
    } catch (error) {
      requests.abort();
      throw error;
    } finally {
      signal?.removeEventListener('abort', onAbort);
    }
    const [kpAnswer, forecastAnswer, weatherAnswer] = answers;
    const kpIndex = latestKpIndex(kpAnswer);
    const forecast = kpForecastPoints(forecastAnswer);
    const weather = readAuroraWeather(weatherAnswer);
    const current = weather.currentTime ?? this.now();
    const point = { latitude: location.latitude, longitude: location.longitude };
    const darkness = darknessAt(current, point);
    const { score, outlook } = this.calculator.calculate({ kpIndex, cloudCover: weather.currentCloudCover, darkness });
    const timeline = buildTimeline({
      hours: weather.hours,
      current,
      currentCloudCover: weather.currentCloudCover,
      forecast,
      location: point,
      calculator: this.calculator,
    });
    return {
      providerId: 'aurora-live',
      generatedAt: current,
      kpIndex,
      score,
      outlook,
      bestWindow: bestWindow(timeline),
      cloudCover: weather.currentCloudCover,
      darkness,
      timeline,
    };
  }
}
