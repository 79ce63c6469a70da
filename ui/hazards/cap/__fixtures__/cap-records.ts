// Flattened CAP records shaped like the IMO's active feed, for the parser tests.
export const NOW = Date.parse('2026-10-14T12:00:00Z');
const HOUR = 3_600_000;

export const capTime = (offsetHours: number): string => `${new Date(NOW + offsetHours * HOUR).toISOString().slice(0, 19)}-00:00`;

export const FAXAFLOI = '64.05,-22.75 64.62,-22.45 64.70,-21.55 64.28,-21.35 63.98,-21.75 64.05,-22.75';
export const AUSTFIRDIR = '64.60,-14.65 65.35,-14.25 65.40,-13.55 64.75,-13.95 64.60,-14.65';

type Fields = Record<string, unknown>;

export function metRecord(fields: Fields = {}): Fields {
  return {
    identifier: '2.49.0.0.352.0.IS.261014030000.1',
    area_id: '2',
    category: ['Met'],
    msgtype: 'Alert',
    sent: capTime(-9),
    onset: capTime(-2),
    expires: capTime(7),
    severity: 'Moderate',
    certainty: 'Likely',
    urgency: 'Immediate',
    references: '',
    parameter: { Color: ['Yellow'] },
    event_is: 'Hvassviðri',
    event_en: 'Gale',
    headline_is: 'Gul viðvörun vegna hvassviðris: Faxaflói',
    headline_en: 'Yellow warning due to gale: Faxaflói',
    description_is: 'Suðaustan 15-23 m/s.',
    description_en: 'Southeast 15-23 m/s.',
    geocode_is: { Spásvæði: ['Faxaflói'] },
    geocode_en: { 'Forecast region': ['Faxaflói'] },
    polygon: FAXAFLOI,
    ...fields,
  };
}

export function geoRecord(fields: Fields = {}): Fields {
  return metRecord({
    identifier: '2.49.0.0.352.0.IS.261013100000.3',
    area_id: '8',
    category: ['Geo'],
    eventcode: { alertType: ['Landslide'] },
    sent: capTime(-26),
    onset: capTime(-20),
    expires: capTime(28),
    event_is: 'Skriðuhætta',
    event_en: 'Landslide danger',
    headline_is: 'Aukin skriðuhætta: Austfirðir',
    headline_en: 'Increased landslide danger: East Fjords',
    description_is: 'Mikil úrkoma síðustu daga.',
    description_en: 'Heavy precipitation in recent days.',
    geocode_is: { Spásvæði: ['Austfirðir'] },
    geocode_en: { 'Forecast region': ['East Fjords'] },
    polygon: AUSTFIRDIR,
    ...fields,
  });
}
