// Vite plugin: the virtual module "virtual:frelka-iceland-base", the offline
// base map's data built from the installed Natural Earth package at build time.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Plugin } from 'vite';
import { buildIcelandBase, type Topology } from './iceland-base-builder.ts';

const MODULE_ID = 'virtual:frelka-iceland-base';
const RESOLVED_ID = `\0${MODULE_ID}`;

export function loadIcelandBaseSource(): { topology: Topology; source: string } {
  const require = createRequire(import.meta.url);
  const packageJson = JSON.parse(readFileSync(require.resolve('world-atlas/package.json'), 'utf8')) as { version: string };
  const topology = JSON.parse(readFileSync(require.resolve('world-atlas/countries-10m.json'), 'utf8')) as Topology;
  return { topology, source: `Natural Earth 1:10m (world-atlas ${packageJson.version})` };
}

export function icelandBasePlugin(): Plugin {
  return {
    name: 'frelka-iceland-base',
    resolveId(id) {
      return id === MODULE_ID ? RESOLVED_ID : null;
    },
    load(id) {
      if (id !== RESOLVED_ID) return null;
      const { topology, source } = loadIcelandBaseSource();
      // JSON.parse of a string literal parses faster than the same data as an object literal.
      return `export default JSON.parse(${JSON.stringify(JSON.stringify(buildIcelandBase(topology, source)))});`;
    },
  };
}
