// The journey check, built only into builds that allow automation and loaded
// by "index.html?journey-check": a result section showing a journey result
// given by the test, and the route map for it, without planning a journey.
// window.frelkaJourneyCheck.render(result) / .openMap(result) / .closeMap().
import type { JourneyResult } from '../../journey/model';
import { JourneyResultView } from '../journey-result-view';

const section = document.createElement('section');
section.id = 'frelka-journey-check';
section.className = 'frelka-journey-check';
section.dataset.journeyResult = '';
document.body.append(section);
const view = new JourneyResultView(section);

type Preview = import('../../map').RouteMapPreview;
let preview: Promise<Preview> | null = null;

function mapPreview(): Promise<Preview> {
  preview ??= import('../../map').then(({ RouteMapPreview }) => {
    const created = new RouteMapPreview();
    created.start();
    window.addEventListener('beforeunload', () => created.stop(), { once: true });
    return created;
  });
  return preview;
}

declare global {
  interface Window {
    frelkaJourneyCheck?: {
      render(result: JourneyResult): void;
      openMap(result: JourneyResult): Promise<void>;
      closeMap(): Promise<void>;
    };
  }
}

window.frelkaJourneyCheck = {
  render: (result) => view.render(result),
  async openMap(result) {
    (await mapPreview()).show(result);
  },
  async closeMap() {
    (await mapPreview()).hide();
  },
};
document.body.dataset.journeyCheck = 'ready';
