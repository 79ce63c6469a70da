// The development server's same-origin "/api/…" routes. Shared by the Vite dev
// server (ui/vite.config.ts) and the server the browser tests put in front of a
// built UI (tests/support/ui-server.ts).
import type { ProxyOptions } from 'vite';
import fixtureBasePaths from '../../fixtures/base-urls.json';
import type { FrelkaSettings } from '../core/config/settings';
import type { TransportBaseUrls } from '../core/transport/types';

/** Where each route goes; by default the settings' base URLs. */
export type ProxyUpstreams = TransportBaseUrls & Pick<FrelkaSettings, 'routing_base_url' | 'ust_base_url' | 'imo_avalanche_base_url'>;

export interface ProxyRoute {
  prefix: string;
  target: string;
  /** Adds x-frelka-source-fetched-at to the answer. */
  stampFetchTime?: boolean;
}

export const FETCHED_AT_HEADER = 'x-frelka-source-fetched-at';

export function proxyRoutes(upstreams: ProxyUpstreams): ProxyRoute[] {
  return [
    { prefix: '/api/imo', target: upstreams.imo_xml_base_url },
    { prefix: '/api/imo-weather', target: `${upstreams.imo_api_base_url}/weather` },
    { prefix: '/api/imo-quakes', target: `${upstreams.imo_api_base_url}/quakes` },
    { prefix: '/api/imo-volcano', target: `${upstreams.imo_api_base_url}/epos` },
    { prefix: '/api/imo-cap', target: `${upstreams.imo_api_base_url}/cap` },
    { prefix: '/api/aurora-noaa', target: upstreams.swpc_base_url },
    { prefix: '/api/aurora-weather', target: upstreams.open_meteo_base_url },
    { prefix: '/api/vegagerdin', target: upstreams.vegagerdin_map_base_url },
    { prefix: '/api/vegagerdin-weather', target: upstreams.umferdin_base_url },
    { prefix: '/api/valhalla', target: upstreams.routing_base_url },
    { prefix: '/api/ust', target: upstreams.ust_base_url },
    { prefix: '/api/imo-avalanche', target: upstreams.imo_avalanche_base_url, stampFetchTime: true },
  ];
}

/**
 * Every route at the fixture service, which mirrors each service under its own
 * prefix: the paths of fixtures/base-urls.json, as the fixture build uses them.
 */
export function fixtureUpstreams(origin: string): ProxyUpstreams {
  const base = origin.replace(/\/+$/, '');
  const paths: Record<string, string> = fixtureBasePaths;
  return Object.fromEntries(Object.entries(paths).map(([key, path]) => [key, `${base}${path}`])) as unknown as ProxyUpstreams;
}

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/**
 * Vite treats plain keys as string prefixes, so "/api/imo" would also take
 * "/api/imo-weather". Keys starting with "^" are regular expressions: each one
 * matches its prefix as whole path segments only.
 */
export function routeKey(prefix: string): string {
  return `^${escapeRegExp(prefix)}(?=/|\\?|$)`;
}

/** The path the upstream sees: the request path without the route prefix, query unchanged. */
export function stripPrefix(prefix: string, path: string): string {
  const rest = path.slice(prefix.length);
  return rest.startsWith('/') ? rest : `/${rest}`;
}

/** The route a request path takes, by whole-segment prefix; undefined for none. */
export function matchRoute(routes: readonly ProxyRoute[], path: string): ProxyRoute | undefined {
  return routes.find((route) => new RegExp(routeKey(route.prefix)).test(path));
}

export function viteProxyTable(upstreams: ProxyUpstreams): Record<string, ProxyOptions> {
  const table: Record<string, ProxyOptions> = {};
  for (const route of proxyRoutes(upstreams)) {
    const options: ProxyOptions = {
      target: route.target,
      changeOrigin: true,
      secure: true,
      rewrite: (path) => stripPrefix(route.prefix, path),
    };
    if (route.stampFetchTime) {
      options.configure = (proxy) => {
        proxy.on('proxyRes', (response) => {
          response.headers[FETCHED_AT_HEADER] = new Date().toISOString();
        });
      };
    }
    table[routeKey(route.prefix)] = options;
  }
  return table;
}
