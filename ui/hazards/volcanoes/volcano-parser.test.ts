import { describe, expect, it } from 'vitest';
import { parseVolcanoStatus } from './volcano-parser';
import { readVolcanoLevel } from './volcano-types';

const NOW = new Date('2026-11-20T14:00:00Z');
const system = (name: string, properties: Record<string, unknown> = {}): Record<string, unknown> => ({
  type: 'Feature',
  properties: { name, ...properties },
});

describe('readVolcanoLevel', () => {
  it.each([
    ['Gult', 'yellow'],
    [' GRÆNT ', 'green'],
    ['eruption', 'red'],
    ['Heightened', 'orange'],
    [2, 'orange'],
    ['2', 'orange'],
    [0, 'green'],
    [4, 'unknown'],
    ['GREY', 'unknown'],
    [null, 'unknown'],
    [{ level: 1 }, 'unknown'],
  ] as const)('%j is %s', (value, level) => {
    expect(readVolcanoLevel(value)).toBe(level);
  });
});

describe('parseVolcanoStatus', () => {
  it('reads an object whose data member holds an items list like a bare list of those items', () => {
    const items = [system('Askja', { alert_level: 'yellow' }), system('Hekla', { status: 'green' })];
    expect(parseVolcanoStatus({ data: { items } }, NOW)).toEqual(parseVolcanoStatus(items, NOW));
    expect(parseVolcanoStatus({ data: { items } }, NOW).total).toBe(2);
  });

  it('orders by level, keeps the service order for equal levels and takes the highest as primary', () => {
    const snapshot = parseVolcanoStatus(
      { features: [system('Askja', { vals_level: 1 }), system('Hekla', { vals_level: 0 }), system('Katla', { vals_level: '2' }), system('Grímsvötn', { alert_level: 'Gult' })] },
      NOW,
    );
    expect(snapshot.primary?.name).toBe('Katla');
    expect(snapshot.highestLevel).toBe('orange');
    expect(snapshot.active.map((s) => s.name)).toEqual(['Katla', 'Askja', 'Grímsvötn']);
    expect(snapshot.unknownCount).toBe(0);
  });

  it('never reads an unread level as green nor hides it below the green systems', () => {
    const allGreenButOne = parseVolcanoStatus([system('Hekla', { vals_level: 0 }), system('Katla', { vals_level: 4 })], NOW);
    expect(allGreenButOne.highestLevel).toBe('unknown');
    expect(allGreenButOne.primary?.name).toBe('Katla');
    expect(allGreenButOne.listed.map((s) => s.name)).toEqual(['Katla']);
    expect(allGreenButOne.active).toEqual([]);

    const noneKnown = parseVolcanoStatus([system('Hekla'), system('Katla', { color_code: 'unassigned' })], NOW);
    expect(noneKnown).toMatchObject({ highestLevel: 'unknown', total: 2, unknownCount: 2 });
    expect(noneKnown.primary?.levelLabel).toBe('Óþekkt stig');

    const withYellow = parseVolcanoStatus([system('Hekla', { level: 'unknown-ish' }), system('Askja', { level: 'yellow' }), system('Krafla', { level: 0 })], NOW);
    expect(withYellow.listed.map((s) => s.name)).toEqual(['Askja', 'Hekla']);
    expect(withYellow.highestLevel).toBe('unknown');
  });

  it('reads labels, descriptions and times from the first present field and drops nameless entries', () => {
    const snapshot = parseVolcanoStatus(
      [
        { properties: { volcano_name: '  Askja ', vals_level: null, alert_level: 'yellow', status_label: ' Gult stig ', summary: 'Landris', last_updated: '2026-11-19T09:00:00Z' } },
        { name: '   ', level: 'red' },
        { title: 'Hekla', level: 'green', updated_at: 'not a date' },
        'Katla',
      ],
      NOW,
    );
    expect(snapshot.total).toBe(2);
    expect(snapshot.primary).toEqual({
      name: 'Askja',
      level: 'yellow',
      levelLabel: 'Gult stig',
      description: 'Landris',
      updatedAt: new Date('2026-11-19T09:00:00Z'),
    });
    expect(snapshot.listed[0]?.name).toBe('Askja');
  });

  it('gives an empty unknown snapshot for an answer without a list', () => {
    expect(parseVolcanoStatus({ detail: 'x' }, NOW)).toMatchObject({ highestLevel: 'unknown', primary: null, active: [], total: 0 });
  });
});
