// The cards' unit texts, handed to the unit selector. A feature whose card
// renders a converted value adds its rewrite with one import and one entry.
import type { UnitRewrite } from './core/units';
import { roadDistanceUnits } from './roads/road-weather/road-distance-units';
import { heroWindUnits } from './weather/current';
import { forecastDayUnits, forecastHourUnits } from './weather/forecast';
import { nationalSummaryUnits } from './weather/national-summary';

export const unitRewrites: readonly UnitRewrite<unknown>[] = [
  heroWindUnits,
  forecastHourUnits,
  forecastDayUnits,
  nationalSummaryUnits,
  roadDistanceUnits,
];
