// vitest globalSetup: starts the fixture service on the Makefile's ports for
// the whole run, hands its origins to the tests (inject() and environment),
// and stops it afterwards. A service already on those ports (a running
// `make demo`, say) is an error, never silently reused: its state would leak
// between the demo and the tests.

import type { TestProject } from 'vitest/node';
import { startFixtureServer, type RunningFixtureServer } from '../../fixtures/fixture-server';

declare module 'vitest' {
  export interface ProvidedContext {
    fixtureHttpsOrigin: string;
    fixtureHttpOrigin: string;
    fixtureCaFile: string;
  }
}

function portFromEnv(name: string, fallback: number): number {
  const text = process.env[name];
  const value = text === undefined || text === '' ? fallback : Number(text);
  if (!Number.isInteger(value) || value < 0 || value > 65535) throw new Error(`${name} must be a port number, got "${text}".`);
  return value;
}

async function describeOccupant(port: number): Promise<string> {
  try {
    const response = await fetch(`http://127.0.0.1:${port}/__fixture/health`, { signal: AbortSignal.timeout(1000) });
    const body = (await response.json()) as { service?: string };
    if (body.service === 'frelka-fixtures') return 'a fixture service is already running there (`make demo` or `npm run fixtures`?)';
  } catch {
    // Not ours, or not http at all.
  }
  return 'another program is using it';
}

export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  const httpsPort = portFromEnv('FIXTURE_HTTPS_PORT', 18443);
  const httpPort = portFromEnv('FIXTURE_HTTP_PORT', 18080);
  let server: RunningFixtureServer;
  try {
    server = await startFixtureServer({ httpsPort, httpPort, now: process.env.FIXTURE_NOW || null });
  } catch (error) {
    const code = (error as NodeJS.ErrnoException).code;
    if (code !== 'EADDRINUSE') throw error;
    const occupant = await describeOccupant(httpPort);
    throw new Error(
      `Cannot start the fixture service on ports ${httpsPort}/${httpPort}: ${occupant}. ` +
        'Stop it before running the tests, which start their own.',
    );
  }
  server.state.reset();

  process.env.FIXTURE_HTTPS_ORIGIN = server.httpsOrigin;
  process.env.FIXTURE_HTTP_ORIGIN = server.httpOrigin;
  process.env.FIXTURE_CA_FILE = server.caFile;
  project.provide('fixtureHttpsOrigin', server.httpsOrigin);
  project.provide('fixtureHttpOrigin', server.httpOrigin);
  project.provide('fixtureCaFile', server.caFile);

  return async () => {
    await server.close();
  };
}
