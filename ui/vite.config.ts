import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import { loadSettings } from './core/config/settings-define.mjs';
import { fixtureUpstreams, viteProxyTable, type ProxyUpstreams } from './dev/proxy.ts';
import { icelandBasePlugin } from './map/offline/vite-plugin.ts';

const uiRoot = fileURLToPath(new URL('.', import.meta.url));
const projectRoot = resolve(uiRoot, '..');

const settings = loadSettings();
const fixtureHttpOrigin = `http://127.0.0.1:${process.env.FIXTURE_HTTP_PORT ?? '18080'}`;
// FRELKA_DEV_UPSTREAM=fixture: offline development against the local fixture service.
const upstreams: ProxyUpstreams = process.env.FRELKA_DEV_UPSTREAM === 'fixture'
  ? fixtureUpstreams(fixtureHttpOrigin)
  : (settings as unknown as ProxyUpstreams);

// The native asset table serves "/assets/<base>-<8-char hash>.<ext>".
const assetName = 'assets/[name]-[hash:8]';
// Generated modules are named by what they hold, not by the virtual-module prefix.
const chunkName = (chunk: { name: string }) => `assets/${chunk.name.replace(/^_virtual_/, '')}-[hash:8].js`;

export default defineConfig({
  root: uiRoot,
  base: '/',
  publicDir: false,
  define: {
    __FRELKA_SETTINGS__: JSON.stringify(settings),
    // Builds that allow automation (tests, benchmarks) carry the map check (index.html?map-check).
    __FRELKA_MAP_CHECK__: JSON.stringify(settings.allow_automation === 'true'),
  },
  plugins: [icelandBasePlugin()],
  // The map library's worker runs as a module worker.
  worker: { format: 'es', rollupOptions: { output: { entryFileNames: `${assetName}.js`, chunkFileNames: `${assetName}.js` } } },
  build: {
    outDir: process.env.FRELKA_OUT_DIR ?? resolve(projectRoot, 'build/app/dist'),
    emptyOutDir: true,
    assetsDir: 'assets',
    modulePreload: { polyfill: false },
    rollupOptions: {
      input: resolve(uiRoot, 'index.html'),
      output: {
        entryFileNames: `${assetName}.js`,
        chunkFileNames: chunkName,
        assetFileNames: `${assetName}.[ext]`,
      },
    },
  },
  server: {
    port: 1420,
    strictPort: true,
    proxy: viteProxyTable(upstreams),
  },
  preview: {
    port: 1420,
    strictPort: true,
    proxy: viteProxyTable(upstreams),
  },
});
