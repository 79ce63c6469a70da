/** A finite number, or null for null, absent or anything else. */
export function finiteOrNull(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

export function nonNegativeOrNull(value: unknown): number | null {
  const number = finiteOrNull(value);
  return number === null ? null : Math.max(0, number);
}
