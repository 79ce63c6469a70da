import { describe, expect, it } from 'vitest';
import { LOCATION_CATALOGUE } from './catalogue';
import type { CatalogueLocation } from './location';
import { normalizeSearchText, scoreLocation, searchLocations } from './search';

const names = (entries: readonly CatalogueLocation[]) => entries.map((e) => e.name);
const ids = (entries: readonly CatalogueLocation[]) => entries.map((e) => e.locationId);

describe('normalizeSearchText', () => {
  it.each([
    ['  REYKJAVÍK ', 'reykjavik'],
    ['Þórshöfn', 'thorshofn'],
    ['Sauðárkrókur', 'saudarkrokur'],
    ['Kirkjubæjarklaustur', 'kirkjubaejarklaustur'],
    ['ÆGISÍÐA ÞÖK', 'aegisida thok'],
    ['Akureyri - Krossanesbraut', 'akureyri krossanesbraut'],
    ['Árnes (Strandir)', 'arnes strandir'],
    ['--', ''],
  ])('%j becomes %j', (input, expected) => {
    expect(normalizeSearchText(input)).toBe(expected);
  });
});

describe('searchLocations over the catalogue', () => {
  it('lists the first eight entries, default first, for an empty or punctuation-only query', () => {
    const expected = ['Reykjavík', 'Akranes', 'Akureyri', 'Árnes', 'Bifröst', 'Bíldudalur', 'Blönduós', 'Bolungarvík'];
    expect(names(searchLocations(LOCATION_CATALOGUE, ''))).toEqual(expected);
    expect(names(searchLocations(LOCATION_CATALOGUE, '--'))).toEqual(expected);
    expect(names(searchLocations(LOCATION_CATALOGUE, '   '))).toEqual(expected);
  });

  it('is insensitive to case and accents', () => {
    const results = ['reykjavik', 'Reykjavík', 'REYKJAVÍK'].map((q) => ids(searchLocations(LOCATION_CATALOGUE, q)));
    expect(results[0]).toEqual(['reykjavik', 'imo-1', 'imo-1478', 'imo-1477']);
    expect(results[1]).toEqual(results[0]);
    expect(results[2]).toEqual(results[0]);
  });

  it('ranks prefix matches by remaining length, codes and aliases included', () => {
    const results = searchLocations(LOCATION_CATALOGUE, 'thor');
    expect(ids(results).slice(0, 4)).toEqual(['imo-5965', 'thorshofn', 'thorsmork-husadalur', 'thorlakshofn']);
    expect(results.slice(0, 4).map((e) => scoreLocation(e, 'thor'))).toEqual([11, 15, 15, 18]);
  });

  it('ranks an exact match above substrings, ties in catalogue order', () => {
    const results = searchLocations(LOCATION_CATALOGUE, 'hofn');
    expect(ids(results)).toEqual(['hofn', 'thorshofn', 'raufarhofn', 'imo-4828', 'thorlakshofn']);
    expect(results.map((e) => scoreLocation(e, 'hofn'))).toEqual([0, 65, 66, 66, 68]);
  });

  it('finds a station by its number, alone or after "stöð"', () => {
    for (const query of ['31572', 'stöð 31572', 'STOD 31572']) {
      const [first] = searchLocations(LOCATION_CATALOGUE, query);
      expect(first.name).toBe('Akrafjall');
      expect(scoreLocation(first, normalizeSearchText(query))).toBe(0);
    }
  });

  it('matches stations by the "veðurstöð" word, one-word names first', () => {
    const results = searchLocations(LOCATION_CATALOGUE, 'veðurstöð');
    expect(names(results)).toEqual([
      'Akrafjall', 'Austurárdalsháls', 'Biskupsháls', 'Bíldudalur',
      'Bjargtangar', 'Bláfjöll', 'Bolungarvík', 'Bræðratunguvegur',
    ]);
    expect(results.every((e) => e.kind === 'imo-station' && scoreLocation(e, 'vedurstod') === 35)).toBe(true);
  });

  it('scores the word rule by the index of the first matching word', () => {
    const entry = LOCATION_CATALOGUE.find((e) => e.locationId === 'imo-3471')!; // Akureyri - Krossanesbraut
    expect(scoreLocation(entry, 'krossanesbraut')).toBe(35);
    expect(scoreLocation(entry, 'vedurstod')).toBe(40);
    expect(scoreLocation(entry, 'ossanes')).toBe(60 + 'akureyri kr'.length);
  });

  it('honours the limit and returns nothing when nothing matches', () => {
    expect(searchLocations(LOCATION_CATALOGUE, 'a', 3)).toHaveLength(3);
    expect(searchLocations(LOCATION_CATALOGUE, '', 0)).toEqual([]);
    expect(searchLocations(LOCATION_CATALOGUE, 'zzqx')).toEqual([]);
  });
});
