// Run inside a network namespace of its own (see tests/window/network.test.ts):
// the fixture service, WebKitWebDriver and the program share its loopback,
// and the namespace's default route is the machine's network as GLib's
// network monitor sees it. Starts without a route, adds one, removes it
// again, and prints what the page showed at each step as one JSON line.
import { execFileSync } from 'node:child_process';
import { startFixtureServer } from '../../fixtures/fixture-server';
import { ProgramSandbox } from './program';
import { WebDriverSession } from './webdriver';

const CARDS = ['forecast-panel', 'warnings-panel', 'earth-panel', 'volcano-panel', 'aurora-panel'];
const STATE = `return { shell: document.documentElement.dataset.shellNetwork ?? null, cards: Object.fromEntries(${JSON.stringify(CARDS)}.map((id) => {
  const card = document.getElementById(id);
  const note = card?.querySelector(':scope > .card-last-known, :scope > .dashboard-module-content > .card-last-known');
  return [id, { live: card?.dataset.live ?? null, note: note?.textContent ?? null }];
})) }`;

// Services the watched cards ask again when the network is back.
const ASKED_AGAIN = ['imo-quakes', 'imo-volcano', 'imo-cap', 'swpc-kp'];

const route = (action: 'add' | 'del') => execFileSync('ip', ['route', action, 'default', 'dev', 'lo']);

const fixture = await startFixtureServer({
  httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
  httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
  now: null,
});
const sandbox = ProgramSandbox.create();
let session: WebDriverSession | undefined;
const report: Record<string, unknown> = {};
try {
  session = await WebDriverSession.start({ binary: sandbox.launcherScript() });
  const s = session;
  await s.waitFor(`document.getElementById('scene')?.dataset.bootState === 'ready'`, 30_000);
  report.start = await s.execute(STATE);

  fixture.state.clearRequests();
  route('add');
  let began = Date.now();
  await s.waitFor(`${JSON.stringify(CARDS)}.every((id) => document.getElementById(id)?.dataset.live === 'true')`, 30_000);
  report.onlineAfterMs = Date.now() - began;
  report.online = await s.execute(STATE);
  const asked = (): (string | null)[] => [...new Set(fixture.state.requests().map((request) => request.resource))];
  while (!ASKED_AGAIN.every((resource) => asked().includes(resource)) && Date.now() - began < 30_000) {
    await new Promise((done) => setTimeout(done, 20));
  }
  report.askedAgainAfterMs = Date.now() - began;
  report.asked = asked();

  route('del');
  began = Date.now();
  await s.waitFor(`${JSON.stringify(CARDS)}.every((id) => document.getElementById(id)?.querySelector(
    ':scope > .card-last-known, :scope > .dashboard-module-content > .card-last-known')?.textContent.startsWith('Ekkert netsamband'))`, 30_000);
  report.offlineAfterMs = Date.now() - began;
  report.offline = await s.execute(STATE);
} catch (error) {
  report.error = String(error);
} finally {
  await session?.end().catch(() => undefined);
  sandbox.dispose();
  await fixture.close();
}
console.log(`NETWORK-RESULT ${JSON.stringify(report)}`);
