import { UnitPreferences } from './unit-preferences';

/** The one unit store of the page; started at boot, never stopped. */
export const units = new UnitPreferences();
