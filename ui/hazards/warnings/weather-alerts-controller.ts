// Keeps the weather-warnings card current while the scene is live: every ten
// minutes, and a minute after a failed check, so a failure never stands as
// the last word and new or expired warnings show without a restart.
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard } from '../../core/card';
import type { Controller } from '../../core/boot';
import { errorText } from '../../core/helpers';
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT } from '../../core/i18n/types';
import { MINUTE_MS } from '../../core/time';
import { CapWeatherAlertsProvider, type WeatherAlertsSource } from './cap-weather-alerts-provider';
import { WeatherAlertPanel } from './weather-alert-panel';
import { ICELAND_ALERT_LOCATION, type WeatherAlertSnapshot } from './weather-alert-types';
import { defaultWarningMapSteps } from './weather-warning-map-steps';
import { WeatherWarningMapOpener, type WarningMapSteps } from './weather-warning-map-opener';

export const WARNINGS_REFRESH_MS = 10 * MINUTE_MS;
export const WARNINGS_RETRY_MS = MINUTE_MS;

export interface WeatherAlertsControllerOptions {
  provider?: WeatherAlertsSource;
  panel?: WeatherAlertPanel;
  localization?: LocalizationStore;
  mapSteps?: WarningMapSteps;
  refreshIntervalMs?: number;
  retryMs?: number;
}

export class WeatherAlertsController implements Controller {
  readonly panel: WeatherAlertPanel;
  private readonly provider: WeatherAlertsSource;
  private readonly localization: LocalizationStore;
  private readonly card: CardLifecycle;
  private readonly map: WeatherWarningMapOpener;
  private readonly retryMs: number;
  private retryTimer: ReturnType<typeof setTimeout> | null = null;
  private loaded = false;

  constructor(options: WeatherAlertsControllerOptions = {}) {
    this.localization = options.localization ?? sharedLocalization;
    this.panel = options.panel ?? new WeatherAlertPanel(document, this.localization);
    this.provider = options.provider ?? new CapWeatherAlertsProvider();
    this.retryMs = options.retryMs ?? WARNINGS_RETRY_MS;
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? WARNINGS_REFRESH_MS,
      onRefresh: () => void this.load(),
      onSceneChange: () => this.check(),
      // The last checked warnings stand in when the feed cannot be had, as the
      // last known state with its time, never as current (6 h at most).
      lastKnown: { source: 'warnings' },
      element: () => this.panel.element,
    });
    this.map = new WeatherWarningMapOpener(options.mapSteps ?? defaultWarningMapSteps(), {
      setBusy: (flag) => this.panel.setMapBusy(flag),
      setProblem: (problem) => this.panel.setMapProblem(problem),
    });
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    mountCard(target, this.panel.element);
    this.card.listen(window, LANGUAGE_CHANGE_EVENT, () => {
      this.map.close();
      this.panel.refresh();
    });
    this.card.listen(this.panel.getMapTrigger(), 'click', () => this.openMap());
    this.check();
  }

  stop(): void {
    this.map.close();
    this.clearRetry();
    this.card.stop();
    this.loaded = false;
    this.panel.element.remove();
  }

  private live(): boolean {
    return dataModeOf(this.card.scene) === 'live';
  }

  private check(): void {
    if (!this.live()) {
      this.map.close();
      this.card.cancel();
      return;
    }
    if (!this.loaded) void this.load();
  }

  private async load(): Promise<void> {
    if (!this.live()) return;
    this.clearRetry();
    // The first check shows the kept state or loading; later ones keep the card until the answer.
    if (!this.loaded) {
      const kept = this.card.lastKnown<WeatherAlertSnapshot>();
      if (kept) this.showLastKnown(kept);
      else this.panel.setLoading();
    }
    this.loaded = true;
    const answer = await this.card.request((signal) => this.provider.getAlerts(ICELAND_ALERT_LOCATION, signal));
    if (!answer) return;
    if (answer.ok) {
      this.panel.render(answer.value, false);
      this.card.showLive();
      this.publish('ready', answer.value);
    } else if (answer.lastKnown) {
      this.showLastKnown(answer.lastKnown);
      this.retryTimer = setTimeout(() => void this.load(), this.retryMs);
    } else {
      this.map.close();
      this.panel.setError(errorText(answer.error));
      this.publish('error', null);
      this.retryTimer = setTimeout(() => void this.load(), this.retryMs);
    }
  }

  /** The scene reads no level from it: the last known state is not the state now. */
  private showLastKnown(known: LastKnown<WeatherAlertSnapshot>): void {
    this.panel.render(known.value, false);
    this.card.showLastKnown(known);
    this.publish('last-known', null);
  }

  private publish(status: 'ready' | 'error' | 'last-known', snapshot: WeatherAlertSnapshot | null): void {
    const scene = this.card.scene;
    if (!scene) return;
    scene.setAttribute('data-weather-alerts-status', status);
    scene.setAttribute('data-weather-alerts-provider', snapshot?.providerId ?? 'imo-cap-weather-alerts');
    scene.setAttribute('data-weather-alerts-fallback', 'false');
    scene.setAttribute('data-weather-alerts-level', snapshot?.level ?? 'unknown');
    scene.setAttribute('data-weather-alerts-location-id', ICELAND_ALERT_LOCATION.id);
    scene.setAttribute('data-weather-alerts-scope', 'national');
  }

  private openMap(): void {
    if (!this.live() || this.panel.getStatus() !== 'ready' || this.map.isPreparing) return;
    void this.map.open(this.localization.language, this.panel.getMapTrigger(), () => this.live());
  }

  private clearRetry(): void {
    if (this.retryTimer !== null) clearTimeout(this.retryTimer);
    this.retryTimer = null;
  }
}
