import { describe, expect, it } from 'vitest';
import { compareIcelandic, sortIcelandic } from './icelandic-order';

describe('Icelandic alphabetical order', () => {
  it('files accented letters, ð, þ, æ and ö where the Icelandic alphabet has them', () => {
    const names = ['Öxnadalsheiði', 'Þingvellir', 'Steingrímsfjarðarheiði', 'Ásbyrgi', 'Akureyri', 'Dalvík', 'Æðey', 'Ðalur', 'Óseyri', 'Ormsstaðir', 'Zetan', 'ísafjörður', 'Ísafjörður', 'Illugastaðir', 'Vík 2', 'Vík'];
    const expected = [
      'Akureyri', 'Ásbyrgi', 'Dalvík', 'Ðalur', 'Illugastaðir', 'Ísafjörður', 'ísafjörður', 'Ormsstaðir', 'Óseyri',
      'Steingrímsfjarðarheiði', 'Vík', 'Vík 2', 'Zetan', 'Þingvellir', 'Æðey', 'Öxnadalsheiði',
    ];
    expect([...names].sort(compareIcelandic)).toEqual(expected);
    expect(sortIcelandic(names, (name) => name)).toEqual(expected);
  });
});
