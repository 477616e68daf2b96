#!/usr/bin/env bash
# Measures `zaverin-cli report` on the shipped data from process start to exit, as HTML (no Qt)
# and as PDF (zaverin-plot with Qt's PDF writer), beside /bin/true in the same run: wall-clock and
# CPU time per run, medians.
# Usage: bench/report.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-perf}" && pwd)
runs=${2:-20}
cli=$build/zaverin-cli
[ -x "$cli" ] || { echo "report: no $cli (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top"/data/* "$work/"

# shellcheck source=process_timing.sh
source "$(dirname "$0")/process_timing.sh"

"$cli" --dir "$work" report -o "$work/warm.html" >/dev/null  # once to warm the file cache
true_runs=$(measure /bin/true)
html_runs=$(measure "$cli" --dir "$work" report -o "$work/report.html")
pdf_runs=$(measure "$cli" --dir "$work" report -o "$work/report.pdf")
printf '%-40s %12s %12s\n' "median of $runs runs, ms" "wall-clock" "CPU"
printf '%-40s %12s %12s\n' "/bin/true" "$(median 1 <<<"$true_runs")" "$(median 2 <<<"$true_runs")"
printf '%-40s %12s %12s\n' "zaverin-cli report -o report.html" "$(median 1 <<<"$html_runs")" \
  "$(median 2 <<<"$html_runs")"
printf '%-40s %12s %12s\n' "zaverin-cli report -o report.pdf" "$(median 1 <<<"$pdf_runs")" \
  "$(median 2 <<<"$pdf_runs")"
