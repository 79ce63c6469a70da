// Drives the real program window through WebKitWebDriver for the window
// benchmarks: start the driver on a free port, open one program per session,
// run page scripts, and close everything again. Run under Xvfb.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { resolve } from 'node:path';

/** The fixture build's program, or FRELKA_BINARY. */
export const windowBinary = resolve(process.env.FRELKA_BINARY ?? 'build/fixture/native/frelka-desktop');

export const sleep = (ms: number): Promise<void> => new Promise((done) => setTimeout(done, ms));

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as { port: number };
      server.close(() => done(port));
    });
  });
}

async function call(base: string, method: string, path: string, body?: unknown): Promise<{ value: unknown }> {
  const init: RequestInit = { method, headers: { 'content-type': 'application/json' } };
  if (body !== undefined) init.body = JSON.stringify(body);
  const response = await fetch(`${base}${path}`, init);
  return (await response.json()) as { value: unknown };
}

async function waitForDriver(base: string): Promise<void> {
  for (let attempt = 0; attempt < 200; attempt += 1) {
    try {
      await fetch(`${base}/status`);
      return;
    } catch {
      await sleep(50);
    }
  }
  throw new Error('WebKitWebDriver did not start');
}

/** One program window; the program closes when the session is deleted. */
export class WindowSession {
  constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  async command(method: string, path: string, body?: unknown): Promise<unknown> {
    return (await call(this.base, method, `/session/${this.id}${path}`, body)).value;
  }

  execute(script: string, args: unknown[] = []): Promise<unknown> {
    return this.command('POST', '/execute/sync', { script, args });
  }

  executeAsync(script: string, args: unknown[] = []): Promise<unknown> {
    return this.command('POST', '/execute/async', { script, args });
  }
}

export class WindowDriver {
  private constructor(
    private readonly base: string,
    /** The driver's process; the programs it starts are its descendants. */
    readonly pid: number,
  ) {}

  /** Runs `body` with a started driver and stops the driver afterwards. */
  static async with<T>(body: (driver: WindowDriver) => Promise<T>): Promise<T> {
    const port = await freePort();
    const child = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
    const driver = new WindowDriver(`http://127.0.0.1:${port}`, child.pid ?? 0);
    try {
      await waitForDriver(driver.base);
      return await body(driver);
    } finally {
      child.kill();
    }
  }

  /** Starts `binary` in a new session, runs `body`, and deletes the session. */
  async session<T>(binary: string, body: (session: WindowSession) => Promise<T>): Promise<T> {
    const created = await call(this.base, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
    });
    const id = (created.value as { sessionId?: string }).sessionId;
    if (!id) throw new Error(`no session: ${JSON.stringify(created.value)}`);
    const session = new WindowSession(this.base, id);
    try {
      return await body(session);
    } finally {
      await session.command('DELETE', '');
    }
  }
}

export interface Spread {
  median: number;
  min: number;
  max: number;
}

export function spread(values: number[]): Spread {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)]!, min: sorted[0]!, max: sorted.at(-1)! };
}
