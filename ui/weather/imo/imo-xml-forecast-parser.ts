import { parseIcelandicTime } from '../../core/time';
import type { ImoForecastParseResult, ImoForecastPoint } from './imo-forecast-point';
import { conditionFromWeatherText, degreesFromCompass } from './imo-weather-text';
import {
  attributeOf,
  contentText,
  elementText,
  firstElement,
  readFraction,
  readNumber,
  readVisibilityMeters,
  scanElements,
} from './imo-xml-scanner';

/** Reads one station's forecast points out of the IMO XML answer. */
export class ImoXmlForecastParser {
  parse(body: string): ImoForecastParseResult {
    if (body.trim() === '') throw new Error('IMO XML service returned an empty response.');
    const station = firstElement(body, 'station');
    if (station) {
      // An unknown or withdrawn station answers with an error text or valid="0": no forecast.
      if (attributeOf(station, 'valid') === '0' || elementText(station.content, 'err') !== null) {
        throw new Error('IMO station answered with an error.');
      }
    }
    const scope = station ? station.content : body;
    const elements = scanElements(scope, 'forecast');
    if (elements.length === 0) throw new Error('IMO XML response contains no forecast points.');

    const points: ImoForecastPoint[] = [];
    for (const element of elements) {
      const point = readPoint(element.content);
      if (point) points.push(point);
    }
    if (points.length === 0) throw new Error('IMO XML response contains no valid timed forecast points.');
    points.sort((a, b) => a.time.getTime() - b.time.getTime());
    const stationId = station ? attributeOf(station, 'id')?.trim() || null : null;
    return { stationName: station ? stationNameOf(station.content) : null, stationId, points };
  }

  /** The point nearest to `now`; of two equally near, the earlier. */
  selectCurrentPoint(points: readonly ImoForecastPoint[], now: Date = new Date()): ImoForecastPoint {
    if (points.length === 0) throw new Error('No IMO forecast points are available.');
    const at = now.getTime();
    let best = points[0];
    let bestDistance = Math.abs(best.time.getTime() - at);
    for (const point of points) {
      const distance = Math.abs(point.time.getTime() - at);
      if (distance < bestDistance) {
        best = point;
        bestDistance = distance;
      }
    }
    return best;
  }
}

function readPoint(content: string): ImoForecastPoint | null {
  const ftime = elementText(content, 'ftime');
  if (ftime === null) return null;
  // ftime is Icelandic wall time without a zone.
  const time = parseIcelandicTime(ftime);
  if (!time) return null;
  return {
    time,
    temperatureCelsius: readNumber(elementText(content, 'T')),
    windSpeedMetersPerSecond: nonNegative(readNumber(elementText(content, 'F'))),
    windDirectionDegrees: degreesFromCompass(elementText(content, 'D')),
    condition: conditionFromWeatherText(elementText(content, 'W')),
    // R is precipitation (mm/h); P is air pressure and never precipitation.
    precipitationIntensity: nonNegative(readNumber(elementText(content, 'R'))),
    visibilityMeters: readVisibilityMeters(elementText(content, 'V')),
    dewPointCelsius: readNumber(elementText(content, 'TD')),
    humidity: readFraction(elementText(content, 'RH')),
    cloudCover: readFraction(elementText(content, 'N')),
  };
}

function nonNegative(value: number | null): number | null {
  return value === null ? null : Math.max(0, value);
}

function stationNameOf(stationContent: string): string | null {
  const name = elementText(stationContent, 'name');
  if (name !== null) return name;
  const nested = firstElement(stationContent, 'station');
  if (!nested) return null;
  const text = contentText(nested.content);
  return text === '' ? null : text;
}
