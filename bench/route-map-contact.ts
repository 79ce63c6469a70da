// The route map's closure check on long lines and long routes, in node: the
// cut of the closed stretch out of a 4,000-vertex road and its sustained
// contact test against routes of 12,000 and 50,000 points lying along it
// (the worst case: every route point is near the line, so nothing is cut away).
import { cutClosedStretch, hasSustainedContact, type Position } from '../ui/roads/map/closure-geometry';

const COS = Math.cos((65 * Math.PI) / 180);
const grid = ([lon, lat]: Position): Position => [lon * 111_320 * COS, lat * 111_132];
const east = (m: number): number => m / (111_320 * COS);

/** n points every `step` metres eastwards along latitude 65, wobbling a few metres north and south. */
const line = (n: number, step: number, start = -18): Position[] =>
  Array.from({ length: n }, (_, i) => [start + east(step * i), 65 + (Math.sin(i / 7) * 4) / 111_132] as Position);

function median(run: () => unknown, times = 15): number {
  const spans: number[] = [];
  for (let i = 0; i < times; i += 1) {
    const t0 = performance.now();
    run();
    spans.push(performance.now() - t0);
  }
  spans.sort((a, b) => a - b);
  return spans[Math.floor(spans.length / 2)]!;
}

const road = line(4000, 20);
const roadGrid = road.map(grid);
const status = roadGrid.slice(100, 3900);
const from = 100 * 20;
const to = 3899 * 20;
let cut: Position[] = [];
const cutMs = median(() => { cut = cutClosedStretch(status, roadGrid, road, from, to); });
console.log(`cut: ${cut.length} vertices of a 4,000-vertex road, median ${cutMs.toFixed(1)} ms`);
for (const points of [12_000, 50_000]) {
  const route = line(points, (80_000 / points), -18.001);
  let contact = false;
  const ms = median(() => { contact = hasSustainedContact(cut, route); }, 7);
  console.log(`contact with a route of ${points} points along the whole line: ${contact}, median ${ms.toFixed(1)} ms`);
}
// A crossing road never reaches a run of 150 m: every sample is tested to the end.
const crossing = Array.from({ length: 4000 }, (_, i) => [-17.7, 64.9 + (i * 20) / 111_132] as Position);
const along = line(12_000, 80_000 / 12_000, -18.001);
let crossed = true;
const crossMs = median(() => { crossed = hasSustainedContact(crossing, along); }, 7);
console.log(`a 4,000-vertex road crossing a 12,000-point route: ${crossed}, median ${crossMs.toFixed(1)} ms`);
// A road running 45 m beside the route for its whole length, the route making one detour 1 km north
// so its box holds the road: near everywhere, in contact nowhere, every route segment tested per sample.
const beside = line(4000, 20).map(([lon, lat]) => [lon, lat + 45 / 111_132] as Position);
const detour = along.map(([lon, lat], i) => [lon, i === 6000 ? lat + 1000 / 111_132 : lat] as Position);
let besideContact = true;
const besideMs = median(() => { besideContact = hasSustainedContact(beside, detour); }, 5);
console.log(`a 4,000-vertex road 45 m beside a 12,000-point route: ${besideContact}, median ${besideMs.toFixed(1)} ms`);
