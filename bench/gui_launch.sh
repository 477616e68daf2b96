#!/usr/bin/env bash
# Measures the window program under a virtual display: the time from launch until its main
# window is shown, and the resident memory of the running window.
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

times=()
rss=0
relaunched=0
# Launches the program and waits until its window is shown. Fails (status 1) when the program
# ended before its window appeared: under a busy display Qt now and then cannot connect while
# xdotool polls it, and such a launch is retried by the caller.
launch() {
  rm -f "$work/Zaverin.ini"
  start=$(date +%s%N)
  (cd "$work" && exec "$build/zaverin" 2>"$work/stderr") & app=$!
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
for _ in $(seq "$runs"); do
  tries=0
  until launch; do
    tries=$((tries + 1))
    relaunched=$((relaunched + 1))
    if [ "$tries" -ge 5 ]; then
      echo "gui_launch: the program ended before its window appeared, 5 times in a row:" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
    sleep 0.2
  done
  times+=($(( (end - start) / 1000000 )))
  sleep 0.3
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$app/status")
  kill "$app"; wait "$app" 2>/dev/null || true
  app=""
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "launch to shown window, ms: ${times[*]}"
echo "median: ${sorted[$(( runs / 2 ))]} ms; resident memory of the last run: $(( rss / 1024 )) MiB"
echo "launches retried because the program could not reach the display: $relaunched"
