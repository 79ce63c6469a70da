import type { CatalogueLocation } from './location';
import { searchLocations } from './search';
import type { Translator } from './translator';

const RESULT_LIMIT = 8;

/** The search box and result list; built once per opening, removed on close. */
export class LocationPopover {
  readonly element: HTMLDivElement;
  private readonly input: HTMLInputElement;
  private readonly results: HTMLDivElement;
  private readonly empty: HTMLParagraphElement;
  private shown: { button: HTMLButtonElement; entry: CatalogueLocation }[] = [];
  private active = -1;
  private static opened = 0;

  constructor(
    doc: Document,
    private readonly catalogue: readonly CatalogueLocation[],
    private readonly translator: Translator,
    private readonly onChoose: (entry: CatalogueLocation) => void,
  ) {
    this.element = doc.createElement('div');
    this.element.className = 'production-location-popover';
    this.element.setAttribute('role', 'dialog');

    this.input = doc.createElement('input');
    this.input.type = 'search';
    this.input.className = 'production-location-search';
    this.input.autocomplete = 'off';
    this.input.spellcheck = false;
    this.input.addEventListener('input', () => this.renderResults());
    this.input.addEventListener('keydown', (event) => this.handleKeydown(event));

    // A combobox over a listbox: the arrows move the active option, Enter takes it.
    LocationPopover.opened += 1;
    const listId = `production-location-results-${LocationPopover.opened}`;
    this.results = doc.createElement('div');
    this.results.className = 'production-location-results';
    this.results.id = listId;
    this.results.setAttribute('role', 'listbox');
    this.results.addEventListener('click', (event) => this.handleResultClick(event));
    this.input.setAttribute('role', 'combobox');
    this.input.setAttribute('aria-autocomplete', 'list');
    this.input.setAttribute('aria-expanded', 'true');
    this.input.setAttribute('aria-controls', listId);

    this.empty = doc.createElement('p');
    this.empty.className = 'production-location-empty';
    this.empty.hidden = true;

    this.element.append(this.input, this.results, this.empty);
    this.relabel();
  }

  /** Escape is the picker's to handle: it closes the popover. */
  onEscape: () => void = () => undefined;

  focus(): void {
    this.input.focus();
  }

  /** Rewrites every localised text in place, so focus and the query survive. */
  relabel(): void {
    const t = (key: string) => this.translator.t(key);
    this.element.setAttribute('aria-label', t('appShell.location.dialog'));
    this.input.placeholder = t('appShell.location.searchPlaceholder');
    this.input.setAttribute('aria-label', t('appShell.location.searchAria'));
    for (const { button, entry } of this.shown) button.textContent = this.resultText(entry);
    this.empty.textContent = t('appShell.location.noResults');
  }

  renderResults(): void {
    const doc = this.element.ownerDocument;
    this.shown = searchLocations(this.catalogue, this.input.value, RESULT_LIMIT).map((entry, index) => {
      const button = doc.createElement('button');
      button.type = 'button';
      button.className = 'production-location-result';
      button.id = `${this.results.id}-${index}`;
      button.setAttribute('role', 'option');
      button.setAttribute('aria-selected', 'false');
      if (entry.kind === 'imo-station') button.classList.add('production-location-result--station');
      button.textContent = this.resultText(entry);
      return { button, entry };
    });
    this.results.replaceChildren(...this.shown.map((item) => item.button));
    this.empty.hidden = this.shown.length > 0;
    this.setActive(-1);
  }

  private setActive(index: number): void {
    this.active = index;
    this.shown.forEach(({ button }, i) => {
      button.setAttribute('aria-selected', String(i === index));
      button.classList.toggle('production-location-result--active', i === index);
    });
    const current = this.shown[index];
    if (current) {
      this.input.setAttribute('aria-activedescendant', current.button.id);
      current.button.scrollIntoView?.({ block: 'nearest' });
    } else this.input.removeAttribute('aria-activedescendant');
  }

  private handleKeydown(event: KeyboardEvent): void {
    const count = this.shown.length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (count === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const from = this.active < 0 ? (step > 0 ? -1 : 0) : this.active;
      this.setActive((from + step + count) % count);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const chosen = this.shown[this.active] ?? (this.input.value.trim() !== '' ? this.shown[0] : undefined);
      if (chosen) this.onChoose(chosen.entry);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      this.onEscape();
    }
  }

  private resultText(entry: CatalogueLocation): string {
    if (entry.kind !== 'imo-station') return entry.name;
    return `${entry.name} · ${this.translator.t('appShell.location.weatherStation')}`;
  }

  private handleResultClick(event: Event): void {
    const target = event.target instanceof Element ? event.target.closest('button') : null;
    const chosen = this.shown.find((item) => item.button === target);
    if (chosen) this.onChoose(chosen.entry);
  }
}
