export * from './national-summary-units';
export { NationalSummaryController } from './national-summary-controller';
export { nationalSummaryMessages } from './national-summary.i18n';
