// The route map's checkpoint markers: coloured by the road condition at each
// checkpoint, a badge for a yellow or red local assessment, a popup each.
import type { Marker } from 'maplibre-gl';
import { createDomPopup, type FrelkaMap } from '../../map';
import type { JourneyResult } from '../journey/model';
import { assessmentTitle, localDataAt } from '../view';
import { badgeElement, CONDITION_COLOURS, DESTINATION_COLOUR, knownCondition, markerElement, NO_DATA_COLOUR } from './route-map-parts';
import { checkpointPopup, type PopupTexts } from './route-map-popups';

export interface DrawnMarker {
  readonly marker: Marker;
  readonly checkpointIndex: number;
}

/** Origin, destination, then the rest: the order markers are drawn and their popups rebuilt in. */
function drawingOrder(count: number): number[] {
  const last = count - 1;
  return [0, last, ...Array.from({ length: count }, (_, i) => i).filter((i) => i !== 0 && i !== last)]
    .filter((i, n, all) => i >= 0 && all.indexOf(i) === n);
}

export function drawMarkers(handle: FrelkaMap, result: JourneyResult, texts: PopupTexts): DrawnMarker[] {
  const { map, library } = handle;
  return drawingOrder(result.checkpoints.length).map((index) => {
    const checkpoint = result.checkpoints[index]!;
    const local = localDataAt(result, checkpoint);
    const condition = knownCondition(local.roadConditions);
    // The origin too is coloured by what is known there: a green start would read as a clear road.
    const colour = checkpoint.type === 'destination' ? DESTINATION_COLOUR : condition ? CONDITION_COLOURS[condition.level] : NO_DATA_COLOUR;
    const element = markerElement(colour, condition?.level ?? 'none', checkpoint.id);
    const badge = badgeElement(local.assessment.level, assessmentTitle(local.assessment.level, local.assessment.reasons, texts.t, texts.names));
    if (badge) element.append(badge);
    const marker = new library.Marker({ element }).setLngLat([checkpoint.longitude, checkpoint.latitude])
      .setPopup(createDomPopup(library, checkpointPopup(texts, checkpoint, result.route.origin.name, local), { offset: 24 }))
      .addTo(map);
    return { marker, checkpointIndex: index };
  });
}

/** Badge titles and popups in the current language; an open popup stays open. */
export function retranslateMarkers(markers: readonly DrawnMarker[], handle: FrelkaMap, result: JourneyResult, texts: PopupTexts): void {
  for (const { marker, checkpointIndex } of markers) {
    const checkpoint = result.checkpoints[checkpointIndex]!;
    const local = localDataAt(result, checkpoint);
    const badge = marker.getElement().querySelector<HTMLElement>('[data-frelka-map-badge]');
    if (badge) {
      const title = assessmentTitle(local.assessment.level, local.assessment.reasons, texts.t, texts.names);
      badge.title = title;
      badge.setAttribute('aria-label', title);
    }
    const wasOpen = marker.getPopup()?.isOpen() ?? false;
    marker.getPopup()?.remove();
    marker.setPopup(createDomPopup(handle.library, checkpointPopup(texts, checkpoint, result.route.origin.name, local), { offset: 24 }));
    if (wasOpen) marker.togglePopup();
  }
}
