// Texts of the sky phases and the next-sky-phase button.
export const sceneMessages = {
  is: {
    'appShell.sky.dawn': 'Dögun',
    'appShell.sky.day': 'Dagur',
    'appShell.sky.sunset': 'Sólsetur',
    'appShell.sky.twilight': 'Rökkur',
    'appShell.sky.night': 'Nótt',
    'appShell.next': 'Næst',
    'appShell.showNextSkyPhase': 'Sýna næsta himinstig',
  },
  en: {
    'appShell.sky.dawn': 'Dawn',
    'appShell.sky.day': 'Day',
    'appShell.sky.sunset': 'Sunset',
    'appShell.sky.twilight': 'Twilight',
    'appShell.sky.night': 'Night',
    'appShell.next': 'Next',
    'appShell.showNextSkyPhase': 'Show next sky phase',
  },
} as const;
