// The in-page part of the earthquake-map benchmark, the same script for
// chromium and the real window: press the map button, wait until every
// marker is in the document and one more frame has been painted, then drag
// the map with synthetic mouse events for a few seconds, one move per frame,
// and report the frame intervals.

export interface MapRun {
  markers: number;
  buttons: number;
  firstFrameMs: number;
  /** Until the base style had loaded and the events were handed to the map. */
  styleLoadedMs: number;
  panFrames: number;
  panSeconds: number;
  medianMs: number;
  p95Ms: number;
  worstMs: number;
  fps: number;
  moved: boolean;
}

/** Call with (expected marker count, pan seconds, done). */
export const MEASURE_MAP = `
  const done = arguments[arguments.length - 1];
  const expected = arguments[0];
  const panSeconds = arguments[1];
  const start = performance.now();
  document.querySelector('.earthquake-map-button').click();
  const markers = () => document.querySelectorAll('#frelka-earthquake-map-preview .frelka-earthquake-marker');
  const drawn = () => {
    const surface = document.getElementById('frelka-earthquake-map-preview');
    if (!surface || surface.dataset.drawn !== 'true') return 0;
    return Number(surface.dataset.markerCount) + Number(surface.dataset.circleCount);
  };
  let styleLoadedMs = 0;
  function waitForMarkers() {
    const surface = document.getElementById('frelka-earthquake-map-preview');
    if (!styleLoadedMs && surface && surface.dataset.markerCount) styleLoadedMs = performance.now() - start;
    if (drawn() >= expected) {
      requestAnimationFrame(() => requestAnimationFrame((painted) => pan(painted - start)));
    } else if (performance.now() - start > 60000) {
      done({ error: 'drawn: ' + drawn() });
    } else {
      requestAnimationFrame(waitForMarkers);
    }
  }
  function pan(firstFrameMs) {
    const canvas = document.querySelector('#frelka-earthquake-map-preview canvas');
    const box = canvas.getBoundingClientRect();
    const x0 = box.left + box.width / 2, y0 = box.top + box.height / 2;
    const probe = markers()[markers().length - 1];
    const before = probe.style.transform;
    const mouse = (type, x, y, target) => target.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, clientX: x, clientY: y, button: 0, buttons: type === 'mouseup' ? 0 : 1, view: window,
    }));
    mouse('mousedown', x0, y0, canvas);
    const intervals = [];
    let first = 0, last = 0, step = 0, moved = false;
    function frame(timestamp) {
      if (first === 0) first = timestamp; else intervals.push(timestamp - last);
      last = timestamp;
      step += 1;
      // Back and forth over 240 px, so the map stays over Iceland.
      const offset = 120 * Math.sin(step / 12);
      mouse('mousemove', x0 + offset, y0 + offset / 3, canvas);
      if (!moved && probe.style.transform !== before) moved = true;
      if (timestamp - first < panSeconds * 1000) { requestAnimationFrame(frame); return; }
      mouse('mouseup', x0 + offset, y0 + offset / 3, canvas);
      const sorted = [...intervals].sort((a, b) => a - b);
      const seconds = (last - first) / 1000;
      done({
        markers: drawn(),
        buttons: markers().length,
        firstFrameMs,
        styleLoadedMs,
        panFrames: intervals.length,
        panSeconds: seconds,
        medianMs: sorted[Math.floor(sorted.length / 2)],
        p95Ms: sorted[Math.floor(sorted.length * 0.95)],
        worstMs: sorted[sorted.length - 1],
        fps: intervals.length / seconds,
        moved,
      });
    }
    requestAnimationFrame(frame);
  }
  waitForMarkers();
`;

export function describeRun(label: string, run: MapRun): string {
  return `${label}: ${run.markers} events (${run.buttons} as buttons), press → style loaded and events handed over ${run.styleLoadedMs.toFixed(0)} ms → `
    + `first frame with every event drawn ${run.firstFrameMs.toFixed(0)} ms; `
    + `panning ${run.panSeconds.toFixed(1)} s: ${run.fps.toFixed(1)} fps, frame median ${run.medianMs.toFixed(1)} ms, `
    + `p95 ${run.p95Ms.toFixed(1)} ms, worst ${run.worstMs.toFixed(1)} ms${run.moved ? '' : ' (THE MAP DID NOT MOVE)'}`;
}
