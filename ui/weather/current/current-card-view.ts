// What the card shows for a scene state: the hero texts from whatever the
// weather on screen came from, with placeholders until a source has answered.
import type { UiVariant } from '../../core/config/settings';
import type { LocalizationStore } from '../../core/i18n';
import type { UnitPreferences } from '../../core/units';
import type { SceneState, SkyPhase } from '../../scene';
import type { WeatherSnapshot } from '../model';
import { MOCK_PROVIDER_ID } from '../providers';
import type { DataMode } from './app-shell-types';
import { composeHeroTexts } from './hero-texts';
import { HeroView } from './hero-view';

/** Where the current weather on screen came from; "scene" is the scene's own weather with providers off. */
export type WeatherSource = 'none' | 'provider' | 'preset' | 'simulation' | 'scene';

const LOCATION_LABEL_FALLBACK = 'Iceland Sky';

/** What the card knows besides the scene state. */
export interface CurrentCardFacts {
  weatherSource: WeatherSource;
  answeringProviderId: string | null;
  lastRefreshFailed: boolean;
  /** The last provider answer's record, for the values the scene fills in but no source sent. */
  snapshot: WeatherSnapshot | null;
  sunrise: Date | null;
  sunset: Date | null;
  uvIndex: number | null;
  /** The nearest station's distance when it is too far to speak for the place; null otherwise. */
  farStationKm: number | null;
}

export function unknownFacts(): CurrentCardFacts {
  return {
    weatherSource: 'none', answeringProviderId: null, lastRefreshFailed: false,
    snapshot: null, sunrise: null, sunset: null, uvIndex: null, farStationKm: null,
  };
}

/** The hero card, written from a scene state and the facts. */
export class CurrentCardView {
  readonly hero: HeroView;

  constructor(
    private readonly scene: HTMLElement,
    private readonly variant: UiVariant,
    private readonly localization: LocalizationStore,
    private readonly units: UnitPreferences,
  ) {
    this.hero = new HeroView(scene.ownerDocument);
  }

  write(state: SceneState, phase: SkyPhase, mode: DataMode, facts: CurrentCardFacts): void {
    const data = this.scene.dataset;
    const known = facts.weatherSource !== 'none';
    const builtIn = facts.weatherSource === 'provider' && mode === 'live' && facts.answeringProviderId === MOCK_PROVIDER_ID;
    // Sun times belong to the place of the last provider answer; presets and simulations have none.
    const fromProvider = facts.weatherSource === 'provider';
    this.hero.write(composeHeroTexts({
      state,
      snapshot: fromProvider ? facts.snapshot : null,
      phase,
      locationLabel: data.requestedLocationName || data.providerLocationName || LOCATION_LABEL_FALLBACK,
      heroState: known ? (builtIn ? 'fallback' : 'ready') : (facts.lastRefreshFailed ? 'error' : 'loading'),
      providerId: fromProvider ? facts.answeringProviderId : null,
      farStationKm: fromProvider ? facts.farStationKm : null,
      sunrise: fromProvider ? facts.sunrise : null,
      sunset: fromProvider ? facts.sunset : null,
      uvIndex: this.variant === 'clear' ? facts.uvIndex : undefined,
      localization: this.localization,
      units: this.units,
    }));
  }
}
