import { MOCK_PROVIDER_ID } from './mock-weather-provider';
import { abortError, errorText, isAbortError } from '../core/helpers';
import { toSceneWeather } from './scene-weather';
import type { CurrentWeatherProvider, ProviderOptions, SceneWeather, WeatherSnapshot } from './types';

export interface EngineResult {
  providerId: string;
  snapshot: WeatherSnapshot;
  weather: SceneWeather;
  /** True unless the first provider tried answered with live data. */
  usedFallback: boolean;
}

/** A registry of current-conditions providers with an active one and ordered fallbacks. */
export class ProviderEngine {
  private readonly providers = new Map<string, CurrentWeatherProvider>();
  private readonly activeProviderAliases = new Map<string, string>();
  private activeProviderId: string | null = null;
  private fallbackProviderIds: string[] = [];

  register(provider: CurrentWeatherProvider): this {
    if (this.providers.has(provider.id)) throw new Error(`Weather provider already registered: ${provider.id}`);
    this.providers.set(provider.id, provider);
    this.activeProviderId ??= provider.id;
    return this;
  }

  setActiveProviderAlias(alias: string, providerId: string): void {
    this.requireRegistered(providerId);
    this.activeProviderAliases.set(alias, providerId);
  }

  setActiveProvider(idOrAlias: string): void {
    const providerId = this.activeProviderAliases.get(idOrAlias) ?? idOrAlias;
    this.requireRegistered(providerId);
    this.activeProviderId = providerId;
  }

  setFallbackProviders(ids: readonly string[]): void {
    const unique = [...new Set(ids)];
    unique.forEach((id) => this.requireRegistered(id));
    this.fallbackProviderIds = unique;
  }

  getActiveProviderId(): string {
    if (this.activeProviderId === null) throw new Error('ProviderEngine has no registered weather providers.');
    return this.activeProviderId;
  }

  getFallbackProviderIds(): string[] {
    return [...this.fallbackProviderIds];
  }

  listProviders(): CurrentWeatherProvider[] {
    return [...this.providers.values()];
  }

  async fetchCurrentWeather(options: ProviderOptions = {}): Promise<EngineResult> {
    const activeId = this.getActiveProviderId();
    const order = [activeId, ...this.fallbackProviderIds.filter((id) => id !== activeId)];
    const failures: string[] = [];
    for (const [index, providerId] of order.entries()) {
      const provider = this.providers.get(providerId) as CurrentWeatherProvider;
      try {
        const snapshot = await provider.getCurrentWeather(options);
        return {
          providerId,
          snapshot,
          weather: toSceneWeather(snapshot),
          // The built-in record is never live data, even when it is the active provider.
          usedFallback: index > 0 || providerId === MOCK_PROVIDER_ID,
        };
      } catch (error) {
        // A superseded request ends here: its caller no longer wants any answer.
        if (options.signal?.aborted) throw isAbortError(error) ? error : abortError();
        failures.push(`${providerId}: ${errorText(error)}`);
      }
    }
    throw new Error(`All weather providers failed. ${failures.join(' | ')}`);
  }

  private requireRegistered(providerId: string): void {
    if (!this.providers.has(providerId)) throw new Error(`Unknown weather provider: ${providerId}`);
  }
}
