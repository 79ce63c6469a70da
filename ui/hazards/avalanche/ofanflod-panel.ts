// The landslide and avalanche section inside the weather-warnings card. It
// redraws itself as notices begin or expire, and opens one map at a time.
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import type { Language } from '../../core/i18n/types';
import { formatIcelandDateUtc } from '../shared/iceland-dates';
import { buildNoticeArticle } from './ofanflod-notice-view';
import { OFANFLOD_TEXTS } from './ofanflod-texts';
import type { OfanflodEntry, OfanflodSnapshot } from './ofanflod-types';

export const EXPIRY_SWEEP_MS = 30_000;

export type OfanflodPanelState = 'idle' | 'loading' | 'error' | 'ready';

export interface OfanflodMap {
  /** Rejects when the map cannot show the entry. */
  show(options: { item: OfanflodEntry; language: Language; demo: boolean }): Promise<void>;
  destroy(): void;
}

export interface OfanflodPanelOptions {
  localization?: LocalizationStore;
  /** Loads the map module on demand; without it every map button reports the map error. */
  loadMap?: () => Promise<OfanflodMap>;
  now?: () => number;
}

const noMap = (): Promise<OfanflodMap> => Promise.reject(new Error('Map unavailable.'));

export class OfanflodPanel {
  readonly element: HTMLElement;
  private readonly localization: LocalizationStore;
  private readonly loadMap: () => Promise<OfanflodMap>;
  private readonly now: () => number;
  private state: OfanflodPanelState = 'idle';
  private snapshot: OfanflodSnapshot | null = null;
  private sweep: ReturnType<typeof setInterval> | null = null;
  private map: OfanflodMap | null = null;
  private mapRequest = 0;

  constructor(private readonly doc: Document = document, options: OfanflodPanelOptions = {}) {
    this.localization = options.localization ?? sharedLocalization;
    this.loadMap = options.loadMap ?? noMap;
    this.now = options.now ?? Date.now;
    this.element = doc.createElement('section');
    this.element.id = 'ofanflod-panel';
    this.element.className = 'ofanflod-dashboard';
    this.element.setAttribute('aria-labelledby', 'ofanflod-dashboard-heading');
    this.draw();
  }

  getState(): OfanflodPanelState {
    return this.state;
  }

  start(): void {
    if (this.sweep === null) this.sweep = setInterval(() => this.sweepExpired(), EXPIRY_SWEEP_MS);
  }

  stop(): void {
    if (this.sweep !== null) clearInterval(this.sweep);
    this.sweep = null;
    this.setIdle();
  }

  setIdle(): void {
    this.closeMap();
    this.state = 'idle';
    this.snapshot = null;
    this.draw();
  }

  setLoading(): void {
    this.enter('loading', null);
  }

  setError(): void {
    this.enter('error', null);
  }

  setSnapshot(snapshot: OfanflodSnapshot): void {
    this.enter('ready', snapshot);
  }

  /** A language change: the map closes and the section is drawn again. */
  refresh(): void {
    this.closeMap();
    this.draw();
  }

  closeMap(): void {
    this.mapRequest += 1;
    this.map?.destroy();
    this.map = null;
  }

  private enter(state: OfanflodPanelState, snapshot: OfanflodSnapshot | null): void {
    this.closeMap();
    this.state = state;
    this.snapshot = snapshot;
    this.draw();
  }

  private sweepExpired(): void {
    const snapshot = this.snapshot;
    if (this.state !== 'ready' || !snapshot) return;
    const now = this.now();
    const changed = snapshot.notices.some((entry) => entry.notice.expires.getTime() <= now
      || (entry.timing === 'upcoming' && entry.notice.onset.getTime() <= now));
    if (!changed) return;
    this.snapshot = { ...snapshot, notices: this.inForce(snapshot, now) };
    this.closeMap();
    this.draw();
  }

  private inForce(snapshot: OfanflodSnapshot, now: number): OfanflodEntry[] {
    return snapshot.notices
      .filter((entry) => entry.notice.expires.getTime() > now)
      .map((entry) => ({ ...entry, timing: entry.notice.onset.getTime() <= now ? 'current' : 'upcoming' }));
  }

  private draw(): void {
    const doc = this.doc;
    const language = this.localization.language;
    const texts = OFANFLOD_TEXTS[language];
    this.element.hidden = this.state === 'idle';
    this.element.dataset.state = this.state;
    if (this.state === 'idle') {
      this.element.replaceChildren();
      return;
    }
    const header = doc.createElement('header');
    header.className = 'ofanflod-dashboard-header';
    const heading = doc.createElement('h3');
    heading.id = 'ofanflod-dashboard-heading';
    heading.textContent = texts.heading;
    const subtitle = doc.createElement('p');
    subtitle.className = 'ofanflod-dashboard-subtitle';
    subtitle.textContent = texts.subtitle;
    header.append(heading, subtitle);
    const parts: HTMLElement[] = [header];
    const status = (text: string, error = false) => {
      const element = doc.createElement('p');
      element.className = error ? 'ofanflod-dashboard-status ofanflod-dashboard-status--error' : 'ofanflod-dashboard-status';
      element.setAttribute('role', 'status');
      element.textContent = text;
      return element;
    };
    if (this.state === 'loading') parts.push(status(texts.loading));
    if (this.state === 'error') parts.push(status(texts.error, true));
    const snapshot = this.snapshot;
    if (this.state === 'ready' && snapshot) {
      const fetched = doc.createElement('p');
      fetched.className = 'ofanflod-dashboard-fetched';
      fetched.textContent = `${texts.fetched}: ${formatIcelandDateUtc(snapshot.fetchedAt, language)}`;
      parts.push(fetched);
      const shown = this.inForce(snapshot, this.now());
      if (shown.length === 0) parts.push(status(texts.empty));
      for (const entry of shown) parts.push(buildNoticeArticle(doc, entry, language, (button) => void this.openMap(entry, button)));
    }
    const note = doc.createElement('p');
    note.className = 'ofanflod-dashboard-note';
    note.textContent = texts.notAvalanches;
    parts.push(note);
    this.element.replaceChildren(...parts);
  }

  private async openMap(entry: OfanflodEntry, button: HTMLButtonElement): Promise<void> {
    const request = ++this.mapRequest;
    const snapshot = this.snapshot;
    const language = this.localization.language;
    const errorLine = button.nextElementSibling;
    if (errorLine?.classList.contains('ofanflod-dashboard-map-error')) errorLine.remove();
    button.disabled = true;
    const current = () => request === this.mapRequest && snapshot === this.snapshot && button.isConnected;
    let map: OfanflodMap | null = null;
    try {
      map = await this.loadMap();
      if (!current()) return;
      this.map?.destroy();
      this.map = map;
      await map.show({ item: entry, language, demo: false });
    } catch {
      if (map && this.map === map) this.map = null;
      if (current()) {
        const line = this.doc.createElement('p');
        line.className = 'ofanflod-dashboard-map-error';
        line.setAttribute('role', 'status');
        line.textContent = OFANFLOD_TEXTS[language].mapError;
        button.after(line);
      }
    } finally {
      button.disabled = false;
    }
  }
}
