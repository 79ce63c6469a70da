export { buildWeatherSymbol, conditionKey, symbolKind, UNKNOWN_CONDITION_KEY } from './weather-symbols';
export type { SymbolKind, SymbolOptions } from './weather-symbols';
export { isNightAt } from './night';
export { weatherSymbolMessages } from './symbols.i18n';
