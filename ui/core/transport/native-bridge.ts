import type { TransportMode } from './types';

type InvokeBridge = (command: string, args: Record<string, unknown>) => Promise<unknown>;

interface NativeGlobals {
  __FRELKA_NATIVE_SHELL__?: unknown;
  __FRELKA_INVOKE__?: InvokeBridge;
}

function nativeGlobals(): NativeGlobals {
  return globalThis as NativeGlobals;
}

/** The one check for running inside the application window. */
export function isNativeShell(): boolean {
  return nativeGlobals().__FRELKA_NATIVE_SHELL__ === true;
}

/** Decided per call: the same transport may serve a page and a headless script. */
export function selectTransportMode(): TransportMode {
  if (typeof window === 'undefined') return 'direct';
  if (isNativeShell()) return 'native';
  return 'proxy';
}

export function invokeNative<T>(command: string, args: Record<string, unknown>): Promise<T> {
  const invoke = nativeGlobals().__FRELKA_INVOKE__;
  if (typeof invoke !== 'function') {
    return Promise.reject(new Error('Native invoke bridge is not available.'));
  }
  return invoke(command, args) as Promise<T>;
}
