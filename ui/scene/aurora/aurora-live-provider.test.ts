// @vitest-environment node
// The live provider against the fixture service, in both shapes NOAA has sent.
import { beforeEach, describe, expect, it } from 'vitest';
import { FixtureClient } from '../../../fixtures/client';
import { useTestServer } from '../../../fixtures/use-test-server';
import { AuroraTransport } from '../../core/transport';
import { AuroraLiveProvider } from './aurora-live-provider';

const server = useTestServer('2026-11-20T14:12:00Z');
const REYKJAVIK = { latitude: 64.1466, longitude: -21.9426, locationId: 'reykjavik', locationName: 'Reykjavík' };

function provider(): AuroraLiveProvider {
  const transport = new AuroraTransport({
    baseUrls: { swpc_base_url: `${server.httpOrigin}/swpc`, open_meteo_base_url: `${server.httpOrigin}/open-meteo` },
  });
  return new AuroraLiveProvider({ transport });
}

async function newestKp(): Promise<number> {
  const rows = (await (await fetch(`${server.httpOrigin}/swpc/products/noaa-planetary-k-index.json`)).json()) as unknown[];
  const last = rows.at(-1) as Record<string, unknown> | unknown[];
  return Number(Array.isArray(last) ? last[1] : last.Kp);
}

describe('AuroraLiveProvider', () => {
  let fixture: FixtureClient;
  beforeEach(async () => {
    fixture = new FixtureClient(server.httpOrigin);
    await fixture.reset();
  });

  it.each([
    ['records (since spring 2026)', '2026-11-20T14:12:00Z', '2026-11-20T21:00:00.000Z'],
    ['the older table of string rows', '2026-02-10T23:40:00Z', '2026-02-10T23:00:00.000Z'],
  ])('reads %s into tonight’s outlook', async (_, now, start) => {
    await fixture.setNow(now);
    const snapshot = await provider().getAurora(REYKJAVIK);
    expect(snapshot.providerId).toBe('aurora-live');
    expect(snapshot.kpIndex).toBe(await newestKp());
    expect(snapshot.generatedAt.getTime()).toBeLessThanOrEqual(Date.parse(now));
    expect(snapshot.timeline).toHaveLength(8);
    expect(snapshot.timeline[0]!.time.toISOString()).toBe(start);
    // The fixture's night is active and dark.
    expect(snapshot.timeline.every((p) => p.darkness === 1)).toBe(true);
    expect(snapshot.timeline.filter((p) => p.kpIndex >= 3).length).toBeGreaterThan(4);
    expect(snapshot.score).toBeGreaterThanOrEqual(0);
    expect(snapshot.bestWindow).toMatch(/^\d\d:\d\d–\d\d:\d\d$/);

    const [weather] = await fixture.requests('open-meteo-forecast');
    expect(Object.fromEntries(new URLSearchParams(weather!.query))).toMatchObject({ latitude: '64.1466', longitude: '-21.9426', timezone: 'GMT', current: 'cloud_cover' });
  });

  it('fails as a whole when one source fails, naming the resource', async () => {
    await fixture.setMode('swpc-kp-forecast', 'status', { status: 503 });
    await expect(provider().getAurora(REYKJAVIK)).rejects.toThrow(/^Aurora kp-forecast: /);
    await fixture.setMode('swpc-kp-forecast', 'body', { status: 200, body: '[["time_tag","Kp"]]', contentType: 'application/json' });
    await fixture.setMode('swpc-kp', 'body', { status: 200, body: '[["time_tag","Kp","a_running","station_count"]]', contentType: 'application/json' });
    await expect(provider().getAurora(REYKJAVIK)).rejects.toThrow('NOAA KP response is empty.');
    await expect(provider().getAurora(null)).rejects.toThrow('Aurora location context is required.');
  });
});
