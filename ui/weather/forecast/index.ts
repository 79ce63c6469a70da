export { ForecastController, FORECAST_REFRESH_INTERVAL_MS, upcomingForecast } from './forecast-controller';
export { ForecastPanel } from './forecast-panel';
export { forecastPanelMessages } from './forecast.i18n';
export { forecastDayUnits } from './forecast-day-units';
export { forecastHourUnits } from './forecast-hour-units';
export { FORECAST_UNIT_SOURCE_EVENT, type ForecastUnitSource } from './forecast-unit-source';
export { WEEKDAY_KEYS } from './forecast-format';
