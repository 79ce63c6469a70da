import type { SoftGradient } from '../gradient-bitmap';

/** The haze: two pale pools over the lowlands and a band along the horizon. */
export const HAZE: readonly SoftGradient[] = [
  { at: [0.3, 0.68], radii: [0.38, 0.22], stops: [[0, 'rgb(200 222 240 / 0.12)'], [1, 'rgb(200 222 240 / 0)']] },
  { at: [0.74, 0.62], radii: [0.34, 0.2], stops: [[0, 'rgb(200 222 240 / 0.1)'], [1, 'rgb(200 222 240 / 0)']] },
  { vertical: [[0.36, 'rgb(210 228 242 / 0)'], [0.66, 'rgb(210 228 242 / 0.08)'], [1, 'rgb(210 228 242 / 0)']] },
];

/** The glow: warm light high on the right and a cool breath over the middle. */
export const GLOW: readonly SoftGradient[] = [
  { at: [0.72, 0.18], radii: [0.26, 0.2], stops: [[0, 'rgb(255 236 200 / 0.15)'], [1, 'rgb(255 236 200 / 0)']] },
  { at: [0.48, 0.58], radii: [0.6, 0.3], stops: [[0, 'rgb(150 190 235 / 0.07)'], [1, 'rgb(150 190 235 / 0)']] },
];
