#!/usr/bin/env bash
# Measures the window program under a virtual display: the time from launch until its main
# window is shown, the processor time its launch costs (every thread's, until it has painted and
# gone idle) and the resident memory of the running window. Where the build has the bare Qt dialog
# (bench/bare_dialog, built with the benchmarks), the two are launched in turn, the dialog at the
# main window's size, and the processor time is also told as the ratio of the two, run by run.
# Usage: bench/gui_launch.sh [BUILD_DIR] [RUNS]   (needs xvfb, xdotool)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-10}
work=$(mktemp -d)
xv=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xv" ] && kill "$xv" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$top"/data/* "$work/"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled:

# A display of our own, used only once a client can connect to it.
for _ in 1 2 3 4 5; do
  disp=:$((300 + RANDOM % 400))
  Xvfb "$disp" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xv=$!
  for _ in $(seq 100); do
    DISPLAY=$disp xdotool getmouselocation >/dev/null 2>&1 && break 2
    kill -0 "$xv" 2>/dev/null || break
    sleep 0.05
  done
  kill "$xv" 2>/dev/null; xv=""
done
[ -n "$xv" ] || { echo "gui_launch: no virtual display could be started" >&2; exit 1; }
export DISPLAY=$disp

# The processor time, in microseconds, of every thread the process has run so far.
cpu_us() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$t" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo $((total / 1000))
}

# Waits until the process has gone idle (less than 1 ms of processor time in 300 ms) and prints
# the processor time it had spent by then.
settled_cpu_us() {
  local last now quiet=0
  last=$(cpu_us "$1")
  while [ "$quiet" -lt 6 ]; do
    sleep 0.05
    now=$(cpu_us "$1")
    if [ $((now - last)) -lt 1000 ]; then quiet=$((quiet + 1)); else quiet=0; fi
    last=$now
  done
  echo "$last"
}

times=()
cpus=()
bare_cpus=()
ratios=()
rss=0
relaunched=0
# Launches a program and waits until its window is shown. Fails (status 1) when the program
# ended before its window appeared: under a busy display Qt now and then cannot connect while
# xdotool polls it, and such a launch is retried by the caller.
launch() {
  rm -f "$work/Zaverin.ini"
  start=$(date +%s%N)
  (cd "$work" && exec "$@" 2>"$work/stderr") & app=$!
  # Poll tightly (xdotool's own --sync waits half a second between looks), for 30 s at most.
  deadline=$(( $(date +%s) + 30 ))
  until xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1; do
    if ! kill -0 "$app" 2>/dev/null; then
      wait "$app" 2>/dev/null || true
      app=""
      return 1
    fi
    if [ "$(date +%s)" -ge "$deadline" ]; then
      echo "gui_launch: the window did not appear within 30 s" >&2
      exit 1
    fi
    sleep 0.002
  done
  end=$(date +%s%N)
}
# Launches until the window appears (five tries), then measures the settled processor time into
# `cpu` and ends the program, reading its resident memory first.
measure() {
  local tries=0
  until launch "$@"; do
    tries=$((tries + 1))
    relaunched=$((relaunched + 1))
    if [ "$tries" -ge 5 ]; then
      echo "gui_launch: the program ended before its window appeared, 5 times in a row:" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
    sleep 0.2
  done
  cpu=$(settled_cpu_us "$app")
  geometry=$(xdotool getwindowgeometry "$(xdotool search --onlyvisible --pid "$app" | head -1)" |
    awk '/Geometry:/ {print $2}')
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$app/status")
  kill "$app"; wait "$app" 2>/dev/null || true
  app=""
  sleep 0.2
}
bare=$build/bench/bare_qt_dialog
[ -x "$bare" ] || bare=""
for _ in $(seq "$runs"); do
  measure "$build/zaverin"
  times+=($(( (end - start) / 1000000 )))
  cpus+=("$cpu")
  last_rss=$rss
  size=$geometry
  if [ -n "$bare" ]; then
    mine=$cpu
    measure "$bare" --size "$size"
    bare_cpus+=("$cpu")
    ratios+=("$(awk -v a="$mine" -v b="$cpu" 'BEGIN {printf "%.3f", a / b}')")
  fi
done
rss=$last_rss
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "launch to shown window, ms: ${times[*]}"
echo "median: $(median "${times[@]}") ms; resident memory of the last run: $(( rss / 1024 )) MiB"
echo "processor time until painted and idle, ms: median $(median "${cpus[@]}" | awk '{printf "%.1f", $1 / 1000}')"
if [ -n "$bare" ]; then
  echo "the bare Qt dialog, ms: median $(median "${bare_cpus[@]}" | awk '{printf "%.1f", $1 / 1000}')"
  echo "ratio of the two, run by run: ${ratios[*]}; median $(median "${ratios[@]}")"
fi
echo "launches retried because the program could not reach the display: $relaunched"
