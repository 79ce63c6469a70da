// One card per forecast hour and per forecast day. Every service text goes in
// as text; the unit presenters rewrite the wind and precipitation texts after.
import type { Language } from '../../core/i18n/types';
import { formatIcelandClockTime, icelandicDateKey } from '../../core/time';
import type { DailyForecastPoint, HourlyForecastPoint } from '../model';
import { oneDecimal, probabilitySuffix, weekdayKeyOf, wholeNumber } from './forecast-format';
import { compassLetters } from '../model';
import type { GeoPoint } from '../../scene/sun-times';
import { buildWeatherSymbol, conditionKey, isNightAt } from '../symbols';

export interface CardContext {
  language: Language;
  t: (key: string) => string;
  /** Celsius to the display unit. */
  temperature: (celsius: number) => number;
  /** The forecast's place, for telling night hours from day ones. */
  place?: GeoPoint | null;
}

function element<K extends keyof HTMLElementTagNameMap>(
  doc: Document,
  tag: K,
  className: string | null,
  text?: string,
): HTMLElementTagNameMap[K] {
  const node = doc.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function timeElement(doc: Document, instant: Date, text: string, machine: (valid: Date) => string): HTMLTimeElement {
  const node = element(doc, 'time', null, text);
  if (Number.isFinite(instant.getTime())) node.dateTime = machine(instant);
  return node;
}

const isoInstant = (instant: Date): string => instant.toISOString();

/** A missing value reads "—" alone, never "— m/s". */
const withUnit = (text: string, unit: string): string => (text === '—' ? text : `${text} ${unit}`);

function icon(doc: Document, condition: HourlyForecastPoint['condition'], night: boolean, context: CardContext): HTMLSpanElement {
  const node = element(doc, 'span', 'forecast-icon');
  node.append(buildWeatherSymbol(doc, condition, { night, label: context.t(conditionKey(condition)) }));
  return node;
}

/** "SV 4,2 m/s" with an arrow pointing where the wind blows to. */
function windLine(doc: Document, degrees: number | null, letters: string, speed: string): HTMLSpanElement {
  const line = element(doc, 'span', 'forecast-detail');
  line.dataset.direction = letters;
  const arrow = element(doc, 'span', 'forecast-wind-arrow', letters ? '↓' : '');
  arrow.setAttribute('aria-hidden', 'true');
  if (letters && degrees !== null) arrow.style.transform = `rotate(${Math.round(degrees)}deg)`;
  const text = element(doc, 'span', 'forecast-wind-text', `${letters ? `${letters} ` : ''}${speed}`);
  line.append(arrow, text);
  return line;
}

export function buildHourCard(doc: Document, point: HourlyForecastPoint, context: CardContext): HTMLElement {
  const { language, t } = context;
  // The place's own clock, wherever the machine is.
  const time = formatIcelandClockTime(point.time, language);
  const temperature = wholeNumber(context.temperature(point.temperatureCelsius));
  const wind = oneDecimal(point.windSpeedMetersPerSecond, language);
  const letters = (point.windSpeedMetersPerSecond ?? 0) > 0 ? compassLetters(point.windDirectionDegrees, language) : '';
  const gust = point.windGustMetersPerSecond ?? null;

  const card = element(doc, 'article', 'forecast-hour-card');
  card.dataset.condition = point.condition ?? 'unknown';
  card.append(
    timeElement(doc, point.time, time, isoInstant),
    icon(doc, point.condition, isNightAt(point.time, context.place), context),
    element(doc, 'strong', 'forecast-temperature', `${temperature}°`),
    windLine(doc, point.windDirectionDegrees, letters, withUnit(wind, 'm/s')),
    element(doc, 'span', 'forecast-hour-gust', gust === null ? '' : `${t('forecast.gusts')} ${oneDecimal(gust, language)} m/s`),
    element(doc, 'span', 'forecast-hour-precipitation',
      `${withUnit(oneDecimal(point.precipitationMillimeters, language), 'mm')}${probabilitySuffix(point.precipitationProbability)}`),
  );
  card.setAttribute('aria-label',
    `${time}, ${temperature} ${t('forecast.aria.degrees')}, ${t('forecast.aria.wind')} ${wind} ${t('forecast.aria.metersPerSecond')}`);
  return card;
}

export function buildDayCard(doc: Document, point: DailyForecastPoint, context: CardContext): HTMLElement {
  const { language, t } = context;
  const weekday = t(`forecast.weekday.${weekdayKeyOf(point.date)}`);
  const maximum = wholeNumber(context.temperature(point.maximumTemperatureCelsius));
  const minimum = wholeNumber(context.temperature(point.minimumTemperatureCelsius));
  const amount = oneDecimal(point.precipitationMillimeters, language);

  const card = element(doc, 'article', 'forecast-day-card');
  card.dataset.condition = point.condition ?? 'unknown';

  const range = element(doc, 'div', 'forecast-temperature-range');
  const high = element(doc, 'strong', 'forecast-maximum', `${maximum}°`);
  high.title = t('forecast.temperature.maximum');
  const separator = element(doc, 'span', 'forecast-temperature-separator', '/');
  separator.setAttribute('aria-hidden', 'true');
  const low = element(doc, 'span', 'forecast-minimum', `${minimum}°`);
  low.title = t('forecast.temperature.minimum');
  range.append(high, separator, low);

  card.append(
    timeElement(doc, point.date, weekday, icelandicDateKey),
    // A day's symbol stands for its daylight hours.
    icon(doc, point.condition, false, context),
    range,
    element(doc, 'span', 'forecast-precipitation', `💧 ${withUnit(amount, 'mm')}${probabilitySuffix(point.precipitationProbability)}`),
  );
  card.setAttribute('aria-label',
    `${weekday}, ${t('forecast.aria.high')} ${maximum} ${t('forecast.aria.degrees')}, `
    + `${t('forecast.aria.low')} ${minimum} ${t('forecast.aria.degrees')}, `
    + `${t('forecast.aria.precipitation')} ${amount} ${t('forecast.aria.millimeters')}`);
  return card;
}
