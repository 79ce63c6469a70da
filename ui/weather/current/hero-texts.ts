// Everything the current-conditions card shows, composed from one scene state.
import type { LocalizationStore } from '../../core/i18n/localization-store';
import { formatFixed, separatorFor } from '../../core/units/format-number';
import type { UnitPreferences } from '../../core/units/unit-preferences';
import type { SceneState } from '../../scene/scene-state';
import type { SkyPhase } from '../../scene/sky-phase';
import { conditionKey, humidityText, performanceKey, sunTimeText, uvText } from './hero-format';
import { compassLetters, feelsLikeCelsius, type WeatherSnapshot } from '../model';
import { composeReading } from './hero-reading';
import { conditionKey as symbolKey, isNightAt } from '../symbols';
import type { HeroState, HeroTexts } from './hero-view';

export interface HeroTextInput {
  state: SceneState;
  /** The provider answer on screen; null while the card shows a preset or simulation (the scene's own weather). */
  snapshot: WeatherSnapshot | null;
  phase: SkyPhase;
  locationLabel: string;
  heroState: HeroState;
  /** The provider that answered, and the nearest station's distance when it was too far to ask. */
  providerId: string | null;
  farStationKm: number | null;
  sunrise: Date | null;
  sunset: Date | null;
  /** Clear variant: the index or null; undefined where the card has no UV tile. */
  uvIndex: number | null | undefined;
  localization: LocalizationStore;
  units: UnitPreferences;
}

export function composeHeroTexts(input: HeroTextInput): HeroTexts {
  const { state, localization, units, heroState } = input;
  const t = (key: string): string => localization.t(key);
  const language = localization.language;
  // A provider's answer as it came, nulls included: the scene's neutral stand-ins are never shown.
  const weather = input.snapshot ?? state.weather;
  // Loading or failed: placeholders, never the scene's default weather dressed up as the place's.
  const known = heroState === 'ready' || heroState === 'fallback';
  let notice = '';
  if (heroState === 'fallback') notice = `${t('common.fallbackData')} · ${t('common.liveProviderUnavailable')}`;
  else if (heroState === 'error') notice = t('common.liveProviderUnavailable');
  // Calm has no direction: no letters beside a zero.
  const direction = known && (weather.windSpeedMetersPerSecond ?? 0) > 0 ? compassLetters(weather.windDirectionDegrees, language) : '';
  const feelsLike = known ? feelsLikeCelsius(weather.temperatureCelsius, weather.windSpeedMetersPerSecond) : null;
  const reading = known
    ? composeReading({ snapshot: input.snapshot, providerId: input.providerId, farStationKm: input.farStationKm, language, t })
    : { source: '', station: '' };
  // A provider's reading is night by the sun at its place and time; the scene's own weather by its sky.
  const night = input.snapshot
    ? isNightAt(input.snapshot.observedAt, input.snapshot.location)
    : input.phase === 'night' || input.phase === 'twilight';
  return {
    state: heroState,
    symbol: known ? { condition: weather.condition, night, label: t(symbolKey(weather.condition)) } : null,
    reading: reading.source,
    readingStation: reading.station,
    condition: known ? (weather.condition === null ? '—' : t(conditionKey(weather.condition))) : t('appShell.weatherLoading'),
    temperature: known ? formatFixed(Math.round(units.convertTemperatureFromCelsius(weather.temperatureCelsius)), 0) : '—',
    temperatureUnit: units.getTemperatureUnitSymbol(),
    wind: known && weather.windSpeedMetersPerSecond !== null
      ? `${direction ? `${direction} ` : ''}${formatFixed(weather.windSpeedMetersPerSecond, 1, separatorFor(language))} m/s` : '—',
    windMetersPerSecond: known ? weather.windSpeedMetersPerSecond : null,
    windDirection: direction,
    windDirectionDegrees: known && direction ? weather.windDirectionDegrees : null,
    gustMetersPerSecond: known && input.snapshot ? input.snapshot.windGustMetersPerSecond ?? null : null,
    feelsLike: feelsLike === null ? ''
      : `${t('appShell.feelsLike')} ${formatFixed(Math.round(units.convertTemperatureFromCelsius(feelsLike)), 0)}°`,
    humidity: humidityText(known ? weather.humidity : null),
    sunrise: sunTimeText(input.sunrise, language),
    sunset: sunTimeText(input.sunset, language),
    uv: input.uvIndex === undefined ? null : uvText(input.uvIndex, t),
    // The rendering level is diagnostics, not weather: it goes to the tooltip.
    status: [t(`appShell.sky.${input.phase}`), input.locationLabel].join(' · '),
    statusDetail: `${t('appShell.renderingLevel')}: ${t(performanceKey(state.performanceLevel))}`,
    notice,
  };
}
