// Reading an ArcGIS REST query answer (`f=json`). The services report most
// errors with HTTP 200 and an `error` object, so a good status is not enough.

import { isRecord } from '../../core/helpers';
import type { TransportResponse } from '../../core/transport';

export interface ArcgisFeature {
  attributes: Record<string, unknown>;
  geometry: Record<string, unknown>;
}

export interface ArcgisAnswer {
  features: ArcgisFeature[];
  exceededTransferLimit: boolean;
  body: Record<string, unknown>;
}

/** What the caller's errors say; each reader keeps its own texts and error class. */
export interface ArcgisErrorTexts {
  httpStatus: (status: number) => Error;
  invalidJson: () => Error;
  /** The service's own message (or null when it gave none) and its code. */
  serviceError: (message: string | null, code: number | null) => Error;
}

/** The `error` member of an answer as message and code, or null when the answer has none. */
export function arcgisServiceError(body: unknown): { message: string | null; code: number | null } | null {
  if (!isRecord(body) || body.error === undefined || body.error === null) return null;
  const error = body.error;
  if (!isRecord(error)) return { message: typeof error === 'string' && error.trim() !== '' ? error.trim() : null, code: null };
  const message = typeof error.message === 'string' && error.message.trim() !== '' ? error.message.trim() : null;
  const code = typeof error.code === 'number' && Number.isFinite(error.code) ? error.code : null;
  return { message, code };
}

export function readArcgisAnswer(response: TransportResponse, texts: ArcgisErrorTexts): ArcgisAnswer {
  if (response.status < 200 || response.status > 299) throw texts.httpStatus(response.status);
  let body: unknown;
  try {
    body = JSON.parse(response.body);
  } catch {
    throw texts.invalidJson();
  }
  const error = arcgisServiceError(body);
  if (error) throw texts.serviceError(error.message, error.code);
  if (!isRecord(body)) throw texts.invalidJson();
  const list = Array.isArray(body.features) ? body.features : [];
  const features = list.filter(isRecord).map((feature) => ({
    attributes: isRecord(feature.attributes) ? feature.attributes : {},
    geometry: isRecord(feature.geometry) ? feature.geometry : {},
  }));
  return { features, exceededTransferLimit: body.exceededTransferLimit === true, body };
}
