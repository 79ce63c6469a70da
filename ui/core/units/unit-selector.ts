import { localization as sharedLocalization } from '../i18n/localization';
import type { LocalizationStore } from '../i18n/localization-store';
import { placeSelector } from '../i18n/top-bar-placement';
import { LANGUAGE_CHANGE_EVENT, type Language } from '../i18n/types';
import type { UnitPreferences } from './unit-preferences';
import { UnitPresenter, type UnitRewrite } from './unit-presenter';
import { DISTANCE, PRECIPITATION, TEMPERATURE, UNITS_CHANGE_EVENT, WIND_SPEED, type UnitSetting } from './unit-types';
import { units as sharedUnits } from './units';
import { ListenerGroup } from '../helpers/listener-group';

type Names = Readonly<Record<Language, string>>;

/** One button group of the selector: a unit setting, its name and a button per unit. */
interface SelectorGroup {
  unitKind: UnitSetting<string>;
  name: Names | string;
  buttons: readonly { value: string; text: string; name: Names | string }[];
}

// Texts given as a string are dictionary keys; the rest stay with the selector.
const GROUPS: readonly SelectorGroup[] = [
  {
    unitKind: TEMPERATURE, name: 'units.temperature',
    buttons: [
      { value: 'celsius', text: '°C', name: 'units.celsius' },
      { value: 'fahrenheit', text: '°F', name: 'units.fahrenheit' },
    ],
  },
  {
    unitKind: WIND_SPEED, name: { is: 'Vindhraðaeining', en: 'Wind speed unit' },
    buttons: [
      { value: 'meters-per-second', text: 'm/s', name: { is: 'Metrar á sekúndu', en: 'Meters per second' } },
      { value: 'kilometers-per-hour', text: 'km/h', name: { is: 'Kílómetrar á klukkustund', en: 'Kilometers per hour' } },
      { value: 'miles-per-hour', text: 'mph', name: { is: 'Mílur á klukkustund', en: 'Miles per hour' } },
    ],
  },
  {
    unitKind: DISTANCE, name: { is: 'Vegalengdareining', en: 'Distance unit' },
    buttons: [
      { value: 'kilometers', text: 'km', name: { is: 'Kílómetrar', en: 'Kilometers' } },
      { value: 'miles', text: 'mi', name: { is: 'Mílur', en: 'Miles' } },
    ],
  },
  {
    unitKind: PRECIPITATION, name: { is: 'Úrkomueining', en: 'Precipitation unit' },
    buttons: [
      { value: 'millimeters', text: 'mm', name: { is: 'Millimetrar', en: 'Millimeters' } },
      { value: 'inches', text: 'in', name: { is: 'Tommur', en: 'Inches' } },
    ],
  },
];

const SELECTOR_NAME: Names = { is: 'Einingar', en: 'Units' };

export class UnitSelector {
  private element: HTMLDivElement | null = null;
  private readonly listeners = new ListenerGroup();
  private readonly presenter: UnitPresenter;

  /** `rewrites`: the cards' unit texts, handed over by the features that own them. */
  constructor(
    private readonly units: UnitPreferences = sharedUnits,
    private readonly localization: LocalizationStore = sharedLocalization,
    rewrites: readonly UnitRewrite<unknown>[] = [],
  ) {
    this.presenter = new UnitPresenter(rewrites, units, localization);
  }

  start(): void {
    if (this.element) return;
    const element = document.createElement('div');
    element.className = 'language-selector unit-selector';
    element.setAttribute('role', 'group');
    GROUPS.forEach((group, groupIndex) => {
      if (groupIndex > 0) element.append(separator('unit-selector__group-separator', '·'));
      const span = document.createElement('span');
      span.className = 'unit-selector__group';
      span.setAttribute('role', 'group');
      span.dataset.unitGroup = group.unitKind.kind;
      group.buttons.forEach((choice, index) => {
        if (index > 0) span.append(separator('language-selector__separator', '|'));
        const button = document.createElement('button');
        button.type = 'button';
        button.className = group.unitKind === WIND_SPEED ? 'language-selector__button unit-selector__wind-button' : 'language-selector__button';
        button.setAttribute(group.unitKind.attribute, choice.value);
        button.textContent = choice.text;
        button.setAttribute('aria-pressed', 'false');
        span.append(button);
      });
      element.append(span);
    });
    placeSelector(element, '[data-clear-settings-units]');
    this.element = element;
    this.listeners.add(element, 'click', (event) => this.onClick(event));
    this.listeners.add(window, UNITS_CHANGE_EVENT, () => this.render());
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, () => this.render());
    this.render();
    this.presenter.start();
  }

  stop(): void {
    this.presenter.stop();
    this.listeners.removeAll();
    this.element?.remove();
    this.element = null;
  }

  private onClick(event: Event): void {
    const button = (event.target as Element | null)?.closest?.('button');
    if (!button || !this.element?.contains(button)) return;
    const value = (attribute: string): string | null => button.getAttribute(attribute);
    const temperature = value('data-temperature-unit');
    if (temperature === 'celsius' || temperature === 'fahrenheit') this.units.setTemperatureUnit(temperature);
    const wind = value('data-wind-speed-unit');
    if (wind === 'meters-per-second' || wind === 'kilometers-per-hour' || wind === 'miles-per-hour') this.units.setWindSpeedUnit(wind);
    const distance = value('data-distance-unit');
    if (distance === 'kilometers' || distance === 'miles') this.units.setDistanceUnit(distance);
    const precipitation = value('data-precipitation-unit');
    if (precipitation === 'millimeters' || precipitation === 'inches') this.units.setPrecipitationUnit(precipitation);
  }

  private render(): void {
    const element = this.element;
    if (!element) return;
    const language = this.localization.getLanguage();
    const name = (names: Names | string): string => (typeof names === 'string' ? this.localization.t(names) : names[language]);
    element.setAttribute('aria-label', SELECTOR_NAME[language]);
    const current: Record<string, string> = {
      temperature: this.units.getTemperatureUnit(),
      'wind-speed': this.units.getWindSpeedUnit(),
      distance: this.units.getDistanceUnit(),
      precipitation: this.units.getPrecipitationUnit(),
    };
    for (const group of GROUPS) {
      const span = element.querySelector<HTMLElement>(`[data-unit-group="${group.unitKind.kind}"]`);
      if (!span) continue;
      span.setAttribute('aria-label', name(group.name));
      for (const choice of group.buttons) {
        const button = span.querySelector<HTMLButtonElement>(`[${group.unitKind.attribute}="${choice.value}"]`);
        if (!button) continue;
        const active = current[group.unitKind.kind] === choice.value;
        button.classList.toggle('is-active', active);
        button.setAttribute('aria-pressed', String(active));
        button.setAttribute('aria-label', name(choice.name));
      }
    }
  }
}

function separator(className: string, text: string): HTMLSpanElement {
  const span = document.createElement('span');
  span.className = className;
  span.setAttribute('aria-hidden', 'true');
  span.textContent = text;
  return span;
}
