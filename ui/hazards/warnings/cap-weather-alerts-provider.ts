// The card's live source: the active warning feed, summarised for all Iceland.
import { fetchActiveCapFeed, type CapFeedOptions, type CapRecord } from '../cap';
import { summarizeWeatherAlerts } from './weather-alert-summary';
import type { AlertLocation, WeatherAlertSnapshot } from './weather-alert-types';

export interface WeatherAlertsSource {
  getAlerts(location: AlertLocation, signal?: AbortSignal): Promise<WeatherAlertSnapshot>;
}

export interface CapWeatherAlertsProviderOptions {
  fetchFeed?: (options: CapFeedOptions) => Promise<CapRecord[]>;
  now?: () => number;
}

export class CapWeatherAlertsProvider implements WeatherAlertsSource {
  private readonly fetchFeed: (options: CapFeedOptions) => Promise<CapRecord[]>;
  private readonly now: () => number;

  constructor(options: CapWeatherAlertsProviderOptions = {}) {
    this.fetchFeed = options.fetchFeed ?? fetchActiveCapFeed;
    this.now = options.now ?? Date.now;
  }

  /** The location is all Iceland whatever is passed; it is kept for the common provider shape. */
  async getAlerts(_location: AlertLocation, signal?: AbortSignal): Promise<WeatherAlertSnapshot> {
    const feed = await this.fetchFeed(signal ? { signal } : {});
    return summarizeWeatherAlerts(feed, this.now());
  }
}
