import { isRecord } from '../helpers/record';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { CoalescedRender } from './coalesced-render';
import {
  FORECAST_UNIT_SOURCE_EVENT, NATIONAL_SUMMARY_UNIT_SOURCE_EVENT,
  type ForecastUnitSource, type NationalSummaryUnitSource,
} from './unit-source-events';
import { UNITS_CHANGE_EVENT } from './unit-types';
import { ListenerGroup } from '../helpers/listener-group';

/**
 * The forecast and national-summary records the cards publish, kept for a
 * presenter that rewrites their texts: any change of them, of the units or of
 * the language asks for one render, coalesced per task.
 */
export class CardUnitSources {
  forecast: ForecastUnitSource | null = null;
  summary: NationalSummaryUnitSource | null = null;
  private readonly listeners = new ListenerGroup();
  private readonly renderer: CoalescedRender;

  constructor(render: () => void) {
    this.renderer = new CoalescedRender(render);
  }

  readonly request = (): void => this.renderer.request();

  start(): void {
    this.renderer.resume();
    this.listen(window, UNITS_CHANGE_EVENT, this.request);
    this.listen(window, LANGUAGE_CHANGE_EVENT, this.request);
    this.listen(window, FORECAST_UNIT_SOURCE_EVENT, (event) => {
      const detail = (event as CustomEvent).detail;
      if (isRecord(detail)) { this.forecast = detail as ForecastUnitSource; this.request(); }
    });
    this.listen(window, NATIONAL_SUMMARY_UNIT_SOURCE_EVENT, (event) => {
      const detail = (event as CustomEvent).detail;
      if (isRecord(detail)) { this.summary = detail as NationalSummaryUnitSource; this.request(); }
    });
  }

  /** A further listener of the presenter's own, removed with the others in `stop`. */
  listen(target: EventTarget, type: string, listener: (event: Event) => void): void {
    this.listeners.add(target, type, listener);
  }

  stop(): void {
    this.listeners.removeAll();
    this.renderer.cancel();
  }
}
