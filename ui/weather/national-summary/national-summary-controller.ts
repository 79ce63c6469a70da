// Loads the national summary in live mode, at least hourly and again just
// after Iceland's midnight, so "Iceland today" never shows yesterday.
import type { LastKnown } from '../../core/cache';
import { CardLifecycle, dataModeOf, mountCard } from '../../core/card';
import type { Controller } from '../../core/boot';
import { failureText, localization } from '../../core/i18n';
import { HOUR_MS, icelandicDateKey, icelandicMidnight, MINUTE_MS } from '../../core/time';
import { NationalSummaryEngine } from './national-summary-engine';
import { NationalSummaryPanel } from './national-summary-panel';
import type { NationalSummaryResult } from './national-summary-types';
import { NATIONAL_SUMMARY_UNIT_SOURCE_EVENT } from './national-summary-units';

/** Just after the next midnight in Iceland, when today's observations start. */
export function msUntilNextIcelandDay(now: Date): number {
  const next = icelandicMidnight(new Date(icelandicMidnight(now).getTime() + 36 * HOUR_MS));
  return Math.max(MINUTE_MS, next.getTime() - now.getTime() + MINUTE_MS);
}

export interface SummarySource {
  getSummary(signal?: AbortSignal): Promise<NationalSummaryResult>;
}

export class NationalSummaryController implements Controller {
  private readonly view: NationalSummaryPanel;
  private midnight: ReturnType<typeof setTimeout> | null = null;
  private shown: NationalSummaryResult | null = null;
  private readonly card: CardLifecycle = new CardLifecycle({
    refreshIntervalMs: HOUR_MS,
    onRefresh: () => void this.load(),
    onSceneChange: () => void this.load(),
    sceneAttributes: ['data-developer-mode', 'data-provider-mode'],
    onTextsChange: () => this.view.refresh(),
    lastKnown: { source: 'national-summary' },
    element: () => this.view.element,
  });

  constructor(
    private readonly engine: SummarySource = new NationalSummaryEngine(),
    doc: Document = document,
    private readonly now: () => Date = () => new Date(),
  ) {
    this.view = new NationalSummaryPanel(doc);
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    if (!target || !this.card.start(target)) return;
    mountCard(target, this.view.element);
    void this.load();
  }

  stop(): void {
    this.card.stop();
    if (this.midnight !== null) clearTimeout(this.midnight);
    this.midnight = null;
    this.view.element.remove();
  }

  private async load(): Promise<void> {
    const scene = this.card.scene;
    if (!scene || dataModeOf(scene) !== 'live') return;
    this.scheduleMidnight();
    // A refresh keeps the shown summary until the new one arrives.
    if (!this.shown) {
      const kept = this.today(this.card.lastKnown<NationalSummaryResult>());
      if (kept) this.showLastKnown(scene, kept);
      else this.view.setLoading();
    }
    if (scene.dataset.nationalSummaryStatus !== 'last-known') scene.dataset.nationalSummaryStatus = 'loading';
    const answer = await this.card.request((signal) => this.engine.getSummary(signal));
    if (!answer) return;
    const known = this.today(answer.lastKnown ?? null);
    if (answer.ok) {
      this.card.showLive();
      this.show(scene, answer.value);
    } else if (known) {
      this.showLastKnown(scene, known);
    } else {
      // A summary of today stays, with its time; an older day's is not today's.
      const kept = this.shown;
      if (kept && icelandicDateKey(kept.summary.generatedAt) === icelandicDateKey(this.now())) {
        scene.dataset.nationalSummaryStatus = 'ready';
        return;
      }
      this.shown = null;
      this.view.setError(failureText(answer.error, (key) => localization.t(key)));
      scene.dataset.nationalSummaryStatus = 'error';
    }
  }

  private show(scene: HTMLElement, result: NationalSummaryResult, live = true): void {
    this.shown = result;
    this.view.render(result, live);
    window.dispatchEvent(new CustomEvent(NATIONAL_SUMMARY_UNIT_SOURCE_EVENT, { detail: result.summary }));
    scene.dataset.nationalSummaryStatus = 'ready';
    scene.dataset.nationalSummaryProvider = result.summary.providerId;
    scene.dataset.nationalSummaryFallback = String(result.usedFallback);
  }

  private showLastKnown(scene: HTMLElement, known: LastKnown<NationalSummaryResult>): void {
    this.show(scene, known.value, false);
    this.card.showLastKnown(known);
    scene.dataset.nationalSummaryStatus = 'last-known';
  }

  /** "Iceland today" from a kept answer only when that answer is of today. */
  private today(known: LastKnown<NationalSummaryResult> | null): LastKnown<NationalSummaryResult> | null {
    if (!known) return null;
    return icelandicDateKey(known.value.summary.generatedAt) === icelandicDateKey(this.now()) ? known : null;
  }

  private scheduleMidnight(): void {
    if (this.midnight !== null) clearTimeout(this.midnight);
    this.midnight = setTimeout(() => {
      this.midnight = null;
      void this.load();
    }, msUntilNextIcelandDay(this.now()));
  }
}
