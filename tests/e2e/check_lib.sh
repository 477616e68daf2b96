# shellcheck shell=bash
# What the sessions with the check window share: clicks at its parts in dialog units of its
# template, the menu bar's items found on a picture, the check window opened from the menu, the
# clipboard and the context menu waited for. Sourced after e2e_lib.sh.

# Clicks (button 1 or 3) at a point given in dialog units of the check window.
click_dlu() {
    local w=$1 x=$2 y=$3 button=${4:-1} size width height
    size=$(window_size "$w")
    width=${size% *}
    height=${size#* }
    xdotool mousemove --window "$w" $((width * x / 692)) $((height * y / 438)) click "$button"
}
# Prints the middle of the menu bar's item number N (1, 2, ...) of window W, in pixels: the bar's
# texts found on a picture of the window, as runs of dark columns in the bar's strip with gaps
# of more than 8 pixels between them (the gaps between words of one item are narrower).
menu_item_x() {
    local w=$1 n=$2 size width
    size=$(window_size "$w")
    width=${size% *}
    import -window "$w" "$work/menubar.png" 2>/dev/null || fail "no picture of window $w"
    convert "$work/menubar.png" -crop "${width}x14+0+3" +repage -colorspace gray -depth 8 txt:- |
        awk -F'[,: ()]+' -v n="$n" '
            NR > 1 { x = $1; v = $4; if (!(x in m) || v < m[x]) m[x] = v; if (x > maxx) maxx = x }
            END {
                gap = 99; start = -1; item = 0
                for (x = 0; x <= maxx; x++) {
                    if (m[x] < 128) {
                        if (start < 0 || gap > 8) {
                            if (start >= 0 && ++item == n) { print int((start + last) / 2); exit }
                            start = x
                        }
                        last = x; gap = 0
                    } else gap++
                }
                if (start >= 0 && ++item == n) print int((start + last) / 2)
            }'
}

open_check_window() {
    local title=$1 x
    x=$(menu_item_x "$main" 2)
    [ -n "$x" ] || fail "the menu bar has no second item"
    click "$main" "$x" 10
    check=$(wait_window "$title") || exit 1
    focus "$check"
    log "check window $check"
}

# Waits until the clipboard holds something other than the text in file $1, and puts it there.
wait_clipboard() {
    local file=$1 until_=$((SECONDS + step_limit)) before
    before=$(cat "$file" 2>/dev/null)
    while ((SECONDS < until_)); do
        if xclip -o -selection clipboard >"$file.new" 2>/dev/null && [ -s "$file.new" ] &&
            [ "$(cat "$file.new")" != "$before" ]; then
            tr -d '\r' <"$file.new" >"$file"
            rm -f "$file.new"
            return 0
        fi
        sleep 0.1
    done
    fail "nothing new came to the clipboard for $file"
}

# The context menu is a window of its own that shows up beside the program's others; it grabs the
# keyboard while the focus stays with the window it belongs to.
wait_popup() {
    local until_=$((SECONDS + step_limit)) w
    while ((SECONDS < until_)); do
        for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
            if [ "$w" != "$check" ] && [ "$w" != "$main" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no context menu appeared"
}

