// The forecast panel's meteogram: a heading, a legend in the user's units, the
// chart (focusable, named by a spoken summary) and a visually hidden table of
// the same values. Built once; each render replaces the chart and the rows.
import type { LocalizationStore } from '../../../core/i18n/localization-store';
import { formatFixed, separatorFor } from '../../../core/units/format-number';
import type { UnitPreferences } from '../../../core/units/unit-preferences';
import type { HourlyForecastPoint } from '../../model';
import { buildMeteogramChart, DEFAULT_CHART_WIDTH } from './meteogram-chart';
import { meteogramSeries, type MeteogramSeries } from './meteogram-series';
import { buildMeteogramRows, TABLE_COLUMN_KEYS } from './meteogram-table';

export class Meteogram {
  readonly element: HTMLElement;
  private readonly title: HTMLHeadingElement;
  private readonly legend: HTMLParagraphElement;
  private readonly chart: HTMLDivElement;
  private readonly caption: HTMLTableCaptionElement;
  private readonly head: HTMLTableRowElement;
  private readonly body: HTMLTableSectionElement;
  private points: readonly HourlyForecastPoint[] = [];
  private drawnWidth = 0;
  private resize: ResizeObserver | null = null;

  constructor(private readonly doc: Document, private readonly localization: LocalizationStore, private readonly units: UnitPreferences) {
    this.element = doc.createElement('section');
    this.element.className = 'forecast-section meteogram';
    this.element.hidden = true;
    this.title = doc.createElement('h3');
    this.legend = doc.createElement('p');
    this.legend.className = 'meteogram-legend';
    this.legend.setAttribute('aria-hidden', 'true');
    this.chart = doc.createElement('div');
    this.chart.className = 'meteogram-chart';
    // Reachable by keyboard; its name is a spoken summary, the table below holds the values.
    this.chart.tabIndex = 0;
    this.chart.setAttribute('role', 'img');
    const table = doc.createElement('table');
    table.className = 'meteogram-table';
    this.caption = doc.createElement('caption');
    const thead = doc.createElement('thead');
    this.head = doc.createElement('tr');
    thead.append(this.head);
    this.body = doc.createElement('tbody');
    table.append(this.caption, thead, this.body);
    this.element.append(this.title, this.legend, this.chart, table);
  }

  render(points: readonly HourlyForecastPoint[]): void {
    this.points = points;
    this.watchWidth();
    const series = meteogramSeries(points, this.units);
    if (!series) {
      this.clear();
      return;
    }
    const t = (key: string): string => this.localization.t(key);
    const context = { language: this.localization.language, t, units: this.units };
    this.element.hidden = false;
    this.title.textContent = t('meteogram.title');
    this.writeLegend(t);
    this.chart.setAttribute('aria-label', this.summary(series));
    this.drawnWidth = this.chart.clientWidth;
    this.chart.replaceChildren(buildMeteogramChart(this.doc, series, context, this.drawnWidth || DEFAULT_CHART_WIDTH));
    this.caption.textContent = t('meteogram.table.caption');
    this.head.replaceChildren(...TABLE_COLUMN_KEYS.map((key) => {
      const header = this.doc.createElement('th');
      header.scope = 'col';
      header.textContent = t(key);
      return header;
    }));
    this.body.replaceChildren(...buildMeteogramRows(this.doc, series, context));
  }

  clear(): void {
    this.points = [];
    this.element.hidden = true;
    this.chart.replaceChildren();
    this.body.replaceChildren();
  }

  /** Drawn again at the chart's new width, so its text and lines keep their pixel size. */
  private watchWidth(): void {
    if (this.resize || typeof ResizeObserver === 'undefined') return;
    this.resize = new ResizeObserver(() => {
      const width = this.chart.clientWidth;
      if (width > 0 && Math.abs(width - this.drawnWidth) >= 8 && this.points.length > 0) this.render(this.points);
    });
    this.resize.observe(this.chart);
  }

  private writeLegend(t: (key: string) => string): void {
    const entry = (className: string, key: string, unit: string): HTMLSpanElement => {
      const span = this.doc.createElement('span');
      span.className = `meteogram-legend__item ${className}`;
      span.textContent = `${t(key)} (${unit})`;
      return span;
    };
    this.legend.replaceChildren(
      entry('meteogram-legend__temperature', 'meteogram.legend.temperature', this.units.getTemperatureUnitSymbol()),
      entry('meteogram-legend__precipitation', 'meteogram.legend.precipitation', this.units.getPrecipitationUnitSymbol()),
      entry('meteogram-legend__wind', 'meteogram.legend.wind', this.units.getWindSpeedUnitSymbol()),
    );
  }

  /** The spoken name of the chart: the range of temperatures, the total precipitation and the strongest wind. */
  private summary(series: MeteogramSeries): string {
    const separator = separatorFor(this.localization.language);
    const temperatures = series.hours.map((hour) => hour.temperature).filter((v): v is number => v !== null);
    const amounts = series.hours.map((hour) => hour.precipitationMillimeters).filter((v): v is number => v !== null);
    const winds = series.hours.map((hour) => hour.windMetersPerSecond).filter((v): v is number => v !== null);
    const degrees = (value: number): string => `${formatFixed(Math.round(value), 0)}${this.units.getTemperatureUnitSymbol()}`;
    return this.localization.t('meteogram.aria', {
      low: temperatures.length ? degrees(Math.min(...temperatures)) : '—',
      high: temperatures.length ? degrees(Math.max(...temperatures)) : '—',
      total: this.units.formatPrecipitationFromMillimeters(amounts.length ? amounts.reduce((a, b) => a + b, 0) : null, 1, separator),
      wind: this.units.formatWindSpeedFromMetersPerSecond(winds.length ? Math.max(...winds) : null, 1, separator),
    });
  }
}
