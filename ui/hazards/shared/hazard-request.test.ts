import { afterEach, describe, expect, it, vi } from 'vitest';
import { EarthquakeProvider } from '../earthquakes/earthquake-provider';
import { collection, feature, NOW } from '../earthquakes/earthquake-test-data';
import { VolcanoProvider } from '../volcanoes/volcano-provider';
import type { HazardJsonSource } from './hazard-request';

afterEach(() => {
  vi.useRealTimers();
  const globals = globalThis as { __FRELKA_NATIVE_SHELL__?: unknown; __FRELKA_INVOKE__?: unknown };
  delete globals.__FRELKA_NATIVE_SHELL__;
  delete globals.__FRELKA_INVOKE__;
});

/** A source whose answer never comes, like a native command still waiting on the network. */
function hangingSource(): HazardJsonSource & { calls: Array<{ resource: string; query: string }>; resolve: (value: unknown) => void } {
  let resolve: (value: unknown) => void = () => {};
  const calls: Array<{ resource: string; query: string }> = [];
  return {
    calls,
    resolve: (value) => resolve(value),
    getJson: (resource, query) => {
      calls.push({ resource, query: query?.toString() ?? '' });
      return new Promise((settle) => {
        resolve = settle;
      });
    },
  };
}

describe('hazard providers', () => {
  it('ask for the 24-hour window with the parameters in order', async () => {
    const calls: string[] = [];
    const provider = new EarthquakeProvider({
      source: { getJson: async (_, query) => (calls.push(query?.toString() ?? ''), collection([feature()])) },
      countThreshold: () => 1,
    });
    const snapshot = await provider.getEarthquakes(NOW);
    expect(calls).toEqual([
      'start_time=2026-11-19T14%3A12%3A00.000Z&end_time=2026-11-20T14%3A12%3A00.000Z&format=json&system=seiscomp',
    ]);
    expect(snapshot).toMatchObject({ countThreshold: 1, count: 1, providerId: 'imo-earthquakes' });
  });

  it.each([
    ['earthquakes', 15_000, 'Jarðskjálftaþjónusta svaraði ekki innan 15 sekúndna.'],
    ['volcano', 20_000, 'Eldvirkniþjónusta svaraði ekki innan 20 sekúndna.'],
  ])('end a call that does not answer (%s) at its own limit, whatever the call does later', async (resource, limit, message) => {
    vi.useFakeTimers();
    const source = hangingSource();
    const request =
      resource === 'earthquakes' ? new EarthquakeProvider({ source }).getEarthquakes(NOW) : new VolcanoProvider({ source }).getVolcanoStatus(NOW);
    const outcome = request.then(
      () => 'answered',
      (error: Error) => error.message,
    );
    await vi.advanceTimersByTimeAsync(limit - 1);
    source.resolve(undefined);
    expect(source.calls[0]?.resource).toBe(resource);
    // The answer arriving one millisecond before the limit still wins.
    expect(await outcome).not.toBe(message);

    const late = hangingSource();
    const second =
      resource === 'earthquakes' ? new EarthquakeProvider({ source: late }).getEarthquakes(NOW) : new VolcanoProvider({ source: late }).getVolcanoStatus(NOW);
    const lateOutcome = second.then(
      () => 'answered',
      (error: Error) => error.message,
    );
    await vi.advanceTimersByTimeAsync(limit);
    expect(await lateOutcome).toBe(message);
    late.resolve(collection([feature()]));
  });

  it('report the native command’s own time-out with the provider’s one time-out text', async () => {
    const source: HazardJsonSource = {
      getJson: () => Promise.reject(new Error('IMO hazard request failed: Operation timed out after 20001 milliseconds with 0 bytes received')),
    };
    await expect(new VolcanoProvider({ source }).getVolcanoStatus(NOW)).rejects.toThrow('Eldvirkniþjónusta svaraði ekki innan 20 sekúndna.');
    const other: HazardJsonSource = { getJson: () => Promise.reject(new Error('IMO hazard request failed with HTTP 500.')) };
    await expect(new VolcanoProvider({ source: other }).getVolcanoStatus(NOW)).rejects.toThrow('IMO hazard request failed with HTTP 500.');
  });

  it('pass the caller’s abort through as an AbortError', async () => {
    const abort = new AbortController();
    const request = new EarthquakeProvider({ source: hangingSource() }).getEarthquakes(NOW, abort.signal);
    abort.abort();
    await expect(request).rejects.toMatchObject({ name: 'AbortError' });
  });

  it('end a native command still running at the limit, and count only M ≥ 1.0 inside the window', async () => {
    vi.useFakeTimers();
    let answer: (value: unknown) => void = () => {};
    const calls: unknown[] = [];
    Object.assign(globalThis, {
      __FRELKA_NATIVE_SHELL__: true,
      __FRELKA_INVOKE__: (command: string, args: unknown) => {
        calls.push([command, args]);
        return new Promise((resolve) => (answer = resolve));
      },
    });
    const outcome = new EarthquakeProvider().getEarthquakes(NOW).then(
      () => 'answered',
      (error: Error) => error.message,
    );
    await vi.advanceTimersByTimeAsync(15_000);
    expect(await outcome).toBe('Jarðskjálftaþjónusta svaraði ekki innan 15 sekúndna.');
    expect(calls[0]).toEqual(['fetch_imo_hazard', { resource: 'earthquakes', query: expect.stringMatching(/^start_time=.*&system=seiscomp$/) }]);
    // The command's late answer has nobody left to tell.
    answer({ status: 200, content_type: 'application/geo+json', body: JSON.stringify(collection([feature()])) });

    const quick = new EarthquakeProvider().getEarthquakes(NOW);
    answer({ status: 200, content_type: 'application/geo+json', body: JSON.stringify(collection([feature({ magnitude: 0.8 }), feature({ magnitude: 1.2 })])) });
    expect(await quick).toMatchObject({ countThreshold: 1, count: 1 });
  });
});
