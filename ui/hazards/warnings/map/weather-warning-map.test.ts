import { describe, expect, it } from 'vitest';
import { capTime, FAXAFLOI, geoRecord, metRecord, NOW } from '../../cap/__fixtures__/cap-records';
import { parseActiveWeatherWarnings } from './active-weather-warnings';
import { countUndrawn, makeWeatherWarningAreaGeoJson } from './weather-warning-geometry';

const now = new Date(NOW);
const parse = (records: unknown) => parseActiveWeatherWarnings(records, now);

describe('the strict warning parse of the map', () => {
  it('reads current and upcoming warnings, current first, with both languages', () => {
    const result = parse([
      metRecord({ identifier: 'later', onset: capTime(8), expires: capTime(20), severity: 'Severe', parameter: { Color: ['Orange'] } }),
      metRecord(),
      metRecord({ identifier: 'gone', expires: capTime(-1), onset: capTime(-5) }),
      geoRecord({ msgtype: 'Cancel' }),
    ]);
    expect(result.source).toBe('Veðurstofa Íslands');
    expect(result.warnings.map((w) => [w.identifier, w.timing, w.color, w.colorSource])).toEqual([
      ['2.49.0.0.352.0.IS.261014030000.1', 'current', 'yellow', 'official'],
      ['later', 'upcoming', 'orange', 'official'],
    ]);
    expect(result.warnings[0]).toMatchObject({
      title: { is: 'Gul viðvörun vegna hvassviðris: Faxaflói', en: 'Yellow warning due to gale: Faxaflói' },
      event: { is: 'Hvassviðri', en: 'Gale' }, areas: { is: ['Faxaflói'], en: ['Faxaflói'] },
    });
    expect(result.warnings[0]!.polygons).toHaveLength(1);
  });

  it.each([
    [{ severity: 'Minor', parameter: {} }, 'unknown', 'unknown'],
    [{ severity: 'Extreme', parameter: undefined }, 'red', 'severity'],
    [{ severity: 'Minor', parameter: { Color: 'Purple' } }, 'unknown', 'official'],
    [{ severity: 'Moderate', parameter: { Color: ['RED', 'Yellow'] } }, 'red', 'official'],
  ])('colour of %j is %s from %s', (fields, color, colorSource) => {
    expect(parse([metRecord(fields)]).warnings[0]).toMatchObject({ color, colorSource });
  });

  it.each([
    ['not an array', 'x', 'IMO active CAP response is not an array.'],
    ['a malformed record', [null], 'Malformed IMO active CAP record.'],
    ['a Cancel', [metRecord({ msgtype: 'Cancel' })], 'Unexpected CAP Cancel in active Met feed.'],
    ['an odd message type', [metRecord({ msgtype: 'Ack' })], 'Unexpected CAP message type for weather warning.'],
    ['no onset', [metRecord({ onset: ' ' })], 'Incomplete IMO weather warning; refusing to infer safety.'],
    ['no severity', [metRecord({ severity: undefined })], 'Incomplete IMO weather warning; refusing to infer safety.'],
    ['no title or event', [metRecord({ headline_is: '', headline_en: null, event_is: undefined, event_en: ' ' })], 'Incomplete IMO weather warning; refusing to infer safety.'],
    ['a reversed period', [metRecord({ onset: capTime(3), expires: capTime(2) })], 'Incomplete IMO weather warning; refusing to infer safety.'],
  ])('%s fails the map', (_, records, message) => {
    expect(() => parse(records)).toThrow(message);
  });

  it('accepts a single category text', () => {
    expect(parse([metRecord({ category: 'met' })]).warnings).toHaveLength(1);
  });
});

describe('warning area geometry', () => {
  it('turns each drawable polygon into a longitude-latitude ring', () => {
    const warnings = parse([
      metRecord({ polygon: [FAXAFLOI, '64,-22 64.5,-22 64,-22 64.5,-22 64,-22'] }),
      metRecord({ identifier: 'open', polygon: '64,-22 65,-22 65,-21 64,-21.5' }),
    ]).warnings;
    const collection = makeWeatherWarningAreaGeoJson(warnings);
    expect(collection.features).toHaveLength(1);
    expect(collection.features[0]!.geometry.coordinates[0]![0]).toEqual([-22.75, 64.05]);
    expect(collection.features[0]!.properties).toEqual({ warningIndex: 0, warningColor: 'yellow', colorSource: 'official', timing: 'current' });
    expect(countUndrawn(warnings)).toBe(1);
  });
});
