export { abortError, isAbortError } from './abort';
export { clamp, clamp01 } from './clamp';
export { errorText, toError } from './error-text';
export { isRecord } from './record';
export { REQUEST_TIMEOUT_MS, withTimeout } from './request-timeout';
export { ListenerGroup } from './listener-group';
export { failureKind, type FailureKind } from './failure-kind';
