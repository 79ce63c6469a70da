// One time limit per upstream request, so a stalled service cannot hold up the
// provider chain. The caller's own abort still wins and surfaces as an AbortError.

import { abortError } from './abort';

export const REQUEST_TIMEOUT_MS = 8000;

/**
 * Runs `request` with a signal that aborts on the caller's signal or after
 * `timeoutMs`. The race settles even when the request ignores its signal (the
 * native bridge cannot cancel a command in flight). The listener and the timer
 * are released whatever the outcome.
 */
export async function withTimeout<T>(
  request: (signal: AbortSignal) => Promise<T>,
  timeoutMessage: string,
  callerSignal?: AbortSignal,
  timeoutMs: number = REQUEST_TIMEOUT_MS,
): Promise<T> {
  if (callerSignal?.aborted) throw abortError();
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  let onCallerAbort: (() => void) | undefined;
  const limit = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      // Settle first, so the request's own AbortError cannot win the race.
      reject(new Error(timeoutMessage));
      controller.abort();
    }, timeoutMs);
    onCallerAbort = () => {
      reject(abortError());
      controller.abort();
    };
    callerSignal?.addEventListener('abort', onCallerAbort, { once: true });
  });
  try {
    return await Promise.race([request(controller.signal), limit]);
  } finally {
    clearTimeout(timer);
    if (onCallerAbort) callerSignal?.removeEventListener('abort', onCallerAbort);
  }
}
