// The real program under Xvfb, its commands pointed at the fixture service,
// driven through WebKitWebDriver.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { FixtureClient } from '../../fixtures/client';
import {
  descendantProcesses, distDir, ProgramSandbox, processEnvironment, x11Window, type UrlHandlerStub,
} from '../support/program';
import { WebDriverSession } from '../support/webdriver';

interface Settled {
  ok: boolean;
  value?: unknown;
  keys?: string[];
  message?: string;
  isError?: boolean;
}

// Calls the bridge in the page and reports how its promise settled (the
// driver does not keep member order, so the page reports it).
const invokeScript = `
  const [command, args, done] = arguments;
  window.__FRELKA_INVOKE__(command, args).then(
    (value) => done({ ok: true, value, keys: Object.keys(value) }),
    (error) => done({ ok: false, message: error.message, isError: error instanceof Error }));`;

interface ImoHttpResponse {
  status: number;
  content_type: string | null;
  body: string;
}

describe('the program started by itself', () => {
  it('opens one 800 × 600 window titled "frelka-desktop" and ends with status 0 when it is closed', async () => {
    const sandbox = ProgramSandbox.create();
    const program = sandbox.start();
    try {
      expect(x11Window('geometry')).toBe('800x600');
      x11Window('close');
      expect(await program.exited).toBe(0);
    } finally {
      await program.stop();
      sandbox.dispose();
    }
  });
});

describe('the program as a desktop application', () => {
  it('names itself for the desktop, and a second start brings the first window forward and ends', async () => {
    const sandbox = ProgramSandbox.create();
    await sandbox.startBus();
    const first = sandbox.start();
    try {
      expect(x11Window('geometry')).toBe('800x600');
      // The launcher's StartupWMClass and the application id desktop shells match.
      expect(x11Window('class').split('\n')).toEqual(['frelka-desktop', 'Frelka-desktop', 'is.tovra.frelka.desktop']);
      x11Window('unfocus');
      expect(x11Window('focused')).toBe('no');

      const second = sandbox.start();
      expect(await second.exited).toBe(0);
      // The first instance handles the activation on its own main loop.
      const deadline = Date.now() + 10_000;
      while (x11Window('focused') !== 'yes' && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
      expect(x11Window('focused')).toBe('yes');
      expect(x11Window('count')).toBe('1');
      expect(first.child.exitCode).toBeNull();
      x11Window('close');
      expect(await first.exited).toBe(0);
    } finally {
      await first.stop();
      sandbox.dispose();
    }
  });

  it('keeps the web view\'s storage across starts, under the XDG data directory', async () => {
    const sandbox = ProgramSandbox.create();
    try {
      for (const run of [1, 2]) {
        const session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
        try {
          await session.waitFor("document.readyState === 'complete'");
          const before = await session.execute<string | null>("return localStorage.getItem('frelka.test.persisted')");
          expect(before).toBe(run === 1 ? null : 'kept');
          await session.execute("localStorage.setItem('frelka.test.persisted', 'kept')");
          await session.closeWindow();
          expect(await sandbox.exitStatus()).toBe(0);
        } finally {
          await session.end();
        }
      }
      expect(readdirSync(join(sandbox.root, 'data', 'frelka-desktop')).length).toBeGreaterThan(0);
    } finally {
      sandbox.dispose();
    }
  });
});

describe('the program window', () => {
  const fixture = new FixtureClient(inject('fixtureHttpOrigin'));
  let sandbox: ProgramSandbox;
  let urls: UrlHandlerStub;
  let session: WebDriverSession;

  const invoke = (command: string, args?: unknown): Promise<Settled> =>
    session.executeAsync<Settled>(invokeScript, command, args);

  beforeAll(async () => {
    await fixture.reset();
    sandbox = ProgramSandbox.create();
    urls = sandbox.stubUrlHandler();
    session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
    await session.waitFor("document.readyState === 'complete'");
  });

  afterAll(async () => {
    await session?.end();
    sandbox?.dispose();
  });

  it('shows the embedded document, served from the table', async () => {
    expect(await session.url()).toBe('frelka://localhost/index.html');
    expect(await session.execute('return window.__FRELKA_NATIVE_SHELL__')).toBe(true);
    const assets = readdirSync(join(distDir(), 'assets'));
    const types: Record<string, string> = { js: 'text/javascript', css: 'text/css', webp: 'image/webp' };
    const served = await session.executeAsync<Record<string, { type: string | null; size: number; text: string }>>(`
      const [paths, done] = arguments;
      Promise.all(paths.map(async (path) => {
        const response = await fetch(path);
        const bytes = new Uint8Array(await response.arrayBuffer());
        const text = /\\.(html|js)$/.test(path) || !path.includes('.') ? new TextDecoder().decode(bytes) : '';
        return [path, { type: response.headers.get('content-type'), size: bytes.length, text }];
      })).then((entries) => done(Object.fromEntries(entries)));`,
      ['/index.html', '/', '/assets/missing-00000000.js', ...assets.map((name) => `/assets/${name}`)]);
    const document = readFileSync(join(distDir(), 'index.html'), 'utf8');
    for (const path of ['/index.html', '/', '/assets/missing-00000000.js']) {
      // A path not in the table answers the document, with an HTML type.
      expect(served[path], path).toMatchObject({ type: 'text/html', text: document });
    }
    for (const name of assets) {
      const bytes = readFileSync(join(distDir(), 'assets', name));
      const extension = name.slice(name.lastIndexOf('.') + 1);
      expect(served[`/assets/${name}`], name).toMatchObject({ type: types[extension] ?? expect.any(String), size: bytes.length });
      if (extension === 'js') expect(served[`/assets/${name}`]?.text).toBe(bytes.toString('utf8'));
    }
  });

  it('paints the document\'s own frame before it imports the interface module, and boots to "ready"', async () => {
    await session.waitFor("document.getElementById('scene').getAttribute('data-boot-state') === 'ready'", 20_000);
    const times = await session.execute<(number | null)[]>(`return ['first-contentful-paint', 'frelka:app-import', 'frelka:app-evaluated']
      .map((name) => performance.getEntriesByName(name)[0]?.startTime ?? null)`);
    expect(times).not.toContain(null);
    const [paint, imported, evaluated] = times as number[];
    expect(paint).toBeLessThanOrEqual(imported!);
    expect(imported).toBeLessThanOrEqual(evaluated!);
  });

  it('loads lazily imported modules from the table', async () => {
    const entry = /<script type="module"[^>]*src="([^"]+)"/.exec(readFileSync(join(distDir(), 'index.html'), 'utf8'))?.[1];
    const chunks = readdirSync(join(distDir(), 'assets'))
      .filter((name) => name.endsWith('.js') && `/assets/${name}` !== entry)
      .map((name) => `/assets/${name}`);
    const results = await session.executeAsync<string[]>(`
      const [paths, done] = arguments;
      Promise.all(paths.map((path) => import(path).then(() => 'loaded', (e) => 'failed: ' + e.message))).then(done);`,
      chunks);
    expect(results).toEqual(chunks.map(() => 'loaded'));
    // A module path missing from the table answers the document, which is no script.
    const missing = await session.executeAsync<string>(`
      import('/assets/missing-00000000.js').then(() => 'loaded', () => 'refused').then(arguments[0]);`);
    expect(missing).toBe('refused');
  });

  it('answers a command with the fixture service\'s response', async () => {
    await fixture.clearRequests();
    const query = 'op_w=xml&type=forec&lang=is&view=xml&ids=1';
    const settled = await invoke('fetch_imo_xml', { query });
    expect(settled.ok, settled.message).toBe(true);
    const response = settled.value as ImoHttpResponse;
    expect(settled.keys).toEqual(['status', 'content_type', 'body']);
    expect(response.status).toBe(200);
    expect(response.content_type).toMatch(/xml/);
    expect(response.body).toContain('<forecasts');
    const [sent] = await fixture.requests('imo-xml');
    expect(sent?.query).toContain('ids=1');
    expect(sent?.headers['accept']).toBe('application/xml,text/xml');
  });

  it('runs commands side by side and passes an error status through as data', async () => {
    await fixture.setMode('imo-quakes', 'status', { status: 503 });
    const [quakes, kp, observations] = await session.executeAsync<Settled[]>(`
      const done = arguments[0];
      const settle = (p) => p.then((value) => ({ ok: true, value }), (e) => ({ ok: false, message: e.message }));
      Promise.all([
        settle(window.__FRELKA_INVOKE__('fetch_imo_hazard', { resource: 'earthquakes', query: '' })),
        settle(window.__FRELKA_INVOKE__('fetch_aurora_json', { resource: 'kp', query: '' })),
        settle(window.__FRELKA_INVOKE__('fetch_imo_weather', { resource: 'hour', query: '' })),
      ]).then(done);`);
    await fixture.setMode('imo-quakes', 'ok');
    expect((quakes?.value as ImoHttpResponse).status).toBe(503);
    expect((kp?.value as ImoHttpResponse).status).toBe(200);
    expect((observations?.value as ImoHttpResponse).status).toBe(200);
  });

  it('rejects unknown commands and bad arguments, and keeps running', async () => {
    await fixture.clearRequests();
    expect(await invoke('fetch_x', {})).toEqual({ ok: false, message: 'command fetch_x not found', isError: true });
    const bad = await invoke('fetch_imo_weather', { resource: 'hour', query: 7 });
    expect(bad.ok).toBe(false);
    expect(bad.message).toMatch(/`query`.*expected a string/);
    expect((await invoke('fetch_imo_weather', { resource: 'hour' })).message).toMatch(/missing required key query/);
    expect(await invoke('fetch_imo_hazard', { resource: 'Volcano', query: '' })).toEqual({
      ok: false, message: 'Unsupported IMO hazard resource.', isError: true,
    });
    // The cards' own requests go on meanwhile (the national summary's hourly
    // observations among them, each for a region); none of these reached a service.
    const reached = (await fixture.requests()).filter(
      (r) => (r.resource === 'imo-observations-hour' && !r.query.includes('region_id=')) || r.path.endsWith('/Volcano'),
    );
    expect(reached).toEqual([]);
    expect((await invoke('fetch_imo_xml', { query: '' })).ok).toBe(true);
  });

  it('refuses a deeply nested or oversized invoke message and keeps running', async () => {
    await fixture.clearRequests();
    const refused = await session.executeAsync<string[]>(`
      const done = arguments[0];
      // As deep as the page's own JSON.stringify can take, up to 100,000 levels.
      let deep;
      for (let levels = 100000; levels >= 1000; levels = Math.floor(levels / 2)) {
        deep = 0;
        for (let i = 0; i < levels; i += 1) deep = [deep];
        try { JSON.stringify(deep); break; } catch { /* too deep for the page itself */ }
      }
      const settle = (p) => p.then(() => 'answered', (e) => String(e && e.message || e));
      Promise.all([
        settle(window.__FRELKA_INVOKE__('fetch_imo_xml', { query: '', nested: deep })),
        settle(window.__FRELKA_INVOKE__('fetch_imo_xml', { query: 'a'.repeat(2 * 1024 * 1024) })),
      ]).then(done);`);
    expect(refused).toEqual(['invalid invoke message', 'invalid invoke message']);
    // The cards keep fetching meanwhile; neither refused message reached the service.
    expect((await fixture.requests('imo-xml')).filter((r) => !r.query.includes('ids='))).toEqual([]);
    expect((await invoke('fetch_imo_xml', { query: '' })).ok).toBe(true);
  });

  it('answers its own relay routes from the configured services, off the main thread, and nothing else under /api', async () => {
    await fixture.clearRequests();
    // The avalanche region stalls for a while: the other routes and the page
    // must not wait for it.
    await fixture.setMode('imo-avalanche', 'stall', { delayMs: 1500, times: 1 });
    const fetched = await session.executeAsync<Record<string, { status: number; type: string | null; stamp: string | null; text: string; ms: number }>>(`
      const [paths, done] = arguments;
      const start = performance.now();
      Promise.all(paths.map(async (path) => {
        const response = await fetch(path, { headers: { Accept: 'application/json' } });
        const text = await response.text();
        return [path, { status: response.status, type: response.headers.get('content-type'),
          stamp: response.headers.get('x-frelka-source-fetched-at'), text,
          ms: performance.now() - start }];
      })).then((entries) => done(Object.fromEntries(entries)));`, [
      '/api/imo-avalanche/forecast/details/TN/?lang=en',
      '/api/imo-cap/capbroker/active/detailed/all',
      '/api/ust/aq/a/getStations',
      '/api/ust/aq/a/getLatest',
      '/api/imo-avalanche/forecast/details/XX/?lang=is',
      '/api/imo-avalanche/forecast/details/SV/?lang=de',
      '/api/imo-weather/observations/aws/hour',
      '/api/elsewhere',
    ]);
    const avalanche = fetched['/api/imo-avalanche/forecast/details/TN/?lang=en']!;
    expect(avalanche).toMatchObject({ status: 200, type: expect.stringContaining('application/json') });
    expect(JSON.parse(avalanche.text)).toMatchObject({ regionId: 'TN' });
    expect(avalanche.stamp).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
    expect(Math.abs(Date.now() - Date.parse(avalanche.stamp!))).toBeLessThan(60_000);
    for (const path of ['/api/imo-cap/capbroker/active/detailed/all', '/api/ust/aq/a/getStations', '/api/ust/aq/a/getLatest']) {
      expect(fetched[path], path).toMatchObject({ status: 200, type: expect.stringContaining('json'), stamp: null });
      expect(fetched[path]!.ms, path).toBeLessThan(avalanche.ms);
    }
    expect(fetched['/api/imo-avalanche/forecast/details/XX/?lang=is']).toMatchObject({ status: 404, text: 'Unsupported IMO avalanche region.' });
    expect(fetched['/api/imo-avalanche/forecast/details/SV/?lang=de']).toMatchObject({ status: 404, text: 'Unsupported IMO avalanche language.' });
    expect(fetched['/api/imo-weather/observations/aws/hour']).toMatchObject({ status: 404, text: 'Not found.' });
    expect(fetched['/api/elsewhere']).toMatchObject({ status: 404, text: 'Not found.' });

    // The cards' own requests (the warnings card and the avalanche sections
    // use these routes too) go on meanwhile; only these services could have
    // been reached through the relay, and the refused paths reached nothing.
    const relayed = new Set(['imo-avalanche', 'imo-cap', 'ust-stations', 'ust-latest', null]);
    const sent = (await fixture.requests()).filter((r) => relayed.has(r.resource)).map((r) => `${r.resource} ${r.path}${r.query ? `?${r.query}` : ''} ${r.headers['accept']} ${r.headers['x-vi-api-version'] ?? '-'}`);
    expect(sent).toEqual(expect.arrayContaining([
      'imo-avalanche /imo-avalanche/forecast/details/TN/?lang=en application/json -',
      'imo-cap /imo-api/cap/capbroker/active/detailed/all application/json 2026-04-14',
      'ust-latest /ust/aq/a/getLatest application/json -',
      'ust-stations /ust/aq/a/getStations application/json -',
    ]));
    const allowed = /^(imo-avalanche \/imo-avalanche\/forecast\/details\/(SV|VN|TN|EY|AF)\/\?lang=(is|en) application\/json -|imo-cap \/imo-api\/cap\/capbroker\/active\/detailed\/all application\/json 2026-04-14|ust-latest \/ust\/aq\/a\/getLatest application\/json -|ust-stations \/ust\/aq\/a\/getStations application\/json -)$/;
    expect(sent.filter((line) => !allowed.test(line))).toEqual([]);
  });

  it('hands target "_blank", Ctrl/Shift-clicked and mail links to the desktop handler', async () => {
    await session.execute(`
      for (const [id, href, target] of arguments[0]) {
        const a = document.createElement('a');
        a.id = id; a.href = href; a.textContent = id;
        if (target) { a.target = target; a.rel = 'noopener noreferrer'; }
        a.style.cssText = 'position:fixed;left:10px;z-index:99999;display:block;font-size:20px;background:#fff';
        a.style.top = (40 + 40 * document.querySelectorAll('a[id^="probe-"]').length) + 'px';
        document.body.appendChild(a);
      }`, [
      ['probe-blank', 'https://www.example.com/skjalftar?x=1', '_blank'],
      ['probe-ftp', 'ftp://example.com/file', '_blank'],
      ['probe-ctrl', 'mailto:vedur@example.com', ''],
      ['probe-shift', 'tel:+3545226000', ''],
      ['probe-mail', 'mailto:plain@example.com', ''],
    ]);
    await session.click(await session.findElement('#probe-blank'));
    expect(await urls.waitForOpened(1)).toEqual(['https://www.example.com/skjalftar?x=1']);

    // Not a listed scheme: not handed over, and no second window either.
    await session.click(await session.findElement('#probe-ftp'));
    // The driver's pointer cannot hold Ctrl or Shift in this web view, so these
    // clicks are dispatched in the page, with the modifier on the event.
    await session.execute(`
      for (const [id, modifier] of [['probe-ctrl', 'ctrlKey'], ['probe-shift', 'shiftKey']]) {
        document.getElementById(id).dispatchEvent(
          new MouseEvent('click', { bubbles: true, cancelable: true, [modifier]: true }));
      }`);
    // Both handlers are started at once, so either may record first.
    const [first, ...together] = await urls.waitForOpened(3);
    expect(first).toBe('https://www.example.com/skjalftar?x=1');
    expect(together.sort()).toEqual(['mailto:vedur@example.com', 'tel:+3545226000']);
    // A plain mail link cannot be shown in the window: it goes to the desktop
    // too, and the document stays.
    await session.click(await session.findElement('#probe-mail'));
    expect((await urls.waitForOpened(4))[3]).toBe('mailto:plain@example.com');
    expect(await session.windowHandles()).toHaveLength(1);
    expect(await session.url()).toBe('frelka://localhost/index.html');
  });

  it('navigates ordinary links inside the window, where the commands are not offered', async () => {
    const outside = `${inject('fixtureHttpsOrigin')}/maptiler/maps/hybrid-v4/style.json`;
    await session.execute(`
      const a = document.createElement('a');
      a.id = 'probe-inside'; a.href = arguments[0]; a.textContent = 'inside';
      a.style.cssText = 'position:fixed;left:300px;top:40px;z-index:99999;font-size:20px;background:#fff';
      document.body.appendChild(a);`, outside);
    await session.click(await session.findElement('#probe-inside'));
    await session.waitFor(`location.href === ${JSON.stringify(outside)}`);
    expect(await session.execute('return [typeof window.__FRELKA_INVOKE__, window.__FRELKA_NATIVE_SHELL__ === true]'))
      .toEqual(['undefined', false]);
    // Posting to the shell's handlers directly, without its injected scripts, is refused.
    const direct = await session.executeAsync<string[]>(`
      const done = arguments[0];
      const handlers = window.webkit.messageHandlers;
      const settle = (p) => p.then(() => 'answered', (e) => String(e && e.message || e));
      Promise.all([
        settle(handlers.frelkaInvoke.postMessage(JSON.stringify({ command: 'fetch_imo_xml', args: { query: '' } }))),
        settle(handlers.frelkaOpen.postMessage('https://www.example.com/from-outside')),
      ]).then(done);`);
    expect(direct).toEqual(['commands are only available to the application', 'link not opened']);
    expect(urls.opened()).toHaveLength(4);
    await session.back();
    await session.waitFor("location.href === 'frelka://localhost/index.html' && document.readyState === 'complete'");
    expect(await session.execute('return window.__FRELKA_NATIVE_SHELL__')).toBe(true);
  });

  it('turns accelerated compositing off for the web view unless the variable was set', async () => {
    const pid = sandbox.launchedPid();
    expect(pid).not.toBeNull();
    const web = descendantProcesses(pid as number).find((p) => p.name.startsWith('WebKitWebProces'));
    expect(web, 'a web process of the program').toBeDefined();
    expect(processEnvironment(web!.pid).get('WEBKIT_DISABLE_COMPOSITING_MODE')).toBe('1');

    for (const value of ['0', '']) {
      const own = ProgramSandbox.create();
      const program = own.start({ WEBKIT_DISABLE_COMPOSITING_MODE: value });
      try {
        let child: { pid: number } | undefined;
        const deadline = Date.now() + 15_000;
        while (!(child = descendantProcesses(program.child.pid!).find((p) => p.name.startsWith('WebKitWebProces')))) {
          if (Date.now() > deadline) throw new Error('no web process started');
          await new Promise((r) => setTimeout(r, 100));
        }
        expect(processEnvironment(child.pid).get('WEBKIT_DISABLE_COMPOSITING_MODE')).toBe(value);
      } finally {
        await program.stop();
        own.dispose();
      }
    }
  });

  it('ends with status 0 when the window is closed', async () => {
    await session.closeWindow();
    expect(await sandbox.exitStatus()).toBe(0);
  });
});
