import { failureKind } from '../helpers/failure-kind';

/** A short sentence of our own for a failure, in the interface language. */
export function failureText(error: unknown, t: (key: string) => string): string {
  const failure = failureKind(error);
  switch (failure.kind) {
    case 'http':
      return t('common.failure.http').replace('{status}', String(failure.status));
    case 'offline':
      return t('common.failure.offline');
    case 'far-station':
      return t('common.failure.farStation').replace('{km}', String(failure.distanceKm));
    case 'timeout':
      return t('common.failure.timeout');
    default:
      return t('common.failure.unreadable');
  }
}
