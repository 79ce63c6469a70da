// The weather tab's sliders: each moves one field of the simulated weather.
// Reading them gives a complete weather record with its condition derived
// the way the scene would name it.
import type { SceneCondition, SceneWeather } from '../scene-weather';
import { requireElement } from './developer-elements';

type NumericField = Exclude<keyof SceneWeather, 'condition'>;

interface Slider {
  id: string;
  field: NumericField;
  /** Slider value → weather value. */
  scale: number;
  output(weatherValue: number): string;
}

export const SLIDERS: readonly Slider[] = [
  { id: 'developer-precipitation', field: 'precipitationIntensity', scale: 1, output: (v) => `${v.toFixed(1)} mm/klst.` },
  { id: 'developer-wind-speed', field: 'windSpeedMetersPerSecond', scale: 1, output: (v) => `${v.toFixed(1)} m/s` },
  { id: 'developer-wind-direction', field: 'windDirectionDegrees', scale: 1, output: (v) => `${Math.round(v)}°` },
  { id: 'developer-cloud-cover', field: 'cloudCover', scale: 0.01, output: (v) => `${Math.round(v * 100)}%` },
  { id: 'developer-humidity', field: 'humidity', scale: 0.01, output: (v) => `${Math.round(v * 100)}%` },
  { id: 'developer-visibility', field: 'visibilityMeters', scale: 100, output: (v) => `${(v / 1000).toFixed(1)} km` },
  { id: 'developer-temperature', field: 'temperatureCelsius', scale: 1, output: (v) => `${v.toFixed(1)} °C` },
  { id: 'developer-dew-point', field: 'dewPointCelsius', scale: 1, output: (v) => `${v.toFixed(1)} °C` },
];

/** The condition a simulated weather reads as; fog first, as it hides everything else. */
export function deriveCondition(weather: Omit<SceneWeather, 'condition'>): SceneCondition {
  // Rounded to a tenth: the sliders step in tenths, and 5.4 − 3.4 must not land a hair above 2.
  const spread = Math.round((weather.temperatureCelsius - weather.dewPointCelsius) * 10) / 10;
  if (weather.visibilityMeters <= 1500 && weather.humidity >= 0.92 && spread <= 2) return 'fog';
  if (weather.precipitationIntensity > 0 && weather.temperatureCelsius <= 1) return 'snow';
  if (weather.precipitationIntensity > 0) return 'rain';
  if (weather.cloudCover >= 0.8) return 'cloudy';
  if (weather.cloudCover >= 0.25) return 'partly-cloudy';
  return 'clear';
}

export class SimulationSliders {
  private readonly inputs: HTMLInputElement[];
  private readonly outputs: HTMLOutputElement[];

  constructor(root: ParentNode) {
    this.inputs = SLIDERS.map((slider) => requireElement<HTMLInputElement>(root, `#${slider.id}`));
    this.outputs = SLIDERS.map((slider) => requireElement<HTMLOutputElement>(root, `#${slider.id}-value`));
  }

  get elements(): readonly HTMLInputElement[] {
    return this.inputs;
  }

  /** The sliders' weather over `base`: the dew point never above the temperature. */
  read(base: SceneWeather): SceneWeather {
    const next = { ...base };
    SLIDERS.forEach((slider, index) => {
      const value = Number(this.inputs[index]!.value);
      if (Number.isFinite(value)) next[slider.field] = value * slider.scale;
    });
    next.dewPointCelsius = Math.min(next.dewPointCelsius, next.temperatureCelsius);
    return { ...next, condition: deriveCondition(next) };
  }

  /** Moves every slider and output to the weather. */
  sync(weather: SceneWeather): void {
    SLIDERS.forEach((slider, index) => {
      const value = weather[slider.field];
      if (!Number.isFinite(value)) return;
      const input = this.inputs[index]!;
      const sliderValue = String(Math.round((value / slider.scale) * 10) / 10);
      if (input.value !== sliderValue) input.value = sliderValue;
      const output = this.outputs[index]!;
      const text = slider.output(value);
      if (output.textContent !== text) output.textContent = text;
    });
  }

  setEnabled(enabled: boolean): void {
    for (const input of this.inputs) input.disabled = !enabled;
  }
}
