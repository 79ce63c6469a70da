export { Meteogram } from './meteogram';
export { meteogramMessages } from './meteogram.i18n';
export { meteogramSeries, METEOGRAM_HOURS } from './meteogram-series';
