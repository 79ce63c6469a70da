import { localization as sharedLocalization } from '../i18n/localization';
import type { LocalizationStore } from '../i18n/localization-store';
import { LANGUAGE_CHANGE_EVENT } from '../i18n/types';
import { separatorFor } from './format-number';
import type { UnitPreferences } from './unit-preferences';
import { isRecord } from '../helpers/record';
import { VEGAGERDIN_DISTANCE_SOURCE_EVENT, type DistanceUnitSource } from './unit-source-events';
import { UNITS_CHANGE_EVENT } from './unit-types';
import { units as sharedUnits } from './units';
import { ListenerGroup } from '../helpers/listener-group';

/** Rewrites the road-weather card's selection line with the user's distance unit. */
export class DistanceUnitPresenter {
  private readonly listeners = new ListenerGroup();
  private source: DistanceUnitSource | null = null;

  constructor(
    private readonly units: UnitPreferences = sharedUnits,
    private readonly localization: LocalizationStore = sharedLocalization,
  ) {}

  start(): void {
    const render = (): void => this.render();
    this.listeners.add(window, UNITS_CHANGE_EVENT, render);
    this.listeners.add(window, LANGUAGE_CHANGE_EVENT, render);
    this.listeners.add(window, VEGAGERDIN_DISTANCE_SOURCE_EVENT, (event) => {
      const detail = (event as CustomEvent).detail;
      if (!isRecord(detail)) return;
      const distanceKm = typeof detail.distanceKm === 'number' && Number.isFinite(detail.distanceKm) ? detail.distanceKm : null;
      this.source = { source: String(detail.source), distanceKm };
      render();
    });
  }

  stop(): void {
    this.listeners.removeAll();
  }

  private render(): void {
    if (!this.source) return;
    const panel = document.getElementById('vegagerdin-panel');
    const status = panel?.getAttribute('data-status');
    if (!panel || (status !== 'ready' && status !== 'partial')) return;
    const target = panel.querySelector('.vegagerdin-selection');
    if (!target) return;
    if (this.source.source === 'manual') {
      target.textContent = this.localization.t('vegagerdin.selection.manual');
      return;
    }
    let text = this.localization.t('vegagerdin.selection.automatic');
    if (this.source.distanceKm !== null) {
      // Same decimal separator as every other number of the interface language.
      const separator = separatorFor(this.localization.getLanguage());
      text += ` · ${this.units.formatDistanceFromKilometers(this.source.distanceKm, 1, separator)}`;
    }
    target.textContent = text;
  }
}
