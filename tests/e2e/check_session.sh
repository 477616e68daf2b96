#!/usr/bin/env bash
# A person's session with the check window of the window program on a virtual display, with real
# key and mouse events: start on a fresh copy of the shipped data, change the resonant frequency
# and the output current and calculate, open "Проверка режимов" from the menu bar, type another Coss and other loads and
# apply them, copy the findings out of their field (Ctrl+A, Ctrl+C) and the table through the
# window's context menu, save its plot as SVG and as PNG through the context menu and the save
# dialog, close it and exit. Then start once with `--lang en` and exit, and start again without
# it: the program is English now; the check window opens on the inputs applied before and shows
# the same numbers in English, and its plot is saved with English labels.
#
# What the window showed is read from the clipboard (xclip) and from the files it wrote, and
# checked against `zaverin-cli check` on the design the program saved at exit, with the same Coss
# and loads: every finding of the command line is among the window's findings, every number of
# the window's table is the command line's, and the plot's labels carry its figures.
#
# Usage: check_session.sh ZAVERIN ZAVERIN_CLI DATA_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or xclip).
# ZAVERIN_E2E_SHOTS=DIR copies the screenshots there; a failed run keeps its work folder.
# ZAVERIN_E2E_TIMEOUT (seconds, default 360) bounds the whole session.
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
unset ZAVERIN_LANG # the language is the one the program remembers

default_limit=360
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
# shellcheck source=check_lib.sh
source "$(dirname "$0")/check_lib.sh"

coss=350
loads_typed="100; 40"
loads_cli="1,0.4"

# --- The check window's parts, in dialog units of its 692 x 438 template -------------------------

coss_field() { click_dlu "$1" 134 13; }        # edit 1303 at (117, 7) 34 x 12
loads_field() { click_dlu "$1" 285 13; }       # edit 1304 at (235, 7) 100 x 12
findings_field() { click_dlu "$1" 203 94; }    # edit 1306 at (7, 64) 448 x 60
table_menu() { click_dlu "$1" 203 215 3; }     # the table painted at (7, 140) 448 x 150
plot_menu() { click_dlu "$1" 574 130 3; }      # the plot painted at (463, 26) 222 x 266

# The findings: the field gets the keyboard by a click, then select all and copy.
copy_findings() {
    local file=$1
    findings_field "$check"
    keys_to "$check" ctrl+a ctrl+c
    wait_clipboard "$file"
}

# The table through the context menu's first command.
copy_table() {
    local file=$1 menu
    table_menu "$check"
    menu=$(wait_popup) || exit 1
    keys_to "$check" Down Return
    wait_gone "$menu" "the context menu"
    wait_clipboard "$file"
}

# The plot through the context menu's third command and the save dialog, under a typed name.
save_plot() {
    local name=$1 save_title=$2 menu dialog
    plot_menu "$check"
    menu=$(wait_popup) || exit 1
    shot "context-menu"
    keys_to "$check" Down Down Down Return
    wait_gone "$menu" "the context menu"
    dialog=$(wait_window "$save_title") || exit 1
    focus "$dialog"
    shot "save-dialog"
    keys_to "$dialog" ctrl+a
    type_to "$dialog" "$name"
    keys_to "$dialog" Return
    wait_gone "$dialog" "the save dialog"
    # The picture is written once the dialog has gone, through a temporary file and a rename.
    local until_=$((SECONDS + step_limit))
    while [ ! -s "$work/data/$name" ]; do
        ((SECONDS < until_)) || fail "the plot was not saved as $name"
        sleep 0.1
    done
    focus "$check"
}

close_check_window() {
    keys_to "$check" Escape
    wait_gone "$check" "the check window"
    still_running "Escape in the check window"
    focus "$main"
}

# --- Reading what the command line says ---------------------------------------------------------

# zaverin-cli check on the autosave file with the window's Coss and loads, in a language.
cli_check() {
    local language=$1 out=$2
    (cd "$work/data" && ZAVERIN_LANG=$language "$cli" check Zaverin.ini --coss "$coss" \
        --loads "$loads_cli" >"$out" 2>"$out.err") ||
        fail "zaverin-cli check failed: $(cat "$out.err")"
}

# Every finding the command line reports is among the window's findings.
expect_findings() {
    local cli_out=$1 window=$2 count=0 code text
    while IFS= read -r line; do
        case $line in
            *$'\t= '*) break ;; # the numbers begin
        esac
        code=${line%%: *}
        text=${line#*: }
        grep -qF -- "$text" "$window" || fail "finding $code is not in the window: $text"
        count=$((count + 1))
    done <"$cli_out"
    [ "$count" -gt 0 ] || fail "zaverin-cli reported no finding: $(head -n 3 "$cli_out")"
    log "$count findings of zaverin-cli are in the window's findings"
}

# The numbers of the window's table (after the point's number, its supply and load: f, M, ILr,
# ILm, UCr, Isec, B, Pcore of each row) are the command line's, row by row.
expect_table() {
    local cli_out=$1 window=$2 rows
    rows=$(awk -F'\t' 'FNR == NR { if ($1 ~ /^(min|nom|max)$/) cli[++c] = $4 " " $5 " " $11 " " \
                                    $13 " " $14 " " $15 " " $17 " " $18; next }
                        FNR > 1 && NF > 1 { row = $4 " " $5 " " $7 " " $8 " " $9 " " $10 " " $11 \
                                            " " $12; ++t
                                 if (row != cli[t]) { print "row " t ": window " row ", zaverin-cli " cli[t]; bad = 1 } }
                        END { if (bad) exit 1; if (t != c || t == 0) { print t " rows, zaverin-cli " c; exit 1 }
                              print t }' "$cli_out" "$window") ||
        fail "the window's table is not zaverin-cli's: $rows"
    log "the window's $rows table rows are zaverin-cli's"
}

cli_value() { grep -a "^$2"$'\t= ' "$1" | head -n1 | cut -f2 | sed 's/^= //'; }

# The label of the plot that holds $2 and ends with $3 carries the figure $4 after $2 (given with
# two decimals, shown with one).
expect_label() {
    local labels=$1 prefix=$2 suffix=$3 figure=$4 label shown
    label=$(grep -F -- "$prefix" <<<"$labels" | head -n 1)
    [ -n "$label" ] || fail "the plot has no label \"$prefix...\": $(tr "\n" " " <<<"$labels" | head -c 300)"
    shown=${label#*"$prefix"}  # a point's label begins with the rows it numbers
    shown=${shown%"$suffix"}
    awk -v a="$shown" -v b="$figure" 'BEGIN { d = a - b; exit !(a ~ /^[0-9]+\.[0-9]$/ && d < 0.051 && d > -0.051) }' ||
        fail "the plot's label \"$label\" does not show $figure"
}

# The saved plot: an SVG with the window's title and the labels that carry the command line's ZVS
# boundary and first operating point, and a PNG picture.
expect_plot() {
    local svg=$1 png=$2 cli_out=$3 title=$4 zvs_prefix=$5 point_prefix=$6 suffix=$7 labels
    head -c 200 "$svg" | grep -q '<svg' || fail "$svg is not an SVG picture"
    grep -qF "<title>$title</title>" "$svg" || fail "$svg is not titled \"$title\""
    labels=$(grep -o '>[^<>]*</text>' "$svg" | sed 's/^>//; s/<\/text>$//')
    expect_label "$labels" "$zvs_prefix" "$suffix" "$(cli_value "$cli_out" zvs_boundary_kHz)"
    expect_label "$labels" "$point_prefix" "$suffix" \
        "$(awk -F'\t' '$1 == "min" { print $4; exit }' "$cli_out")"
    if command -v identify >/dev/null; then
        identify "$png" 2>/dev/null | grep -q ' PNG [0-9]*x[0-9]* ' || fail "$png is not a PNG picture"
    fi
    log "$svg: $(wc -l <<<"$labels") labels, among them the ZVS boundary and the first point"
}

cyrillic() { grep -qP '[\x{0400}-\x{04FF}]' "$1"; }

# --- Session 1: in Russian, calculate, check, copy, save the plot ------------------------------

main_title="Zaverin - Расчет резонансных цепей резонансного полумостового преобразователя (Версия 2000)"
log "session 1"
start_program
shot "start"
set_fr_and_current_and_calculate "85" "7,5"
still_running "Return in the main window"

open_check_window "Проверка режимов"
shot "check-window"
coss_field "$check"
keys_to "$check" ctrl+a
type_to "$check" "$coss"
loads_field "$check"
keys_to "$check" ctrl+a
type_to "$check" "$loads_typed"
keys_to "$check" Return # the default button "Применить"
settings=$work/data/ZaverinCheck.ini
until_=$((SECONDS + step_limit))
while ! grep -qa $'^loads\t= '"$loads_typed"$'\r$' "$settings" 2>/dev/null; do
    ((SECONDS < until_)) || fail "Return did not apply the inputs: $(cat "$settings" 2>/dev/null)"
    sleep 0.1
done
grep -qa $'^coss\t= '"$coss"$'\r$' "$settings" || fail "ZaverinCheck.ini: $(cat "$settings")"
shot "applied"

copy_findings "$work/findings-ru.txt"
copy_table "$work/table-ru.txt"
save_plot "check-ru.svg" "Сохранить как..."
save_plot "check-ru.png" "Сохранить как..."
shot "saved"
close_check_window
keys_to "$main" Escape
wait_exit

log "checking session 1 against zaverin-cli"
cli_check ru "$work/cli-ru.txt"
expect_findings "$work/cli-ru.txt" "$work/findings-ru.txt"
expect_table "$work/cli-ru.txt" "$work/table-ru.txt"
head -n 1 "$work/table-ru.txt" | grep -q $'^№\tПитание' || fail "the table's head: $(head -n 1 "$work/table-ru.txt")"
expect_plot "$work/data/check-ru.svg" "$work/data/check-ru.png" "$work/cli-ru.txt" \
    "Проверка режимов" "Граница ZVS (100 %) " "мин. питание, 100 %: " " кГц"

# --- Session 2: the user asks for English once ---------------------------------------------------

main_title="Zaverin - Resonant tank design for an LLC half-bridge converter (Version 2000)"
log "session 2"
start_program --lang en
shot "english"
keys_to "$main" Escape
wait_exit
grep -qa $'^lang\t= en\r$' "$work/data/ZaverinSettings.ini" ||
    fail "--lang en was not remembered: $(cat "$work/data/ZaverinSettings.ini" 2>/dev/null)"

# --- Session 3: started as usual, the program is English -----------------------------------------

log "session 3"
cp "$settings" "$work/settings-before.ini"
start_program
shot "restarted-english"
open_check_window "Operating point check"
shot "check-window-english"
copy_findings "$work/findings-en.txt"
copy_table "$work/table-en.txt"
save_plot "check-en.svg" "Save as..."
save_plot "check-en.png" "Save as..."
close_check_window
keys_to "$main" Escape
wait_exit

log "checking session 3"
cmp -s "$settings" "$work/settings-before.ini" || fail "opening the check window rewrote its file"
cli_check en "$work/cli-en.txt"
expect_findings "$work/cli-en.txt" "$work/findings-en.txt"
expect_table "$work/cli-en.txt" "$work/table-en.txt"
for file in findings-en.txt table-en.txt data/check-en.svg; do
    cyrillic "$work/$file" && fail "$file has Russian text: $(grep -P '[\x{0400}-\x{04FF}]' "$work/$file" | head -n 2)"
done
cmp -s <(tail -n +2 "$work/table-ru.txt" | cut -f1,4-5,7-) <(tail -n +2 "$work/table-en.txt" | cut -f1,4-5,7-) ||
    fail "the English table's numbers differ from the Russian one's"
expect_plot "$work/data/check-en.svg" "$work/data/check-en.png" "$work/cli-en.txt" \
    "Operating point check" "ZVS boundary (100 %) " "min supply, 100 %: " " kHz"
grep -qa $'^lang\t= en\r$' "$work/data/ZaverinSettings.ini" || fail "the remembered language changed"

failed=0
log "passed; screenshots: $(cd "$shots" && echo *.png)"
