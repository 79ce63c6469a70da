// One place field of the journey form: label, input, suggestion list and status line.

import type { PlaceSlot, PlaceSlotName } from './model';

export interface FieldDelegate {
  onQueryChange(slot: PlaceSlotName, text: string): unknown;
  onSelectSuggestion(slot: PlaceSlotName, placeId: string): void;
}

const LABEL_KEYS: Record<PlaceSlotName, string> = { origin: 'journey.origin', via: 'journey.via', destination: 'journey.destination' };

export class JourneyField {
  readonly element: HTMLElement;
  readonly input: HTMLInputElement;
  private readonly list: HTMLUListElement;
  private readonly status: HTMLElement;
  private state: PlaceSlot = { status: 'idle' };

  constructor(
    doc: Document,
    private readonly slot: PlaceSlotName,
    private readonly delegate: () => FieldDelegate | null,
    private readonly t: (key: string) => string,
  ) {
    this.element = doc.createElement('div');
    this.element.className = `journey-panel__field journey-panel__field--${slot}`;
    this.element.dataset.journeyField = slot;
    const label = doc.createElement('label');
    label.className = 'journey-panel__label';
    label.htmlFor = `journey-${slot}-input`;
    label.dataset.i18n = LABEL_KEYS[slot];
    label.textContent = t(LABEL_KEYS[slot]);
    this.input = doc.createElement('input');
    this.input.type = 'text';
    this.input.id = `journey-${slot}-input`;
    this.input.className = 'journey-panel__input';
    this.input.autocomplete = 'off';
    this.input.spellcheck = false;
    this.input.dataset.journeyInput = slot;
    this.input.dataset.journeyInputStatus = 'idle';
    this.input.dataset.i18nPlaceholder = `journey.${slot}Placeholder`;
    this.input.placeholder = t(`journey.${slot}Placeholder`);
    this.input.setAttribute('aria-autocomplete', 'list');
    this.input.setAttribute('aria-controls', `journey-${slot}-suggestions`);
    this.list = doc.createElement('ul');
    this.list.id = `journey-${slot}-suggestions`;
    this.list.className = 'journey-panel__suggestions';
    this.list.dataset.journeySuggestions = slot;
    this.list.hidden = true;
    this.status = doc.createElement('p');
    this.status.className = 'journey-panel__field-status';
    this.status.dataset.journeyFieldStatus = slot;
    this.status.setAttribute('aria-live', 'polite');
    this.element.append(label, this.input, this.list, this.status);

    this.input.addEventListener('input', () => void this.delegate()?.onQueryChange(this.slot, this.input.value));
    this.input.addEventListener('keydown', (event) => this.onKey(event));
    this.list.addEventListener('click', (event) => {
      const item = (event.target as Element | null)?.closest<HTMLElement>('[data-journey-suggestion]');
      if (item?.dataset.journeySuggestion) this.choose(item.dataset.journeySuggestion);
    });
    this.list.addEventListener('keydown', (event) => this.onListKey(event));
  }

  render(state: PlaceSlot): void {
    const previous = this.state;
    this.state = state;
    this.input.dataset.journeyInputStatus = state.status;
    const text = state.status === 'selected' ? state.selectedPlace.name : state.status === 'idle' ? '' : state.query;
    if (this.input.value !== text) this.input.value = text;
    const suggestions = state.status === 'suggestions' || state.status === 'selected' ? state.suggestions : [];
    const previousSuggestions = previous.status === 'suggestions' || previous.status === 'selected' ? previous.suggestions : null;
    if (suggestions !== previousSuggestions) {
      this.list.replaceChildren(
        ...suggestions.map((suggestion) => {
          const item = this.list.ownerDocument.createElement('li');
          const button = this.list.ownerDocument.createElement('button');
          button.type = 'button';
          button.className = 'journey-panel__suggestion';
          button.dataset.journeySuggestion = suggestion.place.id;
          button.textContent = suggestion.label;
          item.append(button);
          return item;
        }),
      );
    }
    this.list.hidden = !(state.status === 'suggestions' && suggestions.length > 0);
    this.refreshStatus();
  }

  /** The status line's text follows the language. */
  refreshStatus(): void {
    const state = this.state;
    let text = '';
    if (state.status === 'searching') text = this.t('journey.searching');
    else if (state.status === 'suggestions' && state.suggestions.length === 0) text = this.t('journey.noResults');
    else if (state.status === 'error') text = state.errorMessage;
    this.status.textContent = text;
    this.status.hidden = text === '';
  }

  private choose(placeId: string): void {
    this.delegate()?.onSelectSuggestion(this.slot, placeId);
    this.input.focus();
  }

  private onKey(event: KeyboardEvent): void {
    if (this.state.status !== 'suggestions' || this.state.suggestions.length === 0) return;
    if (event.key === 'Enter') {
      // Enter takes the best match instead of submitting a half-chosen form.
      event.preventDefault();
      this.choose(this.state.suggestions[0]!.place.id);
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      this.list.querySelector<HTMLElement>('[data-journey-suggestion]')?.focus();
    }
  }

  private onListKey(event: KeyboardEvent): void {
    const buttons = [...this.list.querySelectorAll<HTMLElement>('[data-journey-suggestion]')];
    const index = buttons.indexOf(event.target as HTMLElement);
    if (index < 0) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const next = index + (event.key === 'ArrowDown' ? 1 : -1);
      (next < 0 ? this.input : buttons[Math.min(next, buttons.length - 1)]!).focus();
    } else if (event.key === 'Escape') {
      this.input.focus();
    }
  }
}
