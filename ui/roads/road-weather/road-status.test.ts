import { describe, expect, it } from 'vitest';
import { quoteWhereValue, whereAllEqual } from '../arcgis';
import { matchStationToSegment } from './road-match';
import { readRoadStatusSegment } from './road-status-segment';

const feature = (extra: Record<string, unknown>) => ({
  attributes: { IDBUTUR: 7101, NRVEGUR: '1', NRKAFLI: 'a0', NAFN_LEIDAR: 'Hellisheiði', AST1_NAFN: 'Greiðfært', DB_MODIFY: 1_763_640_000_000, ...extra },
});

describe('road-status segments', () => {
  it.each([
    ['#00DF30', 'GREIDFAERT', 'open'],
    ['#00b7ff', 'HALKA', 'difficult'],
    ['#FFDF00', 'HALKUBLETTIR', 'difficult'],
    ['#FFFFFF', 'SNJOTHEKJA', 'difficult'],
    ['#FF8000', 'LOKAD', 'closed'],
    ['#FF0000', 'OFAERT_VEDUR', 'impassable'],
    ['#3F3F3F', 'THUNGFAERT', 'difficult'],
    ['#8C8A88', 'EKKI_I_THJONUSTU', 'unknown'],
    ['#6E670D', 'OTHEKKT', 'unknown'],
    ['#123456', 'OTHEKKT', 'unknown'],
    [null, 'OTHEKKT', 'unknown'],
  ])('colour %s reads as %s, level %s', (colour, code, level) => {
    expect(readRoadStatusSegment(feature({ AST1_LITUR: colour }))).toMatchObject({ surfaceCode: code, level });
  });

  it.each([
    ['KRAP', null, 'difficult'],
    ['FAERT_FJALLABILUM', null, 'restricted'],
    ['OFAERT_ANNAD', null, 'impassable'],
    ['NYR_KODI', null, 'unknown'],
    ['GREIDFAERT', 'ALLUR_AKSTUR_BANN', 'closed'],
    ['HALKA', 'ALLUR_AKSTUR_BANN', 'closed'],
  ])('surface code %s with %s is %s', (code, additional, level) => {
    expect(readRoadStatusSegment(feature({ AstandYfirbord: code, AST1_SKILTI: additional, AST1_LITUR: '#00DF30' }))?.level).toBe(level);
  });

  it('prefers the newer attribute names, reads dates and drops a feature without a required field', () => {
    const segment = readRoadStatusSegment(feature({ IdButur: ' 55 ', StuttNafnButs: 'Hellisheiði', FulltNafnButs: 'Hellisheiði: Litla kaffistofan - Hveragerði',
      AstandLysing: 'Hálka', AstandLysingEn: 'Ice', AST1_LITUR: '#00DF30', TIMIKEYRSLA: '2026-11-20T14:00:00Z', MOKAD: ' ' }));
    expect(segment).toMatchObject({ segmentId: '55', shortName: 'Hellisheiði', fullName: 'Hellisheiði: Litla kaffistofan - Hveragerði',
      conditionText: 'Hálka', conditionTextEn: 'Ice', surfaceCode: 'GREIDFAERT', winterServiceRule: null });
    expect(segment?.recordedAt?.getTime()).toBe(1_763_640_000_000);
    expect(segment?.exportedAt?.toISOString()).toBe('2026-11-20T14:00:00.000Z');
    expect(readRoadStatusSegment(feature({ IDBUTUR: null }))).toBeNull();
    expect(readRoadStatusSegment(feature({ AST1_NAFN: ' ' }))).toBeNull();
  });
});

describe('matching a station to its segment', () => {
  const segment = (road: string | null, section: string | null) => readRoadStatusSegment(feature({ NRVEGUR: road, NRKAFLI: section }))!;

  it('matches one segment of the same road and section, ignoring case and space', () => {
    expect(matchStationToSegment({ roadNumber: ' 1 ', roadSection: 'A0' }, [segment('1', 'a0'), segment('1', 'a1')])).toMatchObject({ reason: 'exact-road-and-section', segment: { roadSection: 'a0' } });
    expect(matchStationToSegment({ roadNumber: '1', roadSection: 'ð1' }, [segment('1', 'Ð1')]).reason).toBe('exact-road-and-section');
  });

  it.each([
    [{ roadNumber: '1', roadSection: null }, 'station-road-identity-missing'],
    [{ roadNumber: ' ', roadSection: 'a0' }, 'station-road-identity-missing'],
    [{ roadNumber: '1', roadSection: 'b9' }, 'no-exact-road-and-section-match'],
    [{ roadNumber: '1', roadSection: 'a1' }, 'ambiguous-road-and-section-match'],
  ])('%o gives no segment: %s', (station, reason) => {
    expect(matchStationToSegment(station, [segment('1', 'a0'), segment('1', 'a1'), segment('1', 'a1')])).toEqual({ segment: null, reason });
  });
});

describe('ArcGIS where values', () => {
  it('wraps trimmed values in quotes and doubles quotes inside', () => {
    expect(quoteWhereValue("f'2")).toBe("'f''2'");
    expect(quoteWhereValue('  1 ')).toBe("'1'");
    expect(whereAllEqual([['NRVEGUR', "1' OR 1=1 --"], ['NRKAFLI', 'a0']])).toBe("NRVEGUR='1'' OR 1=1 --' AND NRKAFLI='a0'");
    expect(() => whereAllEqual([['NRVEGUR OR 1', '1']])).toThrow();
  });
});
