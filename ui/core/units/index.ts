export { units } from './units';
export { UnitPreferences } from './unit-preferences';
export { UnitSelector } from './unit-selector';
export { UnitPresenter, unitRewrite, type UnitContext, type UnitRewrite } from './unit-presenter';
export { formatFixed, separatorFor } from './format-number';
export * from './unit-types';
