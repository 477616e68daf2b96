#!/usr/bin/env bash
# Proof that a change leaves every output of zaverin-cli as it was. For the shipped design (d0000)
# and a thousand seeded random designs (d0001 to d1000, drawn by tests/golden/designs.awk from the
# shipped cores and materials), it runs, in Russian and in English and against data/:
#
#   calc          calc (text)              check       check (text), with the design's options
#   calc-json     calc --json              check-json  check --json, with the design's options
#   spice         spice -o FILE            spice-point spice with a supply, a load ... -o FILE
#   plot          plot -o FILE.svg
#
# and keeps, for each, one record: the command line, the exit status, standard output, standard
# error and the file written. tests/golden/outputs.sha256 holds the sha256 of every record.
#
#   golden-outputs.sh record  [BUILD_DIR] [options]   writes tests/golden/outputs.sha256
#   golden-outputs.sh compare [BUILD_DIR] [options]   checks every record against it
#
# BUILD_DIR holds zaverin-cli and zaverin-plot (default: build, the release preset's folder).
# Options:
#   --quick          only d0000 and every fiftieth design (21 designs)
#   --designs "ID..." only these designs (d0000 to d1000), e.g. those that differed
#   --reference DIR  the records of the recording build: compare shows the difference of the
#                    first mismatches against them (default: BUILD_DIR/golden-outputs, where
#                    record leaves them, when it exists)
#   --out DIR        where the records go, emptied first (default: BUILD_DIR/golden-outputs for
#                    record, BUILD_DIR/golden-outputs-compare for compare, with -quick after it
#                    for --quick)
#   -j N             designs run in parallel (default: the number of processors)
#
# Exit status: 0 equal (or recorded), 1 some record differs, 2 bad usage or missing programs.
# The records depend on the machine's fonts (plot) and C library (the last digits of numbers):
# record and compare on the same machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
self="$top/scripts/golden-outputs.sh"
manifest="$top/tests/golden/outputs.sha256"
generator="$top/tests/golden/designs.awk"
quick_designs="d0000 d0050 d0100 d0150 d0200 d0250 d0300 d0350 d0400 d0450 d0500 d0550 d0600
               d0650 d0700 d0750 d0800 d0850 d0900 d0950 d1000"
shown_differences=5

usage() {
    sed -n '2,/^set -euo/p' "$self" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
}

# The records of some designs: _run OUT CLI ID... (run by xargs in a clean environment, a few
# designs per process). A record is written by the shell alone: no process runs but zaverin-cli
# (under timeout).
if [ "${1:-}" = _run ]; then
    out=$2 cli=$3
    shift 3
    time_limit=600  # seconds for one command, so that a program that never ends is reported
    program_locale=$LC_ALL
    LC_ALL=C  # ${#text} counts bytes

    # slurp FILE: the file's bytes in $text (a zero byte, which a shell string cannot hold, as
    # the four characters \000).
    slurp() {
        local chunks=()
        mapfile -d '' chunks <"$1"
        text=""
        local k
        for ((k = 0; k < ${#chunks[@]}; k++)); do
            ((k == 0)) || text+='\000'
            text+=${chunks[k]}
        done
    }

    # one RECORD FILE ARGS...: runs zaverin-cli ARGS in the current folder, where data/ is the
    # shipped data and FILE (or nothing: "-") the file the command writes.
    one() {
        local record=$1 file=$2 status=0 text stdout stderr
        shift 2
        LC_ALL=$program_locale timeout -k 10 "$time_limit" "$cli" "$@" >stdout 2>stderr ||
            status=$?
        slurp stdout
        stdout=$text
        slurp stderr
        stderr=$text
        {
            printf '$ zaverin-cli'
            printf ' %q' "$@"
            printf '\nexit %s\n--- stdout, %s bytes\n%s' "$status" "${#stdout}" "$stdout"
            printf -- '--- stderr, %s bytes\n%s' "${#stderr}" "$stderr"
            if [ "$file" != - ]; then
                if [ -e "$file" ]; then
                    slurp "$file"
                    printf -- '--- %s, %s bytes\n%s' "$file" "${#text}" "$text"
                else
                    printf -- '--- %s not written\n' "$file"
                fi
            fi
        } >"$record"
    }

    for id in "$@"; do
        line=$(grep -m1 "^$id	" "$out/designs.txt")
        IFS=$'\t' read -r _ sets check_options spice_options plot_options <<<"$line"
        design=()
        if [ "$sets" != - ]; then
            IFS='|' read -ra pairs <<<"$sets"
            for pair in "${pairs[@]}"; do design+=(--set "$pair"); done
        fi
        check=()
        spice=()
        plot=()
        [ "$check_options" != - ] && read -ra check <<<"$check_options"
        [ "$spice_options" != - ] && read -ra spice <<<"$spice_options"
        [ "$plot_options" != - ] && read -ra plot <<<"$plot_options"
        r="$out/$id"
        mkdir -p "$r"
        for lang in ru en; do
            # A folder of its own for each language, so that no file of one command is seen by
            # the next.
            work="$out/.work/$id.$lang"
            mkdir -p "$work"
            ln -s "$top/data" "$work/data"
            cd "$work"
            base=(--dir data --lang "$lang")
            one "$r/calc.$lang" - "${base[@]}" calc "${design[@]}"
            one "$r/calc-json.$lang" - "${base[@]}" calc "${design[@]}" --json
            one "$r/check.$lang" - "${base[@]}" check "${design[@]}" "${check[@]}"
            one "$r/check-json.$lang" - "${base[@]}" check "${design[@]}" "${check[@]}" --json
            one "$r/spice.$lang" spice.cir "${base[@]}" spice "${design[@]}" -o spice.cir
            one "$r/spice-point.$lang" spice-point.cir "${base[@]}" spice "${design[@]}" \
                "${spice[@]}" -o spice-point.cir
            one "$r/plot.$lang" plot.svg "${base[@]}" plot "${design[@]}" "${plot[@]}" -o plot.svg
            cd "$out"
        done
        rm -rf "$out/.work/$id".*
    done
    exit 0
fi

mode=${1:-}
[ "$mode" = record ] || [ "$mode" = compare ] || usage
shift
build="$top/build"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    build=$1
    shift
fi
quick=0 chosen="" reference="" out="" jobs=$(nproc)
while [ $# -gt 0 ]; do
    case $1 in
        --quick) quick=1 chosen=$quick_designs ;;
        --designs) quick=1 chosen=${2:?--designs needs a list of designs}; shift ;;
        --reference) reference=${2:?--reference needs a folder}; shift ;;
        --out) out=${2:?--out needs a folder}; shift ;;
        -j) jobs=${2:?-j needs a number}; shift ;;
        *) usage ;;
    esac
    shift
done
build=$(cd "$build" && pwd)
cli="$build/zaverin-cli"
for program in "$cli" "$build/zaverin-plot"; do
    if [ ! -x "$program" ]; then
        echo "golden-outputs: $program is missing: build the program first" \
             "(cmake --preset release && cmake --build build)" >&2
        exit 2
    fi
done
if [ "$mode" = record ] && [ $quick = 1 ]; then
    echo "golden-outputs: record writes every design; --quick and --designs are for compare" >&2
    exit 2
fi
if [ -z "$out" ]; then
    out="$build/golden-outputs"
    [ "$mode" = record ] || out+=-compare
    [ $quick = 0 ] || out+=-quick
fi
if [ -z "$reference" ] && [ -d "$build/golden-outputs" ]; then
    reference="$build/golden-outputs"
fi
case $out in /*) ;; *) out="$PWD/$out" ;; esac
# The folder is emptied: only one that holds records or nothing at all.
if [ -d "$out" ] && [ ! -f "$out/designs.txt" ] && [ -n "$(ls -A "$out")" ]; then
    echo "golden-outputs: $out holds other files than records: choose another --out" >&2
    exit 2
fi
rm -rf "$out"
mkdir -p "$out/.work/home" "$out/.work/xdg"
chmod 700 "$out/.work/xdg"

# The designs, drawn from the shipped cores and materials.
{
    echo @cores
    iconv -f CP1251 -t UTF-8 "$top/data/BaseCores.txt"
    echo @materials
    iconv -f CP1251 -t UTF-8 "$top/data/Materials.txt"
} | LC_ALL=C awk -v COUNT=1000 -f "$generator" >"$out/designs.txt"
if [ $quick = 1 ]; then
    ids=$(echo $chosen | tr ', ' '\n\n' | grep .)
    for id in $ids; do
        if ! grep -q "^$id	" "$out/designs.txt"; then
            echo "golden-outputs: no design $id (d0000 to d1000)" >&2
            exit 2
        fi
    done
else
    ids=$(cut -f1 "$out/designs.txt")
fi

start=$SECONDS
# The programs run in an environment of their own: the same on every machine and every run.
run_env=(env -i "PATH=$PATH" "HOME=$out/.work/home" "XDG_RUNTIME_DIR=$out/.work/xdg"
         LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen)
[ -n "${ASAN_OPTIONS:-}" ] && run_env+=("ASAN_OPTIONS=$ASAN_OPTIONS")
[ -n "${UBSAN_OPTIONS:-}" ] && run_env+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
# shellcheck disable=SC2086
printf '%s\n' $ids | xargs -P "$jobs" -n 4 "${run_env[@]}" bash "$self" _run "$out" "$cli"
rm -rf "$out/.work"
# Every record's sha256, and that of the list of designs.
(cd "$out" && find designs.txt d[0-9]* -type f | LC_ALL=C sort | xargs sha256sum) \
    >"$out/outputs.sha256"
count=$(grep -c / "$out/outputs.sha256")
elapsed=$((SECONDS - start))

if [ "$mode" = record ]; then
    {
        echo "# The sha256 of every output of zaverin-cli that scripts/golden-outputs.sh records:"
        echo "# DESIGN/COMMAND.LANGUAGE, and the list of designs. Written by"
        echo "# \`scripts/golden-outputs.sh record\`; checked by \`scripts/golden-outputs.sh compare\`."
        cat "$out/outputs.sha256"
    } >"$manifest"
    echo "golden-outputs: recorded $count outputs of $(grep -c . "$out/designs.txt") designs in" \
         "${elapsed}s: ${manifest#"$top"/}; the records are in $out"
    exit 0
fi

# compare: the manifest's lines of the designs that ran, against this run's.
if [ ! -f "$manifest" ]; then
    echo "golden-outputs: ${manifest#"$top"/} is missing: record first" >&2
    exit 2
fi
if [ $quick = 1 ]; then
    pattern="^[0-9a-f]*  (designs\\.txt|($(echo $ids | tr ' ' '|'))/)"
else
    pattern="^[0-9a-f]*  "
fi
grep -E "$pattern" "$manifest" >"$out/expected.sha256" || true
mismatches="$out/mismatches.txt"
LC_ALL=C awk '
    FNR == NR { want[$2] = $1; next }
    { have[$2] = $1 }
    END {
        for (name in want) {
            if (!(name in have)) print name "\tnot produced"
            else if (have[name] != want[name]) print name "\tdiffers"
        }
        for (name in have) if (!(name in want)) print name "\tnot in the manifest"
    }' "$out/expected.sha256" "$out/outputs.sha256" | LC_ALL=C sort >"$mismatches"

if [ ! -s "$mismatches" ]; then
    echo "golden-outputs: all $count outputs equal the manifest (${elapsed}s, records in $out)"
    exit 0
fi
echo "golden-outputs: $(wc -l <"$mismatches") of $count outputs differ from" \
     "${manifest#"$top"/} (records in $out):"
sed 's/^/  /' "$mismatches"
if grep -q '^designs\.txt' "$mismatches"; then
    echo "The list of designs itself differs: the generator, data/ or awk gave other designs."
fi
if [ -n "$reference" ] && [ "$reference" != "$out" ]; then
    echo "The first differences against the records in $reference, JSON split after its" \
         "commas (diff -u $reference/NAME $out/NAME for the others):"
    grep -v '^designs\.txt' "$mismatches" | head -n $shown_differences |
        while IFS=$'\t' read -r name _; do
            echo
            diff -u --label "recorded $name" --label "now $name" \
                <(sed 's/,"/,\n"/g' "$reference/$name") <(sed 's/,"/,\n"/g' "$out/$name") |
                head -n 40 || true
        done
else
    echo "To see a difference: diff -u REFERENCE/NAME $out/NAME, where REFERENCE holds the records"
    echo "of a build of the recorded commit (what record leaves in its BUILD_DIR/golden-outputs);"
    echo "--reference REFERENCE shows the first ones."
fi
exit 1
