export { units } from './units';
export { UnitPreferences } from './unit-preferences';
export { UnitSelector } from './unit-selector';
export { WindUnitPresenter } from './wind-unit-presenter';
export { PrecipitationUnitPresenter } from './precipitation-unit-presenter';
export { DistanceUnitPresenter } from './distance-unit-presenter';
export { formatFixed, separatorFor } from './format-number';
export * from './unit-types';
export * from './unit-source-events';
