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

/** A road-status segment id (IDBUTUR) as the layer writes it: 1 to 10 digits, no leading zero. */
const SEGMENT_ID = /^[1-9]\d{0,9}$/;

export function isSegmentId(value: string): boolean {
  return SEGMENT_ID.test(value);
}

/**
 * `FIELD=` and a numeric id. Source ids travel through several records before
 * a closure is verified, so the digit check is made here, where the id meets
 * the clause, rather than trusted from wherever it came.
 */
export function whereIdEquals(field: string, id: string): string {
  if (!FIELD_NAME.test(field)) throw new Error(`Invalid ArcGIS field name: ${field}`);
  if (!isSegmentId(id)) throw new Error(`Invalid road-status segment id: ${JSON.stringify(id).slice(0, 40)}`);
  return `${field}=${id}`;
}
