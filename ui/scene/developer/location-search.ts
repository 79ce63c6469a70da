// The panel's place search: a combobox over the location catalogue. Arrow
// keys move the active option cyclically, Enter takes it, Escape puts the
// chosen name back, a press outside closes the list.
import { LOCATION_CATALOGUE, searchLocations, type CatalogueLocation } from '../../core/locations';
import { ListenerGroup } from '../../core/helpers';

const LIST_ID = 'developer-location-results';
const OPTION_PREFIX = 'developer-location-option-';

export class LocationSearch {
  readonly element: HTMLElement;
  readonly input: HTMLInputElement;
  private readonly list: HTMLUListElement;
  private readonly listeners = new ListenerGroup();
  private matches: CatalogueLocation[] = [];
  private active = -1;
  private selected: CatalogueLocation;

  constructor(
    private readonly doc: Document,
    private readonly onSelect: (location: CatalogueLocation) => void,
    private readonly catalogue: readonly CatalogueLocation[] = LOCATION_CATALOGUE,
  ) {
    this.selected = catalogue[0]!;
    const section = doc.createElement('div');
    section.className = 'developer-location-section';
    const label = doc.createElement('label');
    label.className = 'developer-control-label';
    label.htmlFor = 'developer-location-search';
    label.textContent = 'Staður';
    const input = doc.createElement('input');
    input.id = 'developer-location-search';
    input.type = 'search';
    input.autocomplete = 'off';
    input.placeholder = 'Leita að stað…';
    input.value = this.selected.name;
    input.setAttribute('role', 'combobox');
    input.setAttribute('aria-autocomplete', 'list');
    input.setAttribute('aria-controls', LIST_ID);
    input.setAttribute('aria-expanded', 'false');
    const list = doc.createElement('ul');
    list.id = LIST_ID;
    list.className = 'developer-location-results';
    list.setAttribute('role', 'listbox');
    list.setAttribute('aria-label', 'Staðir');
    list.hidden = true;
    section.append(label, input, list);
    this.element = section;
    this.input = input;
    this.list = list;
  }

  start(): void {
    this.listeners.add(this.input, 'input', () => this.open());
    this.listeners.add(this.input, 'focus', () => this.open());
    this.listeners.add(this.input, 'keydown', (event) => this.onKey(event as KeyboardEvent));
    // Pressing an option must not blur the input before the click lands.
    this.listeners.add(this.list, 'pointerdown', (event) => event.preventDefault());
    this.listeners.add(this.list, 'click', (event) => {
      const item = (event.target as Element | null)?.closest<HTMLElement>('[role="option"]');
      if (item?.dataset.index !== undefined) this.choose(Number(item.dataset.index));
    });
    this.listeners.add(this.doc, 'pointerdown', (event) => {
      if (!this.element.contains(event.target as Node | null)) this.close();
    });
  }

  stop(): void {
    this.listeners.removeAll();
    this.close();
  }

  setEnabled(enabled: boolean): void {
    this.input.disabled = !enabled;
    if (!enabled) this.close();
  }

  get isOpen(): boolean {
    return !this.list.hidden;
  }

  private open(): void {
    if (this.input.disabled) return;
    const query = this.input.value === this.selected.name ? '' : this.input.value;
    this.matches = searchLocations(this.catalogue, query, 8);
    this.list.replaceChildren(...this.matches.map((location, index) => this.optionFor(location, index)));
    this.list.hidden = false;
    this.input.setAttribute('aria-expanded', 'true');
    this.activate(this.matches.length > 0 ? 0 : -1);
  }

  close(): void {
    this.list.hidden = true;
    this.input.setAttribute('aria-expanded', 'false');
    this.input.removeAttribute('aria-activedescendant');
    this.active = -1;
  }

  private optionFor(location: CatalogueLocation, index: number): HTMLLIElement {
    const item = this.doc.createElement('li');
    item.id = `${OPTION_PREFIX}${index}`;
    item.className = 'developer-location-option';
    item.setAttribute('role', 'option');
    item.setAttribute('aria-selected', 'false');
    item.dataset.index = String(index);
    item.textContent = `${location.name}, ${location.latitude.toFixed(3)}, ${location.longitude.toFixed(3)}`;
    return item;
  }

  private activate(index: number): void {
    this.active = index;
    this.list.querySelectorAll<HTMLElement>('[role="option"]').forEach((item, i) => {
      item.setAttribute('aria-selected', String(i === index));
    });
    if (index >= 0) this.input.setAttribute('aria-activedescendant', `${OPTION_PREFIX}${index}`);
    else this.input.removeAttribute('aria-activedescendant');
  }

  private onKey(event: KeyboardEvent): void {
    const count = this.matches.length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (!this.isOpen) return this.open();
      if (count === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      this.activate((this.active + step + count) % count);
    } else if (event.key === 'Enter') {
      if (!this.isOpen || this.active < 0) return;
      event.preventDefault();
      this.choose(this.active);
    } else if (event.key === 'Escape') {
      if (!this.isOpen) return;
      event.preventDefault();
      this.input.value = this.selected.name;
      this.close();
    }
  }

  private choose(index: number): void {
    const location = this.matches[index];
    if (!location) return;
    this.selected = location;
    this.input.value = location.name;
    this.close();
    this.onSelect(location);
  }
}
