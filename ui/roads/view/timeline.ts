// The checkpoint timeline: each checkpoint with its slots, and between two
// checkpoints the distance and the stretch's badge. Rebuilt whole per render.
import type { JourneyCheckpoint, JourneyResult } from '../journey/model';
import { localDataAt, stretchBadges, type StretchBadge } from './checkpoint-data';
import { checkpointSlots } from './checkpoint-slots';
import { distanceText } from './formats';
import { LEVEL_MARKS, reasonText } from './reason-text';
import type { ViewContext } from './view-context';

function part(tag: string, className: string, text?: string): HTMLElement {
  const element = document.createElement(tag);
  element.className = className;
  if (text !== undefined) element.textContent = text;
  return element;
}

function checkpointNode(context: ViewContext, result: JourneyResult, checkpoint: JourneyCheckpoint, order: number): HTMLElement {
  const node = part('li', 'journey-timeline-node');
  Object.assign(node.dataset, {
    journeyCheckpoint: checkpoint.id,
    journeyCheckpointType: checkpoint.type,
    journeyCheckpointOrder: String(order),
  });
  const marker = part('span', 'journey-timeline-node__marker');
  marker.setAttribute('aria-hidden', 'true');
  marker.append(part('span', 'journey-timeline-node__dot'));
  const body = part('div', 'journey-timeline-node__body');
  const name = part('span', 'journey-timeline-node__name', checkpoint.name);
  name.dataset.journeyCheckpointName = '';
  const meta = part('span', 'journey-timeline-node__meta',
    `${distanceText(checkpoint.distanceFromStartMeters, context.units, context.language)} ${context.t('journey.result.fromStart')}`);
  meta.dataset.journeyCheckpointDistanceFromStart = '';
  body.append(name, meta, checkpointSlots(context, localDataAt(result, checkpoint)));
  node.append(marker, body);
  return node;
}

function stretch(context: ViewContext, from: JourneyCheckpoint, to: JourneyCheckpoint, chosen: StretchBadge | null): HTMLElement {
  const item = part('li', 'journey-timeline-segment');
  Object.assign(item.dataset, { journeyTimelineSegment: '', journeyTimelineSegmentFrom: from.id, journeyTimelineSegmentTo: to.id });
  const marker = part('span', 'journey-timeline-segment__marker');
  marker.setAttribute('aria-hidden', 'true');
  const body = part('div', 'journey-timeline-segment__body');
  const distance = part('span', 'journey-timeline-segment__distance', distanceText(to.distanceFromPreviousMeters, context.units, context.language));
  distance.dataset.journeyCheckpointDistanceFromPrevious = '';
  const badge = part('span', 'journey-timeline-segment__assessment');
  badge.dataset.journeySegmentAssessment = '';
  if (chosen) {
    badge.dataset.journeySegmentAssessmentLevel = chosen.level;
    badge.classList.add('journey-timeline-segment__assessment--filled');
    const detail = chosen.reason ? reasonText(chosen.reason, context.t, context.names) : context.t('journey.segment.noRoadData');
    badge.textContent = `${LEVEL_MARKS[chosen.level]} ${context.t(`journey.assessment.level.${chosen.level}`)} — ${detail}`;
  }
  body.append(distance, badge);
  item.append(marker, body);
  return item;
}

export function renderTimeline(list: HTMLElement, context: ViewContext, result: JourneyResult): void {
  const badges = stretchBadges(result);
  const items: HTMLElement[] = [];
  result.checkpoints.forEach((checkpoint, index) => {
    const previous = result.checkpoints[index - 1];
    if (previous) items.push(stretch(context, previous, checkpoint, badges[index - 1] ?? null));
    items.push(checkpointNode(context, result, checkpoint, index));
  });
  list.replaceChildren(...items);
}
