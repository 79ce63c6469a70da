// The current-conditions card's elements, found once, written as text.
import type { WeatherCondition } from '../model';
import { buildWeatherSymbol } from '../symbols';

const REQUIRED = [
  '#scene-status',
  '#location-name',
  '#weather-condition',
  '#temperature-value',
  '#temperature-unit',
  '#wind-value',
  '#uv-index-value',
  '#sunrise-value',
  '#sunset-value',
  '#toggle-time',
  '#reset-scene',
] as const;

type RequiredSelector = (typeof REQUIRED)[number];

/** What the card is showing: nothing yet, live data, the built-in record, or nothing after a failure. */
export type HeroState = 'loading' | 'ready' | 'fallback' | 'error';

export interface HeroTexts {
  state: HeroState;
  /** The weather symbol beside the condition; null (nothing known yet) hides it. */
  symbol: { condition: WeatherCondition | null; night: boolean; label: string } | null;
  condition: string;
  temperature: string;
  temperatureUnit: string;
  wind: string;
  humidity: string;
  /** The value behind `wind`, for the unit presenter; null when none was sent. */
  windMetersPerSecond: number | null;
  /** Where the wind comes from, in the language's compass letters ("SV"), and in degrees; "" / null without one. */
  windDirection: string;
  windDirectionDegrees: number | null;
  /** The strongest gust a source sent, in m/s; null hides the line. */
  gustMetersPerSecond: number | null;
  /** "Finnst eins og -7°" when the wind chill is a degree or more below the temperature; "" hides it. */
  feelsLike: string;
  sunrise: string;
  sunset: string;
  /** Clear variant only; null leaves the tile alone. */
  uv: string | null;
  status: string;
  /** Diagnostics for whoever wants them (the rendering level), as the status line's tooltip. */
  statusDetail: string;
  /** A plain statement that the values are not live; "" hides it. */
  notice: string;
  /** Source and time of the reading shown; "" hides the line. */
  reading: string;
  /** The station that answered and its distance, or that the nearest is far; "" hides it. */
  readingStation: string;
}

export class HeroView {
  private readonly elements: Record<RequiredSelector, HTMLElement>;
  private readonly card: HTMLElement | null;
  private readonly humidity: HTMLElement | null;
  private readonly notice: HTMLParagraphElement;
  private readonly reading: HTMLParagraphElement;
  private readonly feelsLike: HTMLParagraphElement;
  private readonly windArrow: HTMLElement | null;
  private readonly gust: HTMLSpanElement;
  private readonly readingSource: HTMLSpanElement;
  private readonly readingStation: HTMLSpanElement;
  private readonly symbol: HTMLSpanElement;
  private symbolShown = '';

  constructor(doc: Document = document) {
    const found: Partial<Record<RequiredSelector, HTMLElement>> = {};
    for (const selector of REQUIRED) {
      const element = doc.querySelector<HTMLElement>(selector);
      if (!element) throw new Error(`Required element not found: ${selector}`);
      found[selector] = element;
    }
    this.elements = found as Record<RequiredSelector, HTMLElement>;
    this.card = this.elements['#location-name'].closest<HTMLElement>('.hero-card');
    // The humidity tile has no id of its own; its label names it.
    this.humidity = doc.querySelector('[data-i18n="appShell.metric.humidity"]')
      ?.closest('.metric-card')?.querySelector<HTMLElement>('.metric-value') ?? null;
    this.notice = doc.createElement('p');
    this.notice.className = 'hero-data-notice';
    this.notice.hidden = true;
    this.elements['#weather-condition'].after(this.notice);
    this.symbol = doc.createElement('span');
    this.symbol.className = 'hero-symbol';
    this.symbol.hidden = true;
    this.elements['#weather-condition'].before(this.symbol);
    this.reading = doc.createElement('p');
    this.reading.className = 'hero-reading';
    this.reading.hidden = true;
    this.readingSource = doc.createElement('span');
    this.readingSource.className = 'hero-reading__source';
    this.readingStation = doc.createElement('span');
    this.readingStation.className = 'hero-reading__station';
    this.reading.append(this.readingSource, this.readingStation);
    this.notice.after(this.reading);
    this.feelsLike = doc.createElement('p');
    this.feelsLike.className = 'hero-feels-like';
    this.feelsLike.hidden = true;
    doc.querySelector('.temperature-block')?.after(this.feelsLike);
    const windTile = this.elements['#wind-value'].closest('.metric-card');
    // The tile's arrow turns with the wind: it points where the wind blows to.
    this.windArrow = windTile?.querySelector<HTMLElement>('.metric-icon') ?? null;
    this.gust = doc.createElement('span');
    this.gust.className = 'metric-gust';
    this.gust.hidden = true;
    this.elements['#wind-value'].after(this.gust);
  }

  get toggleTimeButton(): HTMLElement {
    return this.elements['#toggle-time'];
  }

  get resetButton(): HTMLElement {
    return this.elements['#reset-scene'];
  }

  get locationTrigger(): HTMLElement {
    return this.elements['#location-name'];
  }

  setLocationName(name: string): void {
    this.elements['#location-name'].textContent = name;
  }

  write(texts: HeroTexts): void {
    const el = this.elements;
    this.card?.setAttribute('data-hero-state', texts.state);
    el['#weather-condition'].textContent = texts.condition;
    this.writeSymbol(texts.symbol);
    el['#temperature-value'].textContent = texts.temperature;
    el['#temperature-unit'].textContent = texts.temperatureUnit;
    el['#wind-value'].textContent = texts.wind;
    const wind = el['#wind-value'];
    wind.dataset.metersPerSecond = texts.windMetersPerSecond === null ? '' : String(texts.windMetersPerSecond);
    wind.dataset.direction = texts.windDirection;
    wind.dataset.gustMetersPerSecond = texts.gustMetersPerSecond === null ? '' : String(texts.gustMetersPerSecond);
    if (this.windArrow) {
      const degrees = texts.windDirectionDegrees;
      this.windArrow.textContent = degrees === null ? '↗' : '↓';
      this.windArrow.style.transform = degrees === null ? '' : `rotate(${Math.round(degrees)}deg)`;
      this.windArrow.classList.toggle('metric-icon--wind', degrees !== null);
    }
    this.gust.hidden = texts.gustMetersPerSecond === null;
    this.feelsLike.textContent = texts.feelsLike;
    this.feelsLike.hidden = texts.feelsLike === '';
    if (this.humidity) this.humidity.textContent = texts.humidity;
    el['#sunrise-value'].textContent = texts.sunrise;
    el['#sunset-value'].textContent = texts.sunset;
    if (texts.uv !== null) el['#uv-index-value'].textContent = texts.uv;
    el['#scene-status'].textContent = texts.status;
    el['#scene-status'].title = texts.statusDetail;
    this.notice.textContent = texts.notice;
    this.notice.hidden = texts.notice === '';
    this.readingSource.textContent = texts.reading;
    this.readingStation.textContent = texts.readingStation;
    this.readingStation.hidden = texts.readingStation === '';
    this.reading.hidden = texts.reading === '' && texts.readingStation === '';
  }

  private writeSymbol(symbol: HeroTexts['symbol']): void {
    const shown = symbol ? `${symbol.condition}|${symbol.night}|${symbol.label}` : '';
    if (shown === this.symbolShown) return;
    this.symbolShown = shown;
    this.symbol.hidden = symbol === null;
    this.symbol.replaceChildren(...(symbol
      ? [buildWeatherSymbol(this.symbol.ownerDocument, symbol.condition, { night: symbol.night, label: symbol.label })]
      : []));
  }

  dispose(): void {
    this.symbol.remove();
    this.notice.remove();
    this.reading.remove();
    this.feelsLike.remove();
    this.gust.remove();
    this.card?.removeAttribute('data-hero-state');
  }
}
