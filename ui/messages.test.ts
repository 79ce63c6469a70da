import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { dictionaries, messageFragments } from './messages';
import { SKY_PHASES } from './scene';
import { WEEKDAY_KEYS } from './weather/forecast';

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

// A key missing from a language renders as empty text, so every key the
// interface names must exist in both.
describe('every text key the interface uses', () => {
  const ui = dirname(fileURLToPath(import.meta.url));
  const files = (folder: string): string[] => readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === '__fixtures__' ? [] : files(path);
    return /\.(ts|html)$/.test(entry.name) && !entry.name.endsWith('.test.ts') ? [path] : [];
  });
  const sources = files(ui).map((path) => ({ path: relative(ui, path), text: readFileSync(path, 'utf8') }));
  const namespaces = new Set(Object.keys(dictionaries.is).map((key) => key.split('.')[0]));

  function usedKeys(): Map<string, string> {
    const used = new Map<string, string>();
    for (const { path, text } of sources) {
      const patterns = [
        /\bt\(\s*['"]([^'"]+)['"]/g,
        /data-i18n(?:-placeholder|-aria-label)?="([^"]+)"/g,
        /['"]([a-zA-Z]+(?:\.[a-zA-Z0-9]+)+)['"]/g,
      ];
      for (const [index, pattern] of patterns.entries()) {
        for (const match of text.matchAll(pattern)) {
          const key = match[1]!;
          // A quoted dotted word is a key only in a namespace of the dictionaries.
          if (index < 2 || namespaces.has(key.split('.')[0]!)) used.set(key, path);
        }
      }
    }
    // Keys the code builds from a table.
    const families: [string, readonly string[]][] = [
      ['appShell.sky', SKY_PHASES],
      ['appShell.performance', ['high', 'balanced', 'low']],
      ['uv.level', ['low', 'moderate', 'high', 'veryHigh', 'extreme']],
      ['forecast.weekday', WEEKDAY_KEYS],
    ];
    for (const [prefix, names] of families) for (const name of names) used.set(`${prefix}.${name}`, prefix);
    return used;
  }

  it('exists in Icelandic and in English', () => {
    const missing = [...usedKeys()].flatMap(([key, where]) =>
      (['is', 'en'] as const).filter((language) => !(key in dictionaries[language])).map((language) => `${language}: ${key} (${where})`));
    expect(missing).toEqual([]);
  });
});
