import type { CatalogueLocation } from './location';

const ICELANDIC_LETTERS: Readonly<Record<string, string>> = { þ: 'th', ð: 'd', æ: 'ae', ö: 'o' };

/** Accent-insensitive ASCII form used on both sides of a search. */
export function normalizeSearchText(text: string): string {
  return text
    .trim()
    .toLocaleLowerCase('is-IS')
    .replace(/[þðæö]/g, (letter) => ICELANDIC_LETTERS[letter])
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, ' ')
    .trim();
}

function scoreText(candidate: string, query: string): number | null {
  if (candidate === query) return 0;
  if (candidate.startsWith(query)) return 10 + (candidate.length - query.length);
  const wordIndex = candidate.split(' ').findIndex((word) => word.startsWith(query));
  if (wordIndex >= 0) return 30 + 5 * wordIndex;
  const position = candidate.indexOf(query);
  if (position >= 0) return 60 + position;
  return null;
}

// Entries are constant, so their normalised texts are worked out once per entry
// rather than on every keystroke.
const searchTexts = new WeakMap<CatalogueLocation, readonly string[]>();

function textsOf(entry: CatalogueLocation): readonly string[] {
  let texts = searchTexts.get(entry);
  if (!texts) {
    texts = [entry.name, ...(entry.aliases ?? [])].map(normalizeSearchText);
    searchTexts.set(entry, texts);
  }
  return texts;
}

/** Best (lowest) score over the name and aliases, or null when nothing matches. */
export function scoreLocation(entry: CatalogueLocation, normalizedQuery: string): number | null {
  let best: number | null = null;
  for (const text of textsOf(entry)) {
    const score = scoreText(text, normalizedQuery);
    if (score !== null && (best === null || score < best)) best = score;
  }
  return best;
}

/**
 * Ranked search: the empty query lists the first `limit` entries; otherwise
 * matches sorted by score, ties kept in list order.
 */
export function searchLocations(
  list: readonly CatalogueLocation[],
  query: string,
  limit = 8,
): CatalogueLocation[] {
  const count = Number.isNaN(limit) ? 0 : Math.max(0, Math.floor(limit));
  const normalizedQuery = normalizeSearchText(query);
  if (normalizedQuery === '') return list.slice(0, count);
  const scored: { entry: CatalogueLocation; score: number; index: number }[] = [];
  list.forEach((entry, index) => {
    const score = scoreLocation(entry, normalizedQuery);
    if (score !== null) scored.push({ entry, score, index });
  });
  scored.sort((a, b) => a.score - b.score || a.index - b.index);
  return scored.slice(0, count).map((item) => item.entry);
}
