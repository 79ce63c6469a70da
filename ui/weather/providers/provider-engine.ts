import { MOCK_PROVIDER_ID } from './mock-weather-provider';
import { abortError, errorText, isAbortError, REQUEST_TIMEOUT_MS } from '../../core/helpers';
import { toSceneWeather } from '../model';
import type { CurrentWeatherProvider, ProviderOptions, SceneWeather, WeatherSnapshot } from '../model';

export interface EngineResult {
  providerId: string;
  snapshot: WeatherSnapshot;
  weather: SceneWeather;
  /** True unless the first provider tried answered with live data. */
  usedFallback: boolean;
}

/** A registry of current-conditions providers with an active one and ordered fallbacks. */
interface LiveWin {
  providerId: string;
  snapshot: WeatherSnapshot;
  index: number;
}

/** When the next provider is asked beside a late one. */
export const HEDGE_AFTER_MS = 3000;
/** When the built-in record answers for stalled live providers: one request time-out and a little. */
export const LIVE_DEADLINE_MS = REQUEST_TIMEOUT_MS + 500;

export class ProviderEngine {
  private readonly providers = new Map<string, CurrentWeatherProvider>();
  private readonly activeProviderAliases = new Map<string, string>();
  private activeProviderId: string | null = null;
  private fallbackProviderIds: string[] = [];

  constructor(
    private readonly hedgeAfterMs = HEDGE_AFTER_MS,
    private readonly deadlineMs = LIVE_DEADLINE_MS,
  ) {}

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

  /**
   * The active provider's answer, or the fallbacks'. A late provider does not
   * hold the chain up: when one has not answered within `hedgeAfterMs` the next
   * live provider is asked beside it and the first answer wins, and past
   * `deadlineMs` the built-in record answers, so every service stalling costs
   * one time-out, not one per provider.
   */
  async fetchCurrentWeather(options: ProviderOptions = {}): Promise<EngineResult> {
    const activeId = this.getActiveProviderId();
    const order = [activeId, ...this.fallbackProviderIds.filter((id) => id !== activeId)];
    const failures: string[] = [];
    const builtInFirst = activeId === MOCK_PROVIDER_ID;
    const live = builtInFirst ? [] : order.filter((id) => id !== MOCK_PROVIDER_ID);
    const won = await this.raceLive(live, options, failures);
    if (won) return this.result(won.providerId, won.snapshot, won.index > 0);
    for (const providerId of order.filter((id) => !live.includes(id))) {
      if (options.signal?.aborted) throw abortError();
      try {
        const snapshot = await (this.providers.get(providerId) as CurrentWeatherProvider).getCurrentWeather(options);
        return this.result(providerId, snapshot, true);
      } catch (error) {
        if (options.signal?.aborted) throw isAbortError(error) ? error : abortError();
        failures.push(`${providerId}: ${errorText(error)}`);
      }
    }
    throw new Error(`All weather providers failed. ${failures.join(' | ')}`);
  }

  private result(providerId: string, snapshot: WeatherSnapshot, laterProvider: boolean): EngineResult {
    return {
      providerId,
      snapshot,
      weather: toSceneWeather(snapshot),
      // The built-in record is never live data, even when it is the active provider.
      usedFallback: laterProvider || providerId === MOCK_PROVIDER_ID,
    };
  }

  /** The first live answer, or null when every live provider failed or the deadline passed. */
  private raceLive(ids: readonly string[], options: ProviderOptions, failures: string[]): Promise<LiveWin | null> {
    if (ids.length === 0) return Promise.resolve(null);
    const caller = options.signal;
    if (caller?.aborted) return Promise.reject(abortError());
    return new Promise<LiveWin | null>((resolve, reject) => {
      const controllers: AbortController[] = [];
      let next = 0;
      let running = 0;
      let done = false;
      let hedge: ReturnType<typeof setTimeout> | undefined;
      const settle = (winner?: AbortController): void => {
        done = true;
        clearTimeout(hedge);
        clearTimeout(deadline);
        // A beaten attempt is cancelled, not left running; the winner keeps its signal (its late supplement).
        controllers.forEach((controller) => { if (controller !== winner) controller.abort(); });
        if (winner) caller?.addEventListener('abort', () => winner.abort(), { once: true });
        caller?.removeEventListener('abort', onAbort);
      };
      const onAbort = (): void => {
        if (done) return;
        settle();
        reject(abortError());
      };
      const launch = (): void => {
        if (done || next >= ids.length) return;
        const index = next;
        next += 1;
        const providerId = ids[index]!;
        const controller = new AbortController();
        controllers.push(controller);
        running += 1;
        clearTimeout(hedge);
        hedge = setTimeout(launch, this.hedgeAfterMs);
        (this.providers.get(providerId) as CurrentWeatherProvider)
          .getCurrentWeather({ ...options, signal: controller.signal })
          .then(
            (snapshot) => {
              if (done) return;
              settle(controller);
              resolve({ providerId, snapshot, index });
            },
            (error: unknown) => {
              if (done) return;
              running -= 1;
              failures.push(`${providerId}: ${errorText(error)}`);
              if (next < ids.length) launch();
              else if (running === 0) { settle(); resolve(null); }
            },
          );
      };
      const deadline = setTimeout(() => {
        if (done) return;
        for (const id of ids.slice(0, next)) {
          if (!failures.some((failure) => failure.startsWith(`${id}:`))) failures.push(`${id}: no answer in time`);
        }
        settle();
        resolve(null);
      }, this.deadlineMs);
      caller?.addEventListener('abort', onAbort, { once: true });
      launch();
    });
  }

  private requireRegistered(providerId: string): void {
    if (!this.providers.has(providerId)) throw new Error(`Unknown weather provider: ${providerId}`);
  }
}
