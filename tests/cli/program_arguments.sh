#!/usr/bin/env bash
# What the installed programs say about their own arguments: `zaverin --help` in the language of
# --lang or ZAVERIN_LANG, the window program's argument errors, zaverin-cli without a command
# naming every command, and zaverin-plot's --help.
#   program_arguments.sh ZAVERIN ZAVERIN-CLI [ZAVERIN-PLOT]
set -uo pipefail
zaverin=$1
cli=$2
plot=${3:-}
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME=$work
unset ZAVERIN_HOME

# expect NAME STATUS PATTERN COMMAND...: the command ends with STATUS and its output (standard
# output and error together) holds PATTERN (a fixed text).
expect() {
    local name=$1 status=$2 pattern=$3 out got
    shift 3
    out=$("$@" 2>&1)
    got=$?
    if [[ $got -ne $status ]]; then
        echo "FAIL $name: status $got, not $status: $out" >&2
        failed=1
    elif ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAIL $name: no \"$pattern\" in: $out" >&2
        failed=1
    else
        echo "ok   $name"
    fi
}

expect "help in Russian by default" 0 "Использование: zaverin [--lang ru|en] [ФАЙЛ.sav]" \
    env -u ZAVERIN_LANG "$zaverin" --help
expect "help in English with ZAVERIN_LANG=en" 0 "Usage: zaverin [--lang ru|en] [FILE.sav]" \
    env ZAVERIN_LANG=en "$zaverin" --help
expect "--lang before ZAVERIN_LANG" 0 "Использование: zaverin" \
    env ZAVERIN_LANG=en "$zaverin" --lang ru --help
expect "an unknown option" 2 "unknown option «--bogus»" \
    env ZAVERIN_LANG=en "$zaverin" --bogus
expect "two designs" 2 "only one design file can be opened" \
    env ZAVERIN_LANG=en "$zaverin" a.sav b.sav
expect "no command names every command" 2 \
    "no command given: calc, plot, check, spice or import-mas" env ZAVERIN_LANG=en "$cli"
if [[ -n $plot ]]; then
    expect "zaverin-plot --help" 0 "zaverin-cli plot starts this program" \
        env ZAVERIN_LANG=en "$plot" --help
fi
# Nothing of these made a working folder.
if [[ -e $work/Zaverin ]]; then
    echo "FAIL an argument error made ~/Zaverin" >&2
    failed=1
fi
exit $failed
