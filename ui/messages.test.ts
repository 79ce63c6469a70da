import { describe, expect, it } from 'vitest';
import { messageFragments } from './messages';

describe('dictionaries', () => {
  it('every fragment has the same keys in both languages', () => {
    for (const fragment of messageFragments) {
      expect(Object.keys(fragment.en).sort()).toEqual(Object.keys(fragment.is).sort());
    }
  });

  it('no key is defined by two fragments', () => {
    const owners = new Map<string, number>();
    messageFragments.forEach((fragment, index) => {
      for (const key of Object.keys(fragment.is)) {
        expect(owners.get(key), key).toBeUndefined();
        owners.set(key, index);
      }
    });
  });
});
