// The machine's network coming and going, as GLib's network monitor reports
// it to the shell (and the engine): the program runs in a network namespace of
// its own whose default route is added and removed
// (tests/support/network-namespace-run.ts). The cards say "offline" without a
// route, and refresh at once when it comes.
import { spawnSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';

// Needs user namespaces (or root) and iproute2; without them there is nothing to run.
const namespaces = spawnSync('unshare', ['-rn', 'ip', 'link', 'set', 'lo', 'up'], { stdio: 'ignore' }).status === 0;

interface CardState { live: string | null; note: string | null }
interface State { shell: string | null; cards: Record<string, CardState> }

describe('the network in the program window', () => {
  it.skipIf(!namespaces)('says offline without a route, refreshes every card when it comes, and says offline again when it goes', () => {
    const run = spawnSync('unshare', ['-rn', 'sh', '-c', 'ip link set lo up && exec npx tsx tests/support/network-namespace-run.ts'], {
      encoding: 'utf8', timeout: 150_000, env: process.env,
    });
    const line = run.stdout.split('\n').find((text) => text.startsWith('NETWORK-RESULT '));
    expect(line, run.stderr.slice(-2000)).toBeDefined();
    const report = JSON.parse(line!.slice('NETWORK-RESULT '.length)) as {
      error?: string; start: State; online: State; offline: State; asked: string[]; onlineAfterMs: number; offlineAfterMs: number;
    };
    expect(report.error).toBeUndefined();

    expect(report.start.shell).toBe('offline');
    for (const [id, card] of Object.entries(report.start.cards)) {
      expect(card, id).toMatchObject({ live: 'false' });
      expect(card.note, id).toMatch(/^Ekkert netsamband · /);
    }
    // Back online: every card asked its service again and is live, without its timer.
    expect(report.online.shell).toBe('online');
    for (const [id, card] of Object.entries(report.online.cards)) expect(card, id).toEqual({ live: 'true', note: null });
    expect(report.asked).toEqual(expect.arrayContaining(['imo-quakes', 'imo-volcano', 'imo-cap', 'swpc-kp']));
    expect(report.offline.shell).toBe('offline');
    for (const [id, card] of Object.entries(report.offline.cards)) expect(card.note, id).toMatch(/^Ekkert netsamband · /);
  }, 180_000);
});
