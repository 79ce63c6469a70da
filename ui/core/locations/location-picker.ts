import { localization } from '../i18n';
import { LOCATION_CATALOGUE } from './catalogue';
import type { CatalogueLocation } from './location';
import { LocationPopover } from './location-popover';
import type { Translator } from './translator';

export interface LocationPickerOptions {
  catalogue?: readonly CatalogueLocation[];
  translator?: Translator;
}

const TRIGGER_CLASS = 'production-location-trigger';
const TRIGGER_ATTRIBUTES = ['role', 'tabindex', 'aria-haspopup', 'aria-expanded', 'aria-label'] as const;
const POPOVER_GAP_PX = 8;

/**
 * Turns the location name into a button that opens a search popover over the
 * catalogue; the chosen entry goes to the callback.
 */
export class LocationPicker {
  private readonly catalogue: readonly CatalogueLocation[];
  private readonly translator: Translator;
  private popover: LocationPopover | null = null;
  private started = false;
  private savedAttributes = new Map<string, string | null>();
  private hadTriggerClass = false;

  constructor(
    private readonly trigger: HTMLElement,
    private readonly onSelect: (location: CatalogueLocation) => void,
    options: LocationPickerOptions = {},
  ) {
    this.catalogue = options.catalogue ?? LOCATION_CATALOGUE;
    this.translator = options.translator ?? localization;
  }

  get isOpen(): boolean {
    return this.popover !== null;
  }

  start(): void {
    if (this.started) return;
    this.started = true;
    const trigger = this.trigger;
    this.hadTriggerClass = trigger.classList.contains(TRIGGER_CLASS);
    for (const name of TRIGGER_ATTRIBUTES) this.savedAttributes.set(name, trigger.getAttribute(name));
    trigger.classList.add(TRIGGER_CLASS);
    trigger.setAttribute('role', 'button');
    trigger.setAttribute('tabindex', '0');
    trigger.setAttribute('aria-haspopup', 'dialog');
    trigger.setAttribute('aria-expanded', 'false');
    trigger.setAttribute('aria-label', this.translator.t('appShell.location.select'));
    trigger.addEventListener('click', this.handleClick);
    trigger.addEventListener('keydown', this.handleKeydown);
    this.view().addEventListener('frelka:languagechange', this.handleLanguageChange);
  }

  stop(): void {
    if (!this.started) return;
    this.started = false;
    this.close();
    const trigger = this.trigger;
    trigger.removeEventListener('click', this.handleClick);
    trigger.removeEventListener('keydown', this.handleKeydown);
    this.view().removeEventListener('frelka:languagechange', this.handleLanguageChange);
    if (!this.hadTriggerClass) trigger.classList.remove(TRIGGER_CLASS);
    for (const [name, value] of this.savedAttributes) {
      if (value === null) trigger.removeAttribute(name);
      else trigger.setAttribute(name, value);
    }
    this.savedAttributes.clear();
  }

  toggle(): void {
    if (this.popover) this.close();
    else this.open();
  }

  open(): void {
    const host = this.trigger.parentElement;
    if (!this.started || this.popover || !host) return;
    const popover = new LocationPopover(this.trigger.ownerDocument, this.catalogue, this.translator, (entry) =>
      this.choose(entry),
    );
    this.popover = popover;
    popover.onEscape = () => this.close();
    host.append(popover.element);
    this.trigger.ownerDocument.addEventListener('pointerdown', this.handleOutsidePointer, true);
    this.trigger.setAttribute('aria-expanded', 'true');
    this.place();
    this.view().addEventListener('resize', this.place);
    popover.renderResults();
    popover.focus();
  }

  close(): void {
    const popover = this.popover;
    if (!popover) return;
    this.popover = null;
    this.view().removeEventListener('resize', this.place);
    this.trigger.ownerDocument.removeEventListener('pointerdown', this.handleOutsidePointer, true);
    // Focus inside the popover would otherwise fall back to the document body.
    const hadFocus = popover.element.contains(this.trigger.ownerDocument.activeElement);
    popover.element.remove();
    this.trigger.setAttribute('aria-expanded', 'false');
    if (hadFocus) this.trigger.focus();
  }

  private choose(entry: CatalogueLocation): void {
    this.trigger.textContent = entry.name;
    try {
      this.onSelect(entry);
    } finally {
      this.close();
    }
  }

  /** Anchors the popover just below the trigger, inside the trigger's parent. */
  private readonly place = (): void => {
    const element = this.popover?.element;
    if (!element) return;
    const trigger = this.trigger;
    element.style.setProperty('--location-popover-top', `${trigger.offsetTop + trigger.offsetHeight + POPOVER_GAP_PX}px`);
    element.style.setProperty('--location-popover-left', `${trigger.offsetLeft}px`);
  };

  /** A press anywhere but the popover and its trigger closes it. */
  private readonly handleOutsidePointer = (event: Event): void => {
    const target = event.target instanceof Node ? event.target : null;
    if (!target || this.popover?.element.contains(target) || this.trigger.contains(target)) return;
    this.close();
  };

  private readonly handleClick = (): void => {
    this.toggle();
  };

  private readonly handleKeydown = (event: KeyboardEvent): void => {
    if (event.key !== 'Enter' && event.key !== ' ' && event.key !== 'Spacebar') return;
    event.preventDefault();
    if (!event.repeat) this.toggle();
  };

  private readonly handleLanguageChange = (): void => {
    this.trigger.setAttribute('aria-label', this.translator.t('appShell.location.select'));
    this.popover?.relabel();
  };

  private view(): Window {
    return this.trigger.ownerDocument.defaultView ?? window;
  }
}
