// Thrown values are not always Errors (the native bridge rejects with strings).

/** The message of anything thrown. */
export function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Anything thrown as an Error, keeping an Error as it is. */
export function toError(error: unknown): Error {
  return error instanceof Error ? error : new Error(errorText(error));
}
