#!/usr/bin/env bash
# Builds the game with tests (presets dev and asan), builds the fuzz targets,
# and runs every test; then builds the web page and runs the browser tests
# against it. Ends with the totals over all runs.
set -uo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap --tests || exit 1

jobs=$(nproc)
passed=0; failed=0; status=0
summary=$(mktemp)

# A stage that could not run counts as one failed test.
stage_failed() {
  [ -n "${1:-}" ] && echo "$1"
  status=1; failed=$((failed + 1))
}

run_preset() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null || { stage_failed; return; }
  cmake --build --preset "$preset" -j "$jobs" || { stage_failed; return; }
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs" --timeout 900 2>&1 | tee "$summary"
  local rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || status=1
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$summary" | tail -1)
  if [ -n "$line" ]; then
    local total fail
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    fail=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - fail)); failed=$((failed + fail))
  elif [ "$rc" -ne 0 ]; then
    failed=$((failed + 1))
  fi
}

run_preset dev
run_preset asan
if [ -n "$(ls tests/fuzz/fuzz_*.cpp 2>/dev/null)" ]; then
  run_preset fuzz
fi

# The browser build and its tests: scripts/build-web makes build/web/site,
# tests/web/run.js serves it and drives Chromium through it (one line per test,
# then "web: N passed, M failed"). Every step has a time limit, so a page that
# does not load fails the stage instead of hanging it.
run_web() {
  echo "== web: build the page"
  if [ ! -x scripts/build-web ]; then
    stage_failed "web: scripts/build-web is missing"; return
  fi
  # The shipped level archives come from the dev build's level tool, already
  # built above; without a dev build, build-web makes them itself.
  local levels=()
  if [ -d build/dev ]; then
    if timeout 600 cmake --build build/dev --target levels >/dev/null; then
      levels=(--levels build/dev/assets)
    else
      echo "web: the dev build made no level archives; build-web makes its own"
    fi
  fi
  timeout 1800 ./scripts/build-web "${levels[@]}" || { stage_failed "web: the page did not build"; return; }
  timeout 300 ./scripts/web-test-deps || { stage_failed "web: the test packages did not install"; return; }
  echo "== web: browser tests"
  timeout 600 node tests/web/run.js 2>&1 | tee "$summary"
  local rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || status=1
  local line
  line=$(grep -E '^web: [0-9]+ passed, [0-9]+ failed$' "$summary" | tail -1)
  if [ -n "$line" ]; then
    local pass fail
    pass=$(sed -E 's/^web: ([0-9]+) passed.*/\1/' <<<"$line")
    fail=$(sed -E 's/.*passed, ([0-9]+) failed$/\1/' <<<"$line")
    passed=$((passed + pass)); failed=$((failed + fail))
  elif [ "$rc" -ne 0 ]; then
    echo "web: the browser tests stopped with code $rc"
    failed=$((failed + 1))
  fi
}
run_web
rm -f "$summary"

echo
echo "all presets: $passed passed, $failed failed"
exit "$status"
