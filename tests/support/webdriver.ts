// A small W3C WebDriver client over fetch that drives the real program window
// through Debian's WebKitWebDriver.
//
//   const session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
//   await session.execute<string>('return document.title');
//   await session.executeAsync<unknown>('arguments[0](42)');
//   await session.click(await session.findElement('#id'));
//   await session.end();
//
// Only a build whose settings allow automation (the fixture build) answers
// the driver; any other build ignores it and the session cannot start.

import { spawn, type ChildProcess } from 'node:child_process';
import { createServer } from 'node:net';

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

export interface WebDriverOptions {
  /** Program (or launcher script) the driver starts. */
  binary: string;
  args?: string[];
  /** WebKitWebDriver executable; defaults to the one on PATH. */
  driver?: string;
}

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

export class WebDriverError extends Error {
  constructor(
    readonly error: string,
    message: string,
  ) {
    super(`${error}: ${message}`);
  }
}

export class WebDriverSession {
  private constructor(
    private readonly base: string,
    private readonly driver: ChildProcess,
    readonly id: string,
  ) {}

  /** Starts WebKitWebDriver, which starts the program, and opens a session. */
  static async start(options: WebDriverOptions): Promise<WebDriverSession> {
    const port = await freePort();
    const driver = spawn(options.driver ?? 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
      stdio: ['ignore', 'ignore', 'inherit'],
    });
    // A run that ends without end() (a crash, an interrupted run) must not
    // leave the driver, and with it the program, behind.
    const killDriver = (): void => {
      if (driver.exitCode === null) driver.kill('SIGTERM');
    };
    process.once('exit', killDriver);
    driver.once('exit', () => process.off('exit', killDriver));
    const base = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + 15_000;
    for (;;) {
      try {
        const status = await fetch(`${base}/status`);
        if (status.ok) break;
      } catch {
        // not listening yet
      }
      if (Date.now() > deadline || driver.exitCode !== null) {
        driver.kill();
        throw new Error('WebKitWebDriver did not start');
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    try {
      const created = await request<{ sessionId: string }>(base, 'POST', '/session', {
        capabilities: {
          alwaysMatch: { 'webkitgtk:browserOptions': { binary: options.binary, args: options.args ?? [] } },
        },
      });
      return new WebDriverSession(base, driver, created.sessionId);
    } catch (error) {
      driver.kill();
      throw error;
    }
  }

  private call<T>(method: string, path: string, body?: unknown): Promise<T> {
    return request<T>(this.base, method, `/session/${this.id}${path}`, body);
  }

  url(): Promise<string> {
    return this.call('GET', '/url');
  }

  navigate(url: string): Promise<void> {
    return this.call('POST', '/url', { url });
  }

  back(): Promise<void> {
    return this.call('POST', '/back', {});
  }

  /** Runs a function body in the page; its return value comes back as JSON. */
  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call('POST', '/execute/sync', { script, args });
  }

  /** Like execute, but the script reports through its last argument, a callback. */
  executeAsync<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call('POST', '/execute/async', { script, args });
  }

  /** Polls a page expression until it is truthy. */
  async waitFor(expression: string, timeoutMs = 10_000): Promise<void> {
    const deadline = Date.now() + timeoutMs;
    while (!(await this.execute<boolean>(`return Boolean(${expression})`))) {
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async findElement(css: string): Promise<string> {
    const found = await this.call<Record<string, string>>('POST', '/element', { using: 'css selector', value: css });
    return found[ELEMENT_KEY] as string;
  }

  /** A real pointer click, as the user would make it. */
  click(elementId: string): Promise<void> {
    return this.call('POST', `/element/${elementId}/click`, {});
  }

  /** Input as a user makes it: W3C action sequences (pointer drags, held keys). */
  async performActions(actions: readonly unknown[]): Promise<void> {
    await this.call('POST', '/actions', { actions });
    await this.call('DELETE', '/actions');
  }

  /** Resizes the program's window. */
  async setWindowSize(width: number, height: number): Promise<void> {
    await this.call('POST', '/window/rect', { width, height });
  }

  /** The window's current look, as PNG bytes. */
  /**
   * The window as shown. WebKit's driver waits for the next presentation
   * update, which a page at rest never makes: a dot too faint to see changes
   * on every frame while the picture is taken.
   */
  async screenshot(): Promise<Buffer> {
    await this.execute(`(() => {
      const dot = document.createElement('div');
      dot.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0.01;pointer-events:none;z-index:2147483647';
      document.body.append(dot);
      let frames = 0;
      const tick = () => {
        dot.style.opacity = frames % 2 ? '0.01' : '0.02';
        if ((frames += 1) < 180) requestAnimationFrame(tick);
        else dot.remove();
      };
      requestAnimationFrame(tick);
    })()`);
    return Buffer.from(await this.call<string>('GET', '/screenshot'), 'base64');
  }

  /** Resizes the program's window (its content follows). */
  setWindowRect(width: number, height: number): Promise<unknown> {
    return this.call('POST', '/window/rect', { width, height });
  }

  windowHandles(): Promise<string[]> {
    return this.call('GET', '/window/handles');
  }

  /** Closes the program's window, as its close button would. */
  async closeWindow(): Promise<void> {
    await this.call('DELETE', '/window');
  }

  /** Ends the session (if still open) and stops the driver. */
  async end(): Promise<void> {
    try {
      await request(this.base, 'DELETE', `/session/${this.id}`);
    } catch {
      // the program may already be gone
    }
    if (this.driver.exitCode === null) {
      const exited = new Promise((r) => this.driver.once('exit', r));
      this.driver.kill('SIGTERM');
      await exited;
    }
  }
}

async function request<T>(base: string, method: string, path: string, body?: unknown): Promise<T> {
  const init: RequestInit = { method };
  if (body !== undefined) {
    init.body = JSON.stringify(body);
    init.headers = { 'content-type': 'application/json' };
  }
  const response = await fetch(`${base}${path}`, init);
  const payload = (await response.json()) as { value: T & { error?: string; message?: string } };
  if (!response.ok) {
    throw new WebDriverError(payload.value?.error ?? String(response.status), payload.value?.message ?? '');
  }
  return payload.value;
}
