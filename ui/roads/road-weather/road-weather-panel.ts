// The road-weather card: which station and why, the official road status,
// the travel assessment, five measurement tiles and how far they can be
// trusted. Built once; every state redraws from what it was last given.

import { localization as sharedLocalization } from '../../core/i18n/localization';
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { separatorFor } from '../../core/units/format-number';
import type { UnitPreferences } from '../../core/units/unit-preferences';
import { units as sharedUnits } from '../../core/units/units';
import { fieldStatesOf, hasPrimaryMeasurement, measurementStateOf } from './observation-quality';
import { sanitiseObservation } from './observation-record';
import { RoadStatusBlock, SafetyBlock } from './panel-blocks';
import { buildMetricTile } from './metric-tile';
import { coverageLine, formatTileValue, formatUtcTime, METRIC_TILES, qualityLine } from './panel-texts';
import type { RoadStatusSegment } from './road-status-segment';
import { fillStationOptions } from './station-options';
import { assessTravelSafety } from './travel-safety';
import {
  DEFAULT_QUALITY_POLICY, DEFAULT_SELECTION,
  type QualityPolicy, type ResolutionSource, type RoadWeatherObservation, type RoadWeatherStation, type StationSelection,
} from './types';

export type PanelStatus = 'hidden' | 'loading' | 'ready' | 'partial' | 'empty' | 'error';
export type EmptyReason = 'manual-missing' | 'no-station';

interface Rendered {
  station: RoadWeatherStation;
  observation: RoadWeatherObservation | null;
  source: ResolutionSource;
  distanceKm: number | null;
  segment: RoadStatusSegment | null;
}

type Shown = { kind: 'hidden' | 'loading' } | { kind: 'rendered'; content: Rendered } | { kind: 'empty'; reason: EmptyReason } | { kind: 'error'; detail: string };

export interface RoadWeatherPanelOptions {
  clock?: () => Date;
  policy?: QualityPolicy;
  localization?: LocalizationStore;
  units?: UnitPreferences;
  doc?: Document;
}

export class RoadWeatherPanel {
  readonly element: HTMLElement;
  private readonly select: HTMLSelectElement;
  private readonly stationLine: HTMLElement;
  private readonly selectionLine: HTMLElement;
  private readonly quality: HTMLElement;
  private readonly time: HTMLTimeElement;
  private readonly message: HTMLElement;
  private readonly grid: HTMLElement;
  private readonly coverage: HTMLElement;
  private readonly roadStatus: RoadStatusBlock;
  private readonly safety: SafetyBlock;
  private readonly keyed: Array<[HTMLElement, string]> = [];
  private readonly clock: () => Date;
  private readonly policy: QualityPolicy;
  private readonly t: LocalizationStore;
  private readonly units: UnitPreferences;
  private stations: readonly RoadWeatherStation[] = [];
  private selection: StationSelection = DEFAULT_SELECTION;
  private shown: Shown = { kind: 'hidden' };
  private optionsKey = '';

  constructor(private readonly onSelect: (stationId: string | null) => void, options: RoadWeatherPanelOptions = {}) {
    const doc = options.doc ?? document;
    this.clock = options.clock ?? (() => new Date());
    this.policy = options.policy ?? DEFAULT_QUALITY_POLICY;
    this.t = options.localization ?? sharedLocalization;
    this.units = options.units ?? sharedUnits;
    const make = <K extends keyof HTMLElementTagNameMap>(tag: K, className: string, key?: string): HTMLElementTagNameMap[K] => {
      const node = doc.createElement(tag);
      node.className = className;
      if (key) this.keyed.push([node, key]);
      return node;
    };

    const root = make('section', 'vegagerdin-panel');
    root.id = 'vegagerdin-panel';
    root.hidden = true;
    root.setAttribute('aria-labelledby', 'vegagerdin-title');
    const header = make('header', 'vegagerdin-header');
    const heading = make('div', 'vegagerdin-heading');
    const title = make('h2', 'vegagerdin-title', 'vegagerdin.title');
    title.id = 'vegagerdin-title';
    heading.append(title, make('p', 'vegagerdin-subtitle', 'vegagerdin.subtitle'));
    const control = make('label', 'vegagerdin-station-control');
    this.select = make('select', 'vegagerdin-station-select');
    this.select.id = 'vegagerdin-station-select';
    this.select.disabled = true;
    this.select.addEventListener('change', () => this.onSelect(this.select.value === '' ? null : this.select.value));
    control.append(make('span', 'vegagerdin-station-control-label', 'vegagerdin.station.control'), this.select);
    header.append(heading, control);

    const where = make('div', 'vegagerdin-where');
    this.stationLine = make('p', 'vegagerdin-station');
    this.selectionLine = make('p', 'vegagerdin-selection');
    this.quality = make('p', 'vegagerdin-quality');
    this.time = make('time', 'vegagerdin-time');
    where.append(this.stationLine, this.selectionLine, this.quality, this.time);

    this.roadStatus = new RoadStatusBlock(doc);
    this.safety = new SafetyBlock(doc);
    const judgement = make('div', 'vegagerdin-judgement');
    judgement.append(this.roadStatus.element, this.safety.element);
    this.message = make('p', 'vegagerdin-message');
    this.message.setAttribute('role', 'status');
    this.grid = make('div', 'vegagerdin-grid');
    this.coverage = make('p', 'vegagerdin-coverage');
    root.append(header, where, judgement, this.message, this.grid, this.coverage);
    this.element = root;
    this.clearContent();
  }

  get status(): PanelStatus {
    return (this.element.dataset.status as PanelStatus | undefined) ?? 'hidden';
  }

  setStationOptions(stations: readonly RoadWeatherStation[], mode: StationSelection['mode'], manualStationId: string | null): void {
    this.stations = [...stations];
    this.selection = { mode, manualStationId: mode === 'manual' ? manualStationId : null };
    this.fillOptions();
  }

  /** Rebuilds the list box only when its content would change; every refresh sends the same catalogue. */
  private fillOptions(): void {
    const key = JSON.stringify([this.t.getLanguage(), this.selection, this.stations.map((s) => [s.id, s.name, s.roadNumber, s.roadSection])]);
    if (key === this.optionsKey) {
      this.select.value = this.selection.manualStationId ?? '';
      this.select.disabled = this.stations.length === 0;
      return;
    }
    this.optionsKey = key;
    fillStationOptions(this.select, this.stations, this.selection, this.t);
  }

  setLoading(): void {
    this.shown = { kind: 'loading' };
    this.open('loading');
    this.select.disabled = true;
    this.stationLine.textContent = this.t.t('vegagerdin.loading.station');
  }

  render(station: RoadWeatherStation, observation: RoadWeatherObservation | null, source: ResolutionSource, distanceKm: number | null, segment: RoadStatusSegment | null): void {
    const clean = observation ? sanitiseObservation(observation) : null;
    this.shown = { kind: 'rendered', content: { station, observation: clean, source, distanceKm, segment } };
    this.draw(this.shown.content);
  }

  setEmpty(reason: EmptyReason): void {
    this.shown = { kind: 'empty', reason };
    this.open('empty');
    this.stationLine.textContent = this.t.t('vegagerdin.empty.station');
    this.showMessage(this.t.t(reason === 'manual-missing' ? 'vegagerdin.empty.manualMissing' : 'vegagerdin.empty.noStation'));
  }

  setError(detail: string): void {
    this.shown = { kind: 'error', detail };
    this.open('error');
    this.select.disabled = this.stations.length === 0;
    this.stationLine.textContent = this.t.t('vegagerdin.error.station');
    this.showMessage(`${this.t.t('vegagerdin.errorPrefix')}: ${detail}`);
  }

  hide(): void {
    this.shown = { kind: 'hidden' };
    this.element.hidden = true;
    this.element.dataset.status = 'hidden';
  }

  /** Redraws the last content with the current time, so an ageing measurement turns stale. */
  refreshQuality(): void {
    if (this.shown.kind === 'rendered' && !this.element.hidden) this.draw(this.shown.content);
  }

  /** After a language or unit change: the list box, then the current state. */
  redraw(): void {
    for (const [node, key] of this.keyed) node.textContent = this.t.t(key);
    this.fillOptions();
    const shown = this.shown;
    if (shown.kind === 'loading') this.setLoading();
    else if (shown.kind === 'rendered') this.draw(shown.content);
    else if (shown.kind === 'empty') this.setEmpty(shown.reason);
    else if (shown.kind === 'error') this.setError(shown.detail);
  }

  private draw({ station, observation, source, distanceKm, segment }: Rendered): void {
    const now = this.clock();
    const language = this.t.getLanguage();
    const ready = observation !== null && hasPrimaryMeasurement(observation);
    this.open(ready ? 'ready' : 'partial');
    this.select.disabled = this.stations.length === 0;

    const state = measurementStateOf(observation, now, this.policy);
    this.element.dataset.measurementState = state;
    this.quality.dataset.measurementState = state;
    this.quality.textContent = qualityLine(observation, state, this.t);
    if (observation?.observedAt && observation.timeStatus === 'valid') {
      this.time.dateTime = observation.observedAt.toISOString();
      this.time.textContent = `${this.t.t('vegagerdin.measurement.time')} ${formatUtcTime(observation.observedAt, language)} UTC`;
    }
    const coverage = coverageLine(observation, this.t);
    this.coverage.textContent = coverage;
    this.coverage.hidden = coverage === '';

    this.element.dataset.stationId = station.id;
    this.element.dataset.selectionSource = source;
    this.stationLine.textContent = station.name;
    let selection = this.t.t(source === 'manual' ? 'vegagerdin.selection.manual' : 'vegagerdin.selection.automatic');
    if (source !== 'manual' && distanceKm !== null && Number.isFinite(distanceKm)) {
      selection += ` · ${this.units.formatDistanceFromKilometers(distanceKm, 1, separatorFor(language))}`;
    }
    this.selectionLine.textContent = selection;

    this.element.dataset.roadStatus = this.roadStatus.show(segment, this.t);
    const assessment = assessTravelSafety(observation, segment?.level ?? null, now, this.policy);
    this.safety.show(assessment, this.t);
    this.element.dataset.travelSafety = assessment.level;

    if (!ready) {
      this.grid.replaceChildren();
      this.showMessage(this.t.t(observation ? 'vegagerdin.measurement.stationNoCurrent' : 'vegagerdin.measurement.noLive'));
      return;
    }
    this.message.hidden = true;
    const states = fieldStatesOf(observation);
    const doc = this.element.ownerDocument;
    this.grid.replaceChildren(...METRIC_TILES.map((tile) =>
      buildMetricTile(doc, tile, states[tile.field], this.t.t(tile.labelKey), formatTileValue(tile, observation[tile.field], this.units, language))));
  }

  /** Shows the root in a state with every part of the previous state cleared. */
  private open(status: PanelStatus): void {
    this.clearContent();
    this.element.hidden = false;
    this.element.dataset.status = status;
  }

  private clearContent(): void {
    for (const [node, key] of this.keyed) node.textContent = this.t.t(key);
    this.selectionLine.textContent = '';
    this.quality.textContent = '';
    delete this.quality.dataset.measurementState;
    this.time.removeAttribute('datetime');
    this.time.textContent = '';
    this.coverage.textContent = '';
    this.coverage.hidden = true;
    this.message.textContent = '';
    this.message.hidden = true;
    this.grid.replaceChildren();
    this.safety.clear();
    for (const name of ['measurementState', 'stationId', 'selectionSource', 'travelSafety']) delete this.element.dataset[name];
    this.element.dataset.roadStatus = this.roadStatus.show(null, this.t);
  }

  private showMessage(text: string): void {
    this.message.textContent = text;
    this.message.hidden = false;
  }
}
