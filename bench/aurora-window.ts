// The scene with the aurora ribbons visible against the same scene without
// them, in the real program window under Xvfb (WebKitGTK, software rendering):
// night forced through the override attribute, the fixture's clock pinned to
// an active night, then the published score set to 90 (ribbons at full
// intensity) or 0 (ribbons hidden). Animation-frame rate and intervals over
// 10 s, after the cards' start-up and the ribbons' fade have settled.
import { existsSync } from 'node:fs';
import { startFixtureServer } from '../fixtures/fixture-server';
import { sleep, windowBinary as binary, WindowDriver, type WindowSession } from './support/window-run';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 10);
const RUNS = Number(process.env.BENCH_RUNS ?? 3);
const NIGHT = '2026-11-20T23:10:00Z';

const MEASURE = `
  const done = arguments[arguments.length - 1];
  const seconds = arguments[0];
  const intervals = [];
  let first = 0, last = 0;
  function frame(timestamp) {
    if (first === 0) first = timestamp; else intervals.push(timestamp - last);
    last = timestamp;
    if (timestamp - first < seconds * 1000) requestAnimationFrame(frame);
    else {
      const sorted = [...intervals].sort((a, b) => a - b);
      const layer = document.querySelector('.aurora-visual-layer');
      done({
        frames: intervals.length,
        seconds: (last - first) / 1000,
        median: sorted[Math.floor(sorted.length / 2)],
        worst: sorted[sorted.length - 1],
        over33: intervals.filter((value) => value > 33.4).length,
        profile: document.getElementById('scene').getAttribute('data-graphics-profile'),
        state: layer && layer.getAttribute('data-aurora-visual-state'),
        motion: layer && layer.getAttribute('data-aurora-visual-motion'),
      });
    }
  }
  requestAnimationFrame(frame);
`;

interface Result { frames: number; seconds: number; median: number; worst: number; over33: number; profile: string; state: string; motion: string }

async function measure(session: WindowSession, score: string): Promise<Result> {
  // The probe drops the window to "legacy" when it starts at a day clock;
  // BENCH_FORCE_STANDARD=1 measures the drifting look all the same.
  if (process.env.BENCH_FORCE_STANDARD) await session.execute('document.getElementById("scene").setAttribute("data-graphics-profile", "standard");');
  await session.execute('document.getElementById("scene").setAttribute("data-aurora-score", arguments[0]);', [score]);
  await sleep(3000); // the 1.8 s fade
  return (await session.executeAsync(MEASURE, [SECONDS])) as Result;
}

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  const fixture = await startFixtureServer({
    httpsPort: Number(process.env.FIXTURE_HTTPS_PORT ?? 18443),
    httpPort: Number(process.env.FIXTURE_HTTP_PORT ?? 18080),
    now: NIGHT,
  });
  try {
    await WindowDriver.with(async (driver) => {
      for (let run = 0; run < RUNS; run += 1) {
        await driver.session(binary, async (session) => {
          await session.command('POST', '/window/rect', { width: 1280, height: 800 });
          await session.command('POST', '/timeouts', { script: (SECONDS + 30) * 1000 });
          for (let poll = 0; poll < 400; poll += 1) {
            const ready = await session.execute('const p = document.getElementById("aurora-panel"); return !!p && p.dataset.status === "ready";');
            if (ready) break;
            await sleep(50);
          }
          await session.execute('document.getElementById("scene").setAttribute("data-lighting-phase-override", "night");');
          await sleep(5000); // the grade's 4 s ease
          for (const score of run % 2 === 0 ? ['0', '90'] : ['90', '0']) {
            const r = await measure(session, score);
            console.log(
              `real window, night, ribbons ${r.state} (${r.motion}), score ${score}: ${(r.frames / r.seconds).toFixed(1)} fps, ` +
                `median frame ${r.median.toFixed(1)} ms, worst ${r.worst.toFixed(1)} ms, ${r.over33} frames > 33 ms in ${SECONDS} s; profile ${r.profile}`,
            );
          }
        });
      }
    });
  } finally {
    await fixture.close();
  }
}

await main();
