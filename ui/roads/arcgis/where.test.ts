import { describe, expect, it } from 'vitest';
import { whereIdEquals } from './where';

describe('numeric id clauses', () => {
  it('writes a digit id unquoted', () => expect(whereIdEquals('IDBUTUR', '7120')).toBe('IDBUTUR=7120'));

  it.each(['', '0', '0712', '12345678901', '7120 OR 1=1', '7120;', '-5', '1e3', ' 7120', 'demo-vegur-lokadur-blonduos'])(
    'refuses %j before it reaches a clause',
    (id) => expect(() => whereIdEquals('IDBUTUR', id)).toThrow('Invalid road-status segment id'),
  );
});
