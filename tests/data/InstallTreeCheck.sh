#!/usr/bin/env bash
# `cmake --install` of a built tree into a fresh prefix: the programs in bin/, the
# installation data (and nothing the programs write) in share/orvela-desk/, the
# menu entries and the AppStream entry passing the freedesktop validators, and
# the program icon in every hicolor size at its nominal size.
# Usage: InstallTreeCheck.sh CMAKE_COMMAND BUILD_DIR
set -uo pipefail

cmake_command=$1
build_dir=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvela-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
app_id=io.github.orvela.Desk
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! "$cmake_command" --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"
    rm -f "$prefix.log"
    echo "FAIL: cmake --install"
    exit 1
fi
rm -f "$prefix.log"

for program in OrvelaCalc OrvelaAgent orvela-tool; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done

data=$prefix/share/orvela-desk
for file in cfg/Config.xml cfg/Functions.xml cfg/consts.xml cfg/Report.html cfg/OrvelaCalc.clp \
    help.html OrvelaAgent.png Games/Orbzap/BMST.BIN Games/Orbzap/BMDT0.BIN \
    Games/Pushjewel/BMST.BIN Games/Pushjewel/BMDT0.BIN; do
    [ -s "$data/$file" ] || fail "share/orvela-desk/$file is missing"
done
for skin in default paper-lcd contrast; do
    for file in SkinName Config.xml; do
        [ -s "$data/skins/$skin/$file" ] || fail "share/orvela-desk/skins/$skin/$file is missing"
    done
done
# Only installation data: no program, no settings, run log, report or game record.
while IFS= read -r file; do
    case ${file#"$data"/} in
    cfg/*.xml | cfg/*.clp | cfg/icons/*.clp | cfg/Report.html) ;;
    skins/*/SkinName | skins/*/Config.xml | skins/*/*.clp) ;;
    Games/*/BM*.BIN | help.html | OrvelaAgent.png) ;;
    *) fail "share/orvela-desk holds ${file#"$data"/}, which is no installation data" ;;
    esac
done < <(find "$data" -type f)

applications=$prefix/share/applications
for entry in "$app_id.desktop" "$app_id.Agent.desktop"; do
    if [ ! -f "$applications/$entry" ]; then
        fail "share/applications/$entry is missing"
    elif ! desktop-file-validate "$applications/$entry"; then
        fail "desktop-file-validate rejects $entry"
    fi
done
grep -qx 'Categories=Utility;Calculator;' "$applications/$app_id.desktop" ||
    fail "the menu entry is not in the Calculator category"
grep -qx 'Exec=OrvelaCalc' "$applications/$app_id.desktop" || fail "the menu entry does not start OrvelaCalc"
grep -qx "Icon=$app_id" "$applications/$app_id.desktop" || fail "the menu entry names another icon"

metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ ! -f "$metainfo" ]; then
    fail "share/metainfo/$app_id.metainfo.xml is missing"
else
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo file"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo file launches another desktop entry"
    grep -q '<release version="0.1.0"' "$metainfo" || fail "the metainfo file lacks release 0.1.0"
fi

icons=$prefix/share/icons/hicolor
[ -s "$icons/scalable/apps/$app_id.svg" ] || fail "the scalable icon is missing"
for size in 16 22 24 32 48 64 128 256; do
    icon=$icons/${size}x$size/apps/$app_id.png
    if [ ! -s "$icon" ]; then
        fail "the ${size}x$size icon is missing"
        continue
    fi
    # The PNG header's width and height, big-endian at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "the ${size}x$size icon is ${width}x$height"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures problems"
    exit 1
fi
echo "the installed tree is complete and valid"
