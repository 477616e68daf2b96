#!/usr/bin/env bash
# Measures `zaverin-cli calc` on the shipped data from process start to exit, beside /bin/true in
# the same run (the cost of starting any process here): wall-clock and CPU time per run, medians.
# Usage: bench/cli_calc.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-perf}" && pwd)
runs=${2:-50}
cli=$build/zaverin-cli
[ -x "$cli" ] || { echo "cli_calc: no $cli (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top"/data/* "$work/"

# shellcheck source=process_timing.sh
source "$(dirname "$0")/process_timing.sh"

"$cli" --dir "$work" calc >/dev/null  # once to warm the file cache
true_runs=$(measure /bin/true)
calc_runs=$(measure "$cli" --dir "$work" calc)
printf '%-34s %12s %12s\n' "median of $runs runs, ms" "wall-clock" "CPU"
printf '%-34s %12s %12s\n' "/bin/true" "$(median 1 <<<"$true_runs")" "$(median 2 <<<"$true_runs")"
printf '%-34s %12s %12s\n' "zaverin-cli calc (shipped data)" "$(median 1 <<<"$calc_runs")" \
  "$(median 2 <<<"$calc_runs")"
