// Checking a window's measurement before it is scored.
import { issue, type StageIssue } from './stage';
import type { WindowMeasurement } from './window-measure';

const finite = Number.isFinite;
const ratio = (v: number) => finite(v) && v >= 0 && v <= 1;

export function evidenceIssues(m: WindowMeasurement): StageIssue[] {
  const id = m.sourceId;
  const at = { sourceId: id, routeWindowStartMeters: m.routeWindowStartMeters, routeWindowEndMeters: m.routeWindowEndMeters };
  const out: StageIssue[] = [];
  const add = (bad: boolean, code: string, message: string) => {
    if (bad) out.push(issue(code, 'error', message, at));
  };
  for (const [kind, d] of [['route-to-candidate', m.routeToCandidateDistance], ['candidate-to-route', m.candidateToRouteDistance]] as const) {
    if (!(d.sampleCount > 0)) {
      add(true, `distance-${kind}-zero-sample-count`, `Distance evidence (${kind}) for candidate ${id} has zero samples.`);
      continue;
    }
    add(!finite(d.meanMeters) || d.meanMeters < 0, `distance-${kind}-invalid-mean`, `Distance evidence (${kind}) for candidate ${id} has an invalid meanMeters (${d.meanMeters}).`);
    add(!finite(d.p95Meters) || d.p95Meters < 0, `distance-${kind}-invalid-p95`, `Distance evidence (${kind}) for candidate ${id} has an invalid p95Meters (${d.p95Meters}).`);
  }
  const c = m.coverage;
  add(!ratio(c.routeCoverageRatio), 'coverage-invalid-route-ratio', `Coverage evidence for candidate ${id} has an invalid routeCoverageRatio (${c.routeCoverageRatio}).`);
  add(!ratio(c.candidateCoverageRatio), 'coverage-invalid-candidate-ratio', `Coverage evidence for candidate ${id} has an invalid candidateCoverageRatio (${c.candidateCoverageRatio}).`);
  add(!finite(c.routeCoveredMeters) || c.routeCoveredMeters < 0, 'coverage-invalid-route-covered-meters', `Coverage evidence for candidate ${id} has an invalid routeCoveredMeters (${c.routeCoveredMeters}).`);
  add(!finite(c.candidateCoveredMeters) || c.candidateCoveredMeters < 0, 'coverage-invalid-candidate-covered-meters', `Coverage evidence for candidate ${id} has an invalid candidateCoveredMeters (${c.candidateCoveredMeters}).`);
  const k = m.continuity;
  add(!Number.isInteger(k.coveredRunCount) || k.coveredRunCount < 0, 'continuity-invalid-run-count', `Continuity evidence for candidate ${id} has an invalid coveredRunCount (${k.coveredRunCount}).`);
  add(!finite(k.longestCoveredRunMeters) || k.longestCoveredRunMeters < 0, 'continuity-invalid-run-length', `Continuity evidence for candidate ${id} has an invalid longestCoveredRunMeters (${k.longestCoveredRunMeters}).`);
  add(!ratio(k.longestCoveredRunRatio), 'continuity-invalid-run-ratio', `Continuity evidence for candidate ${id} has an invalid longestCoveredRunRatio (${k.longestCoveredRunRatio}).`);
  const o = m.orientation;
  add(!ratio(o.sameDirectionRatio), 'orientation-invalid-same-ratio', `Orientation evidence for candidate ${id} has an invalid sameDirectionRatio (${o.sameDirectionRatio}).`);
  add(!ratio(o.reverseDirectionRatio), 'orientation-invalid-reverse-ratio', `Orientation evidence for candidate ${id} has an invalid reverseDirectionRatio (${o.reverseDirectionRatio}).`);
  add(!['same', 'reverse', 'ambiguous'].includes(o.orientation), 'orientation-invalid-enum', `Orientation evidence for candidate ${id} has an invalid orientation enum value (${o.orientation}).`);
  const h = m.heading;
  if (!(h.sampleCount > 0)) add(true, 'heading-zero-sample-count', `Heading evidence for candidate ${id} has zero samples.`);
  else {
    const angle = (v: number) => finite(v) && v >= 0 && v <= 180;
    add(!angle(h.meanDegrees), 'heading-invalid-mean', `Heading evidence for candidate ${id} has an invalid meanDegrees (${h.meanDegrees}).`);
    add(!angle(h.p95Degrees), 'heading-invalid-p95', `Heading evidence for candidate ${id} has an invalid p95Degrees (${h.p95Degrees}).`);
  }
  return out;
}
