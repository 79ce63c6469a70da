// Texts of the forecast panel's meteogram.
export const meteogramMessages = {
  is: {
    'meteogram.title': 'Næstu 48 klukkustundir',
    'meteogram.aria': 'Veðurrit næstu 48 klukkustunda: hiti {low} til {high}, úrkoma alls {total}, mestur vindur {wind}',
    'meteogram.legend.temperature': 'Hiti',
    'meteogram.legend.precipitation': 'Úrkoma',
    'meteogram.legend.wind': 'Vindur',
    'meteogram.table.caption': 'Veðurrit: hiti, úrkoma og vindur hverja klukkustund',
    'meteogram.table.time': 'Tími',
    'meteogram.table.direction': 'Vindátt',
  },
  en: {
    'meteogram.title': 'Next 48 hours',
    'meteogram.aria': 'Meteogram for the next 48 hours: temperature {low} to {high}, total precipitation {total}, strongest wind {wind}',
    'meteogram.legend.temperature': 'Temperature',
    'meteogram.legend.precipitation': 'Precipitation',
    'meteogram.legend.wind': 'Wind',
    'meteogram.table.caption': 'Meteogram: temperature, precipitation and wind for each hour',
    'meteogram.table.time': 'Time',
    'meteogram.table.direction': 'Wind direction',
  },
} as const;
