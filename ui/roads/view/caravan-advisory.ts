// The program's own wind caution for caravans and folding campers, from the
// first weather record at a checkpoint. It is not an official warning.
import type { Language } from '../../core/i18n';
import type { JourneyWeather } from '../assessment/records';
import { windValue } from './formats';

export type CaravanAdvisoryLevel = 'high' | 'caution';

const HIGH_GUST_MS = 25;
const CAUTION_MS = 15;

const TEXTS = {
  is: {
    high: 'Frelka: Mikil vindhviðuhætta fyrir hjólhýsi og fellihýsi',
    caution: 'Frelka: Vindvarúð fyrir hjólhýsi og fellihýsi',
    age: ' (athuga aldur gagna)',
    tooltip: 'Varúðarviðmið Frelka, ekki opinber viðvörun Veðurstofunnar. Ökutæki, hliðarvindur, færð og óvissa veðurspár skipta máli.',
  },
  en: {
    high: 'Frelka: High wind-gust risk for caravans and folding campers',
    caution: 'Frelka: Wind caution for caravans and folding campers',
    age: ' (check data age)',
    tooltip: 'Frelka advisory, not an official IMO warning. Vehicle, crosswind, road conditions and forecast uncertainty matter.',
  },
} as const;

export function caravanAdvisoryLevel(weather: Pick<JourneyWeather, 'windSpeedMs' | 'windGustMs'>): CaravanAdvisoryLevel | null {
  const wind = windValue(weather.windSpeedMs);
  const gust = windValue(weather.windGustMs);
  if (gust !== null && gust >= HIGH_GUST_MS) return 'high';
  if ((wind !== null && wind >= CAUTION_MS) || (gust !== null && gust >= CAUTION_MS)) return 'caution';
  return null;
}

/** The advisory slot, or null when the wind gives none. */
export function caravanAdvisoryElement(weather: JourneyWeather, language: Language): HTMLElement | null {
  const level = caravanAdvisoryLevel(weather);
  if (!level) return null;
  const texts = TEXTS[language];
  const element = document.createElement('span');
  element.className = 'journey-timeline-node__future-slot journey-timeline-node__future-slot--filled journey-timeline-node__future-slot--trailer';
  element.dataset.journeyFutureSlot = 'trailer-wind';
  element.dataset.journeyTrailerWindAdvisory = level;
  element.dataset.journeyTrailerWindFreshness = weather.freshness;
  element.textContent = `${level === 'high' ? '⚠️' : '▲'} ${texts[level]}${weather.freshness === 'current' ? '' : texts.age}`;
  element.title = texts.tooltip;
  return element;
}
