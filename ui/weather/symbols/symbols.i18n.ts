// Texts of the weather symbols beyond the condition names.
export const weatherSymbolMessages = {
  is: { 'weatherSymbol.unknown': 'Óþekkt veður' },
  en: { 'weatherSymbol.unknown': 'Unknown conditions' },
} as const;
