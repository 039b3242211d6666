#!/usr/bin/env bash
# Pictures of the calculator for the README: for each skin, the calculator as
# `cmake --install` installs it, with a few expressions in its history and the
# history, keypad and memory panels open, on a private Xvfb with openbox, cut to
# its windows (the rest transparent): docs/screenshots/<skin>.png.
#
#   bash scripts/screenshots.sh [BUILD_DIR]     (default build/, built when needed)
#
# Needs xwd (x11-apps) and netpbm, which scripts/install-deps.sh installs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
skins=(default paper-lcd contrast)
out=$root/docs/screenshots

bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"$(nproc)" --target OrvelaCalc OrvelaAgent orvela-tool orvela-data

work=$(mktemp -d "${TMPDIR:-/tmp}/orvela-screenshots-XXXXXX")
server=
window_manager=
# The programs of the temporary prefix, found by their file, end with the script.
stop_installed_programs() {
    local process
    for process in /proc/[0-9]*; do
        case $(readlink "$process/exe" 2>/dev/null) in
        "$work/prefix/bin/"*) kill "${process#/proc/}" 2>/dev/null || true ;;
        esac
    done
}
cleanup() {
    stop_installed_programs
    [ -n "$window_manager" ] && kill "$window_manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix

# The user's folders, apart from the real ones.
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/run
unset DBUS_SESSION_BUS_ADDRESS
config=$XDG_CONFIG_HOME/orvela-desk
mkdir -p "$config"

# A private X server on a free display, and openbox.
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp -br -noreset 3>"$work/display" \
    >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
openbox >/dev/null 2>&1 &
window_manager=$!
sleep 1

type_line() {
    xdotool type --delay 30 "$1"
    xdotool key Return
    sleep 0.2
}

# The left, top, right and bottom edges of every window the process shows.
window_boxes() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xwininfo -id "$window" | awk '
            /Absolute upper-left X/ { x = $NF }
            /Absolute upper-left Y/ { y = $NF }
            /Width:/ { w = $NF }
            /Height:/ { h = $NF }
            END { if (w > 1 && h > 1) print x, y, x + w, y + h }'
    done
}

# Cuts the screen to the windows' bounding box; what no window covers becomes transparent.
shoot() {
    local boxes=$1 target=$2
    read -r left top right bottom < <(awk '
        NR == 1 { l = $1; t = $2; r = $3; b = $4 }
        { if ($1 < l) l = $1; if ($2 < t) t = $2; if ($3 > r) r = $3; if ($4 > b) b = $4 }
        END { print l, t, r, b }' <<<"$boxes")
    local width=$((right - left)) height=$((bottom - top))
    xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 |
        pamcut -left "$left" -top "$top" -width "$width" -height "$height" >"$work/shot.ppm"
    pgmmake 0 "$width" "$height" >"$work/alpha.pgm"
    while read -r x0 y0 x1 y1; do
        pgmmake 1 $((x1 - x0)) $((y1 - y0)) |
            pnmpaste - $((x0 - left)) $((y0 - top)) "$work/alpha.pgm" >"$work/alpha.next.pgm"
        mv "$work/alpha.next.pgm" "$work/alpha.pgm"
    done <<<"$boxes"
    pnmtopng -compression 9 -alpha="$work/alpha.pgm" "$work/shot.ppm" >"$target"
}

mkdir -p "$out"
for skin in "${skins[@]}"; do
    rm -f "$config/save.dat"
    printf 'Game = {\n\tOptions = {\n\t\tRandomSkin=0\n\t\tSkinDirName="%s"\n\t}\n}\n' "$skin" \
        >"$work/skin.txt"
    "$prefix/bin/orvela-tool" settings encode "$work/skin.txt" "$config/skin.dat" >/dev/null

    "$prefix/bin/OrvelaCalc" &
    calculator=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvela Calculator$' | head -n 1)
    xdotool windowactivate --sync "$window"
    sleep 0.5
    # As many entries as the history panel shows whole at its first size.
    type_line "x=2.5"
    type_line "pi*x^2"
    type_line "sqrt(2)*100"
    xdotool type --delay 30 "sqrt(x^2+6^2)"
    for panel in ctrl+h ctrl+k ctrl+m; do
        xdotool key "$panel"
        sleep 0.6
    done
    # Away from the windows, so no tooltip shows.
    xdotool mousemove 1279 959
    sleep 1.5
    shoot "$(window_boxes "$calculator")" "$out/$skin.png"
    echo "docs/screenshots/$skin.png"

    xdotool windowactivate --sync "$window" key alt+F4
    timeout 10 tail --pid="$calculator" -f /dev/null || kill "$calculator"
    stop_installed_programs
done
