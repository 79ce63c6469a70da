// One program window per test file: a fresh fixture state, a sandboxed program
// started under WebDriver, and both torn down after the file's tests.
import { afterAll, beforeAll, inject } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import { ProgramSandbox } from './program';
import { WebDriverSession } from './webdriver';

export interface ProgramWindow {
  readonly fixture: FixtureClient;
  readonly session: WebDriverSession;
  readonly sandbox: ProgramSandbox;
}

/** Registers the set-up and teardown hooks; read the members inside tests only. */
export function useProgramWindow(): ProgramWindow {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox | undefined;
  let session: WebDriverSession | undefined;

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create();
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.waitFor("document.readyState === 'complete'");
  });

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
  });

  return {
    fixture,
    get session(): WebDriverSession {
      if (!session) throw new Error('the program window is not started yet');
      return session;
    },
    get sandbox(): ProgramSandbox {
      if (!sandbox) throw new Error('the program window is not started yet');
      return sandbox;
    },
  };
}
