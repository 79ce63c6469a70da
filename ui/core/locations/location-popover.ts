import type { CatalogueLocation } from './location';
import { searchLocations } from './search';
import type { Translator } from './translator';

const RESULT_LIMIT = 8;

/** The search box and result list; built once per opening, removed on close. */
export class LocationPopover {
  readonly element: HTMLDivElement;
  private readonly input: HTMLInputElement;
  private readonly results: HTMLDivElement;
  private shown: { button: HTMLButtonElement; entry: CatalogueLocation }[] = [];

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

    this.results = doc.createElement('div');
    this.results.className = 'production-location-results';
    this.results.addEventListener('click', (event) => this.handleResultClick(event));

    this.element.append(this.input, this.results);
    this.relabel();
  }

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
  }

  renderResults(): void {
    const doc = this.element.ownerDocument;
    this.shown = searchLocations(this.catalogue, this.input.value, RESULT_LIMIT).map((entry) => {
      const button = doc.createElement('button');
      button.type = 'button';
      button.className = 'production-location-result';
      if (entry.kind === 'imo-station') button.classList.add('production-location-result--station');
      button.textContent = this.resultText(entry);
      return { button, entry };
    });
    this.results.replaceChildren(...this.shown.map((item) => item.button));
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
