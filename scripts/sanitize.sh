#!/usr/bin/env bash
# The checks under AddressSanitizer and UndefinedBehaviorSanitizer, apart from the main
# build: one clang build into build-asan/ (or $STARWICK_ASAN_BUILD_DIR) of the program, the
# tests and the fuzz targets, which share the libraries compiled once; the whole test suite,
# then every file reader's fuzz target for FUZZ_SECONDS (60 by default) from its seeds, each
# whatever the others found (every finding is printed). Run by .ci/run after scripts/test.sh;
# prints the time each part took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${STARWICK_ASAN_BUILD_DIR:-build-asan}"
start=$SECONDS
bash scripts/configure-sanitized.sh "$build"
nice cmake --build "$build"
echo "== sanitizer build: $((SECONDS - start)) s"
start=$SECONDS
status=0
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir "$build" --output-on-failure -j2 || status=1
echo "== tests under the sanitizers: $((SECONDS - start)) s"
# The fuzz targets run even after a failing test, so that every finding is seen at once.
start=$SECONDS
FUZZ_BUILD_DIR="$build" FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash fuzz/run.sh || status=1
echo "== fuzz targets: $((SECONDS - start)) s"
exit $status
