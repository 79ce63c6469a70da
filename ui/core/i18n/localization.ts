import { LocalizationStore } from './localization-store';

/** The one store of the page; started at boot, never stopped. */
export const localization = new LocalizationStore();
