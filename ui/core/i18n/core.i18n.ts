// Texts of the core's own parts: the language and unit selectors, the
// shared status words.
export const coreMessages = {
  is: {
    'common.language': 'Tungumál',
    'common.icelandic': 'Íslenska',
    'common.english': 'English',
    'common.updated': 'Uppfært',
    'common.fallbackData': 'Varagögn',
    'common.liveProviderUnavailable': 'Lifandi gagnaveita svaraði ekki',
    'units.temperature': 'Hitastigseining',
    'units.celsius': 'Celsíus',
    'units.fahrenheit': 'Fahrenheit',
  },
  en: {
    'common.language': 'Language',
    'common.icelandic': 'Icelandic',
    'common.english': 'English',
    'common.updated': 'Updated',
    'common.fallbackData': 'Fallback data',
    'common.liveProviderUnavailable': 'Live data provider did not respond',
    'units.temperature': 'Temperature unit',
    'units.celsius': 'Celsius',
    'units.fahrenheit': 'Fahrenheit',
  },
} as const;
