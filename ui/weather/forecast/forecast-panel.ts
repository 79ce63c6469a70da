// The forecast panel: a header saying where the data came from, twelve hour
// cards, the meteogram of the next two days and seven day cards. The skeleton is
// built once; only the chart and the cards are replaced on each render.
import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { units as sharedUnits } from '../../core/units/units';
import type { UnitPreferences } from '../../core/units/unit-preferences';
import type { Forecast } from '../model';
import { buildDayCard, buildHourCard, type CardContext } from './forecast-cards';
import { formatIcelandClockTime, machineDiffersFromIceland } from '../../core/time';
import { forecastQuality, providerLines, type ForecastSources, type ImoHealth } from './forecast-provider-lines';
import { failureText } from '../../core/i18n';
import { Meteogram } from './meteogram';

export const HOURLY_CARD_COUNT = 12;
export const DAILY_CARD_COUNT = 7;

export type ForecastPanelStatus = 'hidden' | 'loading' | 'ready' | 'error';

interface RenderArguments extends ForecastSources {
  forecast: Forecast;
}

export interface ForecastPanelOptions {
  localization?: LocalizationStore;
  units?: UnitPreferences;
}

export class ForecastPanel {
  readonly element: HTMLElement;
  private readonly locationLine: HTMLParagraphElement;
  private readonly primaryLine: HTMLParagraphElement;
  private readonly detailLine: HTMLParagraphElement;
  private readonly updatedLine: HTMLTimeElement;
  private readonly hourlyTrack: HTMLDivElement;
  private readonly dailyGrid: HTMLDivElement;
  private readonly meteogram: Meteogram;
  private readonly localization: LocalizationStore;
  private readonly units: UnitPreferences;
  private status: ForecastPanelStatus = 'hidden';
  private loadingName = '';
  private errorMessage = '';
  private last: RenderArguments | null = null;

  constructor(private readonly doc: Document = document, options: ForecastPanelOptions = {}) {
    this.localization = options.localization ?? sharedLocalization;
    this.units = options.units ?? sharedUnits;

    const panel = doc.createElement('section');
    panel.id = 'forecast-panel';
    panel.className = 'forecast-panel';
    panel.hidden = true;
    panel.setAttribute('aria-labelledby', 'forecast-title');

    const header = doc.createElement('header');
    header.className = 'forecast-panel-header';
    const heading = doc.createElement('div');
    heading.className = 'forecast-heading';
    const title = this.keyed(doc.createElement('h2'), 'forecast.title');
    title.id = 'forecast-title';
    this.locationLine = doc.createElement('p');
    this.locationLine.className = 'forecast-location';
    heading.append(title, this.locationLine);

    const provider = doc.createElement('div');
    provider.className = 'forecast-provider';
    this.primaryLine = doc.createElement('p');
    this.primaryLine.className = 'forecast-provider-primary';
    this.detailLine = doc.createElement('p');
    this.detailLine.className = 'forecast-provider-detail';
    this.updatedLine = doc.createElement('time');
    this.updatedLine.className = 'forecast-provider-updated';
    provider.append(this.primaryLine, this.detailLine, this.updatedLine);
    header.append(heading, provider);

    this.hourlyTrack = this.list('forecast-hourly-track', 'forecast.hourly.aria');
    this.dailyGrid = this.list('forecast-daily-grid', 'forecast.daily.aria');
    this.meteogram = new Meteogram(doc, this.localization, this.units);
    panel.append(
      header,
      // The first hours stay on the first screen; the two-day picture follows them, before the days.
      this.section('forecast.hourly.title', this.hourlyTrack),
      this.meteogram.element,
      this.section('forecast.daily.title', this.dailyGrid),
    );
    this.element = panel;
  }

  getStatus(): ForecastPanelStatus {
    return this.status;
  }

  setLoading(locationName: string): void {
    this.status = 'loading';
    this.loadingName = locationName;
    this.show('loading');
    this.locationLine.textContent = locationName;
    this.primaryLine.textContent = this.t('forecast.loading');
    this.clearDetail();
  }

  render(
    forecast: Forecast,
    hourlyProviderId: string,
    dailyProviderId: string,
    usedFallback: boolean,
    imoHealth: ImoHealth,
    imoResponseTimeMilliseconds: number | null,
    fallbackReason: string | null,
  ): void {
    this.draw({ forecast, hourlyProviderId, dailyProviderId, usedFallback, imoHealth, imoResponseTimeMilliseconds, fallbackReason });
  }

  setError(message: string): void {
    this.status = 'error';
    this.errorMessage = message;
    this.last = null;
    this.show('error');
    this.primaryLine.textContent = `${this.t('forecast.errorPrefix')}: ${failureText(message, (key) => this.t(key))}`;
    this.clearDetail();
    this.hourlyTrack.replaceChildren();
    this.dailyGrid.replaceChildren();
    this.meteogram.clear();
  }

  /** Language or unit change: the current state again in the current texts and units. */
  refresh(): void {
    this.localization.applyTranslations(this.element);
    if (this.status === 'loading') this.setLoading(this.loadingName);
    else if (this.status === 'ready' && this.last) this.draw(this.last);
    else if (this.status === 'error') this.setError(this.errorMessage);
  }

  private draw(args: RenderArguments): void {
    const { forecast } = args;
    this.status = 'ready';
    this.last = args;
    this.show('ready');
    const station = forecast.sourceStation ?? null;
    const data = this.element.dataset;
    data.hourlyProvider = args.hourlyProviderId;
    data.dailyProvider = args.dailyProviderId;
    data.fallback = String(args.usedFallback);
    data.providerQuality = forecastQuality(args.hourlyProviderId, args.dailyProviderId, args.usedFallback);
    data.providerHealthy = 'true';
    data.imoHealth = args.imoHealth;
    data.imoStationId = station?.id ?? '';
    data.imoStationName = station?.name ?? '';
    data.locationName = forecast.location.name;

    const lines = providerLines({ ...args, station }, (key) => this.t(key));
    this.locationLine.textContent = forecast.location.name;
    this.primaryLine.textContent = lines.primary;
    this.detailLine.textContent = lines.detail;
    this.detailLine.title = lines.diagnostics ?? '';
    const generated = forecast.generatedAt;
    if (Number.isFinite(generated.getTime())) {
      this.updatedLine.dateTime = generated.toISOString();
      const zone = machineDiffersFromIceland(generated) ? ` · ${this.t('common.icelandTime')}` : '';
      this.updatedLine.textContent = `${this.t('common.updated')} ${formatIcelandClockTime(generated, this.localization.language)}${zone}`;
    } else {
      this.updatedLine.removeAttribute('datetime');
      this.updatedLine.textContent = '';
    }

    const context: CardContext = {
      language: this.localization.language,
      t: (key) => this.t(key),
      temperature: (celsius) => this.units.convertTemperatureFromCelsius(celsius),
      place: forecast.location,
    };
    this.meteogram.render(forecast.hourly);
    this.hourlyTrack.replaceChildren(
      ...forecast.hourly.slice(0, HOURLY_CARD_COUNT).map((point) => buildHourCard(this.doc, point, context)),
    );
    this.dailyGrid.replaceChildren(
      ...forecast.daily.slice(0, DAILY_CARD_COUNT).map((point) => buildDayCard(this.doc, point, context)),
    );
  }

  private show(status: Exclude<ForecastPanelStatus, 'hidden'>): void {
    this.element.hidden = false;
    this.element.dataset.status = status;
  }

  private clearDetail(): void {
    this.detailLine.textContent = '';
    this.detailLine.title = '';
    this.updatedLine.textContent = '';
    this.updatedLine.removeAttribute('datetime');
  }

  private t(key: string): string {
    return this.localization.t(key);
  }

  private keyed<T extends HTMLElement>(node: T, key: string): T {
    node.dataset.i18n = key;
    node.textContent = this.t(key);
    return node;
  }

  private list(className: string, ariaKey: string): HTMLDivElement {
    const list = this.doc.createElement('div');
    list.className = className;
    list.tabIndex = 0;
    list.dataset.i18nAriaLabel = ariaKey;
    list.setAttribute('aria-label', this.t(ariaKey));
    // A fading edge says there is more to scroll to; the list scrolls by keyboard once focused.
    const cue = (): void => {
      const more = list.scrollLeft + list.clientWidth < list.scrollWidth - 2;
      list.dataset.scrollMore = String(more);
      list.dataset.scrollBack = String(list.scrollLeft > 2);
    };
    list.addEventListener('scroll', cue, { passive: true });
    new ResizeObserver(cue).observe(list);
    new MutationObserver(cue).observe(list, { childList: true });
    return list;
  }

  private section(titleKey: string, list: HTMLElement): HTMLElement {
    const section = this.doc.createElement('section');
    section.className = 'forecast-section';
    section.append(this.keyed(this.doc.createElement('h3'), titleKey), list);
    return section;
  }
}
