// A second, simpler station picker in the developer weather panel. It shares
// the card's stored choice and tells the card of changes through the
// selection event; it fetches nothing until asked.

import type { Controller } from '../../core/boot';
import { CardLifecycle } from '../../core/card';
import { errorText } from '../../core/helpers';
import { DeveloperPickerView, sortedStations, stationLabel } from './developer-picker-view';
import { requestedOrigin, STATION_SELECTION_EVENT } from './road-weather-scene';
import { RoadWeatherProvider } from './road-weather-provider';
import { RoadWeatherRuntime, type KeyValueStore, type RoadWeatherRefresh } from './road-weather-runtime';
import type { RoadWeatherStation } from './types';

const lower = (text: string): string => text.toLocaleLowerCase('is-IS');

export class DeveloperStationPicker implements Controller {
  private readonly view: DeveloperPickerView;
  private readonly runtime: RoadWeatherRuntime;
  private stations: RoadWeatherStation[] = [];
  private readonly card = new CardLifecycle({
    onSceneChange: () => {
      if (this.runtime.getSelection().mode === 'automatic' && this.stations.length > 0) void this.refresh();
    },
    sceneAttributes: ['data-requested-latitude', 'data-requested-longitude'],
  });

  constructor(options: { runtime?: RoadWeatherRuntime; store?: KeyValueStore | null; doc?: Document } = {}) {
    this.view = new DeveloperPickerView(options.doc ?? document);
    this.runtime = options.runtime ?? new RoadWeatherRuntime(options.store ?? globalThis.localStorage ?? null, new RoadWeatherProvider());
  }

  start(scene?: HTMLElement): void {
    const target = scene ?? document.getElementById('scene');
    const panel = document.getElementById('developer-panel-weather');
    if (!target || !panel || !this.card.start(target)) return;
    const anchor = panel.querySelector(':scope > .developer-location-section:not(.developer-vegagerdin-section)');
    if (anchor) anchor.after(this.view.element);
    else panel.prepend(this.view.element);

    const v = this.view;
    this.card.listen(v.automatic, 'change', () => this.chooseAutomatic());
    this.card.listen(v.manual, 'change', () => this.chooseManual());
    this.card.listen(v.input, 'input', () => this.suggest());
    this.card.listen(v.input, 'focus', () => this.suggest());
    this.card.listen(v.input, 'change', () => this.commit());
    this.card.listen(v.input, 'keydown', (event) => {
      const key = (event as KeyboardEvent).key;
      if (key === 'Escape') v.closeSuggestions();
      if (key === 'Enter') {
        event.preventDefault();
        this.commit();
      }
    });
    this.card.listen(v.button, 'click', () => void this.refresh());
    this.card.listen(document, 'pointerdown', (event) => {
      if (!v.element.contains(event.target as Node | null)) v.closeSuggestions();
    });
    this.showSelection();
  }

  stop(): void {
    this.card.stop();
    this.view.element.remove();
  }

  private showSelection(): void {
    const selection = this.runtime.getSelection();
    const manual = selection.mode === 'manual';
    this.view.automatic.checked = !manual;
    this.view.manual.checked = manual;
    this.view.setInputState(manual, this.stations.length > 0);
    const data = this.view.element.dataset;
    data.selectionMode = selection.mode;
    data.manualStationId = selection.manualStationId ?? '';
    data.resolvedStationId ??= '';
  }

  private announce(): void {
    window.dispatchEvent(new CustomEvent(STATION_SELECTION_EVENT));
  }

  private chooseAutomatic(): void {
    this.runtime.setAutomaticSelection();
    this.showSelection();
    this.view.closeSuggestions();
    this.announce();
    if (this.stations.length > 0) void this.refresh();
  }

  private chooseManual(): void {
    this.runtime.setManualSelection();
    this.showSelection();
    this.announce();
    const loaded = this.stations.length > 0;
    this.view.status.textContent = loaded
      ? 'Handvirkt val virkt. Veldu Vegagerðarstöð.'
      : 'Handvirkt val virkt. Hlaðið Vegagerðarstöðvum til að velja stöð.';
    if (loaded) {
      this.view.input.focus();
      this.suggest();
    }
  }

  private suggest(): void {
    if (this.runtime.getSelection().mode !== 'manual' || this.view.input.disabled) return;
    const query = lower(this.view.input.value.trim());
    const matches = sortedStations(this.stations).filter((station) =>
      [station.name, station.id, stationLabel(station)].some((text) => lower(text).includes(query)));
    this.view.showSuggestions(matches, (station) => this.choose(station));
  }

  private commit(): void {
    if (this.runtime.getSelection().mode !== 'manual' || this.view.input.disabled) return;
    const typed = lower(this.view.input.value.trim());
    const station = this.stations.find((candidate) => [candidate.id, candidate.name, stationLabel(candidate)].some((text) => lower(text) === typed));
    if (station) this.choose(station);
    else this.view.status.textContent = 'Veldu stöð úr tillögulistanum eða skrifaðu nákvæmt stöðvarheiti/númer.';
  }

  private choose(station: RoadWeatherStation): void {
    if (this.runtime.getSelection().mode !== 'manual') return;
    this.runtime.setManualStation(station.id);
    this.view.input.value = stationLabel(station);
    this.view.closeSuggestions();
    this.showSelection();
    this.announce();
    void this.refresh();
  }

  private async refresh(): Promise<void> {
    const scene = this.card.scene;
    if (!scene) return;
    const v = this.view;
    v.button.disabled = true;
    v.status.textContent = 'Sæki Vegagerðarstöðvar…';
    const answer = await this.card.request(async (signal): Promise<RoadWeatherRefresh> => {
      const stations = await this.runtime.loadStations(signal);
      if (!signal.aborted) {
        this.stations = stations;
        this.showSelection();
        v.status.textContent = 'Vegagerðarstöðvar sóttar. Sæki live mælingu…';
      }
      return this.runtime.refresh(requestedOrigin(scene), signal);
    });
    if (!answer) return;
    v.button.disabled = false;
    if (!answer.ok) {
      v.status.textContent = `Vegagerðarvilla: ${errorText(answer.error)}${this.stations.length > 0 ? ' Stöðvalistinn er áfram tiltækur.' : ''}`;
      return;
    }
    const { resolution, observation, selection } = answer.value;
    const station = resolution.station;
    const distance = resolution.distanceKm !== null ? ` · ${resolution.distanceKm.toFixed(1)} km` : '';
    v.selection.textContent = `Valin Vegagerðarstöð (${resolution.source === 'manual' ? 'Handvirkt' : 'Sjálfvirkt'}): ${station?.name ?? '—'}${distance}`;
    if (station && observation) v.status.textContent = 'Vegagerðarstöð og live mæling sótt.';
    else if (station) v.status.textContent = 'Stöð valin, en live mæling vantar.';
    else if (selection.mode === 'manual') v.status.textContent = 'Stöðvar sóttar. Veldu Vegagerðarstöð.';
    else v.status.textContent = 'Engin Vegagerðarstöð leyst úr valinu.';
    const data = v.element.dataset;
    data.resolvedStationId = station?.id ?? '';
    data.resolutionSource = resolution.source;
    data.selectedStationId = station?.id ?? '';
    data.selectedStationName = station?.name ?? '';
  }
}
