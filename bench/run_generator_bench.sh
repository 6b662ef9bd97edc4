#!/usr/bin/env bash
# The layout generator beside the npm package crossword-layout-generator on the
# same word lists (bench/generator_word_lists.txt), then a timed build of
# 15 sets × 12 levels × 5 languages. The npm package is installed for this
# benchmark only, into build/npm-bench. BUILD_DIR picks the build folder
# (default build/bench, the bench preset's).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build/bench}
NPM_DIR=build/npm-bench
LISTS=bench/generator_word_lists.txt

cmake --preset bench -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target bench_generator crossword-levelpack -j "${JOBS:-8}" >/dev/null

if [ ! -d "$NPM_DIR/node_modules/crossword-layout-generator" ]; then
  mkdir -p "$NPM_DIR"
  npm install --prefix "$NPM_DIR" --no-audit --no-fund --no-save crossword-layout-generator@0.1.1 >/dev/null
fi

"$BUILD/bench/bench_generator" --benchmark_min_time=2 \
  --benchmark_out="$BUILD/bench_generator.json" --benchmark_out_format=json
node bench/npm_layout_bench.js "$NPM_DIR/node_modules" "$LISTS" 3 > "$BUILD/npm_layout_bench.json"

python3 - "$BUILD/bench_generator.json" "$BUILD/npm_layout_bench.json" "$LISTS" <<'PY'
import json, sys
ours = json.load(open(sys.argv[1]))["benchmarks"]
npm = json.loads(open(sys.argv[2]).read())
lists = sum(1 for line in open(sys.argv[3]) if line.strip())
print(f"\nLayouts of {lists} word lists (4-7 words of 3-9 letters); success = every word inside 10 x 14")
print(f"{'generator':44} {'layouts/s':>12} {'success':>9}")
names = {"BM_OneTry": "Crossword, one try per layout",
         "BM_OneTryStopOversized": "Crossword, one try, oversized tries stopped",
         "BM_ToolSetting": "Crossword, up to 200 tries (the level tool)"}
for b in ours:
    print(f"{names.get(b['name'], b['name']):44} {b['layouts_per_s']:12.0f} {b['success_rate']:9.1%}")
print(f"{'npm crossword-layout-generator, one call':44} {npm['layouts_per_s']:12.0f} {npm['success_rate']:9.1%}")
PY

# A full build: 15 sets of 12 levels, made from the fixture levels.
CONTENT="$BUILD/bench-content"
rm -rf "$CONTENT" "$BUILD/bench-archives"
python3 - content/fixtures/levels "$CONTENT" <<'PY'
import json, os, shutil, sys
source, out = sys.argv[1], sys.argv[2]
levels = []
for n in (0, 1):
    for level in json.load(open(os.path.join(source, f"set{n}.json")))["levels"]:
        levels.append(level)
os.makedirs(out, exist_ok=True)
shutil.copytree(os.path.join(source, "pictures"), os.path.join(out, "pictures"))
for s in range(15):
    chosen = [levels[(s + l) % len(levels)] for l in range(12)]
    json.dump({"set": s, "theme": "bench", "levels": chosen},
              open(os.path.join(out, f"set{s}.json"), "w"), ensure_ascii=False)
PY
start=$(date +%s.%N)
"$BUILD/tools/levelpack/crossword-levelpack" build "$CONTENT" "$BUILD/bench-archives" >/dev/null
end=$(date +%s.%N)
python3 -c "print(f'\ncrossword-levelpack build, 15 sets x 12 levels x 5 languages: {$end - $start:.2f} s')"
