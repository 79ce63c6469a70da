export { VolcanoController } from './volcano-controller';
export type { VolcanoControllerOptions, VolcanoSource } from './volcano-controller';
export { VolcanoPanel } from './volcano-panel';
export { VolcanoProvider } from './volcano-provider';
export { parseVolcanoStatus } from './volcano-parser';
export { volcanoMessages } from './volcanoes.i18n';
export * from './volcano-types';
