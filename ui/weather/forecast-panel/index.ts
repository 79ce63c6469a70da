export { ForecastController, FORECAST_REFRESH_INTERVAL_MS, upcomingForecast } from './forecast-controller';
export { ForecastPanel } from './forecast-panel';
