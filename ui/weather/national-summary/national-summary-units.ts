import { isRecord } from '../../core/helpers';
import { unitRewrite, type UnitContext } from '../../core/units';

/** The national summary's windiest and wettest stations, as the card publishes them. */
export const NATIONAL_SUMMARY_UNIT_SOURCE_EVENT = 'frelka:national-summary-unit-source';

export interface NationalSummaryUnitSource {
  windiest?: { value: number } | null;
  wettest?: { value: number } | null;
}

const valueOf = (selector: string): Element | null =>
  document.querySelector(`#national-summary-panel [data-metric="${selector}"] .national-summary-value`);

/** Rewrites the windiest (m/s) and wettest (mm) values of the national summary. */
export const nationalSummaryUnits = unitRewrite<NationalSummaryUnitSource>({
  event: NATIONAL_SUMMARY_UNIT_SOURCE_EVENT,
  read: (detail) => (isRecord(detail) ? (detail as NationalSummaryUnitSource) : null),
  render(source: NationalSummaryUnitSource, { units, separator }: UnitContext): void {
    const windiest = source.windiest?.value;
    const windiestValue = valueOf('windiest');
    if (windiestValue && typeof windiest === 'number') {
      windiestValue.textContent = units.formatWindSpeedFromMetersPerSecond(windiest, 1, separator);
    }
    const wettest = source.wettest?.value;
    const wettestValue = valueOf('wettest');
    if (wettestValue && typeof wettest === 'number') {
      const decimals = units.getPrecipitationUnit() === 'inches' ? 2 : 1;
      wettestValue.textContent = units.formatPrecipitationFromMillimeters(wettest, decimals, separator);
    }
  },
});
