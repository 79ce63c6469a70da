// Sunrise, sunset and civil twilight from the NOAA solar-position equations.
// Used for the first paint, before any sun-time provider has answered.

import { DAY_MS, MINUTE_MS } from '../core/time';

const DEG = Math.PI / 180;

/** Zenith of sunrise and sunset: refraction and the sun's radius included. */
const SUNRISE_ZENITH = 90.833;
/** Zenith at the end of civil twilight (sun 6° below the horizon). */
const CIVIL_ZENITH = 96;

export interface GeoPoint {
  latitude: number;
  longitude: number;
}

/** One solar day: the events around its solar noon. Null where the sun never crosses that altitude. */
export interface SolarDay {
  solarNoon: Date;
  sunrise: Date | null;
  sunset: Date | null;
  civilDawn: Date | null;
  civilDusk: Date | null;
  /** Set when the sun stays above (midnight sun) or below (polar night) the horizon all day. */
  polar: 'day' | 'night' | null;
}

interface SunAt {
  declinationRadians: number;
  equationOfTimeMinutes: number;
}

function sunAt(milliseconds: number): SunAt {
  const julianDay = milliseconds / DAY_MS + 2440587.5;
  const t = (julianDay - 2451545) / 36525;
  const meanLongitude = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360;
  const meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const m = meanAnomaly * DEG;
  const centre =
    Math.sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
    Math.sin(2 * m) * (0.019993 - 0.000101 * t) +
    Math.sin(3 * m) * 0.000289;
  const omega = (125.04 - 1934.136 * t) * DEG;
  const apparentLongitude = (meanLongitude + centre - 0.00569 - 0.00478 * Math.sin(omega)) * DEG;
  const meanObliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const obliquity = (meanObliquity + 0.00256 * Math.cos(omega)) * DEG;
  const declinationRadians = Math.asin(Math.sin(obliquity) * Math.sin(apparentLongitude));
  const y = Math.tan(obliquity / 2) ** 2;
  const l0 = meanLongitude * DEG;
  const equationOfTimeMinutes =
    (4 / DEG) *
    (y * Math.sin(2 * l0) -
      2 * eccentricity * Math.sin(m) +
      4 * eccentricity * y * Math.sin(m) * Math.cos(2 * l0) -
      0.5 * y * y * Math.sin(4 * l0) -
      1.25 * eccentricity * eccentricity * Math.sin(2 * m));
  return { declinationRadians, equationOfTimeMinutes };
}

/** Cosine of the hour angle at which the sun reaches the zenith; outside -1..1 it never does. */
function hourAngleCosine(zenith: number, latitude: number, declination: number): number {
  const phi = latitude * DEG;
  return Math.cos(zenith * DEG) / (Math.cos(phi) * Math.cos(declination)) - Math.tan(phi) * Math.tan(declination);
}

function eventPair(noon: number, zenith: number, point: GeoPoint, sun: SunAt): [Date | null, Date | null] {
  const cosine = hourAngleCosine(zenith, point.latitude, sun.declinationRadians);
  if (cosine > 1 || cosine < -1) return [null, null];
  const halfDayMinutes = (4 * Math.acos(cosine)) / DEG;
  return [new Date(noon - halfDayMinutes * MINUTE_MS), new Date(noon + halfDayMinutes * MINUTE_MS)];
}

/** The solar day whose noon falls on the given UTC calendar day (0:00 UTC in milliseconds). */
function solarDayOf(utcMidnight: number, point: GeoPoint): SolarDay {
  let noon = utcMidnight + (720 - 4 * point.longitude) * MINUTE_MS;
  // Two passes: the second evaluates the sun at the first noon estimate.
  for (let pass = 0; pass < 2; pass += 1) {
    noon = utcMidnight + (720 - 4 * point.longitude - sunAt(noon).equationOfTimeMinutes) * MINUTE_MS;
  }
  const sun = sunAt(noon);
  const [sunrise, sunset] = eventPair(noon, SUNRISE_ZENITH, point, sun);
  const [civilDawn, civilDusk] = eventPair(noon, CIVIL_ZENITH, point, sun);
  let polar: SolarDay['polar'] = null;
  if (sunrise === null) {
    polar = hourAngleCosine(SUNRISE_ZENITH, point.latitude, sun.declinationRadians) < -1 ? 'day' : 'night';
  }
  return { solarNoon: new Date(noon), sunrise, sunset, civilDawn, civilDusk, polar };
}

/** The solar day whose noon is nearest to the instant, so the instant lies within ±12 h of it. */
export function solarDayAround(instant: Date, point: GeoPoint): SolarDay {
  const ms = instant.getTime();
  const midnight = Math.floor(ms / DAY_MS) * DAY_MS;
  let best: SolarDay | null = null;
  for (const offset of [-1, 0, 1]) {
    const day = solarDayOf(midnight + offset * DAY_MS, point);
    if (best === null || Math.abs(day.solarNoon.getTime() - ms) < Math.abs(best.solarNoon.getTime() - ms)) {
      best = day;
    }
  }
  return best as SolarDay;
}

/** The sun's geometric elevation above the horizon at the point, in degrees (no refraction). */
export function sunElevationDegrees(instant: Date, point: GeoPoint): number {
  const ms = instant.getTime();
  const sun = sunAt(ms);
  const minutesOfDay = (((ms % DAY_MS) + DAY_MS) % DAY_MS) / MINUTE_MS;
  const trueSolarMinutes = minutesOfDay + sun.equationOfTimeMinutes + 4 * point.longitude;
  const hourAngle = (trueSolarMinutes / 4 - 180) * DEG;
  const phi = point.latitude * DEG;
  const cosZenith =
    Math.sin(phi) * Math.sin(sun.declinationRadians) + Math.cos(phi) * Math.cos(sun.declinationRadians) * Math.cos(hourAngle);
  return 90 - Math.acos(Math.min(1, Math.max(-1, cosZenith))) / DEG;
}
