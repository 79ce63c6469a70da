// Bundled for the chromium run: exposes the cases to the page.
import { runWeatherParseCases } from './weather-parse-cases';

(globalThis as { runWeatherParseCases?: typeof runWeatherParseCases }).runWeatherParseCases = runWeatherParseCases;
