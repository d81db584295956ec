// The browser build's figures beside the native game's, in one run (scripts/web-figures runs it):
// bytes of a first visit as the server compresses them, time to the first drawn frame and to
// the first in-game frame on the phone, and the time per frame of a headless autoplay run.
// Usage: node tests/web/figures.mjs [trades (4)] [seed (5)]
import { gameLines, phone, reach, serve, whyNot } from './support.mjs';

const trades = process.argv[2] || '4', seed = process.argv[3] || '5';
const why = whyNot();
if (why) {
  console.error(`figures: ${why}`);
  process.exit(1);
}
const server = await serve();
try {
  const visit = await phone();
  await visit.page.goto(server.url);
  await reach(visit.page, 'in-game');
  const times = await visit.page.evaluate(() => window.dwTimes);
  await visit.page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((ok) => setTimeout(ok, 1000));
  await visit.close();
  // What the server sent, the service worker's offline copy included (answered "not modified").
  const total = server.sent.reduce((sum, [, n]) => sum + n, 0);
  const files = server.sent.map(([status, n, path]) => `${path}:${status}:${n}`).join(' ');
  console.log(`web first_visit_bytes=${total} (${files})`);
  console.log(`web first_frame_ms=${times['first-frame'].toFixed(0)} in_game_ms=${times['in-game'].toFixed(0)}`);

  const run = await phone();
  await run.page.goto(`${server.url}?autoplay=1&headless=1&trades=${trades}&seed=${seed}`);
  await reach(run.page, 'finished', 600000);
  const stats = await run.page.evaluate(() => window.dwStats);
  const lines = gameLines(run.lines);
  await run.close();
  console.log(`web ${lines[lines.length - 1]}`);
  console.log(`web frames=${stats.frames} ms_per_frame=${(stats.busyMs / stats.frames).toFixed(3)}`);
} finally {
  await server.stop();
}
