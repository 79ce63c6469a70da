// Building ArcGIS `where` clauses. Road numbers and section codes come from
// other services, so every value is a quoted SQL string literal, never raw text.

/** The trimmed value as a string literal, every single quote inside doubled. */
export function quoteWhereValue(value: string): string {
  return `'${value.trim().replace(/'/g, "''")}'`;
}

const FIELD_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

/** `FIELD=` and the quoted value; field names are the program's own, checked all the same. */
export function whereEquals(field: string, value: string): string {
  if (!FIELD_NAME.test(field)) throw new Error(`Invalid ArcGIS field name: ${field}`);
  return `${field}=${quoteWhereValue(value)}`;
}

/** Several equalities joined by " AND ". */
export function whereAllEqual(pairs: ReadonlyArray<readonly [string, string]>): string {
  return pairs.map(([field, value]) => whereEquals(field, value)).join(' AND ');
}
