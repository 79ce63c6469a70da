import type { RuntimeProfile, UiVariant } from '../config/settings';
import type { JourneyMode } from './controller';

/** Delivered builds always plan with live data; only development builds may ask for the demo. */
export function decideJourneyMode(variant: UiVariant, profile: RuntimeProfile, journeyModeParam: string | null): JourneyMode {
  const testerBuild = profile === 'tester';
  if (variant === 'clear') {
    return profile !== 'production' && journeyModeParam === 'demo' ? 'demo' : 'live';
  }
  if (testerBuild || profile === 'production') return 'live';
  return journeyModeParam === 'live' ? 'live' : 'demo';
}
