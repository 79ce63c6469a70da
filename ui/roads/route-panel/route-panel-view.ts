// The fixed route panel: header, overall judgement, one article per stretch
// with its road, warning and weather lines, and the checkpoints along the
// way. Built once; every state rewrites texts and attributes in place.
import { formatFixed, separatorFor, units as sharedUnits, type UnitPreferences } from '../../core/units';
import { checkpointById, type FixedRoute, type RouteStretch } from './fixed-route';
import type { RouteJudgement, RouteWarning, Translate } from './route-assessment';
import type { CheckpointWeather, StretchRoadStatus } from './route-conditions';

interface StretchRow {
  stretch: RouteStretch;
  title: HTMLElement;
  length: HTMLElement;
  riskMarker: HTMLElement | null;
  road: HTMLElement;
  warnings: HTMLElement;
  weather: HTMLElement;
}

function make<K extends keyof HTMLElementTagNameMap>(doc: Document, tag: K, className: string, text?: string): HTMLElementTagNameMap[K] {
  const element = doc.createElement(tag);
  element.className = className;
  if (text !== undefined) element.textContent = text;
  return element;
}

export class RoutePanelView {
  readonly element: HTMLElement;
  private readonly eyebrow: HTMLElement;
  private readonly summaryLine: HTMLElement;
  private readonly assessment: HTMLElement;
  private readonly assessmentTitle: HTMLElement;
  private readonly assessmentSummary: HTMLElement;
  private readonly stretchList: HTMLElement;
  private readonly progress: HTMLElement;
  private readonly rows: StretchRow[] = [];
  private readonly checkpointDistances: HTMLElement[] = [];

  constructor(
    private readonly route: FixedRoute,
    private readonly t: Translate,
    private readonly language: () => string,
    doc: Document = document,
    private readonly units: UnitPreferences = sharedUnits,
  ) {
    const root = (this.element = make(doc, 'section', 'route-panel'));
    root.id = 'route-panel';
    root.dataset.routePanel = 'shell';
    root.dataset.routeId = route.id;
    root.dataset.routeState = 'idle';
    root.hidden = true;

    const header = make(doc, 'header', 'route-panel__header');
    this.eyebrow = make(doc, 'p', 'route-panel__eyebrow');
    const heading = make(doc, 'h2', 'route-panel__title', route.name);
    this.summaryLine = make(doc, 'p', 'route-panel__summary');
    header.append(this.eyebrow, heading, this.summaryLine);

    this.assessment = make(doc, 'div', 'route-panel__assessment');
    this.assessment.dataset.routeAssessment = 'true';
    this.assessmentTitle = make(doc, 'strong', 'route-panel__assessment-title');
    this.assessmentTitle.dataset.routeAssessmentTitle = 'true';
    this.assessmentSummary = make(doc, 'p', 'route-panel__assessment-summary');
    this.assessmentSummary.dataset.routeAssessmentSummary = 'true';
    this.assessment.append(this.assessmentTitle, this.assessmentSummary);

    this.stretchList = make(doc, 'div', 'route-panel__stretches');
    route.stretches.forEach((stretch, index) => this.stretchList.append(this.buildStretch(doc, stretch, index)));

    this.progress = make(doc, 'footer', 'route-panel__progress');
    for (const checkpoint of route.checkpoints) {
      const item = make(doc, 'span', 'route-panel__checkpoint');
      item.dataset.routeCheckpoint = checkpoint.id;
      item.dataset.routeCheckpointType = checkpoint.type;
      const distance = make(doc, 'small', 'route-panel__checkpoint-distance');
      this.checkpointDistances.push(distance);
      item.append(make(doc, 'strong', 'route-panel__checkpoint-name', checkpoint.name), distance);
      this.progress.append(item);
    }
    root.append(header, this.assessment, this.stretchList, this.progress);
    this.setIdle();
  }

  private buildStretch(doc: Document, stretch: RouteStretch, index: number): HTMLElement {
    const end = checkpointById(this.route, stretch.endCheckpointId);
    const article = make(doc, 'article', 'route-panel__stretch');
    article.dataset.routeSegment = stretch.id;
    article.dataset.routeSegmentRisk = String(end?.type === 'risk');
    const number = make(doc, 'span', 'route-panel__stretch-number', String(index + 1));
    const title = make(doc, 'h3', 'route-panel__stretch-title');
    let riskMarker: HTMLElement | null = null;
    if (end?.type === 'risk') {
      riskMarker = make(doc, 'span', 'route-panel__risk-marker', '⚠️ ');
      riskMarker.dataset.routeRiskMarker = 'true';
    }
    title.append(`${checkpointById(this.route, stretch.startCheckpointId)?.name ?? ''} → `, ...(riskMarker ? [riskMarker] : []), end?.name ?? '');
    const length = make(doc, 'p', 'route-panel__stretch-length');
    const statuses = make(doc, 'div', 'route-panel__statuses');
    const road = make(doc, 'span', 'route-panel__status route-panel__status--road');
    const warnings = make(doc, 'span', 'route-panel__status route-panel__status--warnings');
    const weather = make(doc, 'span', 'route-panel__status route-panel__status--weather');
    statuses.append(road, warnings, weather);
    article.append(number, title, length, statuses);
    this.rows.push({ stretch, title, length, riskMarker, road, warnings, weather });
    return article;
  }

  /** Labels that do not depend on data, in the current language. */
  private labelStatic(): void {
    const { t, route } = this;
    this.element.setAttribute('aria-label', t('route.aria', { name: route.name }));
    this.eyebrow.textContent = t('route.eyebrow');
    this.summaryLine.textContent = t('route.summaryLine', { km: route.lengthKm, hours: Math.floor(route.durationMinutes / 60), minutes: route.durationMinutes % 60 });
    this.assessment.setAttribute('aria-label', t('route.assessment.aria'));
    this.stretchList.setAttribute('aria-label', t('route.stretches.aria'));
    this.progress.setAttribute('aria-label', t('route.progress.aria'));
    route.checkpoints.forEach((checkpoint, index) => { this.checkpointDistances[index]!.textContent = `${checkpoint.distanceKm} km`; });
    for (const row of this.rows) {
      row.riskMarker?.setAttribute('aria-label', t('route.riskMarker'));
      row.length.textContent = t('route.stretch.road', { km: row.stretch.lengthKm });
    }
  }

  private setAssessment(level: string, title: string, summary: string, warningId?: string): void {
    this.assessment.dataset.routeAssessmentLevel = level;
    this.assessmentTitle.textContent = title;
    this.assessmentSummary.textContent = summary;
    if (warningId) this.assessment.dataset.routeAssessmentWarning = warningId;
    else delete this.assessment.dataset.routeAssessmentWarning;
  }

  private setSpans(state: string, road: string, warnings: string, weather: string): void {
    for (const row of this.rows) {
      row.road.textContent = road;
      row.road.dataset.routeRoadStatus = state;
      delete row.road.dataset.routeRoadLevel;
      row.warnings.textContent = warnings;
      row.warnings.dataset.routeWarningStatus = state;
      row.weather.textContent = weather;
      row.weather.dataset.routeWeatherStatus = state;
      for (const name of ['routeWeatherCheckpoint', 'routeWeatherCheckpointType', 'routeWeatherFallback']) delete row.weather.dataset[name];
    }
  }

  setIdle(): void {
    this.labelStatic();
    this.element.dataset.routeState = 'idle';
    delete this.element.dataset.routeError;
    this.setAssessment('pending', this.t('route.assessment.title'), this.t('route.assessment.pending'));
    this.setSpans('pending', this.t('route.road.pending'), this.t('route.warnings.pending'), this.t('route.weather.pending'));
  }

  setLoading(): void {
    this.labelStatic();
    this.element.dataset.routeState = 'loading';
    delete this.element.dataset.routeError;
    this.setAssessment('loading', this.t('route.assessment.title'), this.t('route.assessment.loading'));
    this.setSpans('loading', this.t('route.road.loading'), this.t('route.warnings.loading'), this.t('route.weather.loading'));
  }

  setError(message: string): void {
    this.labelStatic();
    this.element.dataset.routeState = 'error';
    this.element.dataset.routeError = message;
    this.setAssessment('error', this.t('route.assessment.title'), this.t('route.assessment.error'));
    const text = this.t('route.dataUnavailable');
    this.setSpans('error', text, text, text);
  }

  setData(weather: readonly CheckpointWeather[], roads: readonly StretchRoadStatus[], warnings: readonly RouteWarning[], judgement: RouteJudgement): void {
    this.labelStatic();
    this.element.dataset.routeState = 'ready';
    delete this.element.dataset.routeError;
    this.setAssessment(judgement.level, judgement.title, judgement.summary, judgement.primaryWarningId);
    const origin = this.route.originId;
    this.rows.forEach((row, index) => {
      const stretch = row.stretch;
      this.writeRoad(row, roads.find((road) => road.routeSegmentId === stretch.id));
      const own = warnings.filter((warning) => warning.routeSegmentId === stretch.id
        || warning.checkpointId === stretch.endCheckpointId
        || (index === 0 && warning.checkpointId === origin));
      this.writeWarnings(row, own);
      this.writeWeather(row, weather.find((reading) => reading.checkpointId === stretch.endCheckpointId));
    });
  }

  private writeRoad(row: StretchRow, road: StretchRoadStatus | undefined): void {
    const { t } = this;
    if (!road || road.status === 'unavailable') {
      row.road.textContent = t('route.road.unavailable');
      row.road.dataset.routeRoadStatus = 'unavailable';
    } else if (road.status === 'error') {
      row.road.textContent = t('route.road.error');
      row.road.dataset.routeRoadStatus = 'error';
    } else {
      const level = road.level ?? 'unknown';
      row.road.textContent = t('route.road.level', { level: t(`route.level.${level}`) });
      row.road.dataset.routeRoadStatus = 'ready';
      row.road.dataset.routeRoadLevel = level;
      return;
    }
    delete row.road.dataset.routeRoadLevel;
  }

  private writeWarnings(row: StretchRow, warnings: readonly RouteWarning[]): void {
    const first = warnings[0];
    if (!first) row.warnings.textContent = this.t('route.warnings.none');
    else if (warnings.length === 1) row.warnings.textContent = this.t('route.warnings.one', { title: first.title });
    else row.warnings.textContent = this.t('route.warnings.many', { count: warnings.length, title: first.title });
    row.warnings.dataset.routeWarningStatus = first?.severity ?? 'clear';
  }

  private writeWeather(row: StretchRow, reading: CheckpointWeather | undefined): void {
    const { t } = this;
    const checkpoint = checkpointById(this.route, row.stretch.endCheckpointId);
    const name = checkpoint?.name;
    const data = row.weather.dataset;
    data.routeWeatherStatus = reading?.status ?? 'unavailable';
    if (checkpoint) {
      data.routeWeatherCheckpoint = checkpoint.id;
      data.routeWeatherCheckpointType = checkpoint.type;
    }
    if (!reading || reading.status === 'error') {
      delete data.routeWeatherFallback;
      row.weather.textContent = name ? t('route.weather.unavailableAt', { name }) : t('route.weather.unavailable');
      return;
    }
    data.routeWeatherFallback = String(reading.usedFallback);
    if (reading.builtIn) {
      // The built-in record's numbers were sent by no source; they are not shown as this place's weather.
      data.routeWeatherStatus = 'fallback';
      row.weather.textContent = `${name ? t('route.weather.unavailableAt', { name }) : t('route.weather.unavailable')} · ${t('route.weather.builtIn')}`;
      return;
    }
    // In the user's units; "—" for a value the source did not send.
    const separator = separatorFor(this.language());
    const celsius = reading.temperatureCelsius;
    const temperature = celsius === null ? '—' : `${formatFixed(this.units.convertTemperatureFromCelsius(celsius), 0, separator)} ${this.units.getTemperatureUnitSymbol()}`;
    row.weather.textContent = t('route.weather.value', {
      name: name ?? '',
      temperature,
      wind: this.units.formatWindSpeedFromMetersPerSecond(reading.windSpeedMs, 1, separator),
    });
  }
}
