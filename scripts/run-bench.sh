#!/usr/bin/env bash
# Builds the release configuration and runs the benchmarks pinned to one core,
# ending with each program's summary: the goal table of parse + layout, the
# image decoders beside QImageReader, the preview reload and the growth of
# crowded paragraphs and of the editor's rows.
# Usage: scripts/run-bench.sh [BUILD_DIR]   (LUNET_BENCH_CPU picks the core, default 2)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-release}
cpu=${LUNET_BENCH_CPU:-2}
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
pin=(taskset -c "$cpu")
echo "== parse + layout: ours, QTextDocument, litehtml =="
"${pin[@]}" "$build/bin/bench_builder_vs_qtextdocument" --table-only
echo
echo "== image decoders beside QImageReader =="
"${pin[@]}" "$build/bin/bench_imglib_decode" --table-only
echo
echo "== preview reload of the 32 KB page (goal: 1.5 ms) =="
echo "   ReloadRepainted: DisplayLines, then the shown viewer repainted by Qt's paint pass, as in the editor"
echo "   ReloadImagesOff: DisplayLines, then the whole viewer rendered into an image, scroll bar included"
"${pin[@]}" "$build/bin/bench_preview_reload" --benchmark_filter=ImagesOff 2>/dev/null | grep -E "median|stddev"
echo
echo "== growth per doubling (goal: at most 2.3x) =="
echo "   crowded paragraph: build + layout + paint of one screen, N pictures, font runs or form fields"
"${pin[@]}" "$build/bin/bench_crowded_paragraph" --benchmark_color=false 2>/dev/null | grep -a "growth per doubling"
echo "   the editor's rows: every row of a page of 250 to 2,000 lines (1,000 lines = 32,758 bytes)"
"${pin[@]}" "$build/bin/bench_memo_rows" --benchmark_color=false 2>/dev/null | grep -a -E "growth per doubling|Rows/1000/repeats:[0-9]+_median"
