import { unitRewrite, type UnitContext } from '../../core/units';
import { SCENE_WEATHER_CHANGE_EVENT } from '../../scene';

/**
 * Rewrites the hero card's wind in the user's unit from the card's own
 * reading (`data-meters-per-second`, empty when no wind was sent), not from
 * the scene's wind: the scene draws calm where no wind was sent. The scene
 * event comes after the card has been written.
 */
export const heroWindUnits = unitRewrite<true>({
  event: SCENE_WEATHER_CHANGE_EVENT,
  on: 'scene',
  read: () => true,
  render(_: true, { units, separator, t }: UnitContext): void {
    const heroValue = document.getElementById('wind-value');
    const heroWind = heroValue?.dataset.metersPerSecond;
    if (!heroValue || heroWind === undefined) return;
    const direction = heroValue.dataset.direction ? `${heroValue.dataset.direction} ` : '';
    heroValue.textContent = heroWind === '' ? '—' : `${direction}${units.formatWindSpeedFromMetersPerSecond(Number(heroWind), 1, separator)}`;
    const gust = heroValue.dataset.gustMetersPerSecond;
    const gustLine = heroValue.parentElement?.querySelector('.metric-gust');
    if (gustLine) gustLine.textContent = gust ? `${t('appShell.gusts')} ${units.formatWindSpeedFromMetersPerSecond(Number(gust), 0, separator)}` : '';
  },
});
