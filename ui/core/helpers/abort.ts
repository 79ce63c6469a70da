// The one shape of "the caller gave up": a DOMException named AbortError, as
// fetch throws it. Code that swallows aborts checks the name, never the class.

export function abortError(): DOMException {
  return new DOMException('Aborted', 'AbortError');
}

export function isAbortError(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';
}
