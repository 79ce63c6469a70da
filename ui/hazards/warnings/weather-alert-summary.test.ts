import { describe, expect, it } from 'vitest';
import { capTime, geoRecord, metRecord, NOW } from '../cap/__fixtures__/cap-records';
import { recordLevel, summarizeWeatherAlerts } from './weather-alert-summary';

const orangeUpcoming = () => metRecord({
  identifier: 'orange', severity: 'Severe', parameter: { Color: ['Orange'] }, onset: capTime(8), expires: capTime(20),
  event_is: 'Hríðarveður', headline_is: 'Appelsínugul viðvörun vegna hríðar', geocode_is: { Spásvæði: ['Norðurland eystra'] },
});

describe('the card summary of the feed', () => {
  it('an empty feed is the no-warnings summary with zero counts', () => {
    const snapshot = summarizeWeatherAlerts([], NOW);
    expect(snapshot).toMatchObject({
      providerId: 'imo-cap-weather-alerts', level: 'green', title: 'Engar veðurviðvaranir á Íslandi',
      description: 'Engar virkar veðurviðvaranir fundust á landinu.', validFrom: null, validTo: null,
      warningCounts: { current: 0, upcoming: 0, unknown: 0 }, locationName: 'Allt Ísland',
    });
    expect(snapshot.highestWarningStatus).toBeUndefined();
  });

  it('a current yellow and an upcoming orange warning: orange tops, described from itself alone', () => {
    const snapshot = summarizeWeatherAlerts([metRecord(), orangeUpcoming(), geoRecord()], NOW);
    expect(snapshot).toMatchObject({
      level: 'orange', highestWarningStatus: 'upcoming', title: '2 veðurviðvaranir á Íslandi',
      description: 'Svæði: Norðurland eystra. Tegundir: Hríðarveður.', warningCounts: { current: 1, upcoming: 1, unknown: 0 },
    });
    expect(snapshot.validFrom?.toISOString()).toBe(new Date(NOW - 2 * 3_600_000).toISOString());
    expect(snapshot.validTo?.toISOString()).toBe(new Date(NOW + 20 * 3_600_000).toISOString());
  });

  it('a single warning is titled by its headline, then its event, then the default', () => {
    expect(summarizeWeatherAlerts([metRecord()], NOW).title).toBe('Gul viðvörun vegna hvassviðris: Faxaflói');
    expect(summarizeWeatherAlerts([metRecord({ headline_is: ' ' })], NOW).title).toBe('Hvassviðri');
    expect(summarizeWeatherAlerts([metRecord({ headline_is: null, event_is: null })], NOW)).toMatchObject({
      title: 'Veðurviðvörun á Íslandi', description: 'Svæði: Faxaflói.',
    });
  });

  it('a record without onset counts as unknown', () => {
    const snapshot = summarizeWeatherAlerts([metRecord({ onset: undefined })], NOW);
    expect(snapshot).toMatchObject({ highestWarningStatus: 'unknown', warningCounts: { current: 0, upcoming: 0, unknown: 1 } });
  });

  it('ignores expired records and records outside the Met category, a single category text included', () => {
    const snapshot = summarizeWeatherAlerts([metRecord({ expires: capTime(-1) }), geoRecord(), metRecord({ category: 'geo' })], NOW);
    expect(snapshot.title).toBe('Engar veðurviðvaranir á Íslandi');
    expect(summarizeWeatherAlerts([metRecord({ category: 'MET' })], NOW).level).toBe('yellow');
  });

  it('lists eight areas and says how many more there are', () => {
    const names = Array.from({ length: 10 }, (_, i) => `Svæði ${i + 1}`);
    const snapshot = summarizeWeatherAlerts([metRecord({ geocode_is: { a: names.slice(0, 6), b: [...names.slice(4), ' '] } })], NOW);
    expect(snapshot.description).toBe(`Svæði: ${names.slice(0, 8).join(', ')} og 2 til viðbótar. Tegundir: Hvassviðri.`);
  });

  it.each([
    [{ severity: 'Extreme' }, 'red'],
    [{ severity: 'severe' }, 'orange'],
    [{ severity: 'Minor', parameter: { Color: ['Yellow'] } }, 'yellow'],
    [{ severity: 'Unknown', parameter: { Color: 'green' } }, 'green'],
    [{ severity: 'Minor', parameter: {} }, 'unknown'],
    [{ severity: undefined, parameter: { Color: ['Purple'] } }, 'unknown'],
  ])('level of %j is %s, never green by default', (fields, level) => {
    expect(recordLevel(metRecord(fields))).toBe(level);
  });

  it('an unknown level outranks green but not yellow', () => {
    const unknown = metRecord({ identifier: 'u', severity: 'Minor', parameter: {} });
    expect(summarizeWeatherAlerts([metRecord({ severity: 'Minor', parameter: { Color: 'Green' } }), unknown], NOW).level).toBe('unknown');
    expect(summarizeWeatherAlerts([unknown, metRecord()], NOW).level).toBe('yellow');
  });
});
