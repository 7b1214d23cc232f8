#!/bin/sh
# Fuzzes each decoder of the image library for a fixed number of runs from the
# generator's seeds. A finding fails the script and is copied into
# fuzz/regressions/<target>/, which test_imglib replays.
#
# usage: scripts/run-fuzz.sh <build folder> [runs per target]
# Without a count each target gets the runs that take it about a minute.
set -eu

build=${1:?usage: run-fuzz.sh <build folder> [runs per target]}
runs_for() {
  if [ -n "${2:-}" ]; then echo "$2"; return; fi
  case $1 in
    bmp) echo 25000 ;;
    gif) echo 160000 ;;
    pcx) echo 160000 ;;
    png) echo 400000 ;;
    jpg) echo 250000 ;;
    builder) echo 3000 ;;
  esac
}
source=$(cd "$(dirname "$0")/.." && pwd)
# The builder's form controls bring in the system's font library, whose own
# caches stay allocated at exit.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source/tests/support/lsan.supp}
targets="bmp gif pcx png jpg builder"

cmake -S "$source" -B "$build" -G Ninja -DLUNET_FUZZ=ON -DLUNET_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
ninja -C "$build" fuzz_seeds $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

work="$build/fuzz-work"
rm -rf "$work"
"$build/bin/fuzz_seeds" "$work/seeds"
mkdir -p "$work/seeds/builder"
cp "$source"/fuzz/seeds/builder/* "$source"/resources/shipped/*.HTM "$source"/bench/pages/*.htm \
  "$work/seeds/builder/"

failed=""
for t in $targets; do
  corpus="$work/corpus/$t"
  artifacts="$work/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  cp "$work/seeds/$t"/* "$corpus"/
  runs=$(runs_for "$t" "${2:-}")
  echo "== fuzz_$t: $runs runs"
  if ! "$build/bin/fuzz_$t" -runs="$runs" -seed=1 -malloc_limit_mb=256 -max_len=8192 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus"; then
    mkdir -p "$source/fuzz/regressions/$t"
    cp "$artifacts"/* "$source/fuzz/regressions/$t/" 2>/dev/null || true
    failed="$failed $t"
  fi
done

if [ -n "$failed" ]; then
  echo "findings in:$failed (copied into fuzz/regressions/)" >&2
  exit 1
fi
echo "no findings"
