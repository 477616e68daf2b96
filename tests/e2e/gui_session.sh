#!/usr/bin/env bash
# A person's session with the window program on a virtual display, driven with the keyboard and
# the mouse: start on a fresh copy of the shipped data, change the resonant frequency and the
# output current, calculate with Enter, open the transfer characteristic from the menu and close
# it, save the design through the save picker, exit with Escape; start again, save over the same
# design (confirming the replace question) and exit. What the window held is read back from the
# autosave file "Zaverin.ini" and the saved design, and the results from zaverin-cli on that
# design; screenshots of each step are kept as evidence only.
#
# Usage: gui_session.sh ZAVERIN ZAVERIN_CLI DATA_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
# ZAVERIN_E2E_SHOTS=DIR copies the screenshots there; a failed run keeps its work folder.
# ZAVERIN_E2E_TIMEOUT (seconds, default 240) bounds the whole session.
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 ZAVERIN ZAVERIN_CLI DATA_DIR" >&2
    exit 2
fi
zaverin=$(realpath "$1")
cli=$(realpath "$2")
data=$(realpath "$3")
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed" >&2
        exit 77
    fi
done

# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

main_title="Zaverin - Расчет резонансных цепей резонансного полумостового преобразователя (Версия 2000)"
plot_title="Передаточная характеристика"
save_title="Сохранить как..."
question_title="Внимание!"

# The save button 5 "Сохранить": 50 x 16 dialog units at (242, 301) in the 680 x 324 window. Its
# middle lies 267/680 of the width across and 15 units above the bottom, 22 to 25 pixels with any
# dialog font the program can get; 23 lands inside the button in every case.
click_save_button() {
    local size width height
    size=$(window_size "$1")
    width=${size% *}
    height=${size#* }
    click "$1" $((width * 267 / 680)) $((height - 23))
}

# Saves through the picker under the name typed into its name field (tab order: button 1,
# button 2, the file list, the name field).
save_as() {
    local name=$1 expect_question=$2 picker question
    click_save_button "$main"
    picker=$(wait_window "$save_title") || exit 1
    focus "$picker"
    shot "save-picker"
    keys_to "$picker" Tab Tab Tab ctrl+a
    type_to "$picker" "$name"
    keys_to "$picker" Return
    if [ "$expect_question" = yes ]; then
        question=$(wait_window "$question_title") || exit 1
        focus "$question"
        shot "replace-question"
        keys_to "$question" Return # OK, the default button
        wait_gone "$question" "the replace question"
    fi
    wait_gone "$picker" "the save picker"
    still_running "the save picker closed"
    focus "$main"
}

# --- Session 1: change, calculate, plot, save, exit ---------------------------------------------

log "session 1"
start_program
shot "start"

set_fr_and_current_and_calculate "85" "7,5"
shot "calculated"
still_running "Return in the main window"

# The menu bar's first command, "Передаточная характеристика", at its left end.
click "$main" 30 8
plot=$(wait_window "$plot_title") || exit 1
focus "$plot"
shot "plot"
keys_to "$plot" Escape
wait_gone "$plot" "the plot window"
# Escape closed the plot window, and only that window.
still_running "Escape in the plot window"
focus "$main"

save_as "e2e-design" no
[ -f "$work/data/e2e-design.sav" ] || fail "the save picker's name did not become e2e-design.sav"
shot "saved"

keys_to "$main" Escape
wait_exit
[ -f "$work/data/Zaverin.ini" ] || fail "exit wrote no Zaverin.ini"
cp "$work/data/Zaverin.ini" "$work/first.ini"

# --- Session 2: the same inputs come back; save over the design; exit ---------------------------

log "session 2"
start_program
shot "restarted"
cp "$work/data/e2e-design.sav" "$work/first.sav"
save_as "e2e-design.sav" yes
keys_to "$main" Escape
wait_exit

# --- What the window held -----------------------------------------------------------------------

log "checking the files"
value() { grep -a "^$2"$'\t= ' "$1" | head -n1 | cut -f2 | sed $'s/^= //; s/\r$//'; }
for file in first.ini data/e2e-design.sav; do
    [ "$(value "$work/$file" Fr)" = 85 ] || fail "$file: Fr is \"$(value "$work/$file" Fr)\", not 85"
    [ "$(value "$work/$file" I2_1)" = 7.5 ] ||
        fail "$file: I2_1 is \"$(value "$work/$file" I2_1)\", not 7.5"
done
cmp -s "$work/first.ini" "$work/first.sav" ||
    fail "the saved design differs from the autosave file written right after it"
cmp -s "$work/first.ini" "$work/data/Zaverin.ini" ||
    fail "the second start did not show the inputs the first one ended with"
cmp -s "$work/first.sav" "$work/data/e2e-design.sav" ||
    fail "saving the same inputs again changed the design file"
[ "$(find "$work/data" -maxdepth 1 -name '*.sav' | wc -l)" -eq 1 ] ||
    fail "more than one design file: $(ls "$work/data")"

log "checking the results with zaverin-cli"
(cd "$work/data" && "$cli" calc e2e-design.sav >"$work/cli-sav.txt" 2>"$work/cli-sav.err") ||
    fail "zaverin-cli calc e2e-design.sav failed: $(cat "$work/cli-sav.err")"
(cd "$work/data" && "$cli" calc Zaverin.ini >"$work/cli-ini.txt" 2>/dev/null) ||
    fail "zaverin-cli calc Zaverin.ini failed"
(cd "$work/data" && "$cli" calc >"$work/cli-initial.txt" 2>/dev/null) ||
    fail "zaverin-cli calc on the initial values failed"
cmp -s "$work/cli-sav.txt" "$work/cli-ini.txt" ||
    fail "the saved design and the autosave file give different results"
[ "$(value "$work/cli-sav.txt" Fr)" = 85 ] || fail "zaverin-cli did not read Fr 85"
for result in N1 Lm Cr Fmin; do
    got=$(value "$work/cli-sav.txt" "$result")
    [ -n "$got" ] || fail "zaverin-cli gave no $result: $(cat "$work/cli-sav.err")"
    log "$result = $got"
done
[ "$(value "$work/cli-sav.txt" Cr)" != "$(value "$work/cli-initial.txt" Cr)" ] ||
    fail "the changed frequency did not change the resonant capacitance"

failed=0
log "passed; screenshots: $(cd "$shots" && echo *.png)"
