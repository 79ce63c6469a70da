export * from './national-summary-units';
