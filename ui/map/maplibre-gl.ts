// The lazily loaded half of the map module: the library, its style sheet and
// the worker. The worker URL is set explicitly because the library only
// derives one for http(s) pages and the window's origin is a custom scheme.
import * as maplibre from 'maplibre-gl';
import 'maplibre-gl/dist/maplibre-gl.css';
import workerUrl from 'maplibre-gl/dist/maplibre-gl-worker.mjs?worker&url';

maplibre.setWorkerUrl(new URL(workerUrl, document.baseURI).href);
// One worker: a preview's few sources need no more, and each worker costs start-up
// time (a quarter of a second for the first in the window) and memory.
maplibre.setWorkerCount(1);

export { maplibre };
