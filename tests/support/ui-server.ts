// Serves a built UI (a dist directory) the way the development server would:
// the same "/api/…" routes, pointed at the fixture service. Also launches
// Debian's chromium for the browser tests.
import { existsSync } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import type { AddressInfo } from 'node:net';
import { chromium, type Browser } from 'playwright-core';
import { preview } from 'vite';
import { fixtureUpstreams, viteProxyTable, type ProxyUpstreams } from '../../ui/dev/proxy';

export interface UiServerOptions {
  /** The built UI; defaults to FRELKA_DIST_DIR, then build/fixture/dist. */
  distDir?: string;
  /** The fixture service's origin, or explicit upstreams per route. */
  upstream: string | ProxyUpstreams;
}

export interface UiServer {
  url: string;
  close(): Promise<void>;
}

export function defaultDistDir(): string {
  return process.env.FRELKA_DIST_DIR ?? resolve(process.cwd(), 'build/fixture/dist');
}

export async function startUiServer(options: UiServerOptions): Promise<UiServer> {
  const distDir = resolve(options.distDir ?? defaultDistDir());
  if (!existsSync(join(distDir, 'index.html'))) throw new Error(`No built UI in ${distDir}; run make ui-fixture first.`);
  const upstreams = typeof options.upstream === 'string' ? fixtureUpstreams(options.upstream) : options.upstream;
  const server = await preview({
    configFile: false,
    root: distDir,
    logLevel: 'silent',
    build: { outDir: distDir },
    preview: { host: '127.0.0.1', port: 0, strictPort: false, proxy: viteProxyTable(upstreams) },
  });
  const address = server.httpServer.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${address.port}`,
    close: () => server.close(),
  };
}

function findOnPath(names: readonly string[]): string | undefined {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  return undefined;
}

/** Debian's chromium: CHROMIUM_PATH, else the first chromium on PATH. */
export function chromiumPath(): string {
  const path = process.env.CHROMIUM_PATH || findOnPath(['chromium', 'chromium-browser']);
  if (!path) throw new Error('chromium not found: install it or set CHROMIUM_PATH.');
  return path;
}

export function launchChromium(): Promise<Browser> {
  // The sandbox cannot start as root; everyone else keeps it.
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: chromiumPath(), args, headless: true });
}
