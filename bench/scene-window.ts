// The scene in the real program window under Xvfb (WebKitGTK, software
// rendering), driven through WebKitWebDriver: per lighting phase (forced
// through the override attribute), animation-frame rate and intervals over
// 10 s after boot, and the graphics profile the probe settled on.
import { existsSync } from 'node:fs';
import { sleep, windowBinary as binary, WindowDriver } from './support/window-run';

const SECONDS = Number(process.env.BENCH_SECONDS ?? 10);
const SETTLE_MILLISECONDS = 5000;
const PHASES = (process.env.BENCH_PHASES ?? 'day,sunset,night').split(',');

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
      const scene = document.getElementById('scene');
      const master = document.querySelector('.master-scene');
      done({
        frames: intervals.length,
        seconds: (last - first) / 1000,
        worst: Math.max(...intervals),
        over33: intervals.filter((value) => value > 33.4).length,
        profile: scene && scene.getAttribute('data-graphics-profile'),
        measured: master && master.getAttribute('data-measured-motion-fps'),
        phase: master && master.getAttribute('data-lighting-phase'),
        grade: master && master.getAttribute('data-artwork-grade'),
        size: innerWidth + ' x ' + innerHeight,
      });
    }
  }
  requestAnimationFrame(frame);
`;

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  for (const phase of PHASES) await measure(phase);
}

async function measure(phase: string): Promise<void> {
  await WindowDriver.with((driver) =>
    driver.session(binary, async (session) => {
      await session.command('POST', '/window/rect', { width: 1280, height: 800 });
      await session.command('POST', '/timeouts', { script: (SECONDS + 30) * 1000 });
      for (let poll = 0; poll < 400; poll += 1) {
        const state = await session.execute('const s = document.getElementById("scene"); return s && s.getAttribute("data-boot-state");');
        if (state === 'ready') break;
        await sleep(50);
      }
      await session.execute('document.getElementById("scene").setAttribute("data-lighting-phase-override", arguments[0]);', [phase]);
      // The dashboard cards start one per frame after boot, and a new grade
      // eases in over 4 s; let both settle first.
      await sleep(SETTLE_MILLISECONDS);
      const r = (await session.executeAsync(MEASURE, [SECONDS])) as { frames: number; seconds: number; worst: number; over33: number; profile: string; measured: string; phase: string; grade: string; size: string };
      console.log(
        `real window (WebKitGTK under Xvfb, ${r.size}), ${r.phase}, ${SECONDS} s from 5 s after boot: ${(r.frames / r.seconds).toFixed(1)} fps, ` +
          `worst frame ${r.worst.toFixed(1)} ms, ${r.over33} frames > 33 ms; graphics profile ${r.profile}, probe measured ${r.measured} fps, artwork grade ${r.grade}`,
      );
    }),
  );
}

await main();
