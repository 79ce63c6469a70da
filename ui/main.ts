import './styles/index.css';
import { showStartFailure } from './core/boot/start-failure';

/**
 * The page's entry: only the style sheet and this wait. The document's own
 * frame (its background, the bar and the current-conditions card waiting for
 * its values) is painted before the interface's module is even fetched:
 * parsing and evaluating it, building the scene and the cards and decoding
 * the artwork take several hundred milliseconds on a software painter.
 * WebKit holds back the first paint of a page this short of text until its
 * load event, so the wait is the load event and two frames. A page out of
 * view paints no frames: it goes on at once, and the timer covers one hidden
 * meanwhile. The document loads it async: nothing here is needed to parse or
 * paint the document, so it holds back neither.
 */
function afterFirstFrame(callback: () => void): void {
  let started = false;
  const once = () => {
    if (started) return;
    started = true;
    callback();
  };
  const loaded = () => {
    if (document.visibilityState === 'hidden') {
      once();
      return;
    }
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(once, 0)));
    setTimeout(once, 1500);
  };
  if (document.readyState === 'complete') loaded();
  else window.addEventListener('load', loaded, { once: true });
}

afterFirstFrame(() => {
  // For start-up measurements and tests: the first paint must come before this.
  performance.mark?.('frelka:app-import');
  import('./app')
    .then(({ run }) => run())
    .catch((error: unknown) => {
      showStartFailure(document);
      // Still an uncaught error of the page, for its console and the tests.
      throw error;
    });
});
