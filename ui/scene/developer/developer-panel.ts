// The developer panel the app shell drives: the "Developer Mode" button, the
// data-mode radios, the simulation sliders, the place search and the
// frame-rate meter. It holds no weather of its own: it asks the app shell for
// the current weather and hands every change back through the callbacks.
import { ListenerGroup } from '../../core/helpers';
import type { CatalogueLocation } from '../../core/locations';
import type { SceneWeather } from '../scene-weather';
import { requireElement } from './developer-elements';
import { FrameRateMeter } from './frame-rate-meter';
import { LocationSearch } from './location-search';
import { SimulationSliders } from './simulation-sliders';

export type DeveloperDataMode = 'mock' | 'simulation' | 'live';
export const DATA_MODE_RADIO_NAME = 'developer-data-mode';
export const DATA_MODES: readonly DeveloperDataMode[] = ['mock', 'simulation', 'live'];

export function isDataMode(value: unknown): value is DeveloperDataMode {
  return DATA_MODES.includes(value as DeveloperDataMode);
}

export interface DeveloperPanelCallbacks {
  getWeather(): SceneWeather;
  onModeChange(mode: DeveloperDataMode): void;
  onWeatherChange(weather: SceneWeather): void;
  onLocationChange(location: CatalogueLocation): void;
}

export class DeveloperPanel {
  private readonly panel: HTMLElement;
  private readonly toggle: HTMLButtonElement;
  private readonly modeSelector: HTMLElement;
  private readonly radios: HTMLInputElement[];
  private readonly sliders: SimulationSliders;
  private readonly search: LocationSearch;
  private readonly meter: FrameRateMeter;
  private readonly listeners = new ListenerGroup();
  private started = false;

  constructor(private readonly callbacks: DeveloperPanelCallbacks, doc: Document = document) {
    this.panel = requireElement(doc, '#developer-panel');
    this.toggle = requireElement<HTMLButtonElement>(doc, '#toggle-developer-panel');
    this.modeSelector = requireElement(this.panel, '.developer-mode-selector');
    requireElement(this.panel, '.developer-controls');
    this.radios = DATA_MODES.map((mode) => requireElement<HTMLInputElement>(this.modeSelector, `input[name="${DATA_MODE_RADIO_NAME}"][value="${mode}"]`));
    this.sliders = new SimulationSliders(this.panel);
    this.search = new LocationSearch(doc, (location) => this.chooseLocation(location));
    this.meter = new FrameRateMeter(this.panel);
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    this.toggle.hidden = false;
    const live = this.radios[DATA_MODES.indexOf('live')]!;
    live.disabled = false;
    live.closest('label')?.classList.remove('is-disabled');
    this.modeSelector.after(this.search.element);
    this.search.start();

    this.listeners.add(this.toggle, 'click', () => this.setOpen(this.panel.hidden));
    for (const radio of this.radios) {
      this.listeners.add(radio, 'change', () => {
        if (!radio.checked || !isDataMode(radio.value)) return;
        this.setMode(radio.value);
        this.callbacks.onModeChange(radio.value);
      });
    }
    for (const input of this.sliders.elements) this.listeners.add(input, 'input', () => this.onSlider());

    this.setMode('mock');
    this.sync(this.callbacks.getWeather());
    this.meter.start();
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    this.listeners.removeAll();
    this.meter.stop();
    this.search.stop();
    this.search.element.remove();
    this.setOpen(false);
    this.toggle.hidden = true;
  }

  /** Moves every slider and output to the weather. */
  sync(weather: SceneWeather): void {
    this.sliders.sync(weather);
  }

  setMode(mode: DeveloperDataMode): void {
    for (const radio of this.radios) radio.checked = radio.value === mode;
    this.panel.dataset.mode = mode;
    this.search.setEnabled(mode === 'live');
    this.sliders.setEnabled(mode === 'simulation');
  }

  private setOpen(open: boolean): void {
    this.panel.hidden = !open;
    this.toggle.setAttribute('aria-expanded', String(open));
  }

  private onSlider(): void {
    const weather = this.sliders.read(this.callbacks.getWeather());
    this.callbacks.onWeatherChange(weather);
    this.sliders.sync(weather);
  }

  private chooseLocation(location: CatalogueLocation): void {
    this.panel.dataset.selectedLocationId = location.locationId;
    this.panel.dataset.selectedLocationName = location.name;
    this.callbacks.onLocationChange(location);
  }
}
