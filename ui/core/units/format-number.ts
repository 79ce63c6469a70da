/** Fixed-point text with "." or "," as the decimal separator; "—" for a missing value. */
export function formatFixed(value: number | null, decimals: number, separator: '.' | ',' | string = '.'): string {
  if (value === null || !Number.isFinite(value)) return '—';
  let text = value.toFixed(decimals);
  // -0.04 rounds to "-0.0"; nobody wants to read a negative nothing.
  if (Number(text) === 0) text = text.replace(/^-/, '');
  return separator === ',' ? text.replace('.', ',') : text;
}

/** The decimal separator of the interface language. */
export function separatorFor(language: string): '.' | ',' {
  return language === 'is' ? ',' : '.';
}
