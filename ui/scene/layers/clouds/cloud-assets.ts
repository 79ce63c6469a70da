// The painted cloud artwork, as URLs the bundler resolves.
export const CIRRUS_ASSET = new URL('../../../assets/cirrus-01.webp', import.meta.url).href;

export const STRATOCUMULUS_ASSETS: readonly string[] = [
  new URL('../../../assets/stratocumulus-01.webp', import.meta.url).href,
  new URL('../../../assets/stratocumulus-02.webp', import.meta.url).href,
  new URL('../../../assets/stratocumulus-03.webp', import.meta.url).href,
];

export const STRATUS_ASSETS: readonly string[] = [
  new URL('../../../assets/stratus-01.webp', import.meta.url).href,
  new URL('../../../assets/stratus-02.webp', import.meta.url).href,
  new URL('../../../assets/stratus-03.webp', import.meta.url).href,
];
