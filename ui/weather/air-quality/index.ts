export { AirQualityController } from './air-quality-controller';
export { airQualityMessages } from './air-quality.i18n';
