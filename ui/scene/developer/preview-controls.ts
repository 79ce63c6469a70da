// The preview controls of the telemetry sections. Each writes one preview
// attribute of the scene; the rain and snow layers then need a nudge to read
// it, which a detail-less scene-weather event gives them.
import { option } from './hud-section';
import { requestSceneReevaluation } from './scene-previews';
import type { PreviewControl } from './telemetry-section';

interface SelectPreview {
  id: string;
  caption: string;
  options: readonly (readonly [value: string, text: string])[];
  attribute: string;
  /** The value that means "no preview": the attribute is removed. */
  automatic: string | null;
  reevaluate: boolean;
}

function selectPreview(doc: Document, preview: SelectPreview): PreviewControl {
  const label = doc.createElement('label');
  label.className = 'quality-hud-reason';
  label.htmlFor = preview.id;
  const caption = doc.createElement('span');
  caption.textContent = preview.caption;
  const select = doc.createElement('select');
  select.id = preview.id;
  select.append(...preview.options.map(([value, text]) => option(doc, value, text)));
  label.append(caption, select);
  let applied = false;
  return {
    element: label,
    control: select,
    apply(scene) {
      if (select.value === preview.automatic) scene.removeAttribute(preview.attribute);
      else scene.setAttribute(preview.attribute, select.value);
      applied = select.value !== preview.automatic;
      if (preview.reevaluate) requestSceneReevaluation(scene);
    },
    clear(scene) {
      // Only a preview this control set is taken back (a simulation owns the lighting override otherwise).
      if (!applied && preview.automatic !== null) return;
      scene.removeAttribute(preview.attribute);
      applied = false;
      if (preview.reevaluate) requestSceneReevaluation(scene);
    },
  };
}

export const lightingPreview = (doc: Document): PreviewControl => selectPreview(doc, {
  id: 'lighting-phase-preview', caption: 'Prófa birtufasa', attribute: 'data-lighting-phase-override', automatic: 'auto', reevaluate: false,
  options: [['auto', 'Auto'], ['dawn', 'Dawn'], ['day', 'Day'], ['sunset', 'Sunset'], ['night', 'Night']],
});

export const fogPreview = (doc: Document): PreviewControl => selectPreview(doc, {
  // "Off" is a preview too: it forces the fog away; only a mode change or the section's end gives it back.
  id: 'fog-preview-level', caption: 'Fog preview', attribute: 'data-fog-preview', automatic: null, reevaluate: false,
  options: [['none', 'Off'], ['light', 'Light'], ['moderate', 'Moderate'], ['dense', 'Dense']],
});

export const rainPreview = (doc: Document): PreviewControl => selectPreview(doc, {
  id: 'rain-preview-select', caption: 'Rain source / preview', attribute: 'data-rain-preview-rate', automatic: 'auto', reevaluate: true,
  options: [
    ['auto', 'Auto (live weather)'], ['0', 'Force off · 0 mm/klst.'], ['0.3', 'Light · 0.3 mm/klst.'],
    ['2', 'Moderate · 2 mm/klst.'], ['5', 'Heavy · 5 mm/klst.'],
  ],
});

export const snowPreview = (doc: Document): PreviewControl => selectPreview(doc, {
  id: 'snow-preview-select', caption: 'Snow preview', attribute: 'data-snow-preview', automatic: 'auto', reevaluate: true,
  options: [['auto', 'Auto (weather/simulation)'], ['off', 'Off'], ['light', 'Light'], ['moderate', 'Moderate'], ['heavy', 'Heavy']],
});

export function auroraPreview(doc: Document): PreviewControl {
  const label = doc.createElement('label');
  label.className = 'quality-hud-reason';
  const box = doc.createElement('input');
  box.type = 'checkbox';
  box.id = 'aurora-visual-preview';
  const caption = doc.createElement('span');
  caption.textContent = 'Þvinga fram næturpróf';
  label.append(box, caption);
  return {
    element: label,
    control: box,
    apply: (scene) => scene.setAttribute('data-aurora-preview', box.checked ? 'active' : 'inactive'),
    clear: (scene) => scene.removeAttribute('data-aurora-preview'),
  };
}
