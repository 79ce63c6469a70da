// Texts of the location picker on the current-conditions card.
export const locationsMessages = {
  is: {
    'appShell.location.select': 'Velja staðsetningu',
    'appShell.location.dialog': 'Veldu staðsetningu',
    'appShell.location.searchPlaceholder': 'Leita að stað eða veðurstöð…',
    'appShell.location.searchAria': 'Leita að stað eða veðurstöð',
    'appShell.location.weatherStation': 'veðurstöð',
    'appShell.location.noResults': 'Enginn staður fannst',
  },
  en: {
    'appShell.location.select': 'Select location',
    'appShell.location.dialog': 'Choose location',
    'appShell.location.searchPlaceholder': 'Search for a place or weather station…',
    'appShell.location.searchAria': 'Search for a place or weather station',
    'appShell.location.weatherStation': 'weather station',
    'appShell.location.noResults': 'No place found',
  },
} as const;
