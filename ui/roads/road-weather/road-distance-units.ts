import { isRecord } from '../../core/helpers';
import { unitRewrite, type UnitContext } from '../../core/units';

/** The road-weather card's selection: how its station was chosen, and how far away it is. */
export const VEGAGERDIN_DISTANCE_SOURCE_EVENT = 'frelka:vegagerdin-distance-source';

export interface DistanceUnitSource {
  source: string;
  distanceKm: number | null;
}

/** Rewrites the road-weather card's selection line with the user's distance unit. */
export const roadDistanceUnits = unitRewrite<DistanceUnitSource>({
  event: VEGAGERDIN_DISTANCE_SOURCE_EVENT,
  timing: 'now',
  read(detail: unknown): DistanceUnitSource | null {
    if (!isRecord(detail)) return null;
    const distanceKm = typeof detail.distanceKm === 'number' && Number.isFinite(detail.distanceKm) ? detail.distanceKm : null;
    return { source: String(detail.source), distanceKm };
  },
  render(source: DistanceUnitSource, { units, separator, t }: UnitContext): void {
    const panel = document.getElementById('vegagerdin-panel');
    const status = panel?.getAttribute('data-status');
    if (!panel || (status !== 'ready' && status !== 'partial')) return;
    const target = panel.querySelector('.vegagerdin-selection');
    if (!target) return;
    if (source.source === 'manual') {
      target.textContent = t('vegagerdin.selection.manual');
      return;
    }
    let text = t('vegagerdin.selection.automatic');
    // Same decimal separator as every other number of the interface language.
    if (source.distanceKm !== null) text += ` · ${units.formatDistanceFromKilometers(source.distanceKm, 1, separator)}`;
    target.textContent = text;
  },
});
