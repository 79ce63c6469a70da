// Icelandic alphabetical order (a á b d ð e é … þ æ ö). Written out because
// engines built without Icelandic locale data (Debian's chromium among them)
// answer `Intl.Collator('is-IS')` with the root order, which files "Ö" under
// "O" and "Þ" after "Z" by accident only.

const ALPHABET = 'aábcdðeéfghiíjklmnoópqrstuúvwxyýzþæö';
const RANK = new Map([...ALPHABET].map((letter, index) => [letter, index]));

/** Sort weight of one lower-case character: spaces, digits and signs first, then the alphabet. */
function weight(char: string): number {
  const rank = RANK.get(char);
  if (rank !== undefined) return 1000 + rank * 2;
  // A letter with a mark the alphabet does not have (ä, ø, ñ …) sorts just after its base letter.
  const base = RANK.get(char.normalize('NFD')[0] ?? '');
  if (base !== undefined) return 1000 + base * 2 + 1;
  const code = char.codePointAt(0) ?? 0;
  return /\p{L}/u.test(char) ? 2000 + code : code;
}

function weights(text: string): number[] {
  return [...text.toLocaleLowerCase('is-IS')].map(weight);
}

function compareWeights(left: readonly number[], right: readonly number[]): number {
  const length = Math.min(left.length, right.length);
  for (let i = 0; i < length; i += 1) {
    const difference = left[i]! - right[i]!;
    if (difference !== 0) return difference;
  }
  return left.length - right.length;
}

export function compareIcelandic(a: string, b: string): number {
  return compareWeights(weights(a), weights(b)) || (a < b ? -1 : a > b ? 1 : 0);
}

/** The items in Icelandic order of their names; each name is weighed once. */
export function sortIcelandic<T>(items: readonly T[], name: (item: T) => string): T[] {
  const keyed = items.map((item) => ({ item, text: name(item), key: weights(name(item)) }));
  keyed.sort((a, b) => compareWeights(a.key, b.key) || (a.text < b.text ? -1 : a.text > b.text ? 1 : 0));
  return keyed.map((entry) => entry.item);
}
