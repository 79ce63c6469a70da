import { describe, expect, it } from 'vitest';
import { AUSTFIRDIR, capTime, FAXAFLOI, geoRecord, metRecord, NOW } from '../cap/__fixtures__/cap-records';
import { parseOfanflodNotices } from './ofanflod-notices';

const now = new Date(NOW);
const parse = (records: unknown) => parseOfanflodNotices(records, now);

describe('the landslide and avalanche notices of the feed', () => {
  it('reads a landslide notice and leaves weather warnings alone', () => {
    const snapshot = parse([metRecord({ msgtype: 'Cancel' }), geoRecord()]);
    expect(snapshot.source).toBe('Veðurstofa Íslands');
    expect(snapshot.notices).toHaveLength(1);
    const [entry] = snapshot.notices;
    expect(entry!.timing).toBe('current');
    expect(entry!.polygons).toHaveLength(1);
    expect(entry!.notice).toMatchObject({
      kind: 'landslide', messageType: 'Alert', severity: 'Moderate', color: 'Yellow', references: [],
      title: { is: 'Aukin skriðuhætta: Austfirðir', en: 'Increased landslide danger: East Fjords' },
      areas: { is: { name: 'Austfirðir' }, en: { name: 'East Fjords' } },
    });
    expect(entry!.notice.areas.is!.polygon).toHaveLength(5);
  });

  it('an Update that references an earlier Alert replaces it, nested or as CAP text', () => {
    const alert = geoRecord({ identifier: 'A1', sent: capTime(-30) });
    const update = geoRecord({
      identifier: 'U1', msgtype: 'Update', sent: capTime(-3),
      references: { sender: 'vedur@vedur.is', identifier: 'U0', sent: capTime(-10), source: { identifier: 'A1' } },
    });
    const parsed = parse([alert, update]);
    expect(parsed.notices.map((entry) => entry.notice.identifier)).toEqual(['U1']);
    expect(parsed.notices[0]!.notice.references).toEqual([{ sender: 'vedur@vedur.is', identifier: 'U0', sent: capTime(-10) }]);
    const textual = geoRecord({ identifier: 'U2', msgtype: 'Update', references: `vedur@vedur.is,A1,${capTime(-30)}` });
    expect(parse([alert, textual]).notices.map((entry) => entry.notice.identifier)).toEqual(['U2']);
  });

  it('of two entries with one identifier the later one stays; other areas of the alert stay too', () => {
    const older = geoRecord({ sent: capTime(-20), headline_is: 'eldri' });
    const newer = geoRecord({ sent: capTime(-2), headline_is: 'nýrri' });
    const otherArea = geoRecord({ area_id: '9', headline_is: 'annað svæði' });
    expect(parse([newer, older, otherArea]).notices.map((entry) => entry.notice.title.is)).toEqual(['nýrri', 'annað svæði']);
  });

  it('an upcoming notice, two polygons and an expired notice', () => {
    const parsed = parse([
      geoRecord({ identifier: 'up', onset: capTime(2), polygon: [AUSTFIRDIR, FAXAFLOI], eventcode: { alertType: ['Avalanche'] } }),
      geoRecord({ identifier: 'old', expires: capTime(-1), onset: capTime(-5) }),
    ]);
    expect(parsed.notices).toHaveLength(1);
    expect(parsed.notices[0]).toMatchObject({ timing: 'upcoming', notice: { kind: 'avalanche' } });
    expect(parsed.notices[0]!.polygons).toHaveLength(2);
    expect(parsed.notices[0]!.notice.areas.is!.polygon).toEqual([]);
  });

  it('skips geological records of other kinds', () => {
    expect(parse([geoRecord({ eventcode: { alertType: ['Earthquake'] } }), geoRecord({ eventcode: undefined })]).notices).toEqual([]);
  });

  it.each([
    ['not an array', {}, 'IMO active CAP response is not an array.'],
    ['a record that is not an object', [geoRecord(), 'x'], 'IMO active CAP contains a malformed record.'],
    ['two event codes', [geoRecord({ eventcode: { alertType: ['Avalanche', 'Landslide'] } })], 'Ambiguous IMO landslide/avalanche event codes.'],
    ['an extra event code', [geoRecord({ eventcode: { alertType: ['Avalanche', 'Flood'] } })], 'Ambiguous IMO landslide/avalanche event codes.'],
    ['a Cancel', [geoRecord({ msgtype: 'Cancel' })], 'Unexpected CAP Cancel in active feed.'],
    ['no message type', [geoRecord({ msgtype: undefined })], 'Unexpected CAP message type for ofanflod alert.'],
    ['no severity', [geoRecord({ severity: ' ' })], 'Incomplete IMO ofanflod alert; refusing to infer safety.'],
    ['no headline', [geoRecord({ headline_is: '', headline_en: undefined })], 'Incomplete IMO ofanflod alert; refusing to infer safety.'],
    ['a bad date', [geoRecord({ onset: '14.10.2026' })], 'Incomplete IMO ofanflod alert; refusing to infer safety.'],
    ['onset after expiry', [geoRecord({ onset: capTime(5), expires: capTime(4) })], 'Incomplete IMO ofanflod alert; refusing to infer safety.'],
  ])('%s fails the whole parse', (_, records, message) => {
    expect(() => parse(records)).toThrow(message);
  });

  it('refuses an invalid current time', () => {
    expect(() => parseOfanflodNotices([], new Date(Number.NaN))).toThrow('Invalid current time.');
  });
});
