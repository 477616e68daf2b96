# shellcheck shell=bash
# The parts every end-to-end session with the window program shares: a work folder with a copy of
# the shipped data, a virtual display of its own, a watchdog over the whole session, screenshots
# as evidence, finding the program's windows by title, giving one the keyboard and sending it
# real key events, and cleaning up. Sourced by the session scripts after they have read their
# arguments into `zaverin`, `cli` and `data` and checked the tools they need.
#
# ZAVERIN_E2E_SHOTS=DIR copies the screenshots there; a failed run keeps its work folder.
# ZAVERIN_E2E_TIMEOUT (seconds; default $default_limit, else 240) bounds the whole session.

limit=${ZAVERIN_E2E_TIMEOUT:-${default_limit:-240}}
step_limit=60  # seconds any one window may take to appear or go, on a loaded machine
work=$(mktemp -d "${TMPDIR:-/tmp}/zaverin-e2e.XXXXXX")
shots=$work/shots
mkdir -p "$shots" "$work/runtime" "$work/data"
chmod 700 "$work/runtime"
cp "$data"/* "$work/data/"
app=""
xvfb=""
watchdog=""
failed=1

log() { echo "[$(date +%T)] $*"; }

fail() {
    log "FAIL: $*" >&2
    shot "failure"
    exit 1
}

cleanup() {
    local status=$?
    trap '' TERM INT # the cleanup itself runs to its end
    if [ -n "$watchdog" ]; then
        pkill -P "$watchdog" 2>/dev/null # its sleep: the watchdog then ends without a word
        kill "$watchdog" 2>/dev/null
    fi
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
        kill "$app" 2>/dev/null
        for _ in $(seq 20); do
            kill -0 "$app" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$app" 2>/dev/null
    fi
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    if [ -n "${ZAVERIN_E2E_SHOTS:-}" ]; then
        mkdir -p "$ZAVERIN_E2E_SHOTS" && cp "$shots"/*.png "$ZAVERIN_E2E_SHOTS"/ 2>/dev/null
    fi
    if [ "$failed" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "the session's files and screenshots are kept in $work" >&2
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'log "FAIL: the session took more than ${limit} s" >&2; exit 1' TERM INT

# The whole session is bounded, whatever it waits for. The watchdog keeps no output open, so
# that nothing waiting for the script's output waits for it as well.
(sleep "$limit" && kill -TERM $$) >/dev/null 2>&1 &
watchdog=$!

# --- The display --------------------------------------------------------------------------------

# Xvfb picks a free display number itself (-displayfd) and holds it by its lock file, as every X
# server does, so that no other program's display can pass for ours; it writes the number once it
# accepts clients. Without -noreset the server resets each time its last client leaves, and a
# program connecting during a reset (right after a check with xdotool, say) is refused.
start_display() {
    local until_=$((SECONDS + step_limit)) number
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    while kill -0 "$xvfb" 2>/dev/null && ((SECONDS < until_)); do
        if [ "$(wc -l <"$work/display")" -ge 1 ]; then
            number=$(tr -dc '0-9' <"$work/display")
            export DISPLAY=":$number"
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        fi
        sleep 0.05
    done
    fail "no virtual display would start: $(cat "$work/xvfb.log")"
}
start_display
export QT_QPA_PLATFORM=xcb  # the test command sets offscreen for the other tests
export XDG_RUNTIME_DIR=$work/runtime
export DBUS_SESSION_BUS_ADDRESS=disabled:  # no session bus on a bare virtual display
unset SESSION_MANAGER
log "display $DISPLAY"

shot_number=0
shot() {
    command -v import >/dev/null || return 0
    shot_number=$((shot_number + 1))
    import -window root "$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")" 2>/dev/null
}

# --- Finding windows ----------------------------------------------------------------------------

app_running() { [ -n "$app" ] && kill -0 "$app" 2>/dev/null; }

# Prints the id of the program's visible window with exactly this title, waiting for it.
wait_window() {
    local title=$1 until_=$((SECONDS + step_limit)) w
    while ((SECONDS < until_)); do
        if ! app_running; then
            kill -0 "$xvfb" 2>/dev/null || fail "the virtual display ended under the program"
            fail "the program ended while waiting for \"$title\": $(tail -n 20 "$work/app.log")"
        fi
        for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no window \"$title\" within ${step_limit} s"
}

# Waits until the window is no longer shown.
wait_gone() {
    local w=$1 what=$2 until_=$((SECONDS + step_limit))
    while ((SECONDS < until_)); do
        xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$w" || return 0
        sleep 0.1
    done
    fail "$what still open after ${step_limit} s"
}

# Gives the window the keyboard and waits until it has it.
focus() {
    local w=$1 until_=$((SECONDS + step_limit))
    while ((SECONDS < until_)); do
        timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ] && return 0
        sleep 0.1
    done
    fail "window $w never got the keyboard"
}

# Waits for the program to end; fails unless it ended by itself with status 0.
wait_exit() {
    local until_=$((SECONDS + step_limit))
    while app_running && ((SECONDS < until_)); do sleep 0.1; done
    app_running && fail "the program did not end after Escape"
    wait "$app"
    local status=$?
    app=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status: $(tail -n 20 "$work/app.log")"
}

# Starts the program in the work folder with these arguments and waits for the main window
# titled "$main_title".
start_program() {
    (cd "$work/data" && exec "$zaverin" "$@") >>"$work/app.log" 2>&1 &
    app=$!
    main=$(wait_window "$main_title") || exit 1
    focus "$main"
    log "main window $main"
}

# Keys go to the window that has the keyboard, as a person's keys do: real key events, never
# synthetic ones sent to a window (windows treat those differently). Each sender first checks
# that the window meant has the keyboard, so that no step's keys reach another window.
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 40 "$1"; }
has_keyboard() {
    local w=$1 now
    now=$(xdotool getwindowfocus 2>/dev/null)
    [ "$now" = "$w" ] || fail "keys meant for window $w would reach window $now ($(xdotool getwindowname "$now" 2>/dev/null))"
}
keys_to() {
    local w=$1
    shift
    has_keyboard "$w"
    keys "$@"
}
type_to() {
    has_keyboard "$1"
    type_text "$2"
}
# After a step: the program still runs and its main window is still there.
still_running() {
    app_running || fail "the program ended after $1: $(tail -n 20 "$work/app.log")"
    xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$main" ||
        fail "the main window is gone after $1"
}

# From the start-up focus on button 1 "Рассчитать": types the resonant frequency and the output
# current and calculates with Return. The tab order runs 2, 5, 6, 8, 9, 1137, 1149, 1151, 1001,
# 1047, 1038, 1003 (the resonant frequency); then 1013 or 1026 (one is enabled), 1128 or 1000 (one
# is enabled), 1007, 1108, 1009, 1010, 1015 (the output current). A comma becomes a point when the
# calculation reads it.
set_fr_and_current_and_calculate() {
  keys_to "$main" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab ctrl+a
  type_to "$main" "$1"
  keys_to "$main" Tab Tab Tab Tab Tab Tab Tab ctrl+a
  type_to "$main" "$2"
  keys_to "$main" Return
}

# Clicks at a point of a window, in pixels from its top left corner.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Pixels of the window's client area: width, height.
window_size() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | xargs; }
