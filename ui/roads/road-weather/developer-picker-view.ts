// The developer weather panel's road-weather section: mode radios, a station
// search with suggestions, a load button and two notes. Icelandic only, as
// the rest of the developer tools.

import { sortIcelandic } from './icelandic-order';
import type { RoadWeatherStation } from './types';


export const stationLabel = (station: RoadWeatherStation): string => `${station.name} (${station.id})`;

export function sortedStations(stations: readonly RoadWeatherStation[]): RoadWeatherStation[] {
  return sortIcelandic(stations, (station) => station.name);
}

export class DeveloperPickerView {
  readonly element: HTMLElement;
  readonly automatic: HTMLInputElement;
  readonly manual: HTMLInputElement;
  readonly input: HTMLInputElement;
  readonly suggestions: HTMLElement;
  readonly button: HTMLButtonElement;
  readonly status: HTMLElement;
  readonly selection: HTMLElement;

  constructor(private readonly doc: Document) {
    const section = doc.createElement('section');
    section.className = 'developer-location-section developer-vegagerdin-section';
    section.setAttribute('aria-labelledby', 'developer-vegagerdin-title');
    const title = doc.createElement('label');
    title.id = 'developer-vegagerdin-title';
    title.htmlFor = 'developer-vegagerdin-station';
    title.textContent = 'Vegaveður · Vegagerðin';

    const modes = doc.createElement('div');
    modes.className = 'developer-vegagerdin-modes';
    this.automatic = this.radio(modes, 'automatic', ' Sjálfvirkt');
    this.manual = this.radio(modes, 'manual', ' Handvirkt');

    const picker = doc.createElement('div');
    picker.className = 'developer-vegagerdin-picker';
    this.input = doc.createElement('input');
    this.input.id = 'developer-vegagerdin-station';
    this.input.type = 'text';
    this.input.autocomplete = 'off';
    this.input.setAttribute('role', 'combobox');
    this.input.setAttribute('aria-label', 'Leita að Vegagerðar veðurstöð');
    this.input.setAttribute('aria-autocomplete', 'list');
    this.input.setAttribute('aria-controls', 'developer-vegagerdin-suggestions');
    this.input.setAttribute('aria-expanded', 'false');
    this.suggestions = doc.createElement('div');
    this.suggestions.id = 'developer-vegagerdin-suggestions';
    this.suggestions.setAttribute('role', 'listbox');
    this.suggestions.hidden = true;
    picker.append(this.input, this.suggestions);

    this.button = doc.createElement('button');
    this.button.type = 'button';
    this.button.className = 'secondary-button';
    this.button.textContent = 'Hlaða / uppfæra Vegagerðarstöðvar';
    this.status = this.note('Vegagerðar-gögn ekki hlaðin.');
    this.selection = this.note('Valin Vegagerðarstöð: —');
    section.append(title, modes, picker, this.button, this.status, this.selection);
    this.element = section;
  }

  setInputState(manual: boolean, hasStations: boolean): void {
    this.input.placeholder = hasStations ? 'Skrifaðu stöðvarheiti eða númer' : 'Hlaða stöðvum fyrst';
    this.input.disabled = !(manual && hasStations);
  }

  showSuggestions(matches: readonly RoadWeatherStation[], choose: (station: RoadWeatherStation) => void): void {
    const items = matches.map((station) => {
      const item = this.doc.createElement('button');
      item.type = 'button';
      item.className = 'developer-vegagerdin-suggestion';
      item.setAttribute('role', 'option');
      item.dataset.stationId = station.id;
      item.textContent = stationLabel(station);
      // Pressing keeps the focus in the input; the click chooses.
      item.addEventListener('pointerdown', (event) => event.preventDefault());
      item.addEventListener('mousedown', (event) => event.preventDefault());
      item.addEventListener('click', () => choose(station));
      return item;
    });
    if (items.length === 0) {
      const empty = this.doc.createElement('p');
      empty.className = 'developer-vegagerdin-suggestion-empty';
      empty.textContent = 'Engin stöð fannst.';
      this.suggestions.replaceChildren(empty);
    } else {
      this.suggestions.replaceChildren(...items);
    }
    this.suggestions.hidden = false;
    this.input.setAttribute('aria-expanded', 'true');
  }

  closeSuggestions(): void {
    this.suggestions.hidden = true;
    this.suggestions.replaceChildren();
    this.input.setAttribute('aria-expanded', 'false');
  }

  private radio(parent: HTMLElement, value: string, text: string): HTMLInputElement {
    const label = this.doc.createElement('label');
    const input = this.doc.createElement('input');
    input.type = 'radio';
    input.name = 'developer-vegagerdin-mode';
    input.value = value;
    label.append(input, this.doc.createTextNode(text));
    parent.append(label);
    return input;
  }

  private note(text: string): HTMLElement {
    const note = this.doc.createElement('p');
    note.className = 'developer-panel-note';
    note.textContent = text;
    return note;
  }
}
