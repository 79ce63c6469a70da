// Prints current weather and the forecast for Reykjavík and Akureyri from the
// local fixture service, through the providers and engines the UI uses (the
// transports' "direct" mode, as outside any page).
//
//   npm run fixtures &            # the fixture service
//   npx tsx tools/print-weather.ts
//
// FIXTURE_HTTPS_ORIGIN overrides the service origin; its CA is trusted through
// NODE_EXTRA_CA_CERTS, set here to FIXTURE_TLS/ca.pem (default build/fixture/tls).
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { errorText } from '../ui/core/helpers';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const origin = (process.env.FIXTURE_HTTPS_ORIGIN ?? 'https://127.0.0.1:18443').replace(/\/+$/, '');

// Node reads extra CA certificates only at start-up, so run again with the
// fixture CA (replacing any bundle the environment names: only the fixture
// service is asked).
if (process.env.FRELKA_PRINT_WEATHER_CHILD !== '1') {
  const caFile = resolve(process.env.FIXTURE_TLS ?? resolve(root, 'build/fixture/tls'), 'ca.pem');
  if (!existsSync(caFile)) {
    console.error(`No fixture CA at ${caFile}: run "make fixture-tls" or start the fixture service first.`);
    process.exit(1);
  }
  const rerun = spawnSync(process.execPath, [...process.execArgv, ...process.argv.slice(1)], {
    stdio: 'inherit',
    env: { ...process.env, NODE_EXTRA_CA_CERTS: caFile, FRELKA_PRINT_WEATHER_CHILD: '1' },
  });
  process.exit(rerun.status ?? 1);
}

// The UI gets its settings compiled in; here the same record is resolved and
// pointed at the fixture service before the UI modules load.
(globalThis as Record<string, unknown>).__FRELKA_SETTINGS__ = {
  ...(JSON.parse(execFileSync(process.execPath, [resolve(root, 'tools/settings.mjs')]).toString()) as object),
  imo_xml_base_url: `${origin}/imo-xml`,
  open_meteo_base_url: `${origin}/open-meteo`,
  open_meteo_air_quality_base_url: `${origin}/open-meteo-aq`,
};

const { findLocationById } = await import('../ui/core/locations');
const { createWeatherProviderEngine, createForecastEngine } = await import('../ui/weather');

const time = (date: Date | null): string =>
  date ? date.toLocaleString('en-GB', { timeZone: 'Atlantic/Reykjavik', dateStyle: 'short', timeStyle: 'short' }) : '—';
const number = (value: number | null, digits = 1): string => (value === null ? '—' : value.toFixed(digits));

let failed = false;
for (const id of ['reykjavik', 'akureyri']) {
  const location = findLocationById(id);
  if (!location) throw new Error(`Unknown location ${id}`);
  const options = {
    latitude: location.latitude,
    longitude: location.longitude,
    locationId: location.locationId,
    name: location.name,
  };
  console.log(`\n== ${location.name} (${number(location.latitude, 4)}, ${number(location.longitude, 4)})`);
  try {
    const engine = createWeatherProviderEngine();
    engine.setActiveProvider('open-meteo');
    const { providerId, snapshot, usedFallback } = await engine.fetchCurrentWeather(options);
    console.log(
      `Now (${providerId}${usedFallback ? ', fallback' : ''}, ${time(snapshot.observedAt)}): ${snapshot.condition}, ` +
        `${number(snapshot.temperatureCelsius)} °C, wind ${number(snapshot.windSpeedMetersPerSecond)} m/s from ` +
        `${snapshot.windDirectionDegrees ?? "—"}°` +
        (snapshot.windGustMetersPerSecond === undefined ? '' : `, gusts ${number(snapshot.windGustMetersPerSecond)} m/s`) +
        `, precipitation ${number(snapshot.precipitationIntensity)} mm/h`,
    );
    const result = await createForecastEngine().getForecast(options);
    const { forecast } = result;
    console.log(
      `Forecast ${forecast.providerId} (IMO ${result.imoHealth}, ${result.imoResponseTimeMilliseconds ?? '—'} ms` +
        `${forecast.sourceStation ? `, station ${forecast.sourceStation.id} ${forecast.sourceStation.name}` : ''})` +
        (result.fallbackReason ? `; ${result.fallbackReason}` : ''),
    );
    for (const hour of forecast.hourly.slice(0, 6)) {
      console.log(
        `  ${time(hour.time)}  ${(hour.condition ?? 'unknown').padEnd(13)} ${number(hour.temperatureCelsius).padStart(5)} °C ` +
          `${number(hour.windSpeedMetersPerSecond).padStart(4)} m/s ${number(hour.precipitationMillimeters)} mm`,
      );
    }
    for (const day of forecast.daily) {
      console.log(
        `  ${time(day.date).slice(0, 10)}  ${(day.condition ?? 'unknown').padEnd(13)} ${number(day.minimumTemperatureCelsius)}` +
          `…${number(day.maximumTemperatureCelsius)} °C, wind ≤ ${number(day.maximumWindSpeedMetersPerSecond)} m/s, ` +
          `${number(day.precipitationMillimeters)} mm, sun ${time(day.sunrise).slice(-5)}–${time(day.sunset).slice(-5)}`,
      );
    }
  } catch (error) {
    failed = true;
    console.error(`  failed: ${errorText(error)}`);
  }
}
process.exit(failed ? 1 : 0);
