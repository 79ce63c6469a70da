// The data-mode line of builds with developer tools: on screen in every mode,
// so mock or simulated weather is never taken for live data.
export const developerMessages = {
  is: {
    'developer.dataMode.mock': 'Gagnahamur: prufugögn (mock)',
    'developer.dataMode.simulation': 'Gagnahamur: hermun',
    'developer.dataMode.live': 'Gagnahamur: lifandi gögn',
  },
  en: {
    'developer.dataMode.mock': 'Data mode: test data (mock)',
    'developer.dataMode.simulation': 'Data mode: simulation',
    'developer.dataMode.live': 'Data mode: live data',
  },
} as const;
