#!/usr/bin/env bash
# A designer's session with the core adviser and the check window, with real key and mouse events,
# in the language asked for: start on a fresh copy of the data, open the adviser from the menu bar,
# wait for its ranking, pick the first core with a double click (the check window follows) and
# close the adviser with Escape, type an
# own N1 far off the turns ratio and apply it with Return, take the first turn pair the findings
# propose from the list "Из замечаний" with two keys, click the table's first row and save its
# waveforms as CSV through the context menu and the save dialog. Close, exit.
#
# Then the command line: the core the program saved at exit is the first of `zaverin-cli advise`,
# the pair is in Zaverin.own, and `zaverin-cli check --turns N1:N2 --waveform min,1` writes the very
# same CSV.
#
# Usage: adviser_session.sh ZAVERIN ZAVERIN_CLI DATA_DIR [ru|en]
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool, xclip or ImageMagick).
# ZAVERIN_E2E_SHOTS=DIR copies the screenshots there; a failed run keeps its work folder.
set -uo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    echo "usage: $0 ZAVERIN ZAVERIN_CLI DATA_DIR [ru|en]" >&2
    exit 2
fi
zaverin=$(realpath "$1")
cli=$(realpath "$2")
data=$(realpath "$3")
lang=${4:-ru}
for tool in Xvfb xdotool xclip import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed" >&2
        exit 77
    fi
done
export ZAVERIN_LANG=$lang

default_limit=360
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=check_lib.sh
source "$(dirname "$0")/check_lib.sh"

if [ "$lang" = en ]; then
    main_title="Zaverin - Resonant tank design for an LLC half-bridge converter (Version 2000)"
    adviser_title="Core adviser"
    check_title="Operating point check"
    save_title="Save as"
else
    main_title="Zaverin - Расчет резонансных цепей резонансного полумостового преобразователя (Версия 2000)"
    adviser_title="Подбор сердечника"
    check_title="Проверка режимов"
    save_title="Сохранить как"
fi

# The adviser's first row, in dialog units of its 560 x 296 template: the list at (7, 36).
first_core() {
    local size width height
    size=$(window_size "$1")
    width=${size% *}
    height=${size#* }
    xdotool mousemove --window "$1" $((width * 40 / 560)) $((height * 41 / 296)) \
        click --repeat 2 --delay 120 1
}
# The check window's parts, in dialog units of its 692 x 438 template.
own_n1_field() { click_dlu "$1" 87 426; }  # edit 1340 at (77, 420) 20 x 12
pairs_arrow() { click_dlu "$1" 560 426; }  # combo box 1346 at (509, 420) 56 x 12, its arrow
first_row() { click_dlu "$1" 60 166; }     # the table's first row under its header
table_menu() { click_dlu "$1" 203 215 3; } # the table painted at (7, 140) 448 x 150

own=$work/data/Zaverin.own
own_value() { grep -a "^$1"$'\t= ' "$own" 2>/dev/null | head -n1 | cut -f2 | sed 's/^= //; s/\r$//'; }

# Waits until the adviser's list, progress and status (below its filters, whose field has a
# blinking caret) stay the same for a second and a half: the run is over.
wait_still() {
    local w=$1 until_=$((SECONDS + step_limit)) last="" now still=0 size width height
    size=$(window_size "$w")
    width=${size% *}
    height=${size#* }
    while ((SECONDS < until_)); do
        now=$(import -window "$w" png:- 2>/dev/null |
            convert - -crop "${width}x$((height * 240 / 296))+0+$((height * 34 / 296))" +repage -depth 8 \
                rgb:- | md5sum)
        if [ "$now" = "$last" ]; then
            still=$((still + 1))
            ((still >= 5)) && return 0
        else
            still=0
        fi
        last=$now
        sleep 0.3
    done
    fail "window $w kept changing for ${step_limit} s"
}

best=$(cd "$work/data" && "$cli" advise --top 1 2>/dev/null | sed -n 2p | cut -f1)
[ -n "$best" ] || fail "zaverin-cli advise ranked no core"
log "the adviser's first core: $best"

start_program
x=$(menu_item_x "$main" 3)
[ -n "$x" ] || fail "the menu bar has no third item"
click "$main" "$x" 10
adviser=$(wait_window "$adviser_title") || exit 1
focus "$adviser"
wait_still "$adviser"
shot "adviser"
first_core "$adviser"
check=$(wait_window "$check_title") || exit 1
shot "picked"
# The adviser is closed with Escape: the windows left are the program's main and check windows.
focus "$adviser"
keys_to "$adviser" Escape
wait_gone "$adviser" "the adviser"
focus "$check"

# Own N1 far off the ratio: the findings propose turn pairs.
typed=200
own_n1_field "$check"
keys_to "$check" ctrl+a
type_to "$check" "$typed"
keys_to "$check" Return
until_=$((SECONDS + step_limit))
while [ "$(own_value N1)" != "$typed" ]; do
    ((SECONDS < until_)) || fail "Return did not apply N1 = $typed: $(cat "$own" 2>/dev/null)"
    sleep 0.1
done
pairs_arrow "$check"
sleep 0.5
keys Down Return
until_=$((SECONDS + step_limit))
while [ "$(own_value N1)" = "$typed" ]; do
    ((SECONDS < until_)) || fail "no pair was taken: $(cat "$own")"
    sleep 0.1
done
n1=$(own_value N1)
n2=$(own_value N2)
[ -n "$n2" ] || fail "no N2 came with the pair: $(cat "$own")"
log "the pair $n1:$n2 applied"
focus "$check"
shot "pair"

first_row "$check"
sleep 1
shot "waveforms"
table_menu "$check"
menu=$(wait_popup) || exit 1
keys_to "$check" Down Down Down Down Return
wait_gone "$menu" "the context menu"
dialog=$(wait_window "$save_title") || exit 1
focus "$dialog"
keys_to "$dialog" ctrl+a
type_to "$dialog" "waves.csv"
keys_to "$dialog" Return
wait_gone "$dialog" "the save dialog"
until_=$((SECONDS + step_limit))
while [ ! -s "$work/data/waves.csv" ]; do
    ((SECONDS < until_)) || fail "waves.csv was not saved"
    sleep 0.1
done
focus "$check"
keys_to "$check" Escape
wait_gone "$check" "the check window"
focus "$main"
keys_to "$main" Escape
wait_exit

log "checking against zaverin-cli"
core=$(grep -a $'^core\t= ' "$work/data/Zaverin.ini" | cut -f2 | sed 's/^= //; s/\r$//')
[ "$core" = "$best" ] || fail "the program kept the core \"$core\", not the adviser's first \"$best\""
(cd "$work/data" && "$cli" check Zaverin.ini --turns "$n1:$n2" --waveform min,1 -o cli.csv) ||
    fail "zaverin-cli check --waveform failed"
cmp "$work/data/waves.csv" "$work/data/cli.csv" ||
    fail "the window's waveforms are not zaverin-cli's: $(diff "$work/data/waves.csv" "$work/data/cli.csv" | head -n 6)"
log "the adviser's core, the pair $n1:$n2 and $(($(wc -l <"$work/data/waves.csv") - 1)) samples agree with zaverin-cli"
failed=0
