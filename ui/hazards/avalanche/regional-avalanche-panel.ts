// The regional avalanche forecasts inside the weather-warnings card: all five
// regions asked together, drawn again every minute, fetched anew every fifteen
// minutes and on a language change, only while the scene is live.
import type { Controller } from '../../core/boot';
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf } from '../../core/card';
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT } from '../../core/i18n/types';
import { MINUTE_MS, SECOND_MS } from '../../core/time';
import { RegionalAvalancheProvider, type RegionalResult } from './regional-avalanche-provider';
import { drawRegionalForecasts } from './regional-avalanche-view';

export const REGIONAL_TICK_MS = MINUTE_MS;
export const REGIONAL_REFRESH_MS = 15 * MINUTE_MS;
export const REGIONAL_BATCH_TIMEOUT_MS = 20 * SECOND_MS;

/** The regions' answers as kept: entries, since a map does not survive storage. */
type RegionEntries = readonly (readonly [string, RegionalResult])[];

export interface RegionalAvalanchePanelOptions {
  provider?: Pick<RegionalAvalancheProvider, 'getAll'>;
  localization?: LocalizationStore;
  now?: () => number;
  batchTimeoutMs?: number;
}

export class RegionalAvalanchePanel implements Controller {
  readonly element: HTMLElement;
  private readonly provider: Pick<RegionalAvalancheProvider, 'getAll'>;
  private readonly localization: LocalizationStore;
  private readonly now: () => number;
  private readonly batchTimeoutMs: number;
  private readonly card: CardLifecycle;
  private results: ReadonlyMap<string, RegionalResult> = new Map();
  private fetchedAt: Date | null = null;
  private loading = false;

  constructor(options: RegionalAvalanchePanelOptions = {}) {
    this.provider = options.provider ?? new RegionalAvalancheProvider();
    this.localization = options.localization ?? sharedLocalization;
    this.now = options.now ?? Date.now;
    this.batchTimeoutMs = options.batchTimeoutMs ?? REGIONAL_BATCH_TIMEOUT_MS;
    this.element = document.createElement('section');
    this.element.id = 'regional-avalanche-panel';
    this.element.className = 'regional-avalanche-panel';
    this.element.setAttribute('aria-labelledby', 'regional-avalanche-heading');
    this.element.hidden = true;
    this.card = new CardLifecycle({
      refreshIntervalMs: REGIONAL_TICK_MS, onRefresh: () => this.tick(), onSceneChange: () => this.applyMode(),
      // A batch in which every region failed keeps the last one with a forecast (12 h at most).
      lastKnown: {
        source: 'avalanche',
        place: () => `regions-${this.language()}`,
        isGood: (value) => (value as RegionEntries).some(([, result]) => result.kind !== 'failed'),
      },
      element: () => this.element,
    });
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    const host = target?.ownerDocument.getElementById('warnings-panel');
    // Without the card there is nowhere to attach; the notices' controller reports it.
    if (!target || !host || !this.card.start(target)) return;
    host.append(this.element);
    this.card.listen(window, LANGUAGE_CHANGE_EVENT, () => void this.refresh());
    this.applyMode();
  }

  stop(): void {
    this.card.stop();
    this.forget();
    this.element.remove();
  }

  private language(): 'is' | 'en' {
    return this.localization.language === 'en' ? 'en' : 'is';
  }

  private live(): boolean {
    return dataModeOf(this.card.scene) === 'live';
  }

  private applyMode(): void {
    if (this.live()) void this.refresh();
    else {
      this.card.cancel();
      this.forget();
    }
  }

  private forget(): void {
    this.results = new Map();
    this.fetchedAt = null;
    this.loading = false;
    this.element.hidden = true;
    this.element.replaceChildren();
  }

  private tick(): void {
    if (!this.live()) return;
    this.draw();
    if (!this.fetchedAt || this.now() - this.fetchedAt.getTime() >= REGIONAL_REFRESH_MS) void this.refresh();
  }

  private async refresh(): Promise<void> {
    if (!this.live()) return;
    const language = this.language();
    this.loading = true;
    this.element.hidden = false;
    const kept = this.fetchedAt === null ? this.card.lastKnown<RegionEntries>() : null;
    if (kept) this.showLastKnown(kept);
    else this.draw();
    const answer = await this.card.request(async (signal): Promise<RegionEntries> => {
      const batch = new AbortController();
      const onAbort = () => batch.abort();
      signal.addEventListener('abort', onAbort, { once: true });
      const timer = setTimeout(() => batch.abort(), this.batchTimeoutMs);
      try {
        return [...(await this.provider.getAll(language, batch.signal))];
      } finally {
        clearTimeout(timer);
        signal.removeEventListener('abort', onAbort);
      }
    });
    if (!answer || !this.live()) return;
    this.loading = false;
    if (answer.lastKnown) {
      this.showLastKnown(answer.lastKnown);
      return;
    }
    this.results = new Map(answer.ok ? answer.value : []);
    this.fetchedAt = new Date(this.now());
    if (answer.ok && answer.value.some(([, result]) => result.kind !== 'failed')) this.card.showLive();
    this.draw();
  }

  /** The kept forecasts with the time they were checked, marked not live. */
  private showLastKnown(known: LastKnown<RegionEntries>): void {
    this.results = new Map(known.value);
    this.fetchedAt = known.savedAt;
    this.draw();
    this.card.showLastKnown(known);
  }

  private draw(): void {
    if (this.element.hidden) return;
    drawRegionalForecasts(this.element, {
      // The last forecasts stay on show while a newer batch is on its way.
      loading: this.loading && this.fetchedAt === null,
      fetchedAt: this.fetchedAt,
      results: this.results,
      language: this.localization.language,
      now: this.now(),
    });
  }
}
