// Starts the built program under the current DISPLAY in a sandbox of its own:
// a fresh HOME and XDG directories (so local storage starts empty and the
// desktop's URL handlers can be stubbed), then stops it and reads its exit
// status.
//
//   const sandbox = ProgramSandbox.create();
//   const opened = sandbox.stubUrlHandler();          // records URLs the program opens
//   const session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
//   ...                                               // or: const program = sandbox.start();
//   expect(await sandbox.exitStatus()).toBe(0);
//   x11Window('close');                               // close a directly started program
//   sandbox.dispose();

import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

/** The fixture build's program, or FRELKA_BINARY. */
export function programBinary(): string {
  return process.env.FRELKA_BINARY ?? join(repoRoot, 'build/fixture/native/frelka-desktop');
}

/** The fixture build's user interface, or FRELKA_DIST_DIR. */
export function distDir(): string {
  return process.env.FRELKA_DIST_DIR ?? join(repoRoot, 'build/fixture/dist');
}

/**
 * Asks the X server about the program's window (the current DISPLAY): its
 * inner size; closing it as a window manager's close button would; how many
 * are shown; taking the keyboard focus away or asking whether it has it; its
 * WM_CLASS and GTK application id. Waits up to 15 s for the window to appear.
 */
export function x11Window(action: 'geometry' | 'close' | 'count' | 'unfocus' | 'focused' | 'class', title = 'frelka-desktop'): string {
  const tool = join(dirname(programBinary()), 'frelka-x11-window');
  return execFileSync(tool, [title, action], { encoding: 'utf8' }).trim();
}

function shellQuote(text: string): string {
  return `'${text.replace(/'/g, `'\\''`)}'`;
}

function sleep(ms: number): Promise<void> {
  return new Promise((r) => setTimeout(r, ms));
}

export interface UrlHandlerStub {
  /** URLs handed to the desktop's default handler so far, in order. */
  opened(): string[];
  waitForOpened(count: number, timeoutMs?: number): Promise<string[]>;
}

export interface RunningProgram {
  readonly child: ChildProcess;
  /** Resolves with the exit status (128 + signal number when killed). */
  readonly exited: Promise<number>;
  stop(): Promise<number>;
}

export class ProgramSandbox {
  private constructor(
    readonly binary: string,
    readonly root: string,
  ) {}

  static create(binary: string = programBinary()): ProgramSandbox {
    if (!existsSync(binary)) throw new Error(`${binary} is not built (make native-fixture)`);
    const root = mkdtempSync(join(tmpdir(), 'frelka-program-'));
    for (const dir of ['home', 'data/applications', 'config', 'cache', 'runtime']) {
      mkdirSync(join(root, dir), { recursive: true, mode: 0o700 });
    }
    return new ProgramSandbox(binary, root);
  }

  private bus: ChildProcess | null = null;

  /** The session bus address: the sandbox's own bus once started, else one nobody listens on. */
  private busAddress(): string {
    return `unix:path=${join(this.root, 'runtime', this.bus ? 'bus' : 'no-bus')}`;
  }

  /**
   * Starts a session bus of the sandbox's own, so programs started in it find
   * each other (one instance per session). Without it every program started
   * is alone, whatever bus the test process has.
   */
  async startBus(): Promise<void> {
    const socket = join(this.root, 'runtime', 'bus');
    this.bus = spawn('dbus-daemon', ['--session', '--nofork', `--address=unix:path=${socket}`], { stdio: 'ignore' });
    const deadline = Date.now() + 10_000;
    while (!existsSync(socket)) {
      if (Date.now() > deadline) throw new Error('the session bus did not start');
      await sleep(20);
    }
  }

  /** The environment the program runs with: the caller's, with the sandbox's HOME, XDG dirs and session bus. */
  env(extra: Record<string, string | undefined> = {}): NodeJS.ProcessEnv {
    const env: NodeJS.ProcessEnv = {
      ...process.env,
      HOME: join(this.root, 'home'),
      XDG_DATA_HOME: join(this.root, 'data'),
      XDG_CONFIG_HOME: join(this.root, 'config'),
      XDG_CACHE_HOME: join(this.root, 'cache'),
      XDG_RUNTIME_DIR: join(this.root, 'runtime'),
      DBUS_SESSION_BUS_ADDRESS: this.busAddress(),
    };
    for (const [key, value] of Object.entries(extra)) {
      if (value === undefined) delete env[key];
      else env[key] = value;
    }
    return env;
  }

  /**
   * Makes a stub the desktop's default handler for http, https, mailto and
   * tel inside the sandbox; it records every URL it is given.
   */
  stubUrlHandler(): UrlHandlerStub {
    const record = join(this.root, 'opened-urls');
    const stub = join(this.root, 'url-handler.sh');
    writeFileSync(stub, `#!/bin/sh\nprintf '%s\\n' "$1" >> ${shellQuote(record)}\n`);
    chmodSync(stub, 0o755);
    const schemes = ['http', 'https', 'mailto', 'tel'].map((s) => `x-scheme-handler/${s}`);
    writeFileSync(
      join(this.root, 'data/applications/frelka-test-url-handler.desktop'),
      ['[Desktop Entry]', 'Type=Application', 'Name=Frelka test URL handler', `Exec="${stub}" %u`,
        `MimeType=${schemes.join(';')};`, 'NoDisplay=true', ''].join('\n'),
    );
    const defaults = ['[Default Applications]', ...schemes.map((s) => `${s}=frelka-test-url-handler.desktop`), ''];
    writeFileSync(join(this.root, 'config/mimeapps.list'), defaults.join('\n'));
    const opened = (): string[] =>
      existsSync(record) ? readFileSync(record, 'utf8').split('\n').filter((line) => line !== '') : [];
    return {
      opened,
      async waitForOpened(count, timeoutMs = 10_000) {
        const deadline = Date.now() + timeoutMs;
        while (opened().length < count) {
          if (Date.now() > deadline) throw new Error(`the URL handler got ${opened().length} of ${count} URLs`);
          await sleep(100);
        }
        return opened();
      },
    };
  }

  /**
   * A script that runs the program in this sandbox and records its exit
   * status, for launchers such as WebKitWebDriver that start the program
   * themselves. A TERM sent to the script is passed on to the program.
   */
  launcherScript(extraEnv: Record<string, string> = {}): string {
    const script = join(this.root, 'launch.sh');
    const env = this.env(extraEnv);
    const exports = ['HOME', 'XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME', 'XDG_RUNTIME_DIR', 'DBUS_SESSION_BUS_ADDRESS',
      ...Object.keys(extraEnv)]
      .map((key) => `export ${key}=${shellQuote(env[key] ?? '')}`);
    const status = join(this.root, 'exit-status');
    writeFileSync(
      script,
      [
        '#!/bin/sh',
        ...exports,
        `rm -f ${shellQuote(status)}`,
        `${shellQuote(this.binary)} "$@" &`,
        'child=$!',
        `echo "$child" > ${shellQuote(join(this.root, 'pid'))}`,
        `trap 'kill -TERM "$child" 2>/dev/null' TERM INT`,
        'wait "$child"; code=$?',
        'while kill -0 "$child" 2>/dev/null; do wait "$child"; code=$?; done',
        `echo "$code" > ${shellQuote(status + '.tmp')} && mv ${shellQuote(status + '.tmp')} ${shellQuote(status)}`,
        'exit "$code"',
        '',
      ].join('\n'),
    );
    chmodSync(script, 0o755);
    return script;
  }

  /** Process id of the program started by the launcher script, once known. */
  launchedPid(): number | null {
    const file = join(this.root, 'pid');
    return existsSync(file) ? Number(readFileSync(file, 'utf8').trim()) : null;
  }

  /** Exit status recorded by the launcher script. */
  async exitStatus(timeoutMs = 10_000): Promise<number> {
    const file = join(this.root, 'exit-status');
    const deadline = Date.now() + timeoutMs;
    while (!existsSync(file)) {
      if (Date.now() > deadline) throw new Error('the program did not exit');
      await sleep(50);
    }
    return Number(readFileSync(file, 'utf8').trim());
  }

  /** Starts the program directly (no driver). */
  start(extraEnv: Record<string, string | undefined> = {}): RunningProgram {
    const child = spawn(this.binary, [], { env: this.env(extraEnv), stdio: ['ignore', 'ignore', 'pipe'] });
    child.stderr?.on('data', (chunk: Buffer) => process.stderr.write(chunk));
    const exited = new Promise<number>((resolveExit) => {
      child.once('exit', (code, signal) => {
        resolveExit(code ?? 128 + (signal ? signalNumber(signal) : 0));
      });
    });
    return {
      child,
      exited,
      async stop() {
        if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
        return exited;
      },
    };
  }

  dispose(): void {
    this.bus?.kill();
    this.bus = null;
    // A program the driver started may outlive the driver for a moment, and
    // the web view's helper processes can still be writing their data after
    // it has gone: stop it, and leave a directory still being written to a
    // later try rather than failing the test over it.
    const pid = this.launchedPid();
    if (pid !== null) {
      try { process.kill(pid, 'SIGTERM'); } catch { /* already gone */ }
    }
    const remove = (): void => rmSync(this.root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    try {
      remove();
    } catch {
      setTimeout(() => { try { remove(); } catch { /* left in the temporary directory */ } }, 2_000).unref();
    }
  }
}

function signalNumber(signal: NodeJS.Signals): number {
  return ({ SIGHUP: 1, SIGINT: 2, SIGKILL: 9, SIGTERM: 15 } as Record<string, number>)[signal] ?? 0;
}

/**
 * Every descendant of a process (the web view's helper processes, for
 * instance, whether started directly or inside a sandbox launcher).
 */
export function descendantProcesses(pid: number): { pid: number; name: string }[] {
  const all: { pid: number; name: string; parent: number }[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      const name = stat.slice(stat.indexOf('(') + 1, close);
      all.push({ pid: Number(entry), name, parent: Number(stat.slice(close + 2).split(' ')[1]) });
    } catch {
      // the process ended meanwhile
    }
  }
  const found: { pid: number; name: string }[] = [];
  const parents = [pid];
  for (let i = 0; i < parents.length; i++) {
    for (const p of all) {
      if (p.parent === parents[i]) {
        found.push({ pid: p.pid, name: p.name });
        parents.push(p.pid);
      }
    }
  }
  return found;
}

/** The environment a running process started with. */
export function processEnvironment(pid: number): Map<string, string> {
  const env = new Map<string, string>();
  for (const entry of readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0')) {
    const eq = entry.indexOf('=');
    if (eq > 0) env.set(entry.slice(0, eq), entry.slice(eq + 1));
  }
  return env;
}
