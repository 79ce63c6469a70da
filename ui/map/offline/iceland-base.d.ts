// The offline base map's data, generated at build time (see vite-plugin.ts).
declare module 'virtual:frelka-iceland-base' {
  import type { IcelandBaseData } from './iceland-base-types';
  const data: IcelandBaseData;
  export default data;
}
