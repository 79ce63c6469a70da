/** The part of the localisation store the picker needs; tests pass their own. */
export interface Translator {
  t(key: string): string;
}
