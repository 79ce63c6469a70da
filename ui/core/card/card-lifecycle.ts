// What every data card does between `start` and `stop`, written once: the
// newest request wins and the older one is aborted, the refresh timer starts
// again after each answer, the scene's attributes, the language and the units
// are watched, the last good answer is kept for when the source fails, the
// network's coming and going is followed, and `stop` releases all of it.
import { clearLastKnownNote, LastKnownStore, showLastKnownNote, type LastKnown } from '../cache';
import { abortError, isAbortError } from '../helpers/abort';
import { localization } from '../i18n/localization';
import { ListenerGroup } from '../helpers/listener-group';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { UNITS_CHANGE_EVENT } from '../units/unit-types';
import { DEVELOPER_MODE_ATTRIBUTE } from './developer-mode';
import { isOffline, NETWORK_CHANGE_EVENT, watchNetwork } from './network-state';
import { bootRequestGate, type RequestGate } from './request-gate';

export interface CardLifecycleOptions {
  /** Period of the refresh timer; without it there is no timer. */
  refreshIntervalMs?: number;
  /** Runs on every tick of the refresh timer. */
  onRefresh?: () => void;
  /** Runs when one of `sceneAttributes` of the scene element changes. */
  onSceneChange?: () => void;
  /** The scene attributes `onSceneChange` watches; the developer data mode by default. */
  sceneAttributes?: readonly string[];
  /** Runs when the language or a display unit changes. */
  onTextsChange?: () => void;
  /**
   * Keeps the card's last good answer per source and place (`isGood` leaves
   * out answers such as a built-in fallback); a failed answer then carries
   * the last known one within its source's age limit.
   */
  lastKnown?: {
    source: string;
    /** The place the answer is for; null: the card has none yet. One place when absent. */
    place?: () => string | null;
    isGood?: (value: unknown) => boolean;
  };
  /** The card's element, which shows the last-known and offline note. */
  element?: () => HTMLElement | null;
  /** The store behind `lastKnown` (tests give their own). */
  store?: LastKnownStore;
  /** Requests of a card started while this gate is held wait for it to open; the boot's by default. */
  gate?: RequestGate;
}

/** A request's answer: its value or its error. Superseded, aborted and stopped requests have none. */
export type CardAnswer<T> =
  | { readonly ok: true; readonly value: T; readonly lastKnown?: LastKnown<T> | null }
  | { readonly ok: false; readonly error: unknown; readonly lastKnown?: LastKnown<T> | null };

export class CardLifecycle {
  private readonly listeners = new ListenerGroup();
  private observer: MutationObserver | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  private inFlight: AbortController | null = null;
  private generation = 0;
  private sceneElement: HTMLElement | null = null;
  private readonly store: LastKnownStore | null;
  private shownLastKnown: LastKnown<unknown> | null = null;
  private readonly gate: RequestGate;
  private gated = false;

  constructor(private readonly options: CardLifecycleOptions = {}) {
    this.store = options.lastKnown ? options.store ?? new LastKnownStore() : null;
    this.gate = options.gate ?? bootRequestGate;
  }

  /** The scene element between `start` and `stop`, otherwise null. */
  get scene(): HTMLElement | null {
    return this.sceneElement;
  }

  get running(): boolean {
    return this.sceneElement !== null;
  }

  /** False (and nothing done) when already running: a second start must not move the card. */
  start(scene: HTMLElement): boolean {
    if (this.sceneElement) return false;
    this.sceneElement = scene;
    this.gated = this.gate.held;
    const { onSceneChange, onTextsChange } = this.options;
    if (onSceneChange) {
      this.observer = new MutationObserver(() => onSceneChange());
      this.observer.observe(scene, {
        attributes: true,
        attributeFilter: [...(this.options.sceneAttributes ?? [DEVELOPER_MODE_ATTRIBUTE])],
      });
    }
    if (onTextsChange) {
      this.listen(window, LANGUAGE_CHANGE_EVENT, () => onTextsChange());
      this.listen(window, UNITS_CHANGE_EVENT, () => onTextsChange());
    }
    // Offline the card says so at once; back online it refreshes without
    // waiting for its timer.
    watchNetwork();
    this.listen(window, LANGUAGE_CHANGE_EVENT, () => { if (this.shownLastKnown || isOffline()) this.markNetwork(); });
    this.listen(window, NETWORK_CHANGE_EVENT, () => {
      this.markNetwork();
      if (!isOffline() && this.options.onRefresh) {
        this.restartRefresh();
        this.options.onRefresh();
      }
    });
    this.restartRefresh();
    if (isOffline()) this.markNetwork();
    return true;
  }

  stop(): void {
    if (!this.sceneElement) return;
    this.sceneElement = null;
    this.stopRefresh();
    this.cancel();
    this.observer?.disconnect();
    this.observer = null;
    this.listeners.removeAll();
    this.shownLastKnown = null;
  }

  /** A further listener of the card's own, removed in `stop`. */
  listen(target: EventTarget, type: string, listener: (event: Event) => void): void {
    this.listeners.add(target, type, listener);
  }

  /**
   * Runs one request and aborts the one before. The answer comes back only for
   * the newest request, while running, and not as an abort; otherwise null.
   * Every answer starts the refresh period again.
   */
  request<T>(run: (signal: AbortSignal) => Promise<T>): Promise<CardAnswer<T> | null> {
    this.cancel();
    const generation = this.generation;
    const abort = new AbortController();
    this.inFlight = abort;
    // Plain callbacks rather than await: no extra turns between the answer and the card.
    let pending: Promise<T>;
    if (this.gated && this.gate.held) {
      pending = this.gate.whenOpen().then(() => {
        if (abort.signal.aborted) throw abortError();
        return run(abort.signal);
      });
    } else {
      this.gated = false;
      try {
        pending = run(abort.signal);
      } catch (error) {
        pending = Promise.reject(error);
      }
    }
    return pending.then(
      (value) => this.settle(generation, { ok: true, value }),
      (error: unknown) => this.settle(generation, { ok: false, error }),
    );
  }

  private settle<T>(generation: number, answer: CardAnswer<T>): CardAnswer<T> | null {
    if (generation !== this.generation || !this.sceneElement) return null;
    this.inFlight = null;
    if (!answer.ok && isAbortError(answer.error)) return null;
    this.restartRefresh();
    const lastKnown = this.options.lastKnown;
    if (!lastKnown || !this.store) return answer;
    if (answer.ok && (lastKnown.isGood?.(answer.value) ?? true)) {
      const place = this.place();
      if (place !== null) this.store.save(lastKnown.source, place, answer.value);
      return answer;
    }
    const known = this.lastKnown<T>();
    // Nothing kept any more: the card shows its failure, not an old note.
    if (!known && !answer.ok && this.shownLastKnown) this.showLive();
    return { ...answer, lastKnown: known };
  }

  /** The last good answer for the card's place within its age limit, or null. */
  lastKnown<T>(): LastKnown<T> | null {
    const lastKnown = this.options.lastKnown;
    const place = this.place();
    if (!lastKnown || !this.store || place === null) return null;
    return this.store.load<T>(lastKnown.source, place);
  }

  /** The card now shows this last known answer: its note says how old and that it is not live. */
  showLastKnown(known: LastKnown<unknown>): void {
    this.shownLastKnown = known;
    const element = this.options.element?.();
    if (element) showLastKnownNote(element, known, localization.language, isOffline());
  }

  /** The card shows a live answer again. */
  showLive(): void {
    this.shownLastKnown = null;
    this.markNetwork();
  }

  private place(): string | null {
    const place = this.options.lastKnown?.place;
    return place ? place() : 'all';
  }

  private markNetwork(): void {
    const element = this.options.element?.();
    if (!element) return;
    if (isOffline() || this.shownLastKnown) {
      showLastKnownNote(element, this.shownLastKnown, localization.language, isOffline());
    } else {
      clearLastKnownNote(element);
    }
  }

  /** Aborts the request in flight; its answer is dropped. */
  cancel(): void {
    this.generation += 1;
    this.inFlight?.abort();
    this.inFlight = null;
  }

  /** (Re)starts the refresh period from now. */
  restartRefresh(): void {
    this.stopRefresh();
    const { refreshIntervalMs, onRefresh } = this.options;
    if (!this.sceneElement || refreshIntervalMs === undefined || !onRefresh) return;
    this.timer = setInterval(() => {
      if (this.sceneElement) onRefresh();
    }, refreshIntervalMs);
  }

  stopRefresh(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
  }
}
