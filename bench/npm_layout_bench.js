// The npm package crossword-layout-generator on the same word lists as
// bench_generator: layouts per second and the share of layouts that place
// every word inside 10 rows and 14 columns. Prints one JSON line.
// Usage: node npm_layout_bench.js MODULE_DIR WORD_LISTS [SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');

const [moduleDir, listsFile, secondsText] = process.argv.slice(2);
const clg = require(path.resolve(moduleDir, 'crossword-layout-generator'));
const lists = fs.readFileSync(listsFile, 'utf8').split('\n')
  .map(line => line.trim().split(/\s+/).filter(Boolean))
  .filter(words => words.length > 0);
const seconds = Number(secondsText || 2);
// The package prints a line per word it places; keep that out of the timing.
const print = console.log;
console.log = () => {};

let layouts = 0;
let successes = 0;
const start = process.hrtime.bigint();
const limit = start + BigInt(Math.round(seconds * 1e9));
while (process.hrtime.bigint() < limit) {
  for (const words of lists) {
    const layout = clg.generateLayout(words.map(answer => ({ clue: '', answer })));
    layouts += 1;
    const placed = layout.result.every(word => word.orientation !== 'none');
    if (placed && layout.rows <= 10 && layout.cols <= 14)
      successes += 1;
  }
}
const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
print(JSON.stringify({ layouts, seconds: elapsed, layouts_per_s: layouts / elapsed,
                             success_rate: successes / layouts }));
