import { localization as sharedLocalization } from './localization';
import type { LocalizationStore } from './localization-store';
import { placeSelector } from './top-bar-placement';
import { isLanguage, LANGUAGE_CHANGE_EVENT, type Language } from './types';

const BUTTONS: readonly { language: Language; text: string; labelKey: string }[] = [
  { language: 'is', text: 'ÍS', labelKey: 'common.icelandic' },
  { language: 'en', text: 'EN', labelKey: 'common.english' },
];

export class LanguageSelector {
  private element: HTMLDivElement | null = null;
  private readonly buttons = new Map<Language, HTMLButtonElement>();
  private readonly onLanguageChange = (): void => this.render();
  private readonly onClick = (event: Event): void => {
    const button = (event.target as Element | null)?.closest?.('button[data-language]');
    const language = button?.getAttribute('data-language');
    if (isLanguage(language)) this.localization.setLanguage(language);
  };

  constructor(private readonly localization: LocalizationStore = sharedLocalization) {}

  start(): void {
    if (this.element) return;
    const element = document.createElement('div');
    element.className = 'language-selector';
    element.setAttribute('role', 'group');
    BUTTONS.forEach((choice, index) => {
      if (index > 0) element.append(separator());
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'language-selector__button';
      button.dataset.language = choice.language;
      button.textContent = choice.text;
      button.setAttribute('aria-pressed', 'false');
      this.buttons.set(choice.language, button);
      element.append(button);
    });
    placeSelector(element, '[data-clear-language-quick]');
    this.element = element;
    element.addEventListener('click', this.onClick);
    window.addEventListener(LANGUAGE_CHANGE_EVENT, this.onLanguageChange);
    this.render();
  }

  stop(): void {
    window.removeEventListener(LANGUAGE_CHANGE_EVENT, this.onLanguageChange);
    this.element?.removeEventListener('click', this.onClick);
    this.element?.remove();
    this.element = null;
    this.buttons.clear();
  }

  private render(): void {
    if (!this.element) return;
    this.element.setAttribute('aria-label', this.localization.t('common.language'));
    const current = this.localization.getLanguage();
    for (const choice of BUTTONS) {
      const button = this.buttons.get(choice.language);
      if (!button) continue;
      const active = choice.language === current;
      button.classList.toggle('is-active', active);
      button.setAttribute('aria-pressed', String(active));
      button.setAttribute('aria-label', this.localization.t(choice.labelKey));
    }
  }
}

function separator(): HTMLSpanElement {
  const span = document.createElement('span');
  span.className = 'language-selector__separator';
  span.setAttribute('aria-hidden', 'true');
  span.textContent = '|';
  return span;
}
