// The lazily loaded half of the map module: the library, its style sheet and
// the worker. The worker URL is set explicitly because the library only
// derives one for http(s) pages and the window's origin is a custom scheme.
import * as maplibre from 'maplibre-gl';
import 'maplibre-gl/dist/maplibre-gl.css';
import workerUrl from 'maplibre-gl/dist/maplibre-gl-worker.mjs?worker&url';

maplibre.setWorkerUrl(new URL(workerUrl, document.baseURI).href);
// Two workers parse the few sources a preview has; more only cost start-up time and memory.
maplibre.setWorkerCount(2);

export { maplibre };
