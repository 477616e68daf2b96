#!/usr/bin/env bash
# A designer's session with the check window's own values and waveforms, with real key and mouse
# events: start on a fresh copy of the shipped data, open "Проверка режимов", type an own N1 that
# moves the turns ratio off its target and apply it with Return; the findings then propose turn
# pairs, and the first is put in and checked again with two keys in the list "Из замечаний" (the
# list opens, the pair is taken). The findings now begin with the pair. A click on the table's
# first row shows its waveforms; the context menu saves them as CSV and the point's SPICE netlist
# through the save dialog. Close, exit.
#
# Then the command line on the design the program saved at exit, with the same turns
# (`zaverin-cli check --turns N1:N2 --waveform min,1 -o FILE.csv`, `zaverin-cli spice --turns`),
# writes the very same CSV and netlist, and the own values are kept in Zaverin.own (which
# zaverin-cli then takes for the design beside it without being told them).
#
# Usage: own_values_session.sh ZAVERIN ZAVERIN_CLI DATA_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or xclip).
# ZAVERIN_E2E_SHOTS=DIR copies the screenshots there; a failed run keeps its work folder.
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 ZAVERIN ZAVERIN_CLI DATA_DIR" >&2
    exit 2
fi
zaverin=$(realpath "$1")
cli=$(realpath "$2")
data=$(realpath "$3")
for tool in Xvfb xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed" >&2
        exit 77
    fi
done
export ZAVERIN_LANG=ru

default_limit=300
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=check_lib.sh
source "$(dirname "$0")/check_lib.sh"

# The check window's parts, in dialog units of its 692 x 438 template.
own_n1_field() { click_dlu "$1" 87 426; }      # edit 1340 at (77, 420) 20 x 12
pairs_arrow() { click_dlu "$1" 560 426; }      # combo box 1346 at (509, 420) 56 x 12, its arrow
findings_field() { click_dlu "$1" 203 94; }    # edit 1306 at (7, 64) 448 x 60
first_row() { click_dlu "$1" 60 166; }         # the table's first row under its header
table_menu() { click_dlu "$1" 203 215 3; }     # the table painted at (7, 140) 448 x 150

own=$work/data/Zaverin.own
own_value() { grep -a "^$1"$'\t= ' "$own" 2>/dev/null | head -n1 | cut -f2 | sed 's/^= //; s/\r$//'; }

# Waits until Zaverin.own holds N1 other than $1.
wait_own_n1_not() {
    local until_=$((SECONDS + step_limit))
    while [ "$(own_value N1)" = "$1" ] || [ -z "$(own_value N1)" ]; do
        ((SECONDS < until_)) || fail "N1 in Zaverin.own stayed \"$1\": $(cat "$own" 2>/dev/null)"
        sleep 0.1
    done
}

# Saves through the context menu's item number $1 and the save dialog, under the name $2.
save_through_menu() {
    local item=$1 name=$2 menu dialog downs=()
    table_menu "$check"
    menu=$(wait_popup) || exit 1
    for ((k = 0; k < item; ++k)); do downs+=(Down); done
    keys_to "$check" "${downs[@]}" Return
    wait_gone "$menu" "the context menu"
    dialog=$(wait_window "Сохранить как") || exit 1
    focus "$dialog"
    shot "save-$name"
    keys_to "$dialog" ctrl+a
    type_to "$dialog" "$name"
    keys_to "$dialog" Return
    wait_gone "$dialog" "the save dialog"
    local until_=$((SECONDS + step_limit))
    while [ ! -s "$work/data/$name" ]; do
        ((SECONDS < until_)) || fail "$name was not saved"
        sleep 0.1
    done
    focus "$check"
}

main_title="Zaverin - Расчет резонансных цепей резонансного полумостового преобразователя (Версия 2000)"
start_program
open_check_window "Проверка режимов"
shot "check-window"

# Own N1 three turns above the design's: the ratio leaves its target.
designed_n1=$(cd "$work/data" && "$cli" calc 2>/dev/null | grep -a $'^N1\t= ' | cut -f2 | sed 's/^= //')
[ -n "$designed_n1" ] || fail "zaverin-cli calc gave no N1"
typed=$((designed_n1 + 3))
own_n1_field "$check"
keys_to "$check" ctrl+a
type_to "$check" "$typed"
keys_to "$check" Return
until_=$((SECONDS + step_limit))
while [ "$(own_value N1)" != "$typed" ]; do
    ((SECONDS < until_)) || fail "Return did not apply N1 = $typed: $(cat "$own" 2>/dev/null)"
    sleep 0.1
done
shot "own-n1"

# The first pair the findings propose: the list opens, the pair is taken.
pairs_arrow "$check"
sleep 0.5
keys Down Return
wait_own_n1_not "$typed"
n1=$(own_value N1)
n2=$(own_value N2)
log "the pair $n1:$n2 applied"
[ -n "$n2" ] || fail "no N2 came with the pair: $(cat "$own")"
focus "$check"
shot "pair-applied"

findings_field "$check"
keys_to "$check" ctrl+a ctrl+c
wait_clipboard "$work/findings.txt"
head -n 1 "$work/findings.txt" | grep -qF "Проверка со своими значениями: N1 = $n1, N2 = $n2 " ||
    fail "the findings do not begin with the pair: $(head -n 1 "$work/findings.txt")"

first_row "$check"
sleep 1
shot "waveforms"
save_through_menu 4 "waves.csv"
save_through_menu 5 "point.cir"
keys_to "$check" Escape
wait_gone "$check" "the check window"
focus "$main"
keys_to "$main" Escape
wait_exit

log "checking against zaverin-cli"
(cd "$work/data" && "$cli" check Zaverin.ini --turns "$n1:$n2" --waveform min,1 -o cli.csv) ||
    fail "zaverin-cli check --waveform failed"
cmp "$work/data/waves.csv" "$work/data/cli.csv" ||
    fail "the window's waveforms are not zaverin-cli's: $(diff "$work/data/waves.csv" "$work/data/cli.csv" | head -n 6)"
head -n 1 "$work/data/waves.csv" | grep -q '^t_us,ILr_A,ILm_A,UCr_V,Unode_V,Isec_A,gate$' ||
    fail "the CSV's head: $(head -n 1 "$work/data/waves.csv")"
(cd "$work/data" && "$cli" spice Zaverin.ini --turns "$n1:$n2" -o cli.cir) || fail "zaverin-cli spice failed"
cmp "$work/data/point.cir" "$work/data/cli.cir" || fail "the window's netlist is not zaverin-cli's"
# The own values the window kept beside the design are zaverin-cli's too without the flags.
(cd "$work/data" && "$cli" spice Zaverin.ini -o kept.cir) || fail "zaverin-cli spice (Zaverin.own) failed"
cmp "$work/data/point.cir" "$work/data/kept.cir" ||
    fail "zaverin-cli did not take the own values kept in Zaverin.own"
# (The whole output first: `head` would end the pipe before zaverin-cli has written it all.)
said=$(cd "$work/data" && "$cli" check Zaverin.ini) || fail "zaverin-cli check (Zaverin.own) failed"
[[ "${said%%$'\n'*}" == *Zaverin.own* ]] ||
    fail "zaverin-cli check does not say that its own values came from Zaverin.own"
log "$(($(wc -l <"$work/data/waves.csv") - 1)) samples and the netlist equal zaverin-cli's"
failed=0
