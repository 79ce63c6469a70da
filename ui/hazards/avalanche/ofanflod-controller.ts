// Keeps the landslide and avalanche section current while the scene is live:
// the active feed every fifteen minutes, read strictly.
import type { Controller } from '../../core/boot';
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf } from '../../core/card';
import { LANGUAGE_CHANGE_EVENT } from '../../core/i18n/types';
import { MINUTE_MS } from '../../core/time';
import { fetchActiveCapFeed } from '../cap';
import { parseOfanflodNotices } from './ofanflod-notices';
import { OfanflodPanel, type OfanflodMap } from './ofanflod-panel';
import type { OfanflodSnapshot } from './ofanflod-types';

export const OFANFLOD_REFRESH_MS = 15 * MINUTE_MS;

export interface OfanflodControllerOptions {
  panel?: OfanflodPanel;
  fetchNotices?: (signal: AbortSignal) => Promise<OfanflodSnapshot>;
  refreshIntervalMs?: number;
}

const defaultLoadMap = async (): Promise<OfanflodMap> => {
  const { OfanflodMapPreview } = await import('./ofanflod-map-preview');
  return new OfanflodMapPreview();
};

async function fetchNotices(signal: AbortSignal): Promise<OfanflodSnapshot> {
  const feed = await fetchActiveCapFeed({ signal });
  return parseOfanflodNotices(feed, new Date());
}

export class OfanflodController implements Controller {
  readonly panel: OfanflodPanel;
  private readonly fetchNotices: (signal: AbortSignal) => Promise<OfanflodSnapshot>;
  private readonly card: CardLifecycle;
  private shown = false;

  constructor(options: OfanflodControllerOptions = {}) {
    this.panel = options.panel ?? new OfanflodPanel(document, { loadMap: defaultLoadMap });
    this.fetchNotices = options.fetchNotices ?? fetchNotices;
    this.card = new CardLifecycle({
      refreshIntervalMs: options.refreshIntervalMs ?? OFANFLOD_REFRESH_MS,
      onRefresh: () => void this.refresh(),
      onSceneChange: () => this.check(),
      // The last notices read stand in as the last known state (12 h at most).
      lastKnown: { source: 'avalanche', place: () => 'notices' },
      element: () => this.panel.element,
    });
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    if (!target || this.card.running) return;
    const host = target.ownerDocument.getElementById('warnings-panel');
    if (!host) {
      console.error('Missing #warnings-panel for Ofanflóð subsection.');
      return;
    }
    this.card.start(target);
    host.append(this.panel.element);
    this.panel.start();
    this.card.listen(window, LANGUAGE_CHANGE_EVENT, () => this.panel.refresh());
    this.check();
  }

  stop(): void {
    this.card.stop();
    this.shown = false;
    this.panel.stop();
    this.panel.element.remove();
  }

  private live(): boolean {
    return dataModeOf(this.card.scene) === 'live';
  }

  private check(): void {
    if (this.live()) {
      void this.refresh();
      return;
    }
    this.card.cancel();
    this.shown = false;
    this.panel.setIdle();
  }

  private async refresh(): Promise<void> {
    const scene = this.card.scene;
    if (!scene || !this.live()) return;
    const kept = this.shown ? null : this.card.lastKnown<OfanflodSnapshot>();
    if (kept) this.showLastKnown(scene, kept);
    else {
      this.panel.setLoading();
      scene.setAttribute('data-ofanflod-status', 'loading');
    }
    const answer = await this.card.request((signal) => this.fetchNotices(signal));
    if (!answer || !this.live()) return;
    if (answer.ok) {
      this.shown = true;
      this.panel.setSnapshot(answer.value);
      this.card.showLive();
      scene.setAttribute('data-ofanflod-status', 'ready');
      scene.setAttribute('data-ofanflod-count', String(answer.value.notices.length));
    } else if (answer.lastKnown) {
      this.showLastKnown(scene, answer.lastKnown);
    } else {
      this.shown = false;
      this.panel.setError();
      scene.setAttribute('data-ofanflod-status', 'error');
      scene.removeAttribute('data-ofanflod-count');
    }
  }

  /** The kept notices, marked with their time; the scene gets no count from them. */
  private showLastKnown(scene: HTMLElement, known: LastKnown<OfanflodSnapshot>): void {
    this.shown = true;
    this.panel.setSnapshot(known.value);
    this.card.showLastKnown(known);
    scene.setAttribute('data-ofanflod-status', 'last-known');
    scene.removeAttribute('data-ofanflod-count');
  }
}
