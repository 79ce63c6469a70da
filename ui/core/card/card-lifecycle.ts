// What every data card does between `start` and `stop`, written once: the
// newest request wins and the older one is aborted, the refresh timer starts
// again after each answer, the scene's attributes, the language and the units
// are watched, and `stop` releases all of it.
import { isAbortError } from '../helpers/abort';
import { ListenerGroup } from '../helpers/listener-group';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { UNITS_CHANGE_EVENT } from '../units/unit-types';
import { DEVELOPER_MODE_ATTRIBUTE } from './developer-mode';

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
}

/** A request's answer: its value or its error. Superseded, aborted and stopped requests have none. */
export type CardAnswer<T> = { readonly ok: true; readonly value: T } | { readonly ok: false; readonly error: unknown };

export class CardLifecycle {
  private readonly listeners = new ListenerGroup();
  private observer: MutationObserver | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  private inFlight: AbortController | null = null;
  private generation = 0;
  private sceneElement: HTMLElement | null = null;

  constructor(private readonly options: CardLifecycleOptions = {}) {}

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
    this.restartRefresh();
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
    try {
      pending = run(abort.signal);
    } catch (error) {
      pending = Promise.reject(error);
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
    return answer;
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
