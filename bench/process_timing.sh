# Sourced by the benchmarks that time whole processes (cli_calc.sh, report.sh); $runs is theirs.

# One line per run: wall-clock and CPU (user + system, children included) milliseconds.
measure() {
  local TIMEFORMAT='%3R %3U %3S'
  for _ in $(seq "$runs"); do
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }'
  done
}

median() {  # column of the lines on standard input
  sort -n -k"$1" | awk -v c="$1" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
