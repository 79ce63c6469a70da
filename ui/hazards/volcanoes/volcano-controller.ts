// Drives the volcano card: the first request 3.5 s after the data mode is (or
// becomes) "live", then 30 minutes after each answer; only the newest answer
// writes the card and the scene attributes.
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard, type DataMode } from '../../core/card';
import type { Controller } from '../../core/boot/controller';
import { VolcanoPanel } from './volcano-panel';
import { VolcanoProvider } from './volcano-provider';
import { VOLCANO_FIRST_REQUEST_DELAY_MS, VOLCANO_PROVIDER_ID, VOLCANO_REFRESH_MS, type VolcanoSnapshot } from './volcano-types';

export interface VolcanoSource {
  getVolcanoStatus(now: Date, signal?: AbortSignal): Promise<VolcanoSnapshot>;
}

export interface VolcanoControllerOptions {
  provider?: VolcanoSource;
  panel?: VolcanoPanel;
  refreshIntervalMs?: number;
  firstRequestDelayMs?: number;
  now?: () => Date;
}

export class VolcanoController implements Controller {
  readonly panel: VolcanoPanel;
  private readonly provider: VolcanoSource;
  private readonly firstRequestDelayMs: number;
  private readonly now: () => Date;
  private readonly card: CardLifecycle;
  private mode: DataMode | null = null;
  private shown = false;
  private firstRequest: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly initialScene: HTMLElement | null = null,
    options: VolcanoControllerOptions = {},
  ) {
    this.provider = options.provider ?? new VolcanoProvider();
    this.panel = options.panel ?? new VolcanoPanel(initialScene?.ownerDocument ?? document);
    this.firstRequestDelayMs = options.firstRequestDelayMs ?? VOLCANO_FIRST_REQUEST_DELAY_MS;
    this.now = options.now ?? (() => new Date());
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? VOLCANO_REFRESH_MS,
      onRefresh: () => void this.refresh(),
      onSceneChange: () => this.checkMode(),
      onTextsChange: () => this.panel.refresh(),
      // Kept for a day at most, and shown only as the last known state with its time.
      lastKnown: { source: 'volcano' },
      element: () => this.panel.element,
    });
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? this.initialScene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    mountCard(target, this.panel.element);
    this.panel.refresh();
    this.checkMode();
  }

  stop(): void {
    if (!this.card.running) return;
    this.card.stop();
    this.cancelFirstRequest();
    this.mode = null;
    this.shown = false;
    this.panel.element.remove();
  }

  /** Every change of the data mode to "live" (and a start in "live") waits 3.5 s again. */
  private checkMode(): void {
    const mode = dataModeOf(this.card.scene);
    const becameLive = mode === 'live' && this.mode !== 'live';
    this.mode = mode;
    if (!becameLive) return;
    // The kept state shows at once; the live one is asked for after the delay.
    const kept = this.shown ? null : this.card.lastKnown<VolcanoSnapshot>();
    if (kept && this.card.scene) this.showLastKnown(this.card.scene, kept);
    this.cancelFirstRequest();
    this.firstRequest = setTimeout(() => {
      this.firstRequest = null;
      void this.refresh();
    }, this.firstRequestDelayMs);
  }

  private cancelFirstRequest(): void {
    if (this.firstRequest !== null) clearTimeout(this.firstRequest);
    this.firstRequest = null;
  }

  private async refresh(): Promise<void> {
    const scene = this.card.scene;
    if (!scene || dataModeOf(scene) !== 'live') return;
    if (!this.shown) {
      this.panel.setLoading();
      scene.setAttribute('data-volcano-status', 'loading');
    }
    const answer = await this.card.request((signal) => this.provider.getVolcanoStatus(this.now(), signal));
    if (!answer) return;
    if (answer.ok) {
      const snapshot = answer.value;
      this.shown = true;
      this.panel.render(snapshot);
      this.card.showLive();
      scene.setAttribute('data-volcano-status', 'ready');
      scene.setAttribute('data-volcano-provider', snapshot.providerId);
      scene.setAttribute('data-volcano-level', snapshot.highestLevel);
      scene.setAttribute('data-volcano-active-count', String(snapshot.active.length));
      scene.setAttribute('data-volcano-name', snapshot.primary?.name ?? '');
    } else if (answer.lastKnown) {
      this.showLastKnown(scene, answer.lastKnown);
    } else {
      this.shown = false;
      this.panel.setError(answer.error);
      scene.setAttribute('data-volcano-status', 'error');
      this.clearLevel(scene);
    }
  }

  /** The card shows the kept state with its time; the scene reads no level from it. */
  private showLastKnown(scene: HTMLElement, known: LastKnown<VolcanoSnapshot>): void {
    this.shown = true;
    this.panel.render(known.value);
    this.card.showLastKnown(known);
    scene.setAttribute('data-volcano-status', 'last-known');
    this.clearLevel(scene);
  }

  private clearLevel(scene: HTMLElement): void {
    scene.setAttribute('data-volcano-provider', VOLCANO_PROVIDER_ID);
    // What the last answer said is no longer current.
    scene.setAttribute('data-volcano-level', 'unknown');
    scene.setAttribute('data-volcano-active-count', '');
    scene.setAttribute('data-volcano-name', '');
  }
}
