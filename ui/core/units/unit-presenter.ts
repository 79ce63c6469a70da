// Cards render values in SI units; a feature hands the unit selector one
// rewrite per card that writes those texts again in the user's units and
// language. The core knows no card's markup: each rewrite brings its record
// (from an event the card dispatches) and its own elements and formats.
import type { LocalizationStore } from '../i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT, type Language } from '../i18n/types';
import { ListenerGroup } from '../helpers/listener-group';
import { CoalescedRender } from './coalesced-render';
import { separatorFor } from './format-number';
import type { UnitPreferences } from './unit-preferences';
import { UNITS_CHANGE_EVENT } from './unit-types';

export interface UnitContext {
  readonly units: UnitPreferences;
  readonly localization: LocalizationStore;
  readonly language: Language;
  /** The decimal separator of the language. */
  readonly separator: '.' | ',';
  t(key: string): string;
}

export interface UnitRewrite<R = unknown> {
  /** The event whose detail is the card's record, on the window or on the scene element (`#scene`). */
  readonly event: string;
  readonly on?: 'window' | 'scene';
  /** The record in the event's detail, or null to ignore the event. */
  read(detail: unknown): R | null;
  /** Writes the card's texts from the last record; runs after every record, unit and language change. */
  render(record: R, context: UnitContext): void;
  /** "task" (the default) renders once per task however many changes; "now" renders at each change. */
  readonly timing?: 'task' | 'now';
}

/** A rewrite as the presenter keeps it: the record's type checked where the rewrite is written. */
export function unitRewrite<R>(rewrite: UnitRewrite<R>): UnitRewrite<unknown> {
  return rewrite as unknown as UnitRewrite<unknown>;
}

/** Runs the rewrites a feature handed over; started and stopped with the unit selector. */
export class UnitPresenter {
  private readonly listeners = new ListenerGroup();
  private readonly records = new Map<UnitRewrite<unknown>, unknown>();
  private readonly renderers = new Map<UnitRewrite<unknown>, CoalescedRender>();

  constructor(
    private readonly rewrites: readonly UnitRewrite<unknown>[],
    private readonly units: UnitPreferences,
    private readonly localization: LocalizationStore,
  ) {}

  start(): void {
    const scene = document.getElementById('scene');
    for (const rewrite of this.rewrites) {
      const render = (): void => this.render(rewrite);
      const coalesced = new CoalescedRender(render);
      this.renderers.set(rewrite, coalesced);
      const request = rewrite.timing === 'now' ? render : () => coalesced.request();
      this.listeners.add(window, UNITS_CHANGE_EVENT, request);
      this.listeners.add(window, LANGUAGE_CHANGE_EVENT, request);
      // Scene events are dispatched on the scene itself and do not bubble.
      const target = rewrite.on === 'scene' ? scene : window;
      if (!target) continue;
      this.listeners.add(target, rewrite.event, (event) => {
        const record = rewrite.read((event as CustomEvent).detail);
        if (record === null) return;
        this.records.set(rewrite, record);
        request();
      });
    }
  }

  stop(): void {
    this.listeners.removeAll();
    for (const renderer of this.renderers.values()) renderer.cancel();
    this.renderers.clear();
    this.records.clear();
  }

  private render(rewrite: UnitRewrite<unknown>): void {
    if (!this.records.has(rewrite)) return;
    const language = this.localization.getLanguage();
    rewrite.render(this.records.get(rewrite), {
      units: this.units,
      localization: this.localization,
      language,
      separator: separatorFor(language),
      t: (key) => this.localization.t(key),
    });
  }
}
