// The forecast panel alone on a page, with the app's texts and styles: draws
// a 48-hour forecast again and again and times each draw on the main thread.
import '../ui/messages';
import '../ui/styles/index.css';
import { LocalizationStore } from '../ui/core/i18n/localization-store';
import { UnitPreferences } from '../ui/core/units/unit-preferences';
import { ForecastPanel } from '../ui/weather/forecast/forecast-panel';
import { dailyPoints, hourlyPoints } from '../ui/weather/forecast/forecast-test-data';
import type { Forecast } from '../ui/weather/model';

const localization = new LocalizationStore();
localization.start();
const units = new UnitPreferences();
units.start();
const panel = new ForecastPanel(document, { localization, units });
document.getElementById('scene')!.append(panel.element);

const start = new Date(Math.floor(Date.now() / 3_600_000) * 3_600_000);
const hourly = hourlyPoints(start, 48).map((point, i) => ({
  ...point,
  temperatureCelsius: 3 + 4 * Math.sin(i / 7),
  precipitationMillimeters: i % 5 === 0 ? null : Math.max(0, Math.sin(i / 4)) * 2,
  windDirectionDegrees: (i * 17) % 360,
  windGustMetersPerSecond: 9,
}));
const forecast: Forecast = {
  providerId: 'bench', generatedAt: new Date(), location: { id: 'reykjavik', name: 'Reykjavík', latitude: 64.1466, longitude: -21.9426 },
  hourly, daily: dailyPoints(start.toISOString().slice(0, 10), 7),
} as Forecast;

function draw(): void {
  panel.render(forecast, 'imo-auto-forecast', 'open-meteo-forecast', false, 'healthy', 80, null);
}

declare global { interface Window { benchDraw(runs: number): Promise<{ draw: number[]; layout: number[] }> } }

window.benchDraw = async (runs) => {
  const result = { draw: [] as number[], layout: [] as number[] };
  for (let run = 0; run < runs; run += 1) {
    await new Promise((done) => setTimeout(done, 20));
    if (run % 2) units.setTemperatureUnit('fahrenheit'); else units.setTemperatureUnit('celsius');
    const begin = performance.now();
    draw();
    const drawn = performance.now();
    void document.body.offsetHeight;
    result.draw.push(drawn - begin);
    result.layout.push(performance.now() - begin);
  }
  return result;
};
draw();
document.documentElement.dataset.ready = 'true';

// The meteogram alone, for telling its share from the rows'.
import { Meteogram } from '../ui/weather/forecast/meteogram';
const alone = new Meteogram(document, localization, units);
document.getElementById('scene')!.append(alone.element);
declare global { interface Window { benchMeteogram(runs: number): Promise<{ draw: number[]; layout: number[] }> } }
window.benchMeteogram = async (runs) => {
  const result = { draw: [] as number[], layout: [] as number[] };
  for (let run = 0; run < runs; run += 1) {
    await new Promise((done) => setTimeout(done, 20));
    const begin = performance.now();
    alone.render(hourly);
    const drawn = performance.now();
    void document.body.offsetHeight;
    result.draw.push(drawn - begin);
    result.layout.push(performance.now() - begin);
  }
  return result;
};
