import { formatCases, runWeatherParseCases } from './weather-parse-cases';

console.log(formatCases(`node ${process.versions.node}`.slice(0, 9), runWeatherParseCases()));
