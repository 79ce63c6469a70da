// The stages after routing: checkpoints, then the optional providers one after
// another. Every stage takes the journey's signal, and an abort ends the run at
// once even when a provider does not listen to it.

import { abortError, isAbortError } from '../../core/helpers';
import type { DataCompleteness } from '../assessment/records';
import { buildJourneyCheckpoints } from './checkpoints';
import type { AssessJourney } from './journey-assessment';
import type { DataAvailability, JourneyCheckpoint, JourneyProviders, JourneyResult, JourneyRoute } from './model';

/** Resolves as `work` does, or rejects with an AbortError as soon as the signal aborts. */
export function untilAborted<T>(work: Promise<T> | T, signal: AbortSignal): Promise<T> {
  if (signal.aborted) return Promise.reject(abortError());
  return new Promise<T>((resolve, reject) => {
    const onAbort = (): void => reject(abortError());
    signal.addEventListener('abort', onAbort, { once: true });
    Promise.resolve(work).then(
      (value) => {
        signal.removeEventListener('abort', onAbort);
        resolve(value);
      },
      (error: unknown) => {
        signal.removeEventListener('abort', onAbort);
        reject(error);
      },
    );
  });
}

export type CheckpointStage = { readonly ok: true; readonly checkpoints: readonly JourneyCheckpoint[] } | { readonly ok: false };

export async function journeyCheckpoints(route: JourneyRoute, providers: JourneyProviders, signal: AbortSignal): Promise<CheckpointStage> {
  let candidates = providers.checkpointCandidates;
  if (providers.checkpointCandidateProvider) {
    try {
      candidates = await untilAborted(providers.checkpointCandidateProvider.candidatesFor(route, signal), signal);
    } catch (error) {
      if (isAbortError(error) || signal.aborted) throw abortError();
      console.error('[Journey] checkpointCandidates provider failed:', error);
      return { ok: false };
    }
  }
  const build = buildJourneyCheckpoints(route, candidates);
  if (build.status !== 'complete') {
    console.info('[Journey] checkpoints failed:', build.issues);
    return { ok: false };
  }
  return { ok: true, checkpoints: build.checkpoints };
}

interface Gathered<T> {
  readonly value: T;
  readonly availability: DataAvailability;
}

async function gather<T>(slot: string, call: (() => Promise<T>) | null, empty: T, signal: AbortSignal): Promise<Gathered<T>> {
  if (!call) return { value: empty, availability: 'unavailable' };
  try {
    return { value: await untilAborted(call(), signal), availability: 'available' };
  } catch (error) {
    if (isAbortError(error) || signal.aborted) throw abortError();
    console.error(`[Journey] ${slot} provider failed:`, error);
    return { value: empty, availability: 'partial' };
  }
}

/** The journey result for a routed journey with its checkpoints; rejects with an AbortError when cancelled. */
export async function gatherJourneyResult(
  route: JourneyRoute,
  checkpoints: readonly JourneyCheckpoint[],
  providers: JourneyProviders,
  assess: AssessJourney,
  signal: AbortSignal,
): Promise<JourneyResult> {
  const p = providers;
  const road = await gather('roadConditions', p.roadConditionProvider ? () => p.roadConditionProvider!.getRoadConditions(route, signal) : null, [], signal);
  const events = await gather('criticalEvents', p.criticalEventProvider ? () => p.criticalEventProvider!.getCriticalEvents(route, signal) : null, [], signal);
  const weather = await gather('weather', p.weatherProvider ? () => p.weatherProvider!.getWeather(route, checkpoints, signal) : null, [], signal);
  const warnings = await gather(
    'officialWarnings',
    p.officialWarningProvider ? () => p.officialWarningProvider!.getOfficialWarnings(route, checkpoints, signal) : null,
    [],
    signal,
  );
  const quality = await gather('routeQuality', p.routeQualityProvider ? () => p.routeQualityProvider!.getRouteQuality(route, signal) : null, null, signal);
  const suitability = await gather(
    'vegagerdinValidation',
    p.vegagerdinRouteValidationProvider ? () => p.vegagerdinRouteValidationProvider!.getVegagerdinValidation(route, signal) : null,
    null,
    signal,
  );
  const dataCompleteness: DataCompleteness = {
    roadConditions: road.availability,
    criticalEvents: events.availability,
    weather: weather.availability,
    officialWarnings: warnings.availability,
  };
  const { assessment, segments } = assess({
    dataCompleteness,
    roadConditions: road.value,
    criticalEvents: events.value,
    weather: weather.value,
    officialWarnings: warnings.value,
    checkpoints,
    routeQuality: quality.value,
    vegagerdinValidation: suitability.value,
    departureTime: null,
  });
  return {
    route,
    checkpoints,
    roadConditions: road.value,
    roadConditionsAvailability: road.availability,
    criticalEvents: events.value,
    criticalEventsAvailability: events.availability,
    weather: weather.value,
    // A checkpoint left without weather (its services failed) makes weather partial, as the assessment judged it.
    weatherAvailability: assessment.dataCompleteness.weather,
    officialWarnings: warnings.value,
    officialWarningsAvailability: warnings.availability,
    routeQuality: quality.value,
    routeQualityAvailability: quality.availability,
    vegagerdinValidation: suitability.value,
    vegagerdinValidationAvailability: suitability.availability,
    assessment,
    segments,
  };
}
