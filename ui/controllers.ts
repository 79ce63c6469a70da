// Each feature registers its controller in its slot here, one line each. The
// boot creates whatever is registered; empty slots are skipped.
import type { ControllerRegistration } from './core/boot';
import { LanguageSelector } from './core/i18n';
import { UnitSelector } from './core/units';

export const registration: ControllerRegistration = {
  factories: {
    languageSelector: () => new LanguageSelector(),
    unitSelector: () => new UnitSelector(),
  },
};
