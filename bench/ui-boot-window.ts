// Time from navigation to data-boot-state "ready" in the real program window,
// driven through WebKitWebDriver (the program must be built with automation
// allowed, as the fixture build is). Run under Xvfb.
import { existsSync } from 'node:fs';
import { sleep, spread, windowBinary as binary, WindowDriver, type WindowSession } from './support/window-run';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);

/** One program start; the first poll that sees "ready" bounds the time from above. */
async function oneRun(session: WindowSession): Promise<number> {
  for (let poll = 0; poll < 400; poll += 1) {
    const answer = await session.execute(
      'const s = document.getElementById("scene"); return [s && s.getAttribute("data-boot-state"), performance.now()];',
    );
    const [state, now] = answer as [string | null, number];
    if (state === 'ready') return now;
    await sleep(20);
  }
  throw new Error('the window never reached "ready"');
}

async function main(): Promise<void> {
  if (!existsSync(binary)) {
    console.log(`real window: skipped, no program at ${binary}`);
    return;
  }
  const times: number[] = [];
  await WindowDriver.with(async (driver) => {
    for (let run = 0; run < RUNS; run += 1) times.push(await driver.session(binary, oneRun));
  });
  const { median, min, max } = spread(times);
  console.log(`real window (WebKitGTK under Xvfb), ${RUNS} program starts, ms from navigation start to the first poll seeing "ready":`);
  console.log(`  ready: median ${median.toFixed(0)} (min ${min.toFixed(0)}, max ${max.toFixed(0)})`);
}

await main();
